// Placement arithmetic. For any measures every rectangle is what the layout formulas give, worked
// once more here in their plainest form. For a frame large enough for its bars and docked windows
// the rectangles tile the client area: stacks adjacent, slot 0 against its edge, nothing overlapping.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "fuzz_support.h"
#include "layout/placement.h"

namespace {

// The formulas run in 64 bits, where sums of these 32-bit measures cannot overflow, and are
// brought into range only here, at the end: 3000000000 becomes 2147483647. Negative widths and
// heights stay negative.
PlacementRect Expect(int64_t x, int64_t y, int64_t width, int64_t height) {
  auto fit = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  };
  return {fit(x), fit(y), fit(width), fit(height)};
}

bool Same(const PlacementRect &a, const PlacementRect &b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}

// Works from the outer bars inward: the switchbar fixes the inner edges IL, IR, IT and IB, the
// stacks are laid against those, and the MDI client gets the rest. Nothing here assumes that the
// frame has room.
void CheckFormulas(const FrameMeasures &m, const FramePlacement &p) {
  const int64_t CW = m.ClientWidth, CH = m.ClientHeight, TBH = m.ToolbarHeight, SBW = m.SwitchBarWidth,
                SBH = m.SwitchBarHeight, STH = m.StatusBarHeight;
  // The status bar takes its height from one end only: 20 high at the bottom gives UP 0 and DOWN
  // 20.
  const int64_t UP = m.StatusBarAtTop ? STH : 0, DOWN = STH - UP;
  // h: a window's thickness, s: its strip's, r: the room the slot takes.
  int64_t h[kDockSides][kSlotsPerSide], s[kDockSides][kSlotsPerSide], r[kDockSides][kSlotsPerSide], sum[kDockSides] = {};
  for (int side = 0; side < kDockSides; ++side)
    for (int i = 0; i < kSlotsPerSide; ++i) {
      h[side][i] = m.Thickness[side][i];
      s[side][i] = m.Strip[side][i];
      sum[side] += r[side][i] = h[side][i] + s[side][i];
    }
  const int64_t SumB = sum[kBottom], SumT = sum[kTop], SumL = sum[kLeft], SumR = sum[kRight];
  const int64_t TopY = TBH + UP, BotY = CH - DOWN;

  // Switchbar x, y, width, height, then the inner edges left, right, top, bottom, by position.
  const int64_t bars[kDockSides][8] = {
      {0, std::max(BotY - SBH, TopY + SumT + SumB), CW, SBH, 0, CW, TopY, BotY - SBH},
      {0, TopY, CW, SBH, 0, CW, TopY + SBH, BotY},
      {0, TopY, SBW, BotY - TopY, SBW, CW, TopY, BotY},
      {std::max(CW - SBW, SumL + SumR), TopY, SBW, BotY - TopY, 0, CW - SBW, TopY, BotY},
  };
  // SwitchBarPos is the row index, so the rows must stay in the order of DockSide's values. In a
  // tight frame a bottom or right bar is pushed outward to clear the stacks, while its inner edge
  // is not: with TopY 30, SumT 100, SumB 50, BotY 200 and SBH 40 the bar is at 180, yet IB is 160.
  const int64_t *bar = bars[m.SwitchBarPos];
  const int64_t IL = bar[4], IR = bar[5], IT = bar[6], IB = bar[7];
  Require(Same(p.Toolbar, Expect(0, UP, CW, TBH)), "toolbar");
  Require(Same(p.SwitchBar, Expect(bar[0], bar[1], bar[2], bar[3])), "switchbar");

  // Beside a right switchbar the TOP and BOTTOM windows reach to where the bar really stands,
  // pushed or not: CW 300, SBW 100 and side stacks of 250 together give 250, though IR is 200.
  const int64_t across = m.SwitchBarPos == kRight ? std::max(CW - SBW, SumL + SumR) : IR - IL;
  int64_t y[kSlotsPerSide], x[kSlotsPerSide];
  // Each TOP slot starts where the room of the one before ends. With IT 50 and slot 0 of 100 plus
  // a strip of 4, its strip is at 150 and slot 1 at 154.
  for (int i = 0; i < kSlotsPerSide; ++i) y[i] = i == 0 ? IT : y[i - 1] + r[kTop][i - 1];
  for (int i = 0; i < kSlotsPerSide; ++i) {
    Require(Same(p.Slots[kTop][i], Expect(IL, y[i], across, h[kTop][i])), "TOP slot");
    Require(Same(p.Strips[kTop][i], Expect(IL, y[i] + h[kTop][i], across, s[kTop][i])), "TOP strip");
  }

  // Here y is the upper edge of a slot's whole room, so the strip comes first and the window below
  // it: IB 500, thickness 100 and strip 4 put the strip at 396 and the window at 400.
  for (int i = 0; i < kSlotsPerSide; ++i) y[i] = (i == 0 ? IB : y[i - 1]) - r[kBottom][i];
  // Keeps the BOTTOM stack from rising into the TOP stack when the frame is too low. It goes from
  // the innermost slot, index 4, outward, F being the lowest position still free: if TOP ends at
  // 450 and a lone slot 0 of 100 would start at 400, it starts at 450.
  for (int64_t i = 4, F = IT + SumT; i >= 0; F += r[kBottom][i], --i) y[i] = std::max(y[i], F);
  for (int i = 0; i < kSlotsPerSide; ++i) {
    Require(Same(p.Slots[kBottom][i], Expect(IL, y[i] + s[kBottom][i], across, h[kBottom][i])), "BOTTOM slot");
    Require(Same(p.Strips[kBottom][i], Expect(IL, y[i], across, s[kBottom][i])), "BOTTOM strip");
  }

  // The side stacks stand between TOP and BOTTOM. In a frame too low the height is negative and is
  // expected to be so.
  const int64_t sideY = IT + SumT, sideHeight = IB - IT - SumT - SumB;
  for (int i = 0; i < kSlotsPerSide; ++i) x[i] = i == 0 ? IL : x[i - 1] + r[kLeft][i - 1];
  for (int i = 0; i < kSlotsPerSide; ++i) {
    Require(Same(p.Slots[kLeft][i], Expect(x[i], sideY, h[kLeft][i], sideHeight)), "LEFT slot");
    Require(Same(p.Strips[kLeft][i], Expect(x[i] + h[kLeft][i], sideY, s[kLeft][i], sideHeight)), "LEFT strip");
  }

  for (int i = 0; i < kSlotsPerSide; ++i) x[i] = (i == 0 ? IR : x[i - 1]) - r[kRight][i];
  // The same floor sideways: RIGHT slots give way to the LEFT stack, the innermost placed first.
  for (int64_t i = 4, F = IL + SumL; i >= 0; F += r[kRight][i], --i) x[i] = std::max(x[i], F);
  for (int i = 0; i < kSlotsPerSide; ++i) {
    Require(Same(p.Slots[kRight][i], Expect(x[i] + s[kRight][i], sideY, h[kRight][i], sideHeight)), "RIGHT slot");
    Require(Same(p.Strips[kRight][i], Expect(x[i], sideY, s[kRight][i], sideHeight)), "RIGHT strip");
  }

  // This uses the inner edges and sums alone, not the pushed slot positions, so the client's size
  // may be negative.
  Require(Same(p.MdiClient, Expect(IL + SumL, IT + SumT, IR - IL - SumL - SumR, IB - IT - SumT - SumB)), "MDI client");
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x 10 and
// one starting there pass. An empty slot on a border passes likewise.
bool Overlap(const PlacementRect &a, const PlacementRect &b) {
  return int64_t{a.X} < int64_t{b.X} + b.Width && int64_t{b.X} < int64_t{a.X} + a.Width &&
         int64_t{a.Y} < int64_t{b.Y} + b.Height && int64_t{b.Y} < int64_t{a.Y} + a.Height;
}

// Turns any measures into a frame with room to spare for everything in it.
FrameMeasures Roomy(FrameMeasures m, FuzzedDataProvider &in) {
  // The remainder is taken unsigned, so a negative measure also lands in 0..bound-1: -1 with bound
  // 60 gives 15.
  auto small = [](int32_t v, uint32_t bound) { return static_cast<int32_t>(static_cast<uint32_t>(v) % bound); };
  m.ToolbarHeight = small(m.ToolbarHeight, 60);
  m.SwitchBarWidth = small(m.SwitchBarWidth, 200);
  m.SwitchBarHeight = small(m.SwitchBarHeight, 60);
  m.StatusBarHeight = small(m.StatusBarHeight, 40);
  int32_t sum[kDockSides] = {};
  for (int side = 0; side < kDockSides; ++side) {
    // The new value is stored in the measure and added to the sum in one step. Multiples of 3
    // become 0, so that empty slots are common among the filled ones.
    for (int32_t &t : m.Thickness[side]) sum[side] += t = t % 3 == 0 ? 0 : small(t, 300);
    for (int32_t &strip : m.Strip[side]) sum[side] += strip = strip % 2 == 0 ? 0 : small(strip, 9);
  }
  // A switchbar at the left or right takes from the width, one at the top or bottom from the
  // height.
  const bool across = m.SwitchBarPos == kLeft || m.SwitchBarPos == kRight;
  // The client size is the sum of its parts plus 0 to 400 spare pixels, which become the MDI
  // client's. With no spare the client is empty but never negative, and no floor in CheckFormulas
  // moves anything.
  m.ClientWidth = sum[kLeft] + sum[kRight] + (across ? m.SwitchBarWidth : 0) + in.ConsumeIntegralInRange(0, 400);
  m.ClientHeight = m.ToolbarHeight + m.StatusBarHeight + sum[kTop] + sum[kBottom] + (across ? 0 : m.SwitchBarHeight) +
                   in.ConsumeIntegralInRange(0, 400);
  return m;
}

// Needs a frame from Roomy. It walks inward from the four edges instead of using the formulas,
// then shows by area that nothing is left uncovered.
void CheckTiling(const FrameMeasures &m, const FramePlacement &p) {
  const int64_t cw = m.ClientWidth, ch = m.ClientHeight, sth = m.StatusBarHeight;
  const bool at[kDockSides] = {m.SwitchBarPos == kBottom, m.SwitchBarPos == kTop, m.SwitchBarPos == kLeft, m.SwitchBarPos == kRight};
  // Built here from the measures, as the area sum needs the status bar too.
  const PlacementRect statusBar = {0, m.StatusBarAtTop ? 0 : static_cast<int32_t>(ch - sth), m.ClientWidth, m.StatusBarHeight};

  // Slot 0 against its edge, each further slot against the one before, the MDI client inside all;
  // a slot's strip between its window and what lies inward.
  const int64_t inTop = m.ToolbarHeight + (m.StatusBarAtTop ? sth : 0) + (at[kTop] ? m.SwitchBarHeight : 0);
  const int64_t inBottom = ch - (m.StatusBarAtTop ? 0 : sth) - (at[kBottom] ? m.SwitchBarHeight : 0);
  const int64_t inLeft = at[kLeft] ? m.SwitchBarWidth : 0, inRight = cw - (at[kRight] ? m.SwitchBarWidth : 0);
  int64_t top = inTop, bottom = inBottom, left = inLeft, right = inRight;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    const PlacementRect &t = p.Slots[kTop][i], &b = p.Slots[kBottom][i], &l = p.Slots[kLeft][i], &r = p.Slots[kRight][i];
    const PlacementRect &ts = p.Strips[kTop][i], &bs = p.Strips[kBottom][i], &ls = p.Strips[kLeft][i],
                        &rs = p.Strips[kRight][i];
    Require(t.Y == top && t.Height == m.Thickness[kTop][i], "TOP stack adjacent from its edge");
    Require(b.Y + int64_t{b.Height} == bottom && b.Height == m.Thickness[kBottom][i], "BOTTOM stack adjacent from its edge");
    Require(l.X == left && l.Width == m.Thickness[kLeft][i], "LEFT stack adjacent from its edge");
    Require(r.X + int64_t{r.Width} == right && r.Width == m.Thickness[kRight][i], "RIGHT stack adjacent from its edge");
    Require(ts.Y == t.Y + int64_t{t.Height} && ts.Height == m.Strip[kTop][i] && ts.X == t.X && ts.Width == t.Width,
            "TOP strip below its window");
    Require(bs.Y + int64_t{bs.Height} == b.Y && bs.Height == m.Strip[kBottom][i] && bs.X == b.X && bs.Width == b.Width,
            "BOTTOM strip above its window");
    Require(ls.X == l.X + int64_t{l.Width} && ls.Width == m.Strip[kLeft][i] && ls.Y == l.Y && ls.Height == l.Height,
            "LEFT strip right of its window");
    Require(rs.X + int64_t{rs.Width} == r.X && rs.Width == m.Strip[kRight][i] && rs.Y == r.Y && rs.Height == r.Height,
            "RIGHT strip left of its window");
    Require(t.X == inLeft && t.X + int64_t{t.Width} == inRight && b.X == inLeft && b.X + int64_t{b.Width} == inRight,
            "TOP and BOTTOM windows span the inner width");
    // Each edge moves inward by window and strip: 100 and 4 move top by 104. After the last slot
    // the four edges must be those of the MDI client.
    top += t.Height + ts.Height, bottom -= b.Height + bs.Height, left += l.Width + ls.Width, right -= r.Width + rs.Width;
  }
  const PlacementRect &mdi = p.MdiClient;
  Require(mdi.X == left && mdi.X + int64_t{mdi.Width} == right && mdi.Y == top && mdi.Y + int64_t{mdi.Height} == bottom,
          "the MDI client fills what the stacks leave");

  std::vector<PlacementRect> rects = {p.Toolbar, p.SwitchBar, statusBar, mdi};
  for (const auto &side : p.Slots) rects.insert(rects.end(), side, side + kSlotsPerSide);
  for (const auto &side : p.Strips) rects.insert(rects.end(), side, side + kSlotsPerSide);
  int64_t area = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    const PlacementRect &a = rects[i];
    // Sizes must not be negative, or the area sum below would prove nothing.
    Require(a.Width >= 0 && a.Height >= 0 && a.X >= 0 && a.Y >= 0 && a.X + int64_t{a.Width} <= cw && a.Y + int64_t{a.Height} <= ch,
            "inside the client area");
    area += int64_t{a.Width} * a.Height;
    for (size_t j = 0; j < i; ++j) Require(!Overlap(a, rects[j]), "no two windows overlap");
  }
  // Rectangles that lie inside the client area without overlapping and add up to its area leave no
  // gap.
  Require(area == cw * ch, "the windows cover the client area");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  FrameMeasures m = {};
  m.ClientWidth = in.ConsumeIntegral<int32_t>();
  m.ClientHeight = in.ConsumeIntegral<int32_t>();
  m.ToolbarHeight = in.ConsumeIntegral<int32_t>();
  m.SwitchBarWidth = in.ConsumeIntegral<int32_t>();
  m.SwitchBarHeight = in.ConsumeIntegral<int32_t>();
  m.StatusBarHeight = in.ConsumeIntegral<int32_t>();
  m.StatusBarAtTop = in.ConsumeBool();
  // The position must be a real side, as it is used as an array index; the other measures may be
  // anything.
  m.SwitchBarPos = static_cast<DockSide>(in.ConsumeIntegralInRange(0, kDockSides - 1));
  for (auto &side : m.Thickness)
    for (int32_t &t : side) t = in.ConsumeIntegral<int32_t>();
  for (auto &side : m.Strip)
    for (int32_t &strip : side) strip = in.ConsumeIntegral<int32_t>();
  // Arbitrary measures are held to the formulas only, since tiling fails in a frame that is too
  // small or negative.
  CheckFormulas(m, PlaceFrame(m));

  const FrameMeasures roomy = Roomy(m, in);
  const FramePlacement placed = PlaceFrame(roomy);
  CheckFormulas(roomy, placed);
  CheckTiling(roomy, placed);
  return 0;
}
