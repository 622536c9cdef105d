// Dock, Undock and DockSize: the host's custom windows and dialogs as panels on the edges of its
// main window (and, through docking/panes.h, inside its panes). DockInfo and DockList tell what is
// docked where; the teardown empties the table.
#include <windows.h>

#include <cstring>
#include <type_traits>
#include <utility>

#include "docking/dock.h"
#include "docking/docked.h"
#include "docking/dockrequest.h"
#include "docking/panes.h"
#include "frame/docktable.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "host/tokens.h"
#include "layout/hooks.h"
#include "layout/tabs.h"

namespace {

const char *const kDialogClass = "#32770";

// The name travels inside host identifiers and commands, where the host would evaluate
// identifiers and split commands; and the longest text made with it, its resize event, has to
// fit the channel.
bool IsDockableName(const std::string &name) {
  return IsHostSafe(name) &&
         ChannelChars("signal TBDLL DOCKRESIZE " + name + " -2147483648 -2147483648") <= kMaxCommandText;
}

}  // namespace

bool HasClass(HWND wnd, const char *className) {
  // Room for 14 characters: enough for the host's classes, and a longer name matches none.
  char name[15] = "";
  GetClassNameA(wnd, name, sizeof name);
  return std::strcmp(name, className) == 0;
}

HWND FindScriptWindow(const std::string &name) {
  if (!IsDockableName(name)) return nullptr;
  HWND wnd = FindDockable(name);
  if (wnd == nullptr || !(HasClass(wnd, kCustomClass) || HasClass(wnd, kDialogClass))) return nullptr;
  return wnd;
}

void RequestLayout() { SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0); }

namespace {

RECT OuterRect(HWND wnd) {
  // A window without a parent is measured from the screen's origin.
  RECT r = {};
  if (wnd != nullptr) GetWindowRect(wnd, &r);
  return r;
}

}  // namespace

InfoDock DockedRecord(HWND wnd, const std::string &name) {
  InfoDock slot = {};
  slot.Name = name;
  slot.Wnd = wnd;
  RECT client = {};
  GetClientRect(wnd, &client);
  slot.Width = client.right;
  slot.Height = client.bottom;
  slot.OldParent = GetParent(wnd);
  slot.OldStyle = GetWindowLongPtrA(wnd, GWL_STYLE);
  slot.OldExStyle = GetWindowLongPtrA(wnd, GWL_EXSTYLE);
  slot.OldWidth = client.right;
  slot.OldHeight = client.bottom;
  RECT outer = OuterRect(wnd), parent = OuterRect(slot.OldParent);
  slot.OldX = outer.left - parent.left;
  slot.OldY = outer.top - parent.top;
  return slot;
}

namespace {

static_assert(std::is_nothrow_move_assignable<InfoDock>::value && std::is_nothrow_move_constructible<InfoDock>::value,
              "a slot is filled and emptied by calls that cannot fail");

// The position a window docked with the word Tab joins: the one taken at the queue position, or
// the side's lowest taken for -1; -1 when there is none, and the window docks as without the word.
int PositionToJoin(DockSide side, int32_t queue) {
  for (int i = 0; i < kSlotsPerSide; ++i)
    if ((queue == -1 || queue == i) && IsWindow(DockTable[side].Slots[i].Wnd)) return i;
  return -1;
}

// The window joins the position as its last tab, and is shown in place of the tab shown.
std::string JoinPosition(HWND wnd, const DockRequest &request, DockSide side, int queue) {
  if (TabCount(side, queue) >= kTabsPerPosition) return "ERROR: SIDE QUEUE FULL";
  InfoGroup &group = DockTable[side].Groups[queue];
  if (group.More == nullptr) group.More.reset(new InfoDock[kTabsPerPosition - 1]());
  InfoDock record = DockedRecord(wnd, request.Name);
  const LONG_PTR style = DockedStyle(static_cast<uint32_t>(record.OldStyle), request.Style);
  const LONG_PTR exStyle = DockedExStyle(static_cast<uint32_t>(record.OldExStyle), request.ExStyle);
  const std::string event = "DOCKTAB " + request.Name;
  if (!FrameHooked() || !HookWindow(wnd, DockWndProc)) return kErrorMessages.Failed;
  if (!PrepareStrip(side, queue)) {
    UnhookWindow(wnd, DockWndProc);
    return kErrorMessages.Failed;
  }
  group.More[group.MoreCount++] = std::move(record);
  group.Selected = group.MoreCount;
  InfoDock &slot = DockTable[side].Slots[queue];
  if (request.HasSize) Thickness(slot, side) = request.Size;
  if (request.Sizable) slot.Sizable = true;
  // The window's own procedure sees what follows and may run scripts: the table is not held.
  SetWindowLongPtrA(wnd, GWL_STYLE, style);
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, exStyle);
  SetParent(wnd, InfoHost.MainWnd);
  ShowPosition(side, queue);
  SetFocus(InfoHost.MainWnd);
  RequestLayout();
  RaiseNow(event);
  return "OK";
}

