// Placement rectangles in the native tests: compared whole, printed as (x, y, width, height).
#pragma once
#include <cstdint>
#include <ostream>

#include "layout/placement.h"

// The extremes of a coordinate, where the arithmetic must not overflow.
constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;

inline bool operator==(const PlacementRect &a, const PlacementRect &b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

inline std::ostream &operator<<(std::ostream &out, const PlacementRect &r) {
  return out << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ")";
}
