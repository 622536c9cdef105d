// What the lifecycle asks of docking at unload; the exports themselves reach the host through the
// export table.
#pragma once

// Undocks every live docked window and has the host close it, and empties every slot, stale ones
// too: the table as at load.
void ResetDockTable();
// The same without a word to the host: the plug-in's procedure comes off every docked window, which
// stays where it is (the host is closing it), and every slot is emptied.
void ReleaseDockTable();

// Takes the plug-in off every pane: the procedures come off the docked windows, their panes and
// the panes' contents, each content gets the rectangle the host last gave it, and the host closes
// every window that was docked in one.
void ResetPaneDocks();
// The same without a word to the host and without moving its windows: only the procedures come off.
void ReleasePaneDocks();
