#include "layout/hooks.h"

#include "host/plugin.h"
#include "layout/docktable.h"

InfoSide DockTable[kDockSides];

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(InfoHost.OldMainProc, wnd, message, wParam, lParam);
}

LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcA(InfoHost.OldSwitchBarProc, wnd, message, wParam, lParam);
}
