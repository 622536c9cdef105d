// The window procedures the plug-in installs on the host's main window and switchbar.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam);
