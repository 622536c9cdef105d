// DockIn: a script's window docked on a side of a host pane's content, the text area of a channel,
// query, status or custom window, or the treebar's tree. The host lays its panes out itself, on
// WM_SIZE and at times of its own (the nicklist shown or dragged, the editbox grown), so the plug-in
// never moves the pane's other children: the content's procedure trims every rectangle the host
// proposes for it, places the docked windows once it has moved, and keeps the host's rectangle to
// give it back. Scripts hear of new sizes from posted signals, once the host's move has returned.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "docking/dock.h"
#include "docking/docked.h"
#include "docking/dockrequest.h"
#include "docking/paneplacement.h"
#include "docking/panes.h"
#include "frame/docktable.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "host/tokens.h"
#include "layout/hooks.h"
#include "layout/layout.h"

namespace {

// The panes whose text area can give up room: MDI children of the host's MDI client (a custom
// window also while it is docked in the frame).
const char *const kPaneClasses[] = {"mIRC_Channel", "mIRC_Query", "mIRC_Status", kCustomClass};

struct InfoPaneDock {
  InfoDock Dock;  // the window's name and handle, its size as last placed, and what it was before
  HWND Pane;      // the window whose content gives up the room (a channel's, the treebar)
  HWND Content;
  DockSide Side;
  int32_t Thickness;  // as the scripts gave it or the window had it
};
// Every pane-docked window, in the order docked: a side's stack on a content is in this order.
// Made at the first DockIn: a table of texts made at load would be shipped in the library's data.
std::unique_ptr<InfoPaneDock[]> PaneDocks;
size_t PaneDockCount = 0;

struct InfoContent {
  HWND Wnd, Pane;
  PlacementRect HostRect;  // the rectangle the host last gave the content, in the pane's client coordinates
  unsigned Placements;     // placements of the docked windows begun: a later one outdoes an earlier
};
// Every content with windows docked on it.
InfoContent Contents[kMaxPaneDocks];
size_t ContentCount = 0;

// The most windows docked on one content.
constexpr size_t kDocksPerContent = kDockSides * kSlotsPerSide;

template <typename T>
struct Range {
  T *First, *Last;
  T *begin() const { return First; }
  T *end() const { return Last; }
};
Range<InfoPaneDock> Docks() { return {PaneDocks.get(), PaneDocks.get() + PaneDockCount}; }
Range<InfoContent> ContentsHeld() { return {Contents, Contents + ContentCount}; }

// Takes the entries that match out of the table, closing up the rest in order: answers the new count.
template <typename T, typename Match>
size_t RemoveFrom(T *table, size_t count, Match match) {
  T *kept = std::remove_if(table, table + count, match);
  for (T *p = kept; p != table + count; ++p) *p = T();
  return static_cast<size_t>(kept - table);
}

// The content the plug-in itself is moving now: what it sees then is not the host's doing.
HWND OwnContentMove = nullptr;

LRESULT CALLBACK PaneDockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
LRESULT CALLBACK ContentWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);
LRESULT CALLBACK PaneWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

InfoPaneDock *FindPaneDock(HWND wnd) {
  for (InfoPaneDock &d : Docks())
    if (d.Dock.Wnd == wnd) return &d;
  return nullptr;
}

InfoContent *FindContent(HWND content) {
  for (InfoContent &c : ContentsHeld())
    if (c.Wnd == content) return &c;
  return nullptr;
}

// The windows docked on the content on that side; on any side for -1.
size_t DocksOn(HWND content, int side) {
  size_t count = 0;
  for (const InfoPaneDock &d : Docks()) count += d.Content == content && (side < 0 || d.Side == side) ? 1 : 0;
  return count;
}

// The window's place in its side's stack, 0 at the edge.
int32_t PlaceInStack(const InfoPaneDock &docked) {
  int32_t place = 0;
  for (const InfoPaneDock &d : Docks()) {
    if (&d == &docked) break;
    if (d.Content == docked.Content && d.Side == docked.Side) ++place;
  }
  return place;
}

PaneStacks StacksOf(HWND content) {
  PaneStacks stacks = {};
  int count[kDockSides] = {};
  for (const InfoPaneDock &d : Docks())
    if (d.Content == content && count[d.Side] < kSlotsPerSide) stacks.Thickness[d.Side][count[d.Side]++] = d.Thickness;
  return stacks;
}

