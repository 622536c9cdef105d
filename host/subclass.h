// The plug-in's procedures on windows it shares with the host and with other modules (the main
// window, the switchbar, docked windows, and its own status bar). Every one sits in the window's
// subclass chain, so that modules can hook and unhook the same window in any order.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include "host/plugin.h"

// How many windows the scripts may dock in the host's panes at once: each takes a record of its
// own, its pane's and its content's.
constexpr size_t kMaxPaneDocks = 64;

// Puts the procedure at the top of the window's chain; false when the window cannot take it.
bool HookWindow(HWND wnd, SUBCLASSPROC proc);
// Takes the procedure out of the window's chain. If another module has put its own procedure on
// top with SetWindowLongPtr since, a pass-through of ours stays in the chain below it and the
// library stays loaded, so that the other module's saved procedure stays callable.
void UnhookWindow(HWND wnd, SUBCLASSPROC proc);
// Whether the plug-in is on the main window and so lays the frame out: not when the hook could not
// be installed, nor while the host handles a close request. The frame layout's procedure is the
// only one of ours the main window takes; a pass-through left under another module's does not count.
bool FrameHooked();
// Hands a message on to the next procedure in the window's chain.
LRESULT PassOn(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);

// The host has no C++ runtime to catch what a procedure of ours throws: a failure inside one
// hands the message on as if the procedure had not handled it.
template <typename Handler>
LRESULT GuardedWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, Handler handle) {
  PluginCall call;
  try {
    return handle();
  } catch (...) {
    return PassOn(wnd, message, wParam, lParam);
  }
}
