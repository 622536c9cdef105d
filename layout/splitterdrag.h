// The user's drag of a sizable docked window's strip, on the main window: the sizing cursor over
// a strip, the capture from press to release, and Esc.
#pragma once
#include <windows.h>

// Handles the mouse, cursor, capture and Esc messages of the main window that belong to a strip
// or to a drag under way; false leaves the message to the host.
bool HandleSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

// Ends a drag under way without a word to the scripts: the state at load.
void ResetSplitterDrag();