void MoveTo(HWND wnd, const PlacementRect &r) {
  if (IsWindow(wnd)) SetWindowPos(wnd, nullptr, r.X, r.Y, r.Width, r.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void MoveOwnContent(HWND content, const PlacementRect &r) {
  HWND outer = OwnContentMove;
  OwnContentMove = content;
  MoveTo(content, r);
  OwnContentMove = outer;
}

// Places the windows docked on the content, and the content itself when the plug-in changed its
// stacks; the host's own move has placed the content already. Every record is written before any
// window moves: the moves reach the host's procedures, which may undock, resize or close windows
// or place the content anew. So each window goes where its record says at the moment of its move,
// and a placement begun meanwhile has placed everything.
void PlaceContent(HWND content, bool moveContent) {
  InfoContent *found = FindContent(content);
  if (found == nullptr) return;
  const unsigned placement = ++found->Placements;
  const PanePlacement placed = PlacePane(found->HostRect, StacksOf(content));
  HWND docked[kDocksPerContent];
  size_t count = 0;
  int stacked[kDockSides] = {};
  for (InfoPaneDock &d : Docks()) {
    if (d.Content != content || stacked[d.Side] >= kSlotsPerSide) continue;
    const PlacementRect &r = placed.Docked[d.Side][stacked[d.Side]++];
    // A script run inside the host's move could close the pane under the host's own code: the
    // events are posted.
    if (r.Width != d.Dock.Width || r.Height != d.Dock.Height)
      PostSignal(d.Dock.Name, "DOCKRESIZE " + d.Dock.Name + " " + DecimalText(r.Width) + " " + DecimalText(r.Height));
    d.Dock.X = r.X;
    d.Dock.Y = r.Y;
    d.Dock.Width = r.Width;
    d.Dock.Height = r.Height;
    docked[count++] = d.Dock.Wnd;
  }
  const auto outdone = [content, placement] {
    const InfoContent *now = FindContent(content);
    return now == nullptr || now->Placements != placement;
  };
  if (moveContent) MoveOwnContent(content, placed.Content);
  for (size_t i = 0; i < count && !outdone(); ++i) {
    const InfoPaneDock *d = FindPaneDock(docked[i]);
    if (d != nullptr && d->Content == content) MoveTo(d->Dock.Wnd, {d->Dock.X, d->Dock.Y, d->Dock.Width, d->Dock.Height});
  }
}

// The host proposes a rectangle for the content: it is kept, and the content gets what the docked
// windows leave of it. A move that keeps both place and size (a change of z-order or visibility)
// is left alone.
void TrimHostMove(HWND content, WINDOWPOS &pos) {
  constexpr UINT kKept = SWP_NOMOVE | SWP_NOSIZE;
  InfoContent *found = FindContent(content);
  if (found == nullptr || (pos.flags & kKept) == kKept) return;
  PlacementRect &host = found->HostRect;
  if ((pos.flags & SWP_NOMOVE) == 0) {
    host.X = pos.x;
    host.Y = pos.y;
  }
  if ((pos.flags & SWP_NOSIZE) == 0) {
    host.Width = pos.cx;
    host.Height = pos.cy;
  }
  const PlacementRect r = PlacePane(host, StacksOf(content)).Content;
  pos.x = r.X;
  pos.y = r.Y;
  pos.cx = r.Width;
  pos.cy = r.Height;
  pos.flags &= ~kKept;
}

bool HookContent(HWND content, HWND pane) {
  if (!HookWindow(content, ContentWndProc)) return false;
  if (HookWindow(pane, PaneWndProc)) return true;
  UnhookWindow(content, ContentWndProc);
  return false;
}

void UnhookContent(const InfoContent &c) {
  if (IsWindow(c.Wnd)) UnhookWindow(c.Wnd, ContentWndProc);
  if (IsWindow(c.Pane)) UnhookWindow(c.Pane, PaneWndProc);
}

// Takes the window's record out of the table and the plug-in's procedure off the window.
InfoPaneDock TakePaneDock(HWND wnd) {
  InfoPaneDock d = std::move(*FindPaneDock(wnd));
  PaneDockCount =
      RemoveFrom(PaneDocks.get(), PaneDockCount, [wnd](const InfoPaneDock &held) { return held.Dock.Wnd == wnd; });
  if (IsWindow(wnd)) UnhookWindow(wnd, PaneDockWndProc);
  return d;
}

// Takes the content's record out of the table and the plug-in's procedures off the content and its
// pane.
void ForgetContent(HWND content) {
  const InfoContent *found = FindContent(content);
  if (found == nullptr) return;
  const InfoContent c = *found;
  ContentCount = RemoveFrom(Contents, ContentCount, [content](const InfoContent &held) { return held.Wnd == content; });
  UnhookContent(c);
}

// The content has lost a docked window: the others close up, or, with none left, the content is
// the host's again, at the rectangle the host last gave it.
void CloseUp(HWND content) {
  if (DocksOn(content, -1) != 0) {
    PlaceContent(content, true);
    return;
  }
  const InfoContent *found = FindContent(content);
  if (found == nullptr) return;
  const PlacementRect host = found->HostRect;
  ForgetContent(content);
  MoveTo(content, host);
}

// The content's pane is going, or the content itself: every window docked on it is given back as
// Undock gives it, before the host destroys the pane's children, and the scripts hear of it once
// the pane is gone.
void GiveBack(HWND content) {
  InfoPaneDock given[kDocksPerContent];
  size_t count = 0;
  for (InfoPaneDock &d : Docks())
    if (d.Content == content && count < kDocksPerContent) given[count++] = std::move(d);
  PaneDockCount =
      RemoveFrom(PaneDocks.get(), PaneDockCount, [content](const InfoPaneDock &d) { return d.Content == content; });
  ForgetContent(content);
  for (size_t i = 0; i < count; ++i) {
    if (!IsWindow(given[i].Dock.Wnd)) continue;
    UnhookWindow(given[i].Dock.Wnd, PaneDockWndProc);
    RestoreWindow(given[i].Dock.Wnd, given[i].Dock);
  }
  for (size_t i = 0; i < count; ++i) PostSignal(given[i].Dock.Name, "UNDOCKED " + given[i].Dock.Name);
}

LRESULT CALLBACK PaneDockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    // A docked window stays open until it is undocked.
    if (message == WM_CLOSE) return 0;
    // The host destroyed the window while it was docked: the content gets its room back.
    if (message == WM_NCDESTROY && FindPaneDock(wnd) != nullptr) CloseUp(TakePaneDock(wnd).Content);
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK ContentWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_WINDOWPOSCHANGING && wnd != OwnContentMove)
      TrimHostMove(wnd, *reinterpret_cast<WINDOWPOS *>(lParam));
    else if (message == WM_WINDOWPOSCHANGED && wnd != OwnContentMove)
      PlaceContent(wnd, false);
    else if (message == WM_NCDESTROY)
      GiveBack(wnd);
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK PaneWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    // The pane gets WM_DESTROY before any of its children is destroyed.
    if (message == WM_DESTROY) {
      for (const InfoContent &c : ContentsHeld()) {
        if (c.Pane != wnd) continue;
        GiveBack(c.Wnd);
        break;
      }
    } else if (message == WM_NCDESTROY) {
      UnhookWindow(wnd, PaneWndProc);
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

// The target as the scripts name it: TREEBAR, a handle, or a window name the host resolves.
HWND FindTarget(const std::string &target) {
  if (target == "TREEBAR") {
    FindTreeBar();
    return InfoHost.TreeBarWnd;
  }
  int64_t number = 0;
  if (ReadWindowNumber(target, number)) return WindowFromNumber(number);
  // The name travels inside a host identifier.
  if (target.empty() || !IsHostSafe(target)) return nullptr;
  return WindowFromNumber(ReadLeadingDecimal(MircEval("$window(" + target + ").hwnd").c_str()));
}

// The window that gives up room in the target: the treebar's tree, or the text area of a pane of
// this frame. Null when the target has none, or is the window to dock.
HWND ContentOf(HWND pane, HWND docked) {
  if (pane == nullptr || pane == docked || !IsWindow(pane)) return nullptr;
  if (pane == InfoHost.TreeBarWnd) return FindWindowExA(pane, nullptr, "SysTreeView32", nullptr);
  if (std::none_of(std::begin(kPaneClasses), std::end(kPaneClasses),
                   [pane](const char *name) { return HasClass(pane, name); }))
    return nullptr;
  const bool ofFrame = (InfoHost.MdiClientWnd != nullptr && GetParent(pane) == InfoHost.MdiClientWnd) ||
                       (HasClass(pane, kCustomClass) && IsDocked(pane));
  return ofFrame ? FindWindowExA(pane, nullptr, "Static", nullptr) : nullptr;
}

std::string DockInWindow(const DockInRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  if (IsDocked(wnd) || IsPaneDocked(wnd)) return "ERROR: WINDOW ALREADY DOCKED";
  HWND pane = FindTarget(request.Target);
  // The host ran scripts to find the target: they may have closed or docked the window.
  if (!IsWindow(wnd)) return "ERROR: INVALID WINDOW";
  if (IsDocked(wnd) || IsPaneDocked(wnd)) return "ERROR: WINDOW ALREADY DOCKED";
  HWND content = ContentOf(pane, wnd);
  if (content == nullptr) return "ERROR: INVALID TARGET";
  if (request.Side == kUnknownSide) return "ERROR: INVALID SIDE POSITION";
  const DockSide side = static_cast<DockSide>(request.Side);
  if (DocksOn(content, side) >= static_cast<size_t>(kSlotsPerSide)) return "ERROR: SIDE QUEUE FULL";
  // All that can fail comes first: the records, the room for them, then the hooks.
  InfoPaneDock record = {DockedRecord(wnd, request.Name), pane, content, side, 0};
  record.Thickness = request.HasSize ? request.Size : Thickness(record.Dock, side);
  const LONG_PTR style = DockedStyle(static_cast<uint32_t>(record.Dock.OldStyle), request.Style);
  const LONG_PTR exStyle = DockedExStyle(static_cast<uint32_t>(record.Dock.OldExStyle), request.ExStyle);
  const bool newContent = FindContent(content) == nullptr;
  const InfoContent contentRecord = {content, pane, CurrentRect(content), 0};
  if (PaneDocks == nullptr) PaneDocks.reset(new InfoPaneDock[kMaxPaneDocks]);
  // Without the frame's hook no posted signal would be raised; the plug-in is leaving the frame.
  if (!FrameHooked() || PaneDockCount >= kMaxPaneDocks || !HookWindow(wnd, PaneDockWndProc))
    return kErrorMessages.Failed;
  if (newContent && !HookContent(content, pane)) {
    UnhookWindow(wnd, PaneDockWndProc);
    return kErrorMessages.Failed;
  }
  if (newContent) Contents[ContentCount++] = contentRecord;
  PaneDocks[PaneDockCount++] = std::move(record);
  // The window's own procedure sees what follows and may run scripts: the records are not held.
  SetWindowLongPtrA(wnd, GWL_STYLE, style);
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, exStyle);
  SetParent(wnd, pane);
  PlaceContent(content, true);
  return "OK";
}

void Release(bool giveBack) {
  InfoPaneDock docks[kMaxPaneDocks];
  InfoContent contents[kMaxPaneDocks];
  const size_t dockCount = PaneDockCount, contentCount = ContentCount;
  for (size_t i = 0; i < dockCount; ++i) docks[i] = std::exchange(PaneDocks[i], InfoPaneDock());
  for (size_t i = 0; i < contentCount; ++i) contents[i] = std::exchange(Contents[i], InfoContent());
  PaneDockCount = ContentCount = 0;
  OwnContentMove = nullptr;
  for (size_t i = 0; i < contentCount; ++i) UnhookContent(contents[i]);
  for (size_t i = 0; i < dockCount; ++i)
    if (IsWindow(docks[i].Dock.Wnd)) UnhookWindow(docks[i].Dock.Wnd, PaneDockWndProc);
  if (!giveBack) return;
  // Every hook is off: the host's windows are talked to only now. The close events run scripts.
  for (size_t i = 0; i < contentCount; ++i) MoveTo(contents[i].Wnd, contents[i].HostRect);
  for (size_t i = 0; i < dockCount; ++i)
    if (IsWindow(docks[i].Dock.Wnd)) CloseThroughHost(docks[i].Dock.Wnd, docks[i].Dock.Name);
}

}  // namespace

