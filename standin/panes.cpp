// The host's panes: channel, query, status and custom windows with their text area, nicklist and
// editbox, each laying its children out by its own code as the host does.
#include "standin/standin.h"

#include <commctrl.h>

#include <iterator>
#include <vector>

namespace {

constexpr int kTextId = 32918, kEditBoxId = 32921;
constexpr int kNickListWidth = 120, kEditBoxHeight = 22;
const char *const kPaneClasses[] = {"mIRC_Channel", "mIRC_Query", "mIRC_Status"};

// One setting for all panes, read by LayoutOf; changing it moves nothing until a pane is next laid
// out.
PaneArrangement Arrangement = PaneArrangement::NickListToBottom;
// Entries are added once a pane's children exist and erased at its WM_NCDESTROY. Either change can
// move the elements, so a pointer from FindPane must not be kept across the creation or
// destruction of a pane.
std::vector<StandinPane> Panes;

StandinPane *FindPane(HWND wnd) {
  for (StandinPane &p : Panes)
    if (p.Wnd == wnd) return &p;
  return nullptr;
}

RECT Rect(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

// The host's own layout of a pane: the nicklist at the right, the editbox at the bottom, the text
// area in what is left.
PaneLayout LayoutOf(const StandinPane &p) {
  RECT client;
  GetClientRect(p.Wnd, &client);
  const int cw = client.right, ch = client.bottom;
  // A hidden nicklist counts as width 0, so the text area takes over its space while NickListWidth
  // is kept for when it is shown again.
  const int nick = p.NickList != nullptr && p.NickListShown ? p.NickListWidth : 0;
  const int edit = p.EditBox != nullptr ? p.EditBoxHeight : 0;
  const bool across = Arrangement == PaneArrangement::EditBoxAcross;
  // For a 500 x 300 client with a nicklist of 120 and an editbox of 22, the text gets 380 x 278 at
  // (0, 0). With NickListToBottom the nicklist is 120 x 300 at (380, 0) and the editbox 380 x 22
  // at (0, 278); with EditBoxAcross the nicklist ends at 278 and the editbox is 500 wide.
  return {Rect(0, 0, cw - nick, ch - edit), Rect(cw - nick, 0, nick, across ? ch - edit : ch),
          Rect(0, ch - edit, across ? cw : cw - nick, edit)};
}

// On WM_SIZE the children move in one batch; otherwise one by one.
void LayOutPane(HWND wnd, bool batch) {
  const StandinPane *p = FindPane(wnd);
  // A WM_SIZE sent while the window is still being created finds no entry yet, which is why the
  // creating functions lay the pane out themselves at the end.
  if (p == nullptr) return;
  const PaneLayout layout = LayoutOf(*p);
  struct ChildMove {
    HWND Wnd;
    RECT To;
  };
  std::vector<ChildMove> moves = {{p->Text, layout.Text}};
  if (p->EditBox != nullptr) moves.push_back({p->EditBox, layout.EditBox});
  if (p->NickList != nullptr) {
    ShowWindow(p->NickList, p->NickListShown ? SW_SHOWNA : SW_HIDE);
    if (p->NickListShown) moves.push_back({p->NickList, layout.NickList});
  }
  // A null handle selects MoveWindow below. That is the case without a batch, when the batch
  // cannot be started, and for the children left after a failed DeferWindowPos.
  HDWP dwp = batch ? BeginDeferWindowPos(static_cast<int>(moves.size())) : nullptr;
  for (const ChildMove &m : moves) {
    const RECT &r = m.To;
    if (dwp != nullptr)
      dwp = DeferWindowPos(dwp, m.Wnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    else
      MoveWindow(m.Wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  if (dwp != nullptr) EndDeferWindowPos(dwp);
}

// The nicks are drawn by the pane, as the host draws its owner-drawn nicklist.
void DrawNick(const DRAWITEMSTRUCT &item) {
  wchar_t nick[64] = L"";
  // An itemID of -1 stands for an empty list. The length excludes the terminator, so 63 characters
  // still fit; a longer nick is drawn as an empty row.
  if (item.itemID != static_cast<UINT>(-1) &&
      SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0) < static_cast<LRESULT>(std::size(nick)))
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(nick));
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  RECT text = item.rcItem;
  text.left += 4;
  DrawTextW(item.hDC, nick, -1, &text, DT_SINGLELINE | DT_VCENTER);
}

LRESULT CALLBACK PaneProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Falls through to the default procedure on purpose: DefMDIChildProc needs WM_SIZE too, for
  // maximised children.
  if (message == WM_SIZE) LayOutPane(wnd, true);
  if (message == WM_DRAWITEM) {
    DrawNick(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    reinterpret_cast<MEASUREITEMSTRUCT *>(lParam)->itemHeight = 16;
    return TRUE;
  }
  if (message == WM_NCDESTROY) {
    for (auto it = Panes.begin(); it != Panes.end(); ++it) {
      if (it->Wnd != wnd) continue;
      Panes.erase(it);
      // Needed after the erase, which invalidates the iterator.
      break;
    }
  }
  // The default procedure has to match the wide or ANSI function that registered the class in
  // StandinStartPanes.
  return Host.Unicode ? DefMDIChildProcW(wnd, message, wParam, lParam) : DefMDIChildProcA(wnd, message, wParam, lParam);
}

// A custom window lays its text area out the same way; its own procedure is the host's script window's.
LRESULT CALLBACK CustomPaneProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
  // The children are placed before DefSubclassProc passes the message to ScriptWindowProc, so a
  // script's OnScriptWindowSized handler sees the text area already at its new size.
  if (message == WM_SIZE) LayOutPane(wnd, true);
  if (message == WM_NCDESTROY) {
    // The subclass must come off before the window is gone; DefSubclassProc below still passes
    // this last message on.
    RemoveWindowSubclass(wnd, CustomPaneProc, id);
    for (auto it = Panes.begin(); it != Panes.end(); ++it) {
      if (it->Wnd != wnd) continue;
      Panes.erase(it);
      break;
    }
  }
  return DefSubclassProc(wnd, message, wParam, lParam);
}

// Children start at zero size and get their place from LayOutPane. For a child window the menu
// parameter carries the control id.
HWND CreateChild(const wchar_t *className, const std::string &text, DWORD style, DWORD exStyle, int id, HWND parent) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  return CreateWindowExW(exStyle, className, StandinWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
}

HWND CreatePane(const char *className, const std::string &name, int width, int height, bool nickList) {
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND wnd = Host.Unicode ? CreateMDIWindowW(StandinWide(className).c_str(), StandinWide(name).c_str(), style, 10, 10,
                                             width, height, Host.MdiClient, instance, 0)
                          : CreateMDIWindowA(className, name.c_str(), style, 10, 10, width, height, Host.MdiClient,
                                             instance, 0);
  if (wnd == nullptr) return nullptr;
  StandinPane pane = {wnd, nullptr, nullptr, nullptr, nickList, kNickListWidth, kEditBoxHeight};
  pane.Text = CreateChild(L"Static", "[12:00] * Now talking in " + name, SS_LEFT, 0, kTextId, wnd);
  if (nickList) {
    // LBS_HASSTRINGS makes the owner-drawn list keep the strings, which DrawNick reads back with
    // LB_GETTEXT.
    pane.NickList = CreateChild(L"ListBox", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL,
                                WS_EX_CLIENTEDGE, 0, wnd);
    for (const wchar_t *nick : {L"@ops", L"+voice", L"alice", L"bob"})
      SendMessageW(pane.NickList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nick));
  }
  // This class exists only once StandinStartPanes has loaded riched20.dll.
  pane.EditBox = CreateChild(L"RichEdit20W", "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, kEditBoxId, wnd);
  // Must precede LayOutPane, which looks the pane up by its handle. The entry in Host.Windows lets
  // StandinFind and $window() find the pane by name, and StandinStop destroy it.
  Panes.push_back(pane);
  Host.Windows.push_back({name, wnd, false});
  LayOutPane(wnd, false);
  return wnd;
}

}  // namespace

void StandinStartPanes() {
  // Resets what an earlier host may have set through StandinArrangePanes.
  Arrangement = PaneArrangement::NickListToBottom;
  LoadLibraryA("riched20.dll");
  for (const char *name : kPaneClasses) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PaneProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    // Must stay alive until RegisterClassExW returns, as lpszClassName points into it.
    const std::wstring wide = StandinWide(name);
    wc.lpszClassName = wide.c_str();
    if (Host.Unicode) {
      RegisterClassExW(&wc);
    } else {
      WNDCLASSEXA wca = {sizeof wca, 0, PaneProc, 0, 0, wc.hInstance, nullptr, wc.hCursor, wc.hbrBackground, nullptr,
                         name, nullptr};
      RegisterClassExA(&wca);
    }
  }
}

