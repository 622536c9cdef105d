/*
 * Checks the layout of the main frame: PlaceFrame turns measured sizes into rectangles for the
 * toolbar, switchbar, treebar, docked windows, auto-hide bands and MDI client. MeasuresOf builds
 * its input from a row of a table, and the later tests add treebar or auto-hide fields before the
 * call. WithHostProposal is tested through PlaceFrame as well, because its result is a new set of
 * measures. TreeBarSideAt and NeedsMove are checked directly. Rectangles are in client
 * coordinates, and a negative width or height is an expected result when the frame is too small.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "layout/placement.h"
#include "tests/native/placement_rect.h"

namespace {

// A docked window and the rectangle it should get. Slot 0 lies nearest the frame's edge and higher
// slots further in; an empty slot takes no room, so slots 0 and 3 can touch.
struct Docked {
  DockSide Side;
  int Slot;
  int32_t Thickness;
  PlacementRect Expected;
};

// The sizes measured before a pass. The toolbar has only a height because it gets the whole client
// width. The switchbar's thickness is taken from here but its length is worked out anew: a left
// bar measured 570 high is placed 600 high in a frame of 600 without a toolbar.
struct Frame {
  int32_t ClientWidth, ClientHeight, ToolbarHeight, SwitchBarWidth, SwitchBarHeight, StatusBarHeight;
  bool StatusBarAtTop;
  DockSide SwitchBarPos;
};

// Windows carry their own expected rectangles; the three at the end belong to the frame's other
// parts. The status bar has none, as only the room it takes is checked.
struct PlacementCase {
  const char *Name;
  Frame Measured;
  std::vector<Docked> Windows;
  PlacementRect Toolbar, SwitchBar, MdiClient;
};

FrameMeasures MeasuresOf(const Frame &f, const std::vector<Docked> &windows) {
  // Everything not copied below stays zero: no treebar, no auto-hidden position, no strips and
  // docks not hidden. Tests that need those set them on the returned measures.
  FrameMeasures m = {};
  m.ClientWidth = f.ClientWidth;
  m.ClientHeight = f.ClientHeight;
  m.ToolbarHeight = f.ToolbarHeight;
  m.SwitchBarWidth = f.SwitchBarWidth;
  m.SwitchBarHeight = f.SwitchBarHeight;
  m.StatusBarHeight = f.StatusBarHeight;
  m.StatusBarAtTop = f.StatusBarAtTop;
  m.SwitchBarPos = f.SwitchBarPos;
  for (const Docked &d : windows) m.Thickness[d.Side][d.Slot] = d.Thickness;
  return m;
}

TEST(PlaceFrame, Cases) {
  // When room runs out, outer parts are pushed outward so that none overlaps its inner neighbour.
  // In the row with bottom slots 90, 40 and 30, the height is 200, the switchbar 20 and the top
  // stack ends at 80. Slot 4 would start at 20 but is held at 80, slot 1 then starts at 110, slot
  // 0 at 150 and the switchbar at 240. The MDI client's height still comes from the unpushed
  // position: 20 - 80 = -60.
  const PlacementCase cases[] = {
      {"toolbar and bottom switchbar, nothing docked",
       {800, 600, 30, 800, 24, 0, false, kBottom}, {},
       {0, 0, 800, 30}, {0, 576, 800, 24}, {0, 30, 800, 546}},
      {"top status bar above the toolbar",
       {800, 600, 28, 800, 24, 20, true, kBottom},
       {{kTop, 0, 40, {0, 48, 800, 40}}, {kLeft, 0, 60, {0, 88, 60, 488}}, {kRight, 0, 70, {730, 88, 70, 488}}},
       {0, 20, 800, 28}, {0, 576, 800, 24}, {60, 88, 670, 488}},
      {"left switchbar, a top and a left window",
       {800, 600, 0, 120, 570, 0, false, kLeft},
       {{kTop, 0, 50, {120, 0, 680, 50}}, {kLeft, 0, 150, {120, 50, 150, 550}}},
       {0, 0, 800, 0}, {0, 0, 120, 600}, {270, 50, 530, 550}},
      {"bottom windows in slots 0 and 3 lie against each other",
       {800, 600, 0, 800, 25, 0, false, kBottom},
       {{kBottom, 0, 100, {0, 475, 800, 100}}, {kBottom, 3, 60, {0, 415, 800, 60}}},
       {0, 0, 800, 0}, {0, 575, 800, 25}, {0, 0, 800, 415}},
      {"frame too short: bottom window and switchbar pushed down, negative heights",
       {800, 100, 0, 800, 20, 0, false, kBottom},
       {{kTop, 0, 60, {0, 0, 800, 60}}, {kBottom, 0, 70, {0, 60, 800, 70}},
        {kLeft, 0, 30, {0, 60, 30, -50}}, {kRight, 0, 40, {760, 60, 40, -50}}},
       {0, 0, 800, 0}, {0, 130, 800, 20}, {30, 60, 730, -50}},
      {"bottom switchbar, one window a side",
       {800, 600, 30, 800, 24, 0, false, kBottom},
       {{kTop, 0, 50, {0, 30, 800, 50}}, {kBottom, 0, 80, {0, 496, 800, 80}},
        {kLeft, 0, 100, {0, 80, 100, 416}}, {kRight, 0, 90, {710, 80, 90, 416}}},
       {0, 0, 800, 30}, {0, 576, 800, 24}, {100, 80, 610, 416}},
      {"top switchbar, nothing docked",
       {800, 600, 30, 800, 24, 0, false, kTop}, {},
       {0, 0, 800, 30}, {0, 30, 800, 24}, {0, 54, 800, 546}},
      {"top switchbar, one window a side",
       {800, 600, 30, 800, 24, 0, false, kTop},
       {{kTop, 0, 50, {0, 54, 800, 50}}, {kBottom, 0, 80, {0, 520, 800, 80}},
        {kLeft, 0, 100, {0, 104, 100, 416}}, {kRight, 0, 90, {710, 104, 90, 416}}},
       {0, 0, 800, 30}, {0, 30, 800, 24}, {100, 104, 610, 416}},
      {"left switchbar, nothing docked",
       {800, 600, 30, 120, 570, 0, false, kLeft}, {},
       {0, 0, 800, 30}, {0, 30, 120, 570}, {120, 30, 680, 570}},
      {"left switchbar, one window a side",
       {800, 600, 30, 120, 570, 0, false, kLeft},
       {{kTop, 0, 50, {120, 30, 680, 50}}, {kBottom, 0, 80, {120, 520, 680, 80}},
        {kLeft, 0, 100, {120, 80, 100, 440}}, {kRight, 0, 90, {710, 80, 90, 440}}},
       {0, 0, 800, 30}, {0, 30, 120, 570}, {220, 80, 490, 440}},
      {"right switchbar, nothing docked",
       {800, 600, 30, 120, 570, 0, false, kRight}, {},
       {0, 0, 800, 30}, {680, 30, 120, 570}, {0, 30, 680, 570}},
      {"right switchbar, one window a side",
       {800, 600, 30, 120, 570, 0, false, kRight},
       {{kTop, 0, 50, {0, 30, 680, 50}}, {kBottom, 0, 80, {0, 520, 680, 80}},
        {kLeft, 0, 100, {0, 80, 100, 440}}, {kRight, 0, 90, {590, 80, 90, 440}}},
       {0, 0, 800, 30}, {680, 30, 120, 570}, {100, 80, 490, 440}},
      {"hidden right switchbar: top windows widened to the side stacks, right stack floored",
       {300, 400, 0, 0, 0, 0, false, kRight},
       {{kTop, 0, 40, {0, 0, 350, 40}}, {kLeft, 0, 200, {0, 40, 200, 360}}, {kRight, 0, 150, {200, 40, 150, 360}}},
       {0, 0, 300, 0}, {350, 0, 0, 400}, {200, 40, -50, 360}},
      {"right stack floored slot by slot from the innermost",
       {300, 200, 0, 0, 0, 0, false, kBottom},
       {{kLeft, 0, 120, {0, 0, 120, 200}}, {kLeft, 1, 60, {120, 0, 60, 200}},
        {kRight, 0, 100, {230, 0, 100, 200}}, {kRight, 2, 50, {180, 0, 50, 200}}},
       {0, 0, 300, 0}, {0, 200, 300, 0}, {180, 0, -30, 200}},
      {"bottom stack floored slot by slot from the innermost",
       {400, 200, 0, 400, 20, 0, false, kBottom},
       {{kTop, 0, 50, {0, 0, 400, 50}}, {kTop, 1, 30, {0, 50, 400, 30}}, {kBottom, 0, 90, {0, 150, 400, 90}},
        {kBottom, 1, 40, {0, 110, 400, 40}}, {kBottom, 4, 30, {0, 80, 400, 30}}},
       {0, 0, 400, 0}, {0, 240, 400, 20}, {0, 80, 400, -60}},
      {"bottom status bar below the switchbar",
       {800, 600, 30, 800, 24, 22, false, kBottom},
       {{kBottom, 0, 100, {0, 454, 800, 100}}},
       {0, 0, 800, 30}, {0, 554, 800, 24}, {0, 30, 800, 424}},
      {"top status bar with the switchbar at the left",
       {800, 600, 30, 120, 570, 20, true, kLeft}, {},
       {0, 20, 800, 30}, {0, 50, 120, 550}, {120, 50, 680, 550}},
      {"thicknesses beyond 32 bits in sum saturate",
       {100, 100, 0, 0, 0, 0, false, kBottom},
       {{kTop, 0, kMax, {0, 0, 100, kMax}}, {kTop, 1, kMax, {0, kMax, 100, kMax}}},
       {0, 0, 100, 0}, {0, kMax, 100, 0}, {0, kMax, 100, kMin}},
  };
  for (const PlacementCase &c : cases) {
    // In the saturating row the sum of the stack must be kept wider than 32 bits until the end:
    // 100 - 2 * kMax lies below the range and becomes kMin, whereas subtracting the already
    // clamped y of kMax would give -2147483547.
    FramePlacement p = PlaceFrame(MeasuresOf(c.Measured, c.Windows));
    EXPECT_EQ(p.Toolbar, c.Toolbar) << c.Name << ": toolbar";
    EXPECT_EQ(p.SwitchBar, c.SwitchBar) << c.Name << ": switchbar";
    EXPECT_EQ(p.MdiClient, c.MdiClient) << c.Name << ": MDI client";
    for (const Docked &d : c.Windows)
      EXPECT_EQ(p.Slots[d.Side][d.Slot], d.Expected) << c.Name << ": " << DockSideName(d.Side) << " slot " << d.Slot;
  }
}

// The treebar lies inside the switchbar at the width the host left it, from the inner rectangle's
// top to its bottom; the docked windows and the MDI client share what is left.
TEST(PlaceFrame, TreeBarInsideTheSwitchBar) {
  // A treebar on the switchbar's side lies further in: with a right switchbar 120 wide in a frame
  // of 800, a treebar of 150 starts at 680 - 150 = 530. Top and bottom windows span only what the
  // bars leave. In the row that is too short, the switchbar is pushed down to 130, but the treebar
  // still ends at 100 - 20 = 80, where the switchbar would have been.
  const struct {
    const char *Name;
    Frame Measured;
    int32_t TreeBarWidth;  // 0: none, or hidden
    DockSide TreeBarSide;
    std::vector<Docked> Windows;
    PlacementRect SwitchBar, TreeBar, MdiClient;
  } cases[] = {
      {"left, bottom switchbar", {800, 600, 30, 800, 24, 0, false, kBottom}, 150, kLeft, {},
       {0, 576, 800, 24}, {0, 30, 150, 546}, {150, 30, 650, 546}},
      {"left, bottom switchbar, a top and a left window", {800, 600, 30, 800, 24, 0, false, kBottom}, 150, kLeft,
       {{kTop, 0, 50, {150, 30, 650, 50}}, {kLeft, 0, 100, {150, 80, 100, 496}}},
       {0, 576, 800, 24}, {0, 30, 150, 546}, {250, 80, 550, 496}},
      {"right, right switchbar: the treebar further in", {800, 600, 30, 120, 570, 0, false, kRight}, 150, kRight, {},
       {680, 30, 120, 570}, {530, 30, 150, 570}, {0, 30, 530, 570}},
      {"right, bottom switchbar, one window a side", {800, 600, 30, 800, 24, 0, false, kBottom}, 150, kRight,
       {{kTop, 0, 50, {0, 30, 650, 50}}, {kBottom, 0, 80, {0, 496, 650, 80}},
        {kLeft, 0, 100, {0, 80, 100, 416}}, {kRight, 0, 90, {560, 80, 90, 416}}},
       {0, 576, 800, 24}, {650, 30, 150, 546}, {100, 80, 460, 416}},
      {"left, top switchbar: below it", {800, 600, 30, 800, 24, 0, false, kTop}, 150, kLeft,
       {{kTop, 0, 50, {150, 54, 650, 50}}},
       {0, 30, 800, 24}, {0, 54, 150, 546}, {150, 104, 650, 496}},
      {"left, left switchbar: beside it, further in", {800, 600, 30, 120, 570, 0, false, kLeft}, 150, kLeft,
       {{kLeft, 0, 100, {270, 30, 100, 570}}},
       {0, 30, 120, 570}, {120, 30, 150, 570}, {370, 30, 430, 570}},
      {"right, left switchbar", {800, 600, 30, 120, 570, 0, false, kLeft}, 150, kRight,
       {{kRight, 0, 90, {560, 30, 90, 570}}},
       {0, 30, 120, 570}, {650, 30, 150, 570}, {120, 30, 440, 570}},
      {"left, right switchbar: top windows stop at both", {800, 600, 30, 120, 570, 0, false, kRight}, 150, kLeft,
       {{kTop, 0, 50, {150, 30, 530, 50}}},
       {680, 30, 120, 570}, {0, 30, 150, 570}, {150, 80, 530, 520}},
      {"top status bar and toolbar above it", {800, 600, 30, 800, 24, 20, true, kBottom},
       150, kLeft, {},
       {0, 576, 800, 24}, {0, 50, 150, 526}, {150, 50, 650, 526}},
      {"hidden or none: laid out as without", {800, 600, 30, 800, 24, 0, false, kBottom}, 0, kRight,
       {{kTop, 0, 50, {0, 30, 800, 50}}},
       {0, 576, 800, 24}, {0, 0, 0, 0}, {0, 80, 800, 496}},
      {"too narrow: right treebar pushed outward past the side stacks", {300, 200, 0, 0, 0, 0, false, kBottom}, 100,
       kRight, {{kTop, 0, 40, {0, 0, 270, 40}}, {kLeft, 0, 150, {0, 40, 150, 160}}, {kRight, 0, 120, {150, 40, 120, 160}}},
       {0, 200, 300, 0}, {270, 0, 100, 200}, {150, 40, -70, 160}},
      {"too narrow: right switchbar pushed beyond the right treebar", {300, 200, 0, 50, 200, 0, false, kRight}, 100,
       kRight, {{kLeft, 0, 150, {0, 0, 150, 200}}, {kRight, 0, 120, {150, 0, 120, 200}}},
       {370, 0, 50, 200}, {270, 0, 100, 200}, {150, 0, -120, 200}},
      {"too short: left treebar down to the switchbar's place", {800, 100, 0, 800, 20, 0, false, kBottom}, 150, kLeft,
       {{kTop, 0, 60, {150, 0, 650, 60}}, {kBottom, 0, 70, {150, 60, 650, 70}}},
       {0, 130, 800, 20}, {0, 0, 150, 80}, {150, 60, 650, -50}},
  };
  for (const auto &c : cases) {
    FrameMeasures m = MeasuresOf(c.Measured, c.Windows);
    // Set after MeasuresOf, which leaves the width at 0. With width 0 the side has no effect, as
    // the row with a hidden treebar at the right shows.
    m.TreeBarWidth = c.TreeBarWidth;
    m.TreeBarSide = c.TreeBarSide;
    FramePlacement p = PlaceFrame(m);
    EXPECT_EQ(p.SwitchBar, c.SwitchBar) << c.Name << ": switchbar";
    EXPECT_EQ(p.TreeBar, c.TreeBar) << c.Name << ": treebar";
    EXPECT_EQ(p.MdiClient, c.MdiClient) << c.Name << ": MDI client";
    for (const Docked &d : c.Windows)
      EXPECT_EQ(p.Slots[d.Side][d.Slot], d.Expected) << c.Name << ": " << DockSideName(d.Side) << " slot " << d.Slot;
  }
}

// An auto-hidden position takes only its band, B thick, where the position lay; its window slides
// out beside the band, over what lies inward of it, at the position's thickness and the band's
// length. With every dock hidden, the frame is laid out as if nothing were docked.
TEST(PlaceFrame, AutoHiddenBandsAndHiddenDocks) {
  // The thickness of every band here, used in the expected rectangles too, so the rows show which
  // offsets come from a band.
  constexpr int32_t B = 22;
  const Frame frame = {800, 600, 30, 800, 24, 0, false, kBottom};
  // In the first row the left band covers x 0 to 22. Slot 0 slides out at x 22, and slot 1, still
  // docked, starts at x 22 as well because slot 0 takes up only its band; the two overlap on
  // purpose. The MDI client begins at 22 + 100 = 122, and the slid-out window does not narrow it.
  const struct {
    const char *Name;
    std::vector<Docked> Windows;  // Expected: where the window goes (slid out, for an auto-hidden one)
    std::vector<std::pair<DockSide, int>> AutoHidden;
    // Overrides auto-hiding: the left window in that row is marked auto-hidden too, yet takes
    // neither a band nor a width. Hidden windows keep their length and get a thickness of 0.
    bool DocksHidden;
    // Only the bands listed are compared, so the row with every dock hidden makes no check on
    // them.
    std::vector<std::pair<std::pair<DockSide, int>, PlacementRect>> Bands;
    PlacementRect MdiClient;
  } cases[] = {
      {"left auto-hidden beside a left window, a right one and a top one",
       {{kLeft, 0, 150, {B, 80, 150, 496}}, {kLeft, 1, 100, {B, 80, 100, 496}},
        {kRight, 0, 90, {710, 80, 90, 496}}, {kTop, 0, 50, {0, 30, 800, 50}}},
       {{kLeft, 0}}, false, {{{kLeft, 0}, {0, 80, B, 496}}}, {B + 100, 80, 800 - B - 100 - 90, 496}},
      {"right auto-hidden: slides out leftwards",
       {{kRight, 0, 150, {800 - B - 150, 30, 150, 546}}}, {{kRight, 0}}, false,
       {{{kRight, 0}, {800 - B, 30, B, 546}}}, {0, 30, 800 - B, 546}},
      {"top auto-hidden: slides out downwards",
       {{kTop, 0, 120, {0, 30 + B, 800, 120}}, {kLeft, 0, 100, {0, 30 + B, 100, 546 - B}}}, {{kTop, 0}}, false,
       {{{kTop, 0}, {0, 30, 800, B}}}, {100, 30 + B, 700, 546 - B}},
      {"bottom auto-hidden, second in its stack: slides out upwards",
       {{kBottom, 0, 80, {0, 496, 800, 80}}, {kBottom, 1, 120, {0, 496 - B - 120, 800, 120}}}, {{kBottom, 1}}, false,
       {{{kBottom, 1}, {0, 496 - B, 800, B}}}, {0, 30, 800, 546 - 80 - B}},
      {"every dock hidden: nothing takes room",
       {{kLeft, 0, 150, {0, 30, 0, 546}}, {kTop, 0, 50, {0, 30, 800, 0}}}, {{kLeft, 0}}, true, {},
       {0, 30, 800, 546}},
  };
  for (const auto &c : cases) {
    FrameMeasures m = MeasuresOf(frame, c.Windows);
    for (const auto &at : c.AutoHidden) {
      m.AutoHidden[at.first][at.second] = true;
      // A sizable window's strip goes with its thickness while the position is a band.
      m.Strip[at.first][at.second] = 4;
    }
    // The thickness is given for the whole frame, not for each position. It has to be set before
    // PlaceFrame, since the bands take their room from it.
    m.Band = B;
    m.DocksHidden = c.DocksHidden;
    const FramePlacement p = PlaceFrame(m);
    EXPECT_EQ(p.MdiClient, c.MdiClient) << c.Name << ": MDI client";
    for (const Docked &d : c.Windows)
      EXPECT_EQ(p.Slots[d.Side][d.Slot], d.Expected) << c.Name << ": " << DockSideName(d.Side) << " slot " << d.Slot;
    for (const auto &band : c.Bands)
      EXPECT_EQ(p.Bands[band.first.first][band.first.second], band.second)
          << c.Name << ": band " << DockSideName(band.first.first) << " " << band.first.second;
  }
}

// The host's side of its treebar: which of its edges lies nearer the client area's edge on its side.
TEST(TreeBarSideAt, LeftOnlyWhenItsLeftEdgeIsTheNearer) {
  // Distances count without sign, which matters for bars reaching past the frame. A bar at 120
  // that is 900 wide ends at 1020: its left edge is 120 from the frame's left and its right edge
  // 220 from 800, so it is left. Equal distances go to the right: at x 325 with width 150 both are
  // 325.
  const struct {
    PlacementRect Bar;
    DockSide Side;
  } cases[] = {
      {{0, 30, 150, 546}, kLeft}, {{650, 30, 150, 546}, kRight}, {{324, 0, 150, 10}, kLeft},
      {{325, 0, 150, 10}, kRight}, {{-100, 0, 150, 10}, kLeft}, {{900, 0, 150, 10}, kRight},
      // Wider than the frame, each where the host puts it on its side.
      {{0, 30, 1000, 546}, kLeft}, {{-200, 30, 1000, 546}, kRight},
      {{120, 30, 900, 546}, kLeft}, {{-220, 30, 900, 546}, kRight},
  };
  for (const auto &c : cases) EXPECT_EQ(TreeBarSideAt(c.Bar, 800), c.Side) << c.Bar;
}

// What the host proposes for one of its bars: its own decisions go into the measures, and the
// placement the pass gives the bar follows from them; the proposal's place counts for nothing.
TEST(WithHostProposal, TheHostKeepsItsDecisionsThePassPlacesTheBar) {
  // 800 x 600, toolbar 30, switchbar at the bottom 24 high, treebar at the left 150 wide.
  const FrameMeasures before = [] {
    // Built once and const, so each row starts from the same measures and no proposal carries over
    // into the next.
    FrameMeasures m = {};
    m.ClientWidth = 800;
    m.ClientHeight = 600;
    m.ToolbarHeight = 30;
    m.SwitchBarWidth = 800;
    m.SwitchBarHeight = 24;
    m.SwitchBarPos = kBottom;
    m.TreeBarWidth = 150;
    m.TreeBarSide = kLeft;
    // Pushes the MDI client's top from 30 to 80, which tells the pass's own placement apart from
    // the one the host proposes.
    m.Thickness[kTop][0] = 50;
    return m;
  }();
  // Only the size that is the host's to decide survives: the toolbar's height, the switchbar's
  // thickness, the treebar's width and side. A toolbar proposed at 15, 200 and 300 wide still goes
  // to 0, 0 at full width. Growing it to 40 moves the MDI client's top to 40 + 50 = 90 and leaves
  // 576 - 90 = 486 for its height. A proposal for the MDI client changes no measure.
  const struct {
    const char *Name;
    HostBar Bar;
    PlacementRect Proposed, Placed, MdiClient;
  } cases[] = {
      {"toolbar grown, proposed at the host's place", HostBar::Toolbar, {0, 0, 800, 40},
       {0, 0, 800, 40}, {150, 90, 650, 486}},
      {"toolbar proposed elsewhere", HostBar::Toolbar, {15, 200, 300, 30}, {0, 0, 800, 30}, {150, 80, 650, 496}},
      {"switchbar thicker", HostBar::SwitchBar, {0, 570, 800, 30}, {0, 570, 800, 30}, {150, 80, 650, 490}},
      {"treebar dragged wider", HostBar::TreeBar, {0, 30, 220, 546}, {0, 30, 220, 546}, {220, 80, 580, 496}},
      {"treebar moved to the right", HostBar::TreeBar, {650, 30, 150, 546}, {650, 30, 150, 546}, {0, 80, 650, 496}},
      {"treebar wider than the frame, at the left", HostBar::TreeBar, {0, 30, 1000, 546}, {0, 30, 1000, 546},
       {1000, 80, -200, 496}},
      {"MDI client proposed by the host's own layout", HostBar::MdiClient, {150, 30, 650, 546}, {150, 80, 650, 496},
       {150, 80, 650, 496}},
  };
  for (const auto &c : cases) {
    // PlacementOf picks the rectangle of the bar the proposal was about. The MDI client is
    // compared as well, since a change to one bar must also reach what is laid out around it.
    const FramePlacement p = PlaceFrame(WithHostProposal(before, c.Bar, c.Proposed));
    EXPECT_EQ(PlacementOf(p, c.Bar), c.Placed) << c.Name;
    EXPECT_EQ(p.MdiClient, c.MdiClient) << c.Name << ": MDI client";
  }
}

// A window is left out of a pass's moves only when it already is where the window system would
// put it; sizes below 0 come out as 0.
TEST(NeedsMove, ComparesWithSizesAsTheWindowSystemGivesThem) {
  // A wanted size below 0 counts as 0 before the comparison. Without that, a window wanted at -770
  // by -50 and already standing at 0 by 0 would be moved again on every pass. Positions are
  // compared as they are.
  const struct {
    const char *Name;
    PlacementRect Current, Wanted;
    bool Moves;
  } cases[] = {
      {"in place", {10, 20, 300, 40}, {10, 20, 300, 40}, false},
      {"x differs", {11, 20, 300, 40}, {10, 20, 300, 40}, true},
      {"y differs", {10, 21, 300, 40}, {10, 20, 300, 40}, true},
      {"width differs", {10, 20, 301, 40}, {10, 20, 300, 40}, true},
      {"height differs", {10, 20, 300, 41}, {10, 20, 300, 40}, true},
      {"negative sizes already given as 0", {30, 60, 0, 0}, {30, 60, -770, -50}, false},
      {"negative height, width differs", {30, 60, 5, 0}, {30, 60, 6, -50}, true},
      {"zero size wanted, window larger", {0, 0, 1, 0}, {0, 0, -1, 0}, true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NeedsMove(c.Current, c.Wanted), c.Moves)
        << c.Name << ": current " << c.Current << ", wanted " << c.Wanted;
}

}  // namespace
