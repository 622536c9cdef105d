// Dock sides, which also code the switchbar's position. Pure: no Windows header.
#pragma once

enum DockSide { kBottom = 0, kTop = 1, kLeft = 2, kRight = 3 };
constexpr int kDockSides = 4;
constexpr int kSlotsPerSide = 5;
