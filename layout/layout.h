// The layout pass over the host's main window.
#pragma once
#include <windows.h>

#include "layout/placement.h"

// Places the status bar, toolbar, switchbar, docked windows and MDI client, and raises the
// resize events. The main window's hook runs it on every WM_SIZE.
void LayoutFrame();

// The main window's dots per inch; systems that cannot tell it per window get the screen's.
int32_t FrameDpi();

// Where the window is, in its parent's client coordinates, which are those of its moves.
PlacementRect CurrentRect(HWND wnd);

// Where the next pass would place everything, from the frame as it is now and the dock table.
FramePlacement PlanFrame();

// Remembers the switchbar position last read if it is a side: the frame is laid out with the last
// such position when the host reports one that is not (BOTTOM before any).
void NoteSwitchBarPos();

// Finds the host's treebar when the handle kept is gone (or there was none), hooks it and reads its
// side.
void FindTreeBar();
// Reads the treebar's side from where the host has put it; the plug-in's own moves keep its side.
void NoteTreeBarSide();
// Whether the plug-in's own pass is moving windows now: what the host's bars see then is not the
// host's doing.
bool OwnMovesUnderWay();

// Forgets the switchbar position and treebar side kept and the passes counted: the state at load.
void ResetLayoutPass();
