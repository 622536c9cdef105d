#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "layout/groups.h"
#include "tests/native/placement_rect.h"

namespace {

constexpr int32_t H = 22;

// The strip runs along the position's bottom edge on every side; the windows take the rest.
TEST(PlaceGroup, StripAlongTheBottomEdgeWindowsAbove) {
  const struct {
    const char *Name;
    PlacementRect Position, Window, Strip;
  } cases[] = {
      {"left, T 150 and L 546", {0, 30, 150, 546}, {0, 30, 150, 546 - H}, {0, 30 + 546 - H, 150, H}},
      {"right", {650, 30, 150, 546}, {650, 30, 150, 546 - H}, {650, 30 + 546 - H, 150, H}},
      {"top, L 800 and T 100", {0, 30, 800, 100}, {0, 30, 800, 100 - H}, {0, 30 + 100 - H, 800, H}},
      {"bottom", {0, 476, 800, 100}, {0, 476, 800, 100 - H}, {0, 476 + 100 - H, 800, H}},
      {"thinner than the strip: the windows get a negative height", {0, 0, 50, 10}, {0, 0, 50, 10 - H},
       {0, 10 - H, 50, H}},
      {"extremes saturate", {0, INT32_MIN, 10, INT32_MIN}, {0, INT32_MIN, 10, INT32_MIN}, {0, INT32_MIN, 10, H}},
  };
  for (const auto &c : cases) {
    const GroupPlacement p = PlaceGroup(c.Position, H);
    EXPECT_EQ(p.Window, c.Window) << c.Name;
    EXPECT_EQ(p.Strip, c.Strip) << c.Name;
  }
}

TEST(SelectionAfterLeaving, NextTabOrTheOneBeforeWhenTheLastLeaves) {
  const struct {
    int Selected, Leaving, Count, Expected;
  } cases[] = {
      {0, 0, 3, 0},  // the first, shown, leaves: the next one, now first
      {1, 1, 3, 1},  // the middle one: the next one takes its place
      {2, 2, 3, 1},  // the last one: the one before
      {1, 1, 2, 0},  // the last of two: the one left
      {0, 0, 2, 0},
      {2, 0, 3, 1},  // one before the shown leaves: the shown one moves up
      {0, 2, 3, 0},  // one after: nothing moves
      {7, 3, 8, 6},
  };
  for (const auto &c : cases)
    EXPECT_EQ(SelectionAfterLeaving(c.Selected, c.Leaving, c.Count), c.Expected)
        << "selected " << c.Selected << ", leaving " << c.Leaving << " of " << c.Count;
}

TEST(PlaceBandButtons, DownwardsOnTheSidesInARowAtTopAndBottom) {
  const std::vector<int32_t> lengths = {60, 45, 80};
  const struct {
    DockSide Side;
    std::vector<PlacementRect> Expected;
  } cases[] = {
      {kLeft, {{0, 0, H, 60}, {0, 62, H, 45}, {0, 109, H, 80}}},
      {kRight, {{0, 0, H, 60}, {0, 62, H, 45}, {0, 109, H, 80}}},
      {kTop, {{0, 0, 60, H}, {62, 0, 45, H}, {109, 0, 80, H}}},
      {kBottom, {{0, 0, 60, H}, {62, 0, 45, H}, {109, 0, 80, H}}},
  };
  for (const auto &c : cases) EXPECT_EQ(PlaceBandButtons(c.Side, H, lengths, 2), c.Expected) << DockSideName(c.Side);
  EXPECT_TRUE(PlaceBandButtons(kLeft, H, {}, 2).empty());
  EXPECT_TRUE(BandReadsDownwards(kLeft) && BandReadsDownwards(kRight));
  EXPECT_FALSE(BandReadsDownwards(kTop) || BandReadsDownwards(kBottom));
}

}  // namespace
