#include "layout/splitter.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kStripAt96Dpi = 4;
constexpr int64_t kMinWindow = 16, kMinMdiArea = 32;

int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool Across(DockSide side) { return side == kLeft || side == kRight; }

bool Contains(const PlacementRect &r, int32_t x, int32_t y) {
  return r.Width > 0 && r.Height > 0 && x >= r.X && static_cast<int64_t>(x) < static_cast<int64_t>(r.X) + r.Width &&
         y >= r.Y && static_cast<int64_t>(y) < static_cast<int64_t>(r.Y) + r.Height;
}

}  // namespace

int32_t StripThickness(int32_t dpi) {
  // A screen that reports no resolution is taken as the usual one.
  const int64_t dots = dpi > 0 ? dpi : 96;
  return Saturate((kStripAt96Dpi * dots + 48) / 96);
}

StripHit HitStrip(const FramePlacement &placement, int32_t x, int32_t y) {
  for (int side = 0; side < kDockSides; ++side)
    for (int slot = 0; slot < kSlotsPerSide; ++slot)
      if (Contains(placement.Strips[side][slot], x, y)) return {true, static_cast<DockSide>(side), slot};
  return {false, kBottom, 0};
}

int32_t DragAxis(DockSide side, int32_t x, int32_t y) { return Across(side) ? x : y; }

int32_t DraggedThickness(DockSide side, int32_t startThickness, int32_t pressedAt, int32_t pointerAt) {
  const int64_t moved = static_cast<int64_t>(pointerAt) - pressedAt;
  // Left and top windows grow as their inner edge moves right or down; the others the other way.
  return Saturate(side == kLeft || side == kTop ? startThickness + moved : startThickness - moved);
}

int32_t ClampDraggedThickness(int32_t wanted, int32_t startThickness, int32_t thickness, int32_t mdiExtent) {
  // low <= startThickness <= high: the drag can always go back to where it began.
  const int64_t low = std::min<int64_t>(kMinWindow, startThickness);
  const int64_t high = std::max<int64_t>(static_cast<int64_t>(thickness) + mdiExtent - kMinMdiArea, startThickness);
  return Saturate(std::clamp<int64_t>(wanted, low, high));
}

int32_t MdiExtent(const FramePlacement &placement, DockSide side) {
  return Across(side) ? placement.MdiClient.Width : placement.MdiClient.Height;
}
