// The bar's procedure: mouse clicks reach the scripts as TBDLL signals naming the panel; it also
// answers screen readers, brackets each paint and lets go of a bar the host destroys.
#include <vector>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "host/tokens.h"
#include "statusbar/codes.h"
#include "statusbar/statusbar.h"

namespace {

const char *MouseEventText(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: return "STATUSBAR LEFTDOWN ";
    case WM_LBUTTONUP: return "STATUSBAR LEFTUP ";
    case WM_LBUTTONDBLCLK: return "STATUSBAR LEFTDBLCLK ";
    case WM_RBUTTONDOWN: return "STATUSBAR RIGHTDOWN ";
    case WM_RBUTTONUP: return "STATUSBAR RIGHTUP ";
    case WM_RBUTTONDBLCLK: return "STATUSBAR RIGHTDBLCLK ";
  }
  return nullptr;
}

}  // namespace

int32_t HitPanel(LPARAM position) {
  std::vector<PanelRect> panels;
  for (int32_t i = 0, count = PanelCount(); i < count; ++i) {
    RECT r = {};
    SendMessageA(InfoStatusBar.Wnd, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
    panels.push_back({r.left, r.top, r.right, r.bottom});
  }
  return PanelAt(panels, static_cast<uint32_t>(position));
}

LRESULT CALLBACK StatusBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_NCDESTROY) {
      UnhookWindow(wnd, StatusBarWndProc);
      // Only the host destroys the bar with this procedure on it (the plug-in takes it off first):
      // what the plug-in held for it goes, and the frame gets the bar's room back once it is gone.
      if (wnd == InfoStatusBar.Wnd) {
        ForgetStatusBar();
        PostMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
      }
    } else if (message == WM_GETOBJECT && static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
      // Screen readers ask for the panels; the control cannot name an owner-drawn one.
      if (LRESULT object = AccessibleBarObject(wnd, wParam)) return object;
    } else if (message == SB_GETPARTS && wnd == InfoStatusBar.Wnd && !InfoStatusBar.PanelEdges.empty()) {
      // Whoever asks gets the edges the scripts gave, not those brought within the control's range.
      return GivenPanelEdges(wParam, lParam);
    }
    if (const char *event = MouseEventText(message)) {
      MircSignal(event + DecimalText(HitPanel(lParam)));
      // A script may remove the bar while it handles the event; the click then has no window left.
      if (!IsWindow(wnd)) return 0;
    }
    if (message != WM_PAINT && message != WM_PRINTCLIENT) return PassOn(wnd, message, wParam, lParam);
    // The control draws its owner-drawn panels while it paints, through the main window. The paint
    // ends however it ends: out of memory too, or a bar removed meanwhile would never go; one that
    // the system cuts short is found over by the next paint or call (its place in this frame).
    struct BarPaint {
      BarPaint() { BeginBarPaint(this); }
      ~BarPaint() { EndBarPaint(this); }
    } during;
    return PaintBar(wnd, message, wParam, lParam);
  });
}
