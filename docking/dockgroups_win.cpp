// DockTab, DockAutoHide and DockVisible: the tabs of a position shared by several windows, a
// position hidden at its edge until wanted, and every frame dock out of the way at once.
#include <windows.h>

#include "docking/docked.h"
#include "docking/dockrequest.h"
#include "docking/panes.h"
#include "frame/docktable.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "layout/tabs.h"

namespace {

// A window docked in a pane is alone where it is: it has no tabs to choose from.
std::string SelectDockedTab(const std::string &name) {
  HWND wnd = FindScriptWindow(name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  const DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr) return IsPaneDocked(wnd) ? "OK" : "ERROR: WINDOW ISN'T DOCKED";
  SelectTab(found.Side, found.Queue, found.Tab);
  return "OK";
}

std::string AutoHideDocked(const DockAutoHideRequest &request) {
  HWND wnd = FindScriptWindow(request.Name);
  if (wnd == nullptr) return "ERROR: INVALID WINDOW";
  const DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr) return "ERROR: WINDOW ISN'T DOCKED";
  const DockSide side = found.Side;
  const int queue = found.Queue;
  switch (request.Action) {
    case AutoHideAction::On:
    case AutoHideAction::Off: {
      const bool on = request.Action == AutoHideAction::On;
      if (DockTable[side].Groups[queue].AutoHide == on) return "OK";
      if (!SetAutoHide(side, queue, on)) return kErrorMessages.Failed;
      RequestLayout();
      return "OK";
    }
    case AutoHideAction::Show:
      SlideOut(side, queue, DockTable[side].Groups[queue].Selected);
      return "OK";
    case AutoHideAction::Hide:
      SlideBack(side, queue);
      return "OK";
    case AutoHideAction::Unknown:
      break;
  }
  return "ERROR: INVALID PARAMETER";
}

std::string ShowDocks(VisibleAction action) {
  if (action == VisibleAction::Query) return DocksShown ? "ON" : "OFF";
  if (action == VisibleAction::Unknown) return "ERROR: INVALID PARAMETER";
  // While the unload lets go of the frame (its close events run scripts), the next load must find
  // the docks shown: nothing changes without a frame the plug-in lays out.
  if (!FrameHooked()) return kErrorMessages.Failed;
  const bool on = action == VisibleAction::On;
  if (DocksShown == on) return "OK";
  DocksShown = on;
  ShowAllPositions();
  RequestLayout();
  return "OK";
}

}  // namespace

TAMBER_EXPORT(DockTab, kErrorMessages) { return SelectDockedTab(ReadDockInfoName(argument)); }

TAMBER_EXPORT(DockAutoHide, kErrorMessages) { return AutoHideDocked(ReadDockAutoHideRequest(argument)); }

TAMBER_EXPORT(DockVisible, kErrorMessages) { return ShowDocks(ReadDockVisibleAction(argument)); }
