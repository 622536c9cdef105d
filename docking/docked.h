// What the frame's docks and the panes' share: how a script's window is found, what is kept of it
// when it is docked, how it is given back and how the host closes it.
#pragma once
#include <windows.h>

#include <string>

#include "frame/docktable.h"

constexpr const char *kCustomClass = "mIRC_Custom";

// Whether the window's class is that name (compared exactly, with room for 14 characters).
bool HasClass(HWND wnd, const char *className);
// The host's custom window, else dialog, of that name; null when there is none or the name cannot
// travel to the host.
HWND FindScriptWindow(const std::string &name);
// What docking records of the window, read before anything changes: its name, its client size
// (the thickness, until a size is given), its parent, styles and place.
InfoDock DockedRecord(HWND wnd, const std::string &name);
// Gives the window back its frame, its place in the window tree, its position and its client size.
void RestoreWindow(HWND wnd, const InfoDock &slot);
// The host's command that closes the window: "!window -c NAME" or "!dialog -x NAME".
std::string CloseCommand(HWND wnd, const std::string &name);
// Sends the main window WM_SIZE: the layout pass runs, with its events, before it returns.
void RequestLayout();
// Has the host close the window; out of memory it stays open.
void CloseThroughHost(HWND wnd, const std::string &name);
