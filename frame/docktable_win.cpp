#include "frame/docktable.h"

InfoSide DockTable[kDockSides];

DockSlotRef FindDockSlot(HWND wnd) {
  for (int side = 0; side < kDockSides; ++side)
    for (InfoDock &slot : DockTable[side].Slots)
      if (slot.Wnd == wnd) return {static_cast<DockSide>(side), &slot};
  return {kBottom, nullptr};
}

bool IsDocked(HWND wnd) { return FindDockSlot(wnd).Slot != nullptr; }
