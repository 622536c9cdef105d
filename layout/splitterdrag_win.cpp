#include "layout/splitterdrag.h"

#include <windowsx.h>

#include <string>

#include "frame/docktable.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "host/tokens.h"
#include "layout/layout.h"
#include "layout/splitter.h"

namespace {

// The drag under way; Wnd is null when there is none. The window is known by its handle alone:
// every pass of the drag raises events whose handlers may empty, move or refill any slot.
struct InfoSplitterDrag {
  HWND Wnd;
  DockSide Side;
  int32_t StartThickness;
  int32_t PressedAt;  // along the drag's axis, in the main window's client coordinates
  HHOOK EscapeHook;   // sees the keys of the thread's windows for the drag's length; null if refused
};
InfoSplitterDrag Drag = {};

// The window's slot while it is docked sizable on that side; null once it is not.
InfoDock *SizableSlot(HWND wnd, DockSide side) {
  if (wnd == nullptr || !IsWindow(wnd)) return nullptr;
  DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr || found.Side != side || !found.Slot->Sizable) return nullptr;
  return found.Slot;
}

HCURSOR SizingCursor(DockSide side) {
  return LoadCursorA(nullptr, side == kLeft || side == kRight ? IDC_SIZEWE : IDC_SIZENS);
}

POINT ClientPoint(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The strip of a live window under the point: a window the host has closed keeps its strip's room,
// but there is nothing left to drag.
StripHit DraggableStripAt(POINT at) {
  StripHit hit = HitStrip(PlanFrame(), at.x, at.y);
  if (hit.Found && !IsWindow(DockTable[hit.Side].Slots[hit.Slot].Wnd)) hit.Found = false;
  return hit;
}

// The drag is forgotten first: releasing the capture sends messages to the frame and to the host.
void EndDrag() {
  const HHOOK hook = Drag.EscapeHook;
  Drag = InfoSplitterDrag();
  if (hook != nullptr) UnhookWindowsHookEx(hook);
  if (GetCapture() == InfoHost.MainWnd) ReleaseCapture();
}

// Gives the window the thickness as DockSize does and lays the frame out. The pass's handlers may
// undock, close or re-dock the window, or unload the plug-in: then the drag is over.
void SetDraggedThickness(HWND wnd, DockSide side, int32_t thickness) {
  InfoDock *slot = SizableSlot(wnd, side);
  if (slot == nullptr || Thickness(*slot, side) == thickness) return;
  Thickness(*slot, side) = thickness;
  SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
}

// Esc, a capture taken away or the frame minimised: the thickness goes back to where the drag began.
void CancelDrag() {
  const HWND wnd = Drag.Wnd;
  const DockSide side = Drag.Side;
  const int32_t start = Drag.StartThickness;
  EndDrag();
  SetDraggedThickness(wnd, side, start);
}

// Esc pressed during the drag belongs to the drag: it cancels it and reaches no window.
LRESULT CALLBACK EscapeDuringDrag(int code, WPARAM key, LPARAM flags) {
  PluginCall call;
  const bool pressed = (flags & (static_cast<LPARAM>(1) << 31)) == 0;
  if (code != HC_ACTION || key != VK_ESCAPE || !pressed || Drag.Wnd == nullptr)
    return CallNextHookEx(nullptr, code, key, flags);
  // The system has no C++ runtime to catch what the layout's signals throw; the drag is over by then.
  try {
    CancelDrag();
  } catch (...) {
  }
  return 1;
}

bool PressStrip(LPARAM lParam) {
  const POINT at = ClientPoint(lParam);
  const StripHit hit = DraggableStripAt(at);
  if (!hit.Found) return false;
  InfoDock &slot = DockTable[hit.Side].Slots[hit.Slot];
  // Esc goes to the window with the keyboard focus, which the frame does not keep: an MDI frame
  // hands it on to the active child. The hook sees it wherever it goes.
  Drag = {slot.Wnd, hit.Side, Thickness(slot, hit.Side), DragAxis(hit.Side, at.x, at.y),
          SetWindowsHookExW(WH_KEYBOARD, EscapeDuringDrag, nullptr, GetCurrentThreadId())};
  SetCapture(InfoHost.MainWnd);
  SetCursor(SizingCursor(hit.Side));
  return true;
}

void MoveDrag(LPARAM lParam) {
  const HWND wnd = Drag.Wnd;
  const DockSide side = Drag.Side;
  const InfoDock *slot = SizableSlot(wnd, side);
  if (slot == nullptr) return EndDrag();
  const int32_t now = side == kBottom || side == kTop ? slot->Height : slot->Width;
  const POINT at = ClientPoint(lParam);
  const int32_t wanted = DraggedThickness(side, Drag.StartThickness, Drag.PressedAt, DragAxis(side, at.x, at.y));
  SetDraggedThickness(wnd, side, ClampDraggedThickness(wanted, Drag.StartThickness, now, MdiExtent(PlanFrame(), side)));
  // The pass's handlers undocked, closed or re-docked the window.
  if (Drag.Wnd == wnd && SizableSlot(wnd, side) == nullptr) EndDrag();
}

// The scripts hear of the person's choice once, when the button is released.
void ReleaseDrag(LPARAM lParam) {
  MoveDrag(lParam);
  const HWND wnd = Drag.Wnd;
  const DockSide side = Drag.Side;
  const int32_t start = Drag.StartThickness;
  EndDrag();
  InfoDock *slot = SizableSlot(wnd, side);
  if (slot == nullptr || Thickness(*slot, side) == start) return;
  MircSignal("DOCKSIZED " + slot->Name + " " + DecimalText(Thickness(*slot, side)));
}

}  // namespace

bool HandleSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result) {
  const bool dragging = Drag.Wnd != nullptr;
  result = 0;
  switch (message) {
    case WM_SETCURSOR: {
      // Over the frame's own client area, which is what shows in the strips.
      if (dragging || reinterpret_cast<HWND>(wParam) != InfoHost.MainWnd || LOWORD(lParam) != HTCLIENT) return false;
      POINT at = {};
      if (!GetCursorPos(&at) || !ScreenToClient(InfoHost.MainWnd, &at)) return false;
      const StripHit hit = DraggableStripAt(at);
      if (!hit.Found) return false;
      SetCursor(SizingCursor(hit.Side));
      result = TRUE;
      return true;
    }
    case WM_LBUTTONDOWN:
      return dragging || PressStrip(lParam);
    case WM_MOUSEMOVE:
      if (dragging) MoveDrag(lParam);
      return dragging;
    case WM_LBUTTONUP:
      if (dragging) ReleaseDrag(lParam);
      return dragging;
    case WM_KEYDOWN:
      if (!dragging || wParam != VK_ESCAPE) return false;
      CancelDrag();
      return true;
    case WM_CAPTURECHANGED:
      // The host sees the change as well.
      if (dragging && reinterpret_cast<HWND>(lParam) != InfoHost.MainWnd) CancelDrag();
      return false;
    case WM_SIZE:
      // A minimised frame has no client area to drag in: every move would be clamped to nothing.
      // The frame is laid out as usual.
      if (dragging && wParam == SIZE_MINIMIZED) CancelDrag();
      return false;
  }
  return false;
}

void ResetSplitterDrag() {
  if (Drag.Wnd != nullptr) EndDrag();
}
