#include "layout/layout.h"

#include <windows.h>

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
// Batches of the pass's own moves under way.
int OwnMoves = 0;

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

// A window of the pass and the rectangle the pass wants it at.
struct WindowMove {
  HWND Wnd;
  PlacementRect To;
};

// A window already in place is left out: moving it would cost as much as a real move.
void PlanMove(std::vector<WindowMove> &moves, HWND wnd, const PlacementRect &to) {
  if (IsWindow(wnd) && NeedsMove(CurrentRect(wnd), to)) moves.push_back({wnd, to});
}

// Moves the windows in one batch, so that the frame changes at once instead of window by window.
// A batch the window manager cannot make costs the pass nothing: the windows then move one by one.
void MoveTogether(const std::vector<WindowMove> &moves) {
  if (moves.empty()) return;
  ++OwnMoves;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(moves.size()));
  for (const WindowMove &m : moves) {
    if (batch == nullptr) break;
    batch = DeferWindowPos(batch, m.Wnd, nullptr, m.To.X, m.To.Y, m.To.Width, m.To.Height,
                           SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A DeferWindowPos that fails has released the batch itself.
  if (batch == nullptr || !EndDeferWindowPos(batch))
    for (const WindowMove &m : moves) MoveWindow(m.Wnd, m.To.X, m.To.Y, m.To.Width, m.To.Height, TRUE);
  --OwnMoves;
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

bool OwnMovesUnderWay() { return OwnMoves > 0; }

void ResetLayoutPass() {
  LayoutSwitchBarPos = kBottom;
  LayoutTreeBarSide = kLeft;
  LayoutPasses = 0;
  OwnMoves = 0;
}

FramePlacement PlanFrame() { return PlaceFrame(MeasureFrame()); }

void LayoutFrame() {
  // A minimised frame reports a client area of nothing: laid out, every window would be squashed
  // and the scripts told so. The restore's WM_SIZE lays it out again.
  if (IsIconic(InfoHost.MainWnd)) return;
  const unsigned pass = ++LayoutPasses;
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

  if (IsWindow(InfoStatusBar.Wnd)) SendMessageA(InfoStatusBar.Wnd, WM_SIZE, 0, 0);
  std::vector<WindowMove> moves;
  if (IsWindowVisible(InfoHost.ToolbarWnd)) PlanMove(moves, InfoHost.ToolbarWnd, placement.Toolbar);
  for (int side = 0; side < kDockSides; ++side)
    for (int i = 0; i < kSlotsPerSide; ++i)
      for (const PositionMove &m : PositionMoves(static_cast<DockSide>(side), i, placement.Bands[side][i]))
        PlanMove(moves, m.Wnd, m.To);
  if (IsWindowVisible(InfoHost.SwitchBarWnd)) PlanMove(moves, InfoHost.SwitchBarWnd, placement.SwitchBar);
  if (measures.TreeBarWidth != 0) PlanMove(moves, InfoHost.TreeBarWnd, placement.TreeBar);
  PlanMove(moves, InfoHost.MdiClientWnd, placement.MdiClient);
  MoveTogether(moves);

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
