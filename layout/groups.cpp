/*
 * Works out strip, selection and button places from the arguments alone, summing positions in 64
 * bits and clamping them to 32, so that extreme sizes stop at the limit instead of wrapping.
 */
#include "layout/groups.h"

#include <algorithm>
#include <limits>

namespace {

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

GroupPlacement PlaceGroup(const PlacementRect &p, int32_t stripHeight) {
  const int64_t windowHeight = static_cast<int64_t>(p.Height) - stripHeight;
  return {{p.X, p.Y, p.Width, Saturate(windowHeight)},
          {p.X, Saturate(static_cast<int64_t>(p.Y) + windowHeight), p.Width, stripHeight}};
}

int SelectionAfterLeaving(int selected, int leaving, int count) {
  if (leaving < selected) return selected - 1;
  if (leaving > selected) return selected;
  // The next window moves into the freed place, so the index stays unless the last tab left: of 3,
  // leaving 1 gives 1 and leaving 2 gives 1; a group of one gives 0, not -1.
  return std::max(0, std::min(leaving, count - 2));
}

std::vector<PlacementRect> PlaceBandButtons(DockSide side, int32_t bandThickness, const std::vector<int32_t> &lengths,
                                            int32_t gap) {
  std::vector<PlacementRect> buttons;
  int64_t at = 0;
  for (int32_t length : lengths) {
    const int32_t start = Saturate(at);
    buttons.push_back(BandReadsDownwards(side) ? PlacementRect{0, start, bandThickness, length}
                                               : PlacementRect{start, 0, length, bandThickness});
    // Lengths 50 and 30 with a gap of 2 start at 0 and 52.
    at += static_cast<int64_t>(length) + gap;
  }
  return buttons;
}
