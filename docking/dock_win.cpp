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

namespace {

void RequestLayout() { SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0); }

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

std::string DockWindow(const DockRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  if (IsDocked(wnd) || IsPaneDocked(wnd)) return "ERROR: WINDOW ALREADY DOCKED";
  if (request.Side == kUnknownSide) return "ERROR: INVALID SIDE POSITION";
  if (!request.QueueValid) return "ERROR: INVALID QUEUE POSITION";
  DockSide side = static_cast<DockSide>(request.Side);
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
  *slot = std::move(record);
  // The window's own procedure sees what follows and may run scripts: the slot is not read again.
  SetWindowLongPtrA(wnd, GWL_STYLE, style);
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, exStyle);
  SetParent(wnd, InfoHost.MainWnd);
  SetFocus(InfoHost.MainWnd);
  RequestLayout();
  return "OK";
}

}  // namespace

void RestoreWindow(HWND wnd, const InfoDock &slot) {
  SetWindowLongPtrA(wnd, GWL_STYLE, slot.OldStyle);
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
               SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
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
  InfoDock *found = FindDockSlot(wnd).Slot;
  if (found == nullptr) return IsPaneDocked(wnd) ? UndockFromPane(wnd, request.Close) : "ERROR: WINDOW ISN'T DOCKED";
  const std::string close = request.Close ? CloseCommand(wnd, found->Name) : std::string();
  // The slot is emptied and the window given back before the host runs the close command, and
  // with it the window's close event, which may dock another window into the slot. The hook goes
  // first, so that the window handles the close request.
  const InfoDock slot = std::move(*found);
  *found = InfoDock();
  UnhookWindow(wnd, DockWndProc);
  RestoreWindow(wnd, slot);
  // Out of memory the command cannot be sent; the window then stays open, undocked.
  try {
    if (request.Close) MircCommand(close);
  } catch (...) {
  }
  RequestLayout();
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
  const int64_t queue = found.Slot - DockTable[found.Side].Slots;
  return std::string(DockSideName(found.Side)) + " " + DecimalText(queue) + " " +
         DecimalText(Thickness(*found.Slot, found.Side));
}

// The docked windows in layout order; a slot whose window the host has closed holds none.
std::string ListDocked() {
  std::vector<std::string> names;
  for (InfoSide &side : DockTable)
    for (InfoDock &slot : side.Slots)
      if (IsWindow(slot.Wnd)) names.push_back(slot.Name);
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
// Empties the slot and takes the plug-in's procedure off its window, if the window lives: answers
// the slot as it was.
InfoDock ReleaseSlot(InfoDock &held) {
  InfoDock slot = std::move(held);
  held = InfoDock();
  if (IsWindow(slot.Wnd)) UnhookWindow(slot.Wnd, DockWndProc);
  return slot;
}
}  // namespace

void ResetDockTable() {
  for (InfoSide &side : DockTable) {
    for (InfoDock &held : side.Slots) {
      // Emptied and unhooked (the hook refuses close requests) before the host closes the window:
      // its close event runs scripts.
      const InfoDock slot = ReleaseSlot(held);
      if (IsWindow(slot.Wnd)) CloseThroughHost(slot.Wnd, slot.Name);
    }
  }
}

void ReleaseDockTable() {
  for (InfoSide &side : DockTable)
    for (InfoDock &held : side.Slots) ReleaseSlot(held);
}
