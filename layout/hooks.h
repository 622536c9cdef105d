// The window procedures the plug-in puts on the host's main window, its switchbar and every
// docked window. They sit in each window's subclass chain (host/subclass.h) and hand on what they
// do not consume.
#pragma once
#include <windows.h>

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);

// Hooks the main window and the switchbar (when there is one).
void HookFrame();
// Takes the hooks off the main window and the switchbar, and puts the frame layout's state back
// to its state at load.
void ResetFrameLayout();
