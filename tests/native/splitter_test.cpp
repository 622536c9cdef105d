/*
 * Checks how a frame with resizable docked windows is laid out, hit-tested and dragged, working on
 * plain numbers without real windows. Lists of docked windows go through BareFrame into
 * FrameMeasures, PlaceFrame turns those into rectangles, and HitStrip searches the same placement
 * for the strip under a point. The drag cases take pointer positions and extents as bare integers
 * and need no placement. Rectangles read as x, y, width, height. The tables run in loops whose
 * checks do not stop at a failure, so the messages name the row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "docking/dockrequest.h"
#include "layout/placement.h"
#include "layout/splitter.h"
#include "tests/native/placement_rect.h"

namespace {

// Case does not matter and the word may stand anywhere among the options, but it has to be whole:
// "Sizable2 resizable" leaves the flag off. In "w left 0 sizable" it stands where the thickness
// would be, so it must count as an option while HasSize stays false.
TEST(ReadDockRequest, SizableWord) {
  const struct {
    std::string argument;
    bool sizable;
    bool hasSize;
  } cases[] = {
      {"w left 0 100 Sizable", true, true},
      {"w left 0 sizable", true, false},
      {"w left 0 100 ClientEdge SIZABLE border", true, true},
      {"w left 0 100", false, true},
      {"w left 0 100 Sizable2 resizable", false, true},
      // Only words after the queue position are options.
      {"sizable left 0 100", false, true},
  };
  for (const auto &c : cases) {
    DockRequest r = ReadDockRequest(c.argument);
    EXPECT_EQ(r.Sizable, c.sizable) << "argument '" << c.argument << "'";
    EXPECT_EQ(r.HasSize, c.hasSize) << "argument '" << c.argument << "'";
  }
}

// One docked window as a case gives it. Side, slot, thickness and strip width go into the frame;
// Window and StripAt are the rectangles expected back. BareFrame reads only the first four, so
// cases that compare no rectangles leave the last two empty.
struct SizableWindow {
  DockSide Side;
  int Slot;
  int32_t Thickness, Strip;
  PlacementRect Window, StripAt;
};

// An 800 x 600 client area with no toolbar, switchbar or status bar taking room.
FrameMeasures BareFrame(const std::vector<SizableWindow> &windows) {
  // Slots that the list does not name keep these empty values, which is why a lone window in slot
  // 1 or 2 still touches the frame's edge.
  FrameMeasures m = {};
  m.ClientWidth = 800;
  m.ClientHeight = 600;
  m.SwitchBarPos = kBottom;
  for (const SizableWindow &w : windows) {
    // Two entries with the same side and slot would overwrite each other, so a case must give each
    // window its own slot.
    m.Thickness[w.Side][w.Slot] = w.Thickness;
    m.Strip[w.Side][w.Slot] = w.Strip;
  }
  return m;
}

// The strip lies on the window's inner side and takes room from what lies inward of it; the
// window itself keeps its thickness.
TEST(PlaceFrame, StripsOfSizableWindows) {
  // Room is taken from the outside inward. On the right, the window starts at 800 - 100 = 700 and
  // its strip at 700 - 4 = 696, which leaves 696 for the MDI client. A strip of 0 still gets a
  // rectangle on the inner edge, with no width. Top and bottom go before the sides: 50 + 4 above
  // and 40 + 4 below leave a side window 600 - 54 - 44 = 502 high.
  const struct {
    const char *Name;
    std::vector<SizableWindow> Windows;
    // May come out negative. With 404 taken above and 304 below, the bottom stack is pushed down
    // to start at 404, yet the height is still 600 - 304 - 404 = -108.
    PlacementRect MdiClient;
  } cases[] = {
      {"left", {{kLeft, 0, 100, 4, {0, 0, 100, 600}, {100, 0, 4, 600}}}, {104, 0, 696, 600}},
      {"left without strip", {{kLeft, 0, 100, 0, {0, 0, 100, 600}, {100, 0, 0, 600}}}, {100, 0, 700, 600}},
      {"right", {{kRight, 0, 100, 4, {700, 0, 100, 600}, {696, 0, 4, 600}}}, {0, 0, 696, 600}},
      {"right without strip", {{kRight, 0, 100, 0, {700, 0, 100, 600}, {700, 0, 0, 600}}}, {0, 0, 700, 600}},
      {"top", {{kTop, 0, 100, 4, {0, 0, 800, 100}, {0, 100, 800, 4}}}, {0, 104, 800, 496}},
      {"top without strip", {{kTop, 0, 100, 0, {0, 0, 800, 100}, {0, 100, 800, 0}}}, {0, 100, 800, 500}},
      {"bottom", {{kBottom, 0, 100, 6, {0, 500, 800, 100}, {0, 494, 800, 6}}}, {0, 0, 800, 494}},
      {"bottom without strip", {{kBottom, 0, 100, 0, {0, 500, 800, 100}, {0, 500, 800, 0}}}, {0, 0, 800, 500}},
      {"a left window inward of a sizable one",
       {{kLeft, 0, 100, 4, {0, 0, 100, 600}, {100, 0, 4, 600}}, {kLeft, 1, 50, 0, {104, 0, 50, 600}, {154, 0, 0, 600}}},
       {154, 0, 646, 600}},
      {"side windows between the strips of top and bottom windows",
       {{kTop, 0, 50, 4, {0, 0, 800, 50}, {0, 50, 800, 4}},
        {kBottom, 0, 40, 4, {0, 560, 800, 40}, {0, 556, 800, 4}},
        {kRight, 1, 80, 4, {720, 54, 80, 502}, {716, 54, 4, 502}}},
       {0, 54, 716, 502}},
      {"bottom stack floored under a top strip",
       {{kTop, 0, 400, 4, {0, 0, 800, 400}, {0, 400, 800, 4}},
        {kBottom, 0, 300, 4, {0, 408, 800, 300}, {0, 404, 800, 4}}},
       {0, 404, 800, -108}},
      {"thickness at the limit", {{kLeft, 0, kMax, 4, {0, 0, kMax, 600}, {kMax, 0, 4, 600}}}, {kMax, 0, 796 - kMax, 600}},
  };
  for (const auto &c : cases) {
    const FramePlacement p = PlaceFrame(BareFrame(c.Windows));
    for (const SizableWindow &w : c.Windows) {
      EXPECT_EQ(p.Slots[w.Side][w.Slot], w.Window) << c.Name << ": window on side " << w.Side;
      EXPECT_EQ(p.Strips[w.Side][w.Slot], w.StripAt) << c.Name << ": strip on side " << w.Side;
    }
    EXPECT_EQ(p.MdiClient, c.MdiClient) << c.Name << ": MDI client";
  }
}

// A strip includes its first pixel and excludes the one after its last. The left strip of 4 beside
// a window of 100 covers x 100 to 103, so 99 and 104 miss; y 600 misses because the client area
// ends at 599.
TEST(HitStrip, PointsOnAndBesideEachSidesStrip) {
  const struct {
    DockSide Side;
    int32_t X, Y;
    bool Found;
  } cases[] = {
      {kLeft, 100, 300, true},   {kLeft, 103, 0, true},     {kLeft, 99, 300, false},  {kLeft, 104, 300, false},
      {kLeft, 100, 600, false},  {kRight, 696, 599, true},  {kRight, 699, 300, true}, {kRight, 695, 300, false},
      {kRight, 700, 300, false}, {kTop, 0, 100, true},      {kTop, 799, 103, true},   {kTop, 400, 99, false},
      {kTop, 400, 104, false},   {kTop, 800, 101, false},   {kBottom, 400, 496, true}, {kBottom, 400, 499, true},
      {kBottom, 400, 495, false}, {kBottom, 400, 500, false}, {kBottom, -1, 497, false},
  };
  for (const auto &c : cases) {
    // Slot 2 makes the hit report a slot other than zero, so a result that was never filled in
    // would show.
    SizableWindow w = {c.Side, 2, 100, 4, {}, {}};
    const StripHit hit = HitStrip(PlaceFrame(BareFrame({w})), c.X, c.Y);
    EXPECT_EQ(hit.Found, c.Found) << "side " << c.Side << " at (" << c.X << ", " << c.Y << ")";
    if (hit.Found && c.Found) {
      EXPECT_EQ(hit.Side, c.Side) << "at (" << c.X << ", " << c.Y << ")";
      EXPECT_EQ(hit.Slot, 2) << "at (" << c.X << ", " << c.Y << ")";
    }
  }
  // A strip that the frame leaves no room for cannot be hit.
  FrameMeasures squeezed = BareFrame({{kTop, 0, 700, 4, {}, {}}, {kLeft, 0, 50, 4, {}, {}}});
  // The top window and its strip want 704 of 600 pixels, so nothing is left for the left strip's
  // height. The point below has x 52, within the strip's 50 to 53, and the strip's own Y, so only
  // the lacking height can make it miss.
  const FramePlacement p = PlaceFrame(squeezed);
  EXPECT_FALSE(HitStrip(p, 52, p.Strips[kLeft][0].Y).Found) << p.Strips[kLeft][0];
  // A frame without sizable windows has no strips.
  EXPECT_FALSE(HitStrip(PlaceFrame(BareFrame({{kLeft, 0, 100, 0, {}, {}}})), 100, 300).Found);
}

// Left and top windows grow as the coordinate rises, right and bottom ones as it falls: 100 + (131
// - 101) = 130, but 100 - (647 - 697) = 150. Results past the ends of the range stop at kMax or
// kMin. The smallest usable size is not applied here; that is left to ClampDraggedThickness.
TEST(Drag, ThicknessFollowsThePointer) {
  const struct {
    DockSide Side;
    int32_t Start, PressedAt, PointerAt, Expected;
  } cases[] = {
      {kLeft, 100, 101, 131, 130},  {kLeft, 100, 101, 51, 50},     {kRight, 100, 697, 647, 150},
      {kRight, 100, 697, 747, 50},  {kTop, 100, 102, 122, 120},    {kBottom, 100, 498, 518, 80},
      {kBottom, 100, 498, 478, 120}, {kLeft, kMax, 0, 10, kMax},    {kRight, kMin, 0, 10, kMin},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DraggedThickness(c.Side, c.Start, c.PressedAt, c.PointerAt), c.Expected)
        << "side " << c.Side << ", start " << c.Start << ", pressed at " << c.PressedAt << ", pointer at "
        << c.PointerAt;
  EXPECT_EQ(DragAxis(kLeft, 3, 7), 3);
  EXPECT_EQ(DragAxis(kRight, 3, 7), 3);
  EXPECT_EQ(DragAxis(kTop, 3, 7), 7);
  EXPECT_EQ(DragAxis(kBottom, 3, 7), 7);
}

// The upper limit is the room shared with the MDI area less 32: 100 + 500 - 32 = 568, and later in
// the drag 300 + 300 - 32 gives 568 again, so it does not wander. The lower limit is 16, or the
// starting thickness if that was smaller. A frame already too tight does not force the window to
// shrink: 100 + 20 - 32 is 88, yet 100 is kept.
TEST(Drag, ClampKeepsWindowAndMdiArea) {
  const struct {
    const char *Name;
    // Start is the thickness when the drag began, Now the one MdiExtent was measured with. Mixing
    // them up would count the room already gained twice.
    int32_t Wanted, Start, Now, MdiExtent, Expected;
  } cases[] = {
      {"within", 150, 100, 100, 500, 150},
      {"window below 16", 5, 100, 100, 500, 16},
      {"window at 16", 16, 100, 100, 500, 16},
      {"MDI area below 32", 700, 100, 100, 500, 568},
      {"MDI area at 32", 568, 100, 100, 500, 568},
      {"later in the drag: the window and the MDI area share the same room", 700, 100, 300, 300, 568},
      {"started below 16: not smaller than it was", 5, 10, 10, 500, 10},
      {"started below 16: bigger is fine", 12, 10, 10, 500, 12},
      {"started below 16, later in the drag: back to where it began", 5, 10, 14, 496, 10},
      {"MDI area already below 32: not bigger than it was", 150, 100, 100, 20, 100},
      {"MDI area already below 32: smaller is fine", 50, 100, 100, 20, 50},
      {"negative MDI extent", 150, 100, 100, -50, 100},
      {"negative start", -20, -5, -5, 500, -5},
      {"extremes", kMax, 100, kMax, kMax, kMax},
      {"extremes below", kMin, kMin, kMin, kMin, kMin},
  };
  for (const auto &c : cases)
    EXPECT_EQ(ClampDraggedThickness(c.Wanted, c.Start, c.Now, c.MdiExtent), c.Expected)
        << c.Name << ": wanted " << c.Wanted << ", start " << c.Start << ", now " << c.Now << ", MDI extent "
        << c.MdiExtent;
}

// The result is dpi * 4 / 96 rounded down, so 120 gives 5. Zero and negative values count as 96.
// For kMax the product no longer fits in 32 bits, and the expected 89478485 is the true quotient.
TEST(StripThickness, FourPixelsAt96DpiInProportion) {
  const struct {
    int32_t Dpi, Expected;
  } cases[] = {{96, 4}, {120, 5}, {144, 6}, {192, 8}, {72, 3}, {0, 4}, {-1, 4}, {kMax, 89478485}};
  for (const auto &c : cases) EXPECT_EQ(StripThickness(c.Dpi), c.Expected) << "dpi " << c.Dpi;
}

}  // namespace
