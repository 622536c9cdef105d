#include "docking/paneplacement.h"

#include <algorithm>
#include <limits>

namespace {

// The host's rectangle and the scripts' thicknesses are any 32-bit values: sums are taken in 64
// bits and the results saturated.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

PlacementRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
  return {Saturate(x), Saturate(y), Saturate(std::max<int64_t>(width, 0)), Saturate(std::max<int64_t>(height, 0))};
}

}  // namespace

PanePlacement PlacePane(const PlacementRect &host, const PaneStacks &stacks) {
  const auto thickness = [&stacks](int side, int i) { return std::max<int64_t>(stacks.Thickness[side][i], 0); };
  int64_t sum[kDockSides] = {};
  for (int side = 0; side < kDockSides; ++side)
    for (int i = 0; i < kSlotsPerSide; ++i) sum[side] += thickness(side, i);
  const int64_t left = host.X, top = host.Y, width = std::max<int64_t>(host.Width, 0);
  const int64_t right = left + width, bottom = top + std::max<int64_t>(host.Height, 0);
  // The band between the top and bottom stacks, where the side windows and the content lie.
  const int64_t bandTop = top + sum[kTop], bandHeight = bottom - sum[kBottom] - bandTop;

  PanePlacement p = {};
  int64_t y = top, yBottom = bottom, x = left, xRight = right;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    p.Docked[kTop][i] = Rect(left, y, width, thickness(kTop, i));
    y += thickness(kTop, i);
    yBottom -= thickness(kBottom, i);
    p.Docked[kBottom][i] = Rect(left, yBottom, width, thickness(kBottom, i));
    p.Docked[kLeft][i] = Rect(x, bandTop, thickness(kLeft, i), bandHeight);
    x += thickness(kLeft, i);
    xRight -= thickness(kRight, i);
    p.Docked[kRight][i] = Rect(xRight, bandTop, thickness(kRight, i), bandHeight);
  }
  p.Content = Rect(left + sum[kLeft], bandTop, width - sum[kLeft] - sum[kRight], bandHeight);
  return p;
}