void StandinStopPanes() {
  Panes.clear();
  // A class cannot be unregistered while a window of it exists, so StandinStop destroys the
  // windows first.
  for (const char *name : kPaneClasses) UnregisterClassA(name, GetModuleHandleA(nullptr));
}

void StandinArrangePanes(PaneArrangement arrangement) { Arrangement = arrangement; }

HWND StandinChannel(const std::string &name, int width, int height) {
  return CreatePane("mIRC_Channel", name, width, height, true);
}

HWND StandinQuery(const std::string &name, int width, int height) {
  return CreatePane("mIRC_Query", name, width, height, false);
}

HWND StandinStatus(const std::string &name, int width, int height) {
  return CreatePane("mIRC_Status", name, width, height, false);
}

HWND StandinCustomWithText(const std::string &name, int width, int height) {
  HWND wnd = StandinCustom(name, false, width, height);
  if (wnd == nullptr) return nullptr;
  // With no nicklist or editbox and both sizes 0, LayoutOf gives the text area the whole client
  // area.
  StandinPane pane = {wnd, CreateChild(L"Static", "", SS_LEFT, 0, kTextId, wnd), nullptr, nullptr, false, 0, 0};
  Panes.push_back(pane);
  SetWindowSubclass(wnd, CustomPaneProc, 1, 0);
  // The window got its first WM_SIZE before the subclass was in place, so the text area is still
  // at zero size here.
  LayOutPane(wnd, false);
  return wnd;
}

