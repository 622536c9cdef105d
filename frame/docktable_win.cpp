/*
 * Holds the dock table and its lookups, which reach a position's windows through TabCount and
 * TabRecord, so the slot's own window and its group's read as one tab order.
 */
#include "frame/docktable.h"

InfoSide DockTable[kDockSides];
bool DocksShown = true;

int TabCount(DockSide side, int queue) {
  const InfoSide &s = DockTable[side];
  // A null slot window counts as 0 whatever MoreCount says, so FindDockSlot skips that position.
  return s.Slots[queue].Wnd == nullptr ? 0 : 1 + s.Groups[queue].MoreCount;
}

InfoDock &TabRecord(DockSide side, int queue, int tab) {
  InfoSide &s = DockTable[side];
  // Tab 3 is More[2]; tab must be below TabCount.
  return tab == 0 ? s.Slots[queue] : s.Groups[queue].More[tab - 1];
}

DockSlotRef FindDockSlot(HWND wnd) {
  for (int side = 0; side < kDockSides; ++side)
    for (int queue = 0; queue < kSlotsPerSide; ++queue)
      for (int tab = 0; tab < TabCount(static_cast<DockSide>(side), queue); ++tab)
        if (TabRecord(static_cast<DockSide>(side), queue, tab).Wnd == wnd)
          return {static_cast<DockSide>(side), &DockTable[side].Slots[queue], queue, tab};
  // A miss shows only in the null Slot; kBottom is filler.
  return {kBottom, nullptr, 0, 0};
}

bool IsDocked(HWND wnd) { return wnd != nullptr && FindDockSlot(wnd).Slot != nullptr; }