std::string DockWindow(const DockRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  if (IsDocked(wnd) || IsPaneDocked(wnd)) return "ERROR: WINDOW ALREADY DOCKED";
  if (request.Side == kUnknownSide) return "ERROR: INVALID SIDE POSITION";
  if (!request.QueueValid) return "ERROR: INVALID QUEUE POSITION";
  DockSide side = static_cast<DockSide>(request.Side);
  if (request.Tab) {
    const int joined = PositionToJoin(side, request.Queue);
    if (joined >= 0) return JoinPosition(wnd, request, side, joined);
  }
  InfoDock *slot = nullptr;
  if (request.Queue == -1) {
    // A slot is free unless it holds a live window: a stale slot is taken over.
    for (InfoDock &candidate : DockTable[side].Slots) {
      if (IsWindow(candidate.Wnd)) continue;
      slot = &candidate;
      break;
    }
    if (slot == nullptr) return "ERROR: SIDE QUEUE FULL";
  } else {
    slot = &DockTable[side].Slots[request.Queue];
    if (IsWindow(slot->Wnd)) return "ERROR: QUEUE POSITION ALREADY IN USE";
  }
  // All that can fail comes first: the record, then the hooks. Without the frame's hook nothing
  // would lay the window out, and without its own the window would close while docked.
  InfoDock record = DockedRecord(wnd, request.Name);
  if (request.HasSize) Thickness(record, side) = request.Size;
  record.Sizable = request.Sizable;
  const LONG_PTR style = DockedStyle(static_cast<uint32_t>(record.OldStyle), request.Style);
  const LONG_PTR exStyle = DockedExStyle(static_cast<uint32_t>(record.OldExStyle), request.ExStyle);
  if (!FrameHooked() || !HookWindow(wnd, DockWndProc)) return kErrorMessages.Failed;
  const int queue = static_cast<int>(slot - DockTable[side].Slots);
  // A stale slot's group, strip and band go with it.
  ClearPosition(side, queue);
  *slot = std::move(record);
  // The window's own procedure sees what follows and may run scripts: the slot is not read again.
  SetWindowLongPtrA(wnd, GWL_STYLE, style);
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, exStyle);
  SetParent(wnd, InfoHost.MainWnd);
  // While the docks are hidden it stays hidden too.
  if (!DocksShown) ShowPosition(side, queue);
  SetFocus(InfoHost.MainWnd);
  RequestLayout();
  return "OK";
}

}  // namespace

void RestoreWindow(HWND wnd, const InfoDock &slot) {
  // A tab not shown is hidden: written with the style, the visible bit alone would not show it.
  SetWindowLongPtrA(wnd, GWL_STYLE, slot.OldStyle & ~static_cast<LONG_PTR>(WS_VISIBLE));
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, slot.OldExStyle);
  const bool child = (slot.OldStyle & WS_CHILD) != 0;
  // The saved parent of a top-level window is its owner: it goes back to the desktop, owned again,
  // rather than become a child of its owner.
  SetParent(wnd, child ? slot.OldParent : nullptr);
  if (!child) SetWindowLongPtrA(wnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(slot.OldParent));
  // The offset was taken between outer rectangles; a child is placed in its parent's client
  // coordinates.
  RECT parent = OuterRect(slot.OldParent);
  POINT at = {parent.left + slot.OldX, parent.top + slot.OldY};
  if (child) ScreenToClient(slot.OldParent, &at);
  // The saved size is the client area's; the frame just restored adds its own.
  RECT outer = {0, 0, slot.OldWidth, slot.OldHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(slot.OldStyle), !child && GetMenu(wnd) != nullptr,
                     static_cast<DWORD>(slot.OldExStyle));
  SetWindowPos(wnd, nullptr, at.x, at.y, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER |
                   ((slot.OldStyle & WS_VISIBLE) != 0 ? SWP_SHOWWINDOW : 0));
}

std::string CloseCommand(HWND wnd, const std::string &name) {
  return (HasClass(wnd, kCustomClass) ? "!window -c " : "!dialog -x ") + name;
}

void CloseThroughHost(HWND wnd, const std::string &name) {
  // Out of memory the command cannot be made; the window then stays open, undocked.
  try {
    MircCommand(CloseCommand(wnd, name));
  } catch (...) {
  }
}

