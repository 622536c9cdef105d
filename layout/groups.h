// The arithmetic of tabbed positions and auto-hide bands: where a group's strip and windows go,
// which tab is shown when one leaves, where a band's buttons lie. Pure: no Windows header.
#pragma once
#include <cstdint>
#include <vector>

#include "frame/dockside.h"
#include "layout/placement.h"

struct GroupPlacement {
  PlacementRect Window;  // every window of the group, shown or hidden
  PlacementRect Strip;   // the tab strip along the position's bottom edge
};
// The position's rectangle as the pass gives it, shared by a strip stripHeight high along its bottom
// edge and the windows above it, on every side.
GroupPlacement PlaceGroup(const PlacementRect &position, int32_t stripHeight);

// The tab shown once the tab at leaving has left a group of count windows (count before it left)
// whose shown tab was selected: the same window if it stays, else the next one, or the one before
// when the last tab leaves. Places are counted in the group as it is after the leaving.
int SelectionAfterLeaving(int selected, int leaving, int count);

// The band's buttons in its client area, one per window in tab order, each as long as its label
// needs: stacked downwards on the LEFT and RIGHT, in a row on the TOP and BOTTOM, each as thick
// as the band. gap lies between two buttons.
std::vector<PlacementRect> PlaceBandButtons(DockSide side, int32_t bandThickness, const std::vector<int32_t> &lengths,
                                            int32_t gap);
// Whether the band's labels read downwards, turned a quarter: on the LEFT and RIGHT.
inline bool BandReadsDownwards(DockSide side) { return side == kLeft || side == kRight; }
