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
// Reads the treebar's side from where the host has put it.
void NoteTreeBarSide();
// The host is about to move or show one of its bars or the MDI client (from its own code, or from
// inside a pass): the move is changed in flight to where the pass places the window, with what the
// host decides of it (visibility, thickness, the treebar's side) kept. Riding the host's moves
// costs no second move and leaves the host nothing to answer with a move of its own. True when the
// host moved its treebar to the other side: the docked windows change sides of it even when the
// bar itself, wider than the room, stays where it lies and so shows no move.
bool RideHostMove(HWND wnd, WINDOWPOS &pos);
// Whether the pass itself is moving the window now.
bool OwnMoveOf(HWND wnd);
// Whether every window of the frame is where a pass would place it now: the docked windows' records
// and the bars' and MDI client's rectangles.
bool FrameAsPlanned();
// Whether a pass is on the stack.
bool LayoutUnderWay();
// Called by a pass as it ends with no other under way: the frame layout's hooks follow up what the
// host's code did meanwhile (layout/hooks_win.cpp).
void PassEnded();
// The passes run since load: a relayout asked for at one count is due only if no pass has run since.
unsigned LayoutPassCount();

// Forgets the switchbar position and treebar side kept and the passes counted: the state at load.
void ResetLayoutPass();