namespace {

std::string UndockWindow(const UndockRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  const DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr) return IsPaneDocked(wnd) ? UndockFromPane(wnd, request.Close) : "ERROR: WINDOW ISN'T DOCKED";
  const DockSide side = found.Side;
  const int queue = found.Queue, count = TabCount(side, queue);
  const std::string close = request.Close ? CloseCommand(wnd, TabRecord(side, queue, found.Tab).Name) : std::string();
  const std::string shownNext = DockTabAfterLeaving(side, queue, found.Tab);
  // The window leaves the table and is given back before the host runs the close command, and
  // with it the window's close event, which may dock another window into the slot. The hook goes
  // first, so that the window handles the close request.
  InfoDock slot;
  if (count > 1) {
    slot = LeaveGroup(side, queue, found.Tab);
  } else {
    slot = std::move(*found.Slot);
    *found.Slot = InfoDock();
    ClearPosition(side, queue);
  }
  UnhookWindow(wnd, DockWndProc);
  RestoreWindow(wnd, slot);
  if (count > 1) ShowPosition(side, queue);
  // Out of memory the command cannot be sent; the window then stays open, undocked.
  try {
    if (request.Close) MircCommand(close);
  } catch (...) {
  }
  RequestLayout();
  if (!shownNext.empty()) RaiseNow(shownNext);
  return "OK";
}

std::string ResizeDocked(const DockSizeRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr) return IsPaneDocked(wnd) ? ResizePaneDock(wnd, request) : "ERROR: WINDOW ISN'T DOCKED";
  if (!request.SizeValid) return "ERROR: INVALID SIZE";
  InfoDock &slot = *found.Slot;
  Thickness(slot, found.Side) = request.Size;
  SetWindowPos(wnd, nullptr, 0, 0, slot.Width, slot.Height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  RequestLayout();
  return "OK";
}

// Where a docked window sits and the thickness the scripts gave it: "LEFT 0 180".
std::string DescribeDocked(const std::string &name) {
  HWND wnd = FindScriptWindow(name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr) return IsPaneDocked(wnd) ? DescribePaneDock(wnd) : "ERROR: WINDOW ISN'T DOCKED";
  return DescribeDockPlace(found.Side, found.Queue, Thickness(*found.Slot, found.Side), found.Tab,
                           TabCount(found.Side, found.Queue), TabShown(found.Side, found.Queue, found.Tab),
                           DockTable[found.Side].Groups[found.Queue].AutoHide);
}

// The docked windows in layout order; a slot whose window the host has closed holds none.
std::string ListDocked() {
  std::vector<std::string> names;
  for (int side = 0; side < kDockSides; ++side) {
    for (int queue = 0; queue < kSlotsPerSide; ++queue) {
      for (int tab = 0; tab < TabCount(static_cast<DockSide>(side), queue); ++tab) {
        const InfoDock &d = TabRecord(static_cast<DockSide>(side), queue, tab);
        if (IsWindow(d.Wnd)) names.push_back(d.Name);
      }
    }
  }
  AddPaneDockedNames(names);
  return JoinWholeNames(names, DataSize() - 1);
}

}  // namespace

TAMBER_EXPORT(DockInfo, kErrorMessages) { return DescribeDocked(ReadDockInfoName(argument)); }

TAMBER_EXPORT(DockList, kErrorMessages) { return ListDocked(); }

TAMBER_EXPORT(Dock, kErrorMessages) { return DockWindow(ReadDockRequest(argument)); }

TAMBER_EXPORT(Undock, kErrorMessages) { return UndockWindow(ReadUndockRequest(argument)); }

TAMBER_EXPORT(DockSize, kErrorMessages) { return ResizeDocked(ReadDockSizeRequest(argument)); }

namespace {

// Takes every window out of the table position by position, and the plug-in's procedure off each;
// the strips and bands go. Only then, with nothing of the position's left, may the host close the
// windows: their close events run scripts.
void LetGoOfPositions(bool close) {
  for (int s = 0; s < kDockSides; ++s) {
    const DockSide side = static_cast<DockSide>(s);
    for (int queue = 0; queue < kSlotsPerSide; ++queue) {
      InfoDock held[kTabsPerPosition];
      const int count = TabCount(side, queue);
      for (int tab = 0; tab < count; ++tab) held[tab] = std::exchange(TabRecord(side, queue, tab), InfoDock());
      ClearPosition(side, queue);
      for (int tab = 0; tab < count; ++tab)
        if (IsWindow(held[tab].Wnd)) UnhookWindow(held[tab].Wnd, DockWndProc);
      for (int tab = 0; tab < count && close; ++tab)
        if (IsWindow(held[tab].Wnd)) CloseThroughHost(held[tab].Wnd, held[tab].Name);
    }
  }
  ResetTabs();
}

}  // namespace

void ResetDockTable() { LetGoOfPositions(true); }

void ReleaseDockTable() { LetGoOfPositions(false); }
