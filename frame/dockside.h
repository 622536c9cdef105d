// Dock sides, which also code the switchbar's position, and the slots of a side. Pure: no Windows
// header.
#pragma once

enum DockSide { kBottom = 0, kTop = 1, kLeft = 2, kRight = 3 };
constexpr int kDockSides = 4;
constexpr int kSlotsPerSide = 5;

// "BOTTOM", "TOP", "LEFT", "RIGHT"; empty for a value that is no side.
inline const char *DockSideName(int side) {
  static const char *const names[kDockSides] = {"BOTTOM", "TOP", "LEFT", "RIGHT"};
  return side >= 0 && side < kDockSides ? names[side] : "";
}
