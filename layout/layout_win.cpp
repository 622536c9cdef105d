#include "layout/layout.h"

#include <windows.h>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/tokens.h"
#include "docking/docktable.h"
#include "layout/placement.h"
#include "statusbar/statusbar.h"

namespace {

// The switchbar position the frame is laid out with.
DockSide LayoutSwitchBarPos = kBottom;
// Counts passes, so that a pass can tell that a signal handler has run one of its own.
unsigned LayoutPasses = 0;

RECT ClientRect(HWND wnd) {
  RECT r = {};
  GetClientRect(wnd, &r);
  return r;
}

FrameMeasures MeasureFrame() {
  FrameMeasures m = {};
  RECT client = ClientRect(InfoHost.MainWnd);
  m.ClientWidth = client.right;
  m.ClientHeight = client.bottom;
  if (IsWindowVisible(InfoHost.ToolbarWnd)) m.ToolbarHeight = ClientRect(InfoHost.ToolbarWnd).bottom;
  if (IsWindowVisible(InfoHost.SwitchBarWnd)) {
    RECT bar = ClientRect(InfoHost.SwitchBarWnd);
    m.SwitchBarWidth = bar.right;
    m.SwitchBarHeight = bar.bottom;
  }
  // A status bar takes its room even while hidden.
  if (IsWindow(InfoStatusBar.Wnd)) m.StatusBarHeight = ClientRect(InfoStatusBar.Wnd).bottom;
  m.StatusBarAtTop = InfoStatusBar.AtTop != 0;
  NoteSwitchBarPos();
  m.SwitchBarPos = LayoutSwitchBarPos;
  for (int side = 0; side < kDockSides; ++side)
    for (int i = 0; i < kSlotsPerSide; ++i)
      m.Thickness[side][i] = Thickness(DockTable[side].Slots[i], static_cast<DockSide>(side));
  return m;
}

void Move(HWND wnd, const PlacementRect &r) { MoveWindow(wnd, r.X, r.Y, r.Width, r.Height, TRUE); }

}  // namespace

void NoteSwitchBarPos() {
  if (InfoHost.SwitchBarPos >= 0 && InfoHost.SwitchBarPos < kDockSides)
    LayoutSwitchBarPos = static_cast<DockSide>(InfoHost.SwitchBarPos);
}

void ResetLayoutPass() {
  LayoutSwitchBarPos = kBottom;
  LayoutPasses = 0;
}

void LayoutFrame() {
  const unsigned pass = ++LayoutPasses;
  const FrameMeasures measures = MeasureFrame();
  const FramePlacement placement = PlaceFrame(measures);
  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      InfoDock &slot = DockTable[side].Slots[i];
      const PlacementRect &r = placement.Slots[side][i];
      slot.X = r.X;
      slot.Y = r.Y;
      // The thickness across the side is the scripts' to set.
      if (side == kBottom || side == kTop)
        slot.Width = r.Width;
      else
        slot.Height = r.Height;
    }
  }

  if (IsWindow(InfoStatusBar.Wnd)) SendMessageA(InfoStatusBar.Wnd, WM_SIZE, 0, 0);
  if (IsWindowVisible(InfoHost.ToolbarWnd)) Move(InfoHost.ToolbarWnd, placement.Toolbar);
  for (InfoSide &side : DockTable) {
    for (InfoDock &slot : side.Slots) {
      if (!IsWindow(slot.Wnd)) continue;
      MoveWindow(slot.Wnd, slot.X, slot.Y, slot.Width, slot.Height, TRUE);
      MircSignal("DOCKRESIZE " + slot.Name + " " + DecimalText(slot.Width) + " " + DecimalText(slot.Height));
      // The handler docked, undocked or resized, and so ran a complete pass with the table as it
      // is now; going on would move windows to places computed before.
      if (LayoutPasses != pass) return;
    }
  }
  if (IsWindowVisible(InfoHost.SwitchBarWnd)) Move(InfoHost.SwitchBarWnd, placement.SwitchBar);
  Move(InfoHost.MdiClientWnd, placement.MdiClient);
  MircSignal("MIRCRESIZE " + DecimalText(measures.ClientWidth) + " " + DecimalText(measures.ClientHeight));
}
