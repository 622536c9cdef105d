#include "layout/placement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Thicknesses are any 32-bit values the scripts chose, so sums are taken in 64 bits and the
// results saturated rather than overflowed.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

PlacementRect Rect(int64_t x, int64_t y, int64_t width, int64_t height) {
  return {Saturate(x), Saturate(y), Saturate(width), Saturate(height)};
}

}  // namespace

FramePlacement PlaceFrame(const FrameMeasures &m) {
  const int64_t cw = m.ClientWidth, ch = m.ClientHeight, sbw = m.SwitchBarWidth, sbh = m.SwitchBarHeight;
  const int64_t up = m.StatusBarAtTop ? m.StatusBarHeight : 0;
  const int64_t down = m.StatusBarHeight - up;
  // What the stacks take of each position: its window's thickness (an auto-hidden one's band) and
  // its strip; nothing while the docks are hidden.
  const auto thickness = [&m](int side, int slot) -> int64_t {
    if (m.DocksHidden) return 0;
    return m.AutoHidden[side][slot] ? m.Band : m.Thickness[side][slot];
  };
  const auto strip = [&m](int side, int slot) -> int64_t {
    return m.DocksHidden || m.AutoHidden[side][slot] ? 0 : m.Strip[side][slot];
  };
  // What a slot takes of the frame: its window and its strip.
  const auto room = [&](int side, int slot) { return thickness(side, slot) + strip(side, slot); };
  int64_t sum[kDockSides] = {};
  for (int side = 0; side < kDockSides; ++side)
    for (int slot = 0; slot < kSlotsPerSide; ++slot) sum[side] += room(side, slot);
  const int64_t sumB = sum[kBottom], sumT = sum[kTop], sumL = sum[kLeft], sumR = sum[kRight];
  const int64_t topY = m.ToolbarHeight + up, botY = ch - down;

  FramePlacement p = {};
  p.Toolbar = Rect(0, up, cw, m.ToolbarHeight);
  // The inner rectangle that the docked windows and the MDI client share: inside the switchbar,
  // then inside the treebar.
  int64_t il = 0, ir = cw, it = topY, ib = botY;
  switch (m.SwitchBarPos) {
    case kBottom:
      // Pushed outward rather than into the docked stacks.
      p.SwitchBar = Rect(0, std::max(botY - sbh, topY + sumT + sumB), cw, sbh);
      ib = botY - sbh;
      break;
    case kTop:
      p.SwitchBar = Rect(0, topY, cw, sbh);
      it = topY + sbh;
      break;
    case kLeft:
      p.SwitchBar = Rect(0, topY, sbw, botY - topY);
      il = sbw;
      break;
    case kRight:
      ir = cw - sbw;
      break;
  }
  const int64_t tbw = m.TreeBarWidth;
  const bool treeBarRight = tbw != 0 && m.TreeBarSide == kRight;
  if (tbw != 0 && !treeBarRight) {
    p.TreeBar = Rect(il, it, tbw, ib - it);
    il += tbw;
  }
  // Bars at the right are pushed outward, past the client area if need be, rather than over the
  // docked stacks: the treebar first, the switchbar beyond it.
  int64_t rightBarsX = il + sumL + sumR;
  if (treeBarRight) {
    ir -= tbw;
    rightBarsX = std::max(ir, rightBarsX);
    p.TreeBar = Rect(rightBarsX, it, tbw, ib - it);
    rightBarsX += tbw;
  }
  if (m.SwitchBarPos == kRight) p.SwitchBar = Rect(std::max(cw - sbw, rightBarsX), topY, sbw, botY - topY);
  // Top and bottom windows span the inner width; with a bar at the right they reach at least to it,
  // since it is pushed out past the side stacks.
  const int64_t across = m.SwitchBarPos == kRight || treeBarRight ? std::max(ir - il, sumL + sumR) : ir - il;

  int64_t y = it;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    p.Slots[kTop][i] = Rect(il, y, across, thickness(kTop, i));
    p.Strips[kTop][i] = Rect(il, y + thickness(kTop, i), across, strip(kTop, i));
    y += room(kTop, i);
  }
  int64_t bottomY[kSlotsPerSide];
  y = ib;
  for (int i = 0; i < kSlotsPerSide; ++i) bottomY[i] = y -= room(kBottom, i);
  // The bottom stack may not rise into the top stack: floor it from the innermost slot outward.
  int64_t floor = it + sumT;
  for (int i = kSlotsPerSide - 1; i >= 0; --i) {
    bottomY[i] = std::max(bottomY[i], floor);
    floor += room(kBottom, i);
  }
  for (int i = 0; i < kSlotsPerSide; ++i) {
    p.Strips[kBottom][i] = Rect(il, bottomY[i], across, strip(kBottom, i));
    p.Slots[kBottom][i] = Rect(il, bottomY[i] + strip(kBottom, i), across, thickness(kBottom, i));
  }

  // Left and right windows fill the height between the top and bottom stacks.
  const int64_t sideY = it + sumT, sideHeight = ib - it - sumT - sumB;
  int64_t x = il;
  for (int i = 0; i < kSlotsPerSide; ++i) {
    p.Slots[kLeft][i] = Rect(x, sideY, thickness(kLeft, i), sideHeight);
    p.Strips[kLeft][i] = Rect(x + thickness(kLeft, i), sideY, strip(kLeft, i), sideHeight);
    x += room(kLeft, i);
  }
  int64_t rightX[kSlotsPerSide];
  x = ir;
  for (int i = 0; i < kSlotsPerSide; ++i) rightX[i] = x -= room(kRight, i);
  // Likewise the right stack may not run into the left stack.
  floor = il + sumL;
  for (int i = kSlotsPerSide - 1; i >= 0; --i) {
    rightX[i] = std::max(rightX[i], floor);
    floor += room(kRight, i);
  }
  for (int i = 0; i < kSlotsPerSide; ++i) {
    p.Strips[kRight][i] = Rect(rightX[i], sideY, strip(kRight, i), sideHeight);
    p.Slots[kRight][i] = Rect(rightX[i] + strip(kRight, i), sideY, thickness(kRight, i), sideHeight);
  }

  p.MdiClient = Rect(il + sumL, sideY, ir - il - sumL - sumR, sideHeight);

  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      if (m.DocksHidden || !m.AutoHidden[side][i]) continue;
      const PlacementRect band = p.Bands[side][i] = p.Slots[side][i];
      const int64_t t = m.Thickness[side][i], bx = band.X, by = band.Y, bw = band.Width, bh = band.Height;
      switch (side) {
        case kLeft: p.Slots[side][i] = Rect(bx + bw, by, t, bh); break;
        case kRight: p.Slots[side][i] = Rect(bx - t, by, t, bh); break;
        case kTop: p.Slots[side][i] = Rect(bx, by + bh, bw, t); break;
        default: p.Slots[side][i] = Rect(bx, by - t, bw, t); break;
      }
    }
  }
  return p;
}

