/*
 * Checks how PlacePane divides a host rectangle between windows docked at its four sides and the
 * content left in the middle. Each case's thicknesses are copied into a PaneStacks by side and
 * place, and the content and the listed windows are compared with expected rectangles. Top and
 * bottom windows take the full width, and side windows fit between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "docking/paneplacement.h"
#include "tests/native/placement_rect.h"

namespace {

// One docked window and the rectangle it should get. Higher places lie further in: left windows 40
// and 15 thick in a host starting at x 10 go to x 10 and 50.
struct DockedPane {
  DockSide Side;
  int Place;  // in the side's stack, 0 at the edge
  int32_t Thickness;
  PlacementRect Expected;
};

struct PaneCase {
  const char *Name;
  PlacementRect Host;
  std::vector<DockedPane> Windows;
  PlacementRect Content;
};

TEST(PlacePane, ContentAndDockedWindows) {
  const PaneCase cases[] = {
      {"nothing docked: the content keeps the host's rectangle", {4, 6, 300, 200}, {}, {4, 6, 300, 200}},
      {"an editbar: the bottom of the text area",
       {0, 0, 450, 300},
       {{kBottom, 0, 24, {0, 276, 450, 24}}},
       {0, 0, 450, 276}},
      {"two a side, the first at the edge, the side stacks between top and bottom",
       {10, 20, 400, 300},
       {{kTop, 0, 20, {10, 20, 400, 20}},
        {kTop, 1, 10, {10, 40, 400, 10}},
        {kBottom, 0, 30, {10, 290, 400, 30}},
        {kBottom, 1, 5, {10, 285, 400, 5}},
        {kLeft, 0, 40, {10, 50, 40, 235}},
        {kLeft, 1, 15, {50, 50, 15, 235}},
        {kRight, 0, 50, {360, 50, 50, 235}},
        {kRight, 1, 25, {335, 50, 25, 235}}},
       {65, 50, 270, 235}},
      {"stacks larger than the rectangle: the content and the side windows get nothing",
       {0, 0, 100, 50},
       {{kTop, 0, 40, {0, 0, 100, 40}}, {kBottom, 0, 40, {0, 10, 100, 40}}, {kLeft, 0, 70, {0, 40, 70, 0}},
        {kRight, 0, 70, {30, 40, 70, 0}}},
       {70, 40, 0, 0}},
      {"a negative thickness takes no room and gets no size",
       {0, 0, 200, 100},
       {{kTop, 0, -30, {0, 0, 200, 0}}, {kLeft, 0, -5, {0, 0, 0, 100}}},
       {0, 0, 200, 100}},
      {"a host rectangle of no size", {5, 5, -10, -10}, {{kTop, 0, 10, {5, 5, 0, 10}}}, {5, 15, 0, 0}},
      {"thicknesses past the 32-bit range saturate",
       {0, 0, 100, 100},
       {{kLeft, 0, kMax, {0, 0, kMax, 100}}, {kLeft, 1, kMax, {kMax, 0, kMax, 100}}},
       {kMax, 0, 0, 100}},
  };
  for (const PaneCase &c : cases) {
    // Zeroed for each case, so places the case does not list take no room and nothing is left from
    // the case before.
    PaneStacks stacks = {};
    for (const DockedPane &d : c.Windows) stacks.Thickness[d.Side][d.Place] = d.Thickness;
    const PanePlacement p = PlacePane(c.Host, stacks);
    EXPECT_EQ(p.Content, c.Content) << c.Name << ": content";
    for (const DockedPane &d : c.Windows)
      EXPECT_EQ(p.Docked[d.Side][d.Place], d.Expected) << c.Name << ": " << DockSideName(d.Side) << " " << d.Place;
  }
}

}  // namespace
