// The layout pass over the host's main window.
#pragma once

#include "layout/placement.h"

// Places the status bar, toolbar, switchbar, docked windows and MDI client, and raises the
// resize events. The main window's hook runs it on every WM_SIZE.
void LayoutFrame();

// Where the next pass would place everything, from the frame as it is now and the dock table.
FramePlacement PlanFrame();

// Remembers the switchbar position last read if it is a side: the frame is laid out with the last
// such position when the host reports one that is not (BOTTOM before any).
void NoteSwitchBarPos();

// Forgets the switchbar position kept and the passes counted: the state at load.
void ResetLayoutPass();
