// The layout pass over the host's main window.
#pragma once

// Places the status bar, toolbar, switchbar, docked windows and MDI client, and raises the
// resize events. The main window's hook runs it on every WM_SIZE.
void LayoutFrame();
