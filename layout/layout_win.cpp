#include "layout/layout.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "host/tokens.h"
#include "frame/docktable.h"
#include "layout/hooks.h"
#include "layout/placement.h"
#include "layout/splitter.h"
#include "layout/tabs.h"
#include "statusbar/statusbar.h"

namespace {

// The switchbar position the frame is laid out with.
DockSide LayoutSwitchBarPos = kBottom;
// The side of the MDI area the host put its treebar on.
DockSide LayoutTreeBarSide = kLeft;
// Counts passes, so that a pass can tell that a signal handler has run one of its own.
unsigned LayoutPasses = 0;
// Passes on the stack: an inner one runs from a signal handler or a move's host code. Not reset at
// unload: the stack unwinds by itself.
int PassesUnderWay = 0;

RECT ClientRect(HWND wnd) {
  RECT r = {};
  GetClientRect(wnd, &r);
  return r;
}

FrameMeasures MeasureFrame() {
  FrameMeasures m = {};
  RECT client = ClientRect(InfoHost.MainWnd);
  m.ClientWidth = client.right;
  m.ClientHeight = client.bottom;
  if (IsWindowVisible(InfoHost.ToolbarWnd)) m.ToolbarHeight = ClientRect(InfoHost.ToolbarWnd).bottom;
  if (IsWindowVisible(InfoHost.SwitchBarWnd)) {
    RECT bar = ClientRect(InfoHost.SwitchBarWnd);
    m.SwitchBarWidth = bar.right;
    m.SwitchBarHeight = bar.bottom;
  }
  // A status bar takes its room even while hidden.
  if (IsWindow(InfoStatusBar.Wnd)) m.StatusBarHeight = ClientRect(InfoStatusBar.Wnd).bottom;
  m.StatusBarAtTop = InfoStatusBar.AtTop != 0;
  NoteSwitchBarPos();
  m.SwitchBarPos = LayoutSwitchBarPos;
  FindTreeBar();
  // The width is the host's (or the person's drag's): the pass only follows it.
  if (IsWindowVisible(InfoHost.TreeBarWnd)) {
    m.TreeBarWidth = CurrentRect(InfoHost.TreeBarWnd).Width;
    m.TreeBarSide = LayoutTreeBarSide;
  }
  m.DocksHidden = !DocksShown;
  int32_t strip = 0;  // measured once a pass, and only when some window is sizable
  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      InfoDock &slot = DockTable[side].Slots[i];
      m.Thickness[side][i] = Thickness(slot, static_cast<DockSide>(side));
      m.AutoHidden[side][i] = slot.Wnd != nullptr && DockTable[side].Groups[i].AutoHide;
      if (m.AutoHidden[side][i] && m.Band == 0) m.Band = TabStripHeight();
      // A window the host has closed keeps its room, strip included, like its thickness.
      if (!slot.Sizable) continue;
      if (strip == 0) strip = StripThickness(FrameDpi());
      m.Strip[side][i] = strip;
    }
  }
  return m;
}

// The window the pass is moving now: what it sees then is the pass's doing, not the host's.
HWND OwnMoveWnd = nullptr;

// A window already in place is left out: moving it would cost as much as a real move.
void MoveOwn(HWND wnd, const PlacementRect &to) {
  if (!IsWindow(wnd) || !NeedsMove(CurrentRect(wnd), to)) return;
  HWND outer = std::exchange(OwnMoveWnd, wnd);
  SetWindowPos(wnd, nullptr, to.X, to.Y, to.Width, to.Height, SWP_NOZORDER | SWP_NOACTIVATE);
  OwnMoveWnd = outer;
}

// Moves what the position holds (its windows, its strip, its band), each where the table says at
// the moment of its move: a move may change the group. False when another pass has run meanwhile.
template <typename Outdone>
bool PlacePosition(DockSide side, int queue, const PlacementRect &band, Outdone outdone) {
  // Its windows, and a strip or a band.
  constexpr size_t kMost = kTabsPerPosition + 1;
  HWND moved[kMost];
  size_t done = 0;
  while (!outdone()) {
    const std::vector<PositionMove> now = PositionMoves(side, queue, band);
    const auto next = std::find_if(now.begin(), now.end(), [&](const PositionMove &m) {
      return std::find(moved, moved + done, m.Wnd) == moved + done;
    });
    if (next == now.end() || done == kMost) return true;
    moved[done++] = next->Wnd;
    MoveOwn(next->Wnd, next->To);
  }
  return false;
}

