#include "layout/hooks.h"

#include "host/channel.h"
#include "host/plugin.h"
#include "layout/docktable.h"
#include "layout/layout.h"
#include "statusbar/statusbar.h"

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The plug-in lays the frame out; the host's own layout would undo it.
      LayoutFrame();
      return 0;
    case WM_CLOSE:
      // The host closes through its own procedure, which gets the request again from the queue.
      SetWindowProc(wnd, InfoHost.OldMainProc);
      PostMessageA(wnd, WM_CLOSE, wParam, lParam);
      return 0;
    case WM_DRAWITEM:
      // The status bar's owner-drawn panels are drawn here; the host sees the message as well.
      DrawStatusBarItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
      break;
  }
  return CallWindowProcW(InfoHost.OldMainProc, wnd, message, wParam, lParam);
}

LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW) {
    // The position read at load may not have been laid out yet; it must survive a reading that
    // is no side.
    NoteSwitchBarPos();
    ReadSwitchBarPos();
    MircSignal("SWITCHBAR " + std::string(DockSideName(InfoHost.SwitchBarPos)));
    // Posted, so that the pass runs once the switchbar has its new visibility.
    PostMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
  }
  return CallWindowProcW(InfoHost.OldSwitchBarProc, wnd, message, wParam, lParam);
}

LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A docked window stays open until it is undocked.
  if (message == WM_CLOSE) return 0;
  WNDPROC own = FindDockProc(wnd);
  // A window that no slot holds any more has no procedure to hand on to.
  if (own == nullptr) return DefWindowProcW(wnd, message, wParam, lParam);
  return CallWindowProcW(own, wnd, message, wParam, lParam);
}
