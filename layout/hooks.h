// The window procedures the plug-in puts on the host's main window, its bars (switchbar, toolbar,
// treebar), its MDI client and every docked window. They sit in each window's subclass chain (host/subclass.h) and hand on what they
// do not consume.
#pragma once
#include <windows.h>

#include <string>

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
// On the toolbar, the treebar and the MDI client: tells the frame's layout when the host moves them.
LRESULT CALLBACK HostBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);

// Raises the window's event once the host's code now on the stack has returned: from the main
// window's procedure, at a message posted to it. A "DOCKRESIZE" replaces the window's own that still
// waits, if no other event of the window's waits after it. Events the plug-in leaves the frame
// before are lost.
void PostSignal(const std::string &window, const std::string &event);

// Hooks the main window, the host's bars and its MDI client (those there are).
void HookFrame();
// Takes the hooks off the main window, the bars and the MDI client, and puts the frame layout's state back
// to its state at load.
void ResetFrameLayout();