HostBar BarOf(HWND wnd) {
  if (wnd == InfoHost.ToolbarWnd) return HostBar::Toolbar;
  if (wnd == InfoHost.SwitchBarWnd) return HostBar::SwitchBar;
  if (wnd == InfoHost.TreeBarWnd) return HostBar::TreeBar;
  return HostBar::MdiClient;
}

}  // namespace

int32_t FrameDpi() {
  if (const UINT dpi = MainWindowDpi()) return static_cast<int32_t>(dpi);
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

PlacementRect CurrentRect(HWND wnd) {
  RECT r = {};
  GetWindowRect(wnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetAncestor(wnd, GA_PARENT), reinterpret_cast<POINT *>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void NoteSwitchBarPos() {
  if (InfoHost.SwitchBarPos >= 0 && InfoHost.SwitchBarPos < kDockSides)
    LayoutSwitchBarPos = static_cast<DockSide>(InfoHost.SwitchBarPos);
}

void FindTreeBar() {
  if (IsWindow(InfoHost.TreeBarWnd) || InfoHost.MainWnd == nullptr) return;
  HWND found = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_TreeBar", nullptr);
  if (found == nullptr) found = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_TreeList", nullptr);
  InfoHost.TreeBarWnd = found;
  if (found == nullptr) return;
  HookWindow(found, HostBarWndProc);
  NoteTreeBarSide();
}

void NoteTreeBarSide() {
  if (IsWindow(InfoHost.TreeBarWnd))
    LayoutTreeBarSide = TreeBarSideAt(CurrentRect(InfoHost.TreeBarWnd), ClientRect(InfoHost.MainWnd).right);
}

bool RideHostMove(HWND wnd, WINDOWPOS &pos) {
  constexpr UINT kKept = SWP_NOMOVE | SWP_NOSIZE;
  // Off the frame (a close request under way) or minimised, the host's layout stands. A bar the
  // host hides takes no room and stays where the host leaves it; nor is a hidden bar placed.
  if (!FrameHooked() || IsIconic(InfoHost.MainWnd) || (pos.flags & SWP_HIDEWINDOW) != 0) return false;
  const bool shows = (pos.flags & SWP_SHOWWINDOW) != 0;
  if (!shows && ((pos.flags & kKept) == kKept || !IsWindowVisible(wnd))) return false;
  const PlacementRect now = CurrentRect(wnd);
  PlacementRect proposed = now;
  if ((pos.flags & SWP_NOMOVE) == 0) {
    proposed.X = pos.x;
    proposed.Y = pos.y;
  }
  if ((pos.flags & SWP_NOSIZE) == 0) {
    proposed.Width = pos.cx;
    proposed.Height = pos.cy;
  }
  const HostBar bar = BarOf(wnd);
  FrameMeasures measures = MeasureFrame();
  const DockSide sideBefore = LayoutTreeBarSide;
  // The pass's own move decides nothing: the host's does, also when the host makes it from inside
  // a pass.
  if (wnd != OwnMoveWnd) {
    measures = WithHostProposal(measures, bar, proposed);
    // A move that proposes no place proposes no side: the rectangle would be half the pass's.
    if (bar == HostBar::TreeBar && ((pos.flags & SWP_NOMOVE) == 0 || shows))
      LayoutTreeBarSide = measures.TreeBarSide;
    measures.TreeBarSide = LayoutTreeBarSide;
  }
  const PlacementRect to = PlacementOf(PlaceFrame(measures), bar);
  pos.x = to.X;
  pos.y = to.Y;
  // The window system takes a size below 0 as 0 from a caller, but not from this message.
  pos.cx = std::max<int32_t>(to.Width, 0);
  pos.cy = std::max<int32_t>(to.Height, 0);
  // A move that leaves the window where it is says so, so that nothing takes it for a change.
  pos.flags &= ~kKept;
  if (pos.x == now.X && pos.y == now.Y) pos.flags |= SWP_NOMOVE;
  if (pos.cx == now.Width && pos.cy == now.Height) pos.flags |= SWP_NOSIZE;
  return LayoutTreeBarSide != sideBefore;
}

bool OwnMoveOf(HWND wnd) { return wnd == OwnMoveWnd; }

bool FrameAsPlanned() {
  const FramePlacement plan = PlanFrame();
  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      const InfoDock &slot = DockTable[side].Slots[i];
      const PlacementRect &r = plan.Slots[side][i];
      if (slot.X != r.X || slot.Y != r.Y || slot.Width != r.Width || slot.Height != r.Height) return false;
    }
  }
  const auto placed = [](HWND bar, const PlacementRect &r) {
    return !IsWindowVisible(bar) || !NeedsMove(CurrentRect(bar), r);
  };
  return placed(InfoHost.ToolbarWnd, plan.Toolbar) && placed(InfoHost.SwitchBarWnd, plan.SwitchBar) &&
         (plan.TreeBar.Width == 0 || placed(InfoHost.TreeBarWnd, plan.TreeBar)) &&
         placed(InfoHost.MdiClientWnd, plan.MdiClient);
}

bool LayoutUnderWay() { return PassesUnderWay > 0; }

unsigned LayoutPassCount() { return LayoutPasses; }

void ResetLayoutPass() {
  LayoutSwitchBarPos = kBottom;
  LayoutTreeBarSide = kLeft;
  LayoutPasses = 0;
  OwnMoveWnd = nullptr;
}

FramePlacement PlanFrame() { return PlaceFrame(MeasureFrame()); }

void LayoutFrame() {
  // A minimised frame reports a client area of nothing: laid out, every window would be squashed
  // and the scripts told so. The restore's WM_SIZE lays it out again.
  if (IsIconic(InfoHost.MainWnd)) return;
  const unsigned pass = ++LayoutPasses;
  struct UnderWay {
    UnderWay() { ++PassesUnderWay; }
    ~UnderWay() {
      if (--PassesUnderWay == 0) PassEnded();
    }
  } underWay;
  const FrameMeasures measures = MeasureFrame();
  const FramePlacement placement = PlaceFrame(measures);
  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      InfoDock &slot = DockTable[side].Slots[i];
      const PlacementRect &r = placement.Slots[side][i];
      slot.X = r.X;
      slot.Y = r.Y;
      // The thickness across the side is set by the scripts and the user's drag, not here.
      if (side == kBottom || side == kTop)
        slot.Width = r.Width;
      else
        slot.Height = r.Height;
    }
  }

  // Each window goes where its record says at the moment of its move, never to a list made before
  // the first one: a move runs host code (a dialog's sizing handler, a script's event), which may
  // undock, resize or close windows, or run a pass of its own, which then has placed everything.
  const auto outdone = [pass] { return LayoutPasses != pass; };
  if (IsWindow(InfoStatusBar.Wnd)) SendMessageA(InfoStatusBar.Wnd, WM_SIZE, 0, 0);
  if (outdone()) return;
  if (IsWindowVisible(InfoHost.ToolbarWnd)) MoveOwn(InfoHost.ToolbarWnd, PlanFrame().Toolbar);
  for (int side = 0; side < kDockSides; ++side)
    for (int i = 0; i < kSlotsPerSide; ++i)
      if (!PlacePosition(static_cast<DockSide>(side), i, placement.Bands[side][i], outdone)) return;
  if (outdone()) return;
  if (IsWindowVisible(InfoHost.SwitchBarWnd)) MoveOwn(InfoHost.SwitchBarWnd, PlanFrame().SwitchBar);
  if (outdone()) return;
  if (const PlacementRect treeBar = PlanFrame().TreeBar; treeBar.Width != 0) MoveOwn(InfoHost.TreeBarWnd, treeBar);
  if (outdone()) return;
  MoveOwn(InfoHost.MdiClientWnd, PlanFrame().MdiClient);
  if (outdone()) return;

  // The scripts hear of the new sizes once the frame has them all.
  for (int side = 0; side < kDockSides; ++side) {
    for (int i = 0; i < kSlotsPerSide; ++i) {
      for (const std::string &event : PositionResizeEvents(static_cast<DockSide>(side), i)) {
        MircSignal(event);
        // The handler docked, undocked or resized, and so ran a complete pass with the table as it
        // is now; the events of this one would report sizes computed before.
        if (LayoutPasses != pass) return;
      }
    }
  }
  MircSignal("MIRCRESIZE " + DecimalText(measures.ClientWidth) + " " + DecimalText(measures.ClientHeight));
}