// The pointer leads into Panes and is good only until a pane is created or destroyed; it is null
// for an unknown window.
const StandinPane *StandinFindPane(HWND pane) { return FindPane(pane); }

// An unknown window gives a layout of empty rectangles.
PaneLayout StandinPaneLayout(HWND pane) {
  const StandinPane *p = FindPane(pane);
  return p == nullptr ? PaneLayout() : LayoutOf(*p);
}

// This and the two functions below change the stored value, then move the children one by one
// without resizing the pane, so the pane itself gets no WM_SIZE. For an unknown window both steps
// do nothing.
void StandinShowNickList(HWND pane, bool shown) {
  if (StandinPane *p = FindPane(pane)) p->NickListShown = shown;
  LayOutPane(pane, false);
}

void StandinDragNickList(HWND pane, int width) {
  // In a client 500 wide, a width of 140 leaves the text 360 wide and starts the nicklist at x =
  // 360.
  if (StandinPane *p = FindPane(pane)) p->NickListWidth = width;
  LayOutPane(pane, false);
}

void StandinGrowEditBox(HWND pane, int height) {
  // The editbox grows upwards: in a client 300 high, a height of 40 puts its top at 260.
  if (StandinPane *p = FindPane(pane)) p->EditBoxHeight = height;
  LayOutPane(pane, false);
}

RECT StandinRectInParent(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  // Maps both corners from the screen to the parent's client area, the coordinates in which
  // LayoutOf places children, so the two can be compared directly.
  MapWindowPoints(HWND_DESKTOP, GetParent(wnd), reinterpret_cast<POINT *>(&r), 2);
  return r;
}