DockSide TreeBarSideAt(const PlacementRect &bar, int32_t clientWidth) {
  const int64_t left = std::abs(static_cast<int64_t>(bar.X));
  const int64_t right = std::abs(static_cast<int64_t>(clientWidth) - bar.X - bar.Width);
  return left < right ? kLeft : kRight;
}

PlacementRect PlacementOf(const FramePlacement &p, HostBar bar) {
  switch (bar) {
    case HostBar::Toolbar: return p.Toolbar;
    case HostBar::SwitchBar: return p.SwitchBar;
    case HostBar::TreeBar: return p.TreeBar;
    case HostBar::MdiClient: break;
  }
  return p.MdiClient;
}

FrameMeasures WithHostProposal(FrameMeasures m, HostBar bar, const PlacementRect &proposed) {
  switch (bar) {
    case HostBar::Toolbar:
      m.ToolbarHeight = proposed.Height;
      break;
    case HostBar::SwitchBar:
      m.SwitchBarWidth = proposed.Width;
      m.SwitchBarHeight = proposed.Height;
      break;
    case HostBar::TreeBar:
      m.TreeBarWidth = proposed.Width;
      m.TreeBarSide = TreeBarSideAt(proposed, m.ClientWidth);
      break;
    case HostBar::MdiClient:
      break;
  }
  return m;
}

bool NeedsMove(const PlacementRect &current, const PlacementRect &wanted) {
  return current.X != wanted.X || current.Y != wanted.Y || current.Width != std::max<int32_t>(wanted.Width, 0) ||
         current.Height != std::max<int32_t>(wanted.Height, 0);
}
