#include "layout/hooks.h"

#include "host/channel.h"
#include "host/plugin.h"
#include "layout/docktable.h"
#include "statusbar/statusbar.h"

InfoSide DockTable[kDockSides];

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The bar's owner-drawn panels are painted here; the host still sees every request.
  if (message == WM_DRAWITEM) DrawStatusBarItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
  return CallWindowProcA(InfoHost.OldMainProc, wnd, message, wParam, lParam);
}

LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) {
    ReadSwitchBarPos();
    MircSignal("SWITCHBAR " + std::string(DockSideName(InfoHost.SwitchBarPos)));
    // Posted, so that the pass runs once the switchbar has its new visibility.
    PostMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
  }
  return CallWindowProcA(InfoHost.OldSwitchBarProc, wnd, message, wParam, lParam);
}
