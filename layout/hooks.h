// The window procedures the plug-in installs on the host's main window, its switchbar and every
// docked window.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