TAMBER_EXPORT(DockIn, kErrorMessages) { return DockInWindow(ReadDockInRequest(argument)); }

bool IsPaneDocked(HWND wnd) { return wnd != nullptr && FindPaneDock(wnd) != nullptr; }

std::string UndockFromPane(HWND wnd, bool close) {
  const std::string command = close ? CloseCommand(wnd, FindPaneDock(wnd)->Dock.Name) : std::string();
  const InfoPaneDock d = TakePaneDock(wnd);
  RestoreWindow(wnd, d.Dock);
  CloseUp(d.Content);
  // Out of memory the command cannot be sent; the window then stays open, undocked.
  try {
    if (close) MircCommand(command);
  } catch (...) {
  }
  return "OK";
}

std::string ResizePaneDock(HWND wnd, const DockSizeRequest &request) {
  if (!request.SizeValid) return "ERROR: INVALID SIZE";
  InfoPaneDock &d = *FindPaneDock(wnd);
  d.Thickness = request.Size;
  PlaceContent(d.Content, true);
  return "OK";
}

std::string DescribePaneDock(HWND wnd) {
  const InfoPaneDock &d = *FindPaneDock(wnd);
  return std::string(DockSideName(d.Side)) + " " + DecimalText(PlaceInStack(d)) + " " + DecimalText(d.Thickness) + " " +
         NumberFromWindow(d.Pane);
}

void AddPaneDockedNames(std::vector<std::string> &names) {
  for (const InfoPaneDock &d : Docks())
    if (IsWindow(d.Dock.Wnd)) names.push_back(d.Dock.Name);
}

void ResetPaneDocks() { Release(true); }

void ReleasePaneDocks() { Release(false); }
