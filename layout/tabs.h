// Tabbed positions and auto-hide bands on the frame's docks: the tab strip (a SysTabControl32 child
// of the frame) of a position holding two windows or more, the band of the plug-in's own that an
// auto-hidden position lies as, the window slid out of it, and what the layout pass places of them.
// The dock table (frame/docktable.h) holds their state; these functions apply it to the windows.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "frame/docktable.h"
#include "layout/placement.h"

// The height of one row of tabs at the frame's dots per inch: a strip's height and a band's
// thickness.
int32_t TabStripHeight();

// What the layout pass moves for a position and where: its windows, its strip, its band. Nothing
// while the docks are hidden.
struct PositionMove {
  HWND Wnd;
  PlacementRect To;
};
std::vector<PositionMove> PositionMoves(DockSide side, int queue, const PlacementRect &band);
// The DOCKRESIZE events of the position's live windows in tab order, each with its own size.
std::vector<std::string> PositionResizeEvents(DockSide side, int queue);

// Makes the position's strip, hidden, for a second window about to join: false when Windows
// refuses it. A position that has one keeps it.
bool PrepareStrip(DockSide side, int queue);
// Makes the band of a position about to be auto-hidden: false when Windows refuses it.
bool PrepareBand(DockSide side, int queue);
// Shows and hides the position's windows, strip and band as the table says, and labels the tabs
// and the band's buttons with the windows' titles. Host code runs at every window shown or hidden:
// the table is read afresh for each.
void ShowPosition(DockSide side, int queue);
// Shows and hides every position.
void ShowAllPositions();

// Takes the window at that place out of its group of two or more: the others keep the position, the
// shown tab moves on if it was this one, a group left with one window loses its strip. Answers the
// window's record; nothing is shown, hidden or asked of the host.
InfoDock LeaveGroup(DockSide side, int queue, int tab);
// Destroys the position's strip and band and forgets its group: for a slot emptied or taken over.
void ClearPosition(DockSide side, int queue);
// Turns the position into its band, its windows hidden, or back; false when Windows refuses the
// band, and nothing has changed. The caller lays the frame out.
bool SetAutoHide(DockSide side, int queue, bool on);
// Whether the window at that place shows: the selected tab, unless the position is auto-hidden and
// not slid out, or the docks are hidden.
bool TabShown(DockSide side, int queue, int tab);

// Shows the tab and hides the one shown, then raises DOCKTAB: no layout pass. A tab shown already
// changes nothing.
void SelectTab(DockSide side, int queue, int tab);
// Slides the window at that place of an auto-hidden position out over the MDI area, in front (its
// DOCKTAB if the selection moves, its DOCKRESIZE), or back again.
void SlideOut(DockSide side, int queue, int tab);
void SlideBack(DockSide side, int queue);

// The DOCKTAB of the window shown next when the one at that place leaves its group, read while it
// is still there: empty when the shown window stays.
std::string DockTabAfterLeaving(DockSide side, int queue, int tab);
// Raises the event at once; out of memory it is lost, and the change it tells of stands.
void RaiseNow(const std::string &event);
// A docked window the host destroyed leaves its group of two or more; true when it did and the
// frame is to be laid out again. Its DOCKTAB, if the selection moved, is posted.
bool LeaveGroupOfDestroyed(HWND wnd);
// The window's title changed: its tab and button follow.
void RetitleDocked(HWND wnd);
// The frame's WM_NOTIFY from a strip: the person chose a tab. False for anyone else's.
bool HandleStripNotify(const NMHDR &header, LRESULT &result);

// Destroys every strip and band, lets go of the font and the band's class, forgets every group and
// shows the docks again: the state at load. The table's windows are the caller's.
void ResetTabs();
