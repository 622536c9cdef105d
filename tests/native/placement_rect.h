// Placement rectangles in the native tests: compared whole, printed as (x, y, width, height).
#pragma once
#include <ostream>

#include "layout/placement.h"

inline bool operator==(const PlacementRect &a, const PlacementRect &b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

inline std::ostream &operator<<(std::ostream &out, const PlacementRect &r) {
  return out << "(" << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height << ")";
}
