#include "layout/hooks.h"

#include "frame/dockside.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "layout/layout.h"
#include "layout/splitterdrag.h"
#include "statusbar/statusbar.h"

namespace {

// The thread timer that puts the plug-in back on the frame after a close request; 0 when none
// is pending.
UINT_PTR RehookTimer = 0;

// A timer fires only once the queue holds no posted message, so the host has handled the close
// request posted before it (or is still asking the user, in a modal loop of its own). A frame that
// is still there has been kept open: the plug-in is back on it and lays it out again.
void CALLBACK RehookAfterClose(HWND, UINT, UINT_PTR id, DWORD) {
  PluginCall call;
  KillTimer(nullptr, id);
  RehookTimer = 0;
  if (IsWindow(InfoHost.MainWnd) && HookWindow(InfoHost.MainWnd, MainWndProc))
    SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    LRESULT result = 0;
    if (HandleSplitterMessage(message, wParam, lParam, result)) return result;
    switch (message) {
      case WM_SIZE:
        // The plug-in lays the frame out; the host's own layout would undo it.
        LayoutFrame();
        return 0;
      case WM_CLOSE:
        // The host closes through its own procedure, which gets the request again from the queue
        // with no code of ours on the stack: it may unload the plug-in on the way.
        UnhookWindow(wnd, MainWndProc);
        PostMessageA(wnd, WM_CLOSE, wParam, lParam);
        RehookTimer = SetTimer(nullptr, RehookTimer, 0, RehookAfterClose);
        return 0;
      case WM_DRAWITEM:
        // The status bar's owner-drawn panels are drawn here; the host sees the message as well.
        DrawStatusBarItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        break;
      case WM_NCDESTROY:
        UnhookWindow(wnd, MainWndProc);
        break;
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_SHOWWINDOW) {
      // The position read at load may not have been laid out yet; it must survive a reading that
      // is no side.
      NoteSwitchBarPos();
      ReadSwitchBarPos();
      MircSignal("SWITCHBAR " + std::string(DockSideName(InfoHost.SwitchBarPos)));
      // Posted, so that the pass runs once the switchbar has its new visibility.
      PostMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
    } else if (message == WM_NCDESTROY) {
      UnhookWindow(wnd, SwitchBarWndProc);
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  PluginCall call;
  // A docked window stays open until it is undocked.
  if (message == WM_CLOSE) return 0;
  // The host destroyed the window while it was docked; its slot goes stale.
  if (message == WM_NCDESTROY) UnhookWindow(wnd, DockWndProc);
  return PassOn(wnd, message, wParam, lParam);
}

void HookFrame() {
  HookWindow(InfoHost.MainWnd, MainWndProc);
  if (InfoHost.SwitchBarWnd != nullptr) HookWindow(InfoHost.SwitchBarWnd, SwitchBarWndProc);
}

void ResetFrameLayout() {
  if (InfoHost.SwitchBarWnd != nullptr) UnhookWindow(InfoHost.SwitchBarWnd, SwitchBarWndProc);
  UnhookWindow(InfoHost.MainWnd, MainWndProc);
  if (RehookTimer != 0) KillTimer(nullptr, RehookTimer);
  RehookTimer = 0;
  ResetSplitterDrag();
  ResetLayoutPass();
}
