// The splitter strips of sizable docked windows: where they are, and the thickness a drag of one
// asks for. Pure: no Windows header.
#pragma once
#include <cstdint>

#include "frame/dockside.h"
#include "layout/placement.h"

// The strip's thickness at the frame's dots per inch: 4 pixels at 96, in proportion above.
int32_t StripThickness(int32_t dpi);

struct StripHit {
  bool Found;
  DockSide Side;
  int Slot;
};
// The strip under a point of the main window's client area, in table order.
StripHit HitStrip(const FramePlacement &placement, int32_t x, int32_t y);

// The coordinate a drag on that side follows: x at the left and right, y at the top and bottom.
int32_t DragAxis(DockSide side, int32_t x, int32_t y);

// The thickness that puts the window's inner edge where the pointer has moved from where it was
// pressed: growing towards the MDI area, shrinking away from it.
int32_t DraggedThickness(DockSide side, int32_t startThickness, int32_t pressedAt, int32_t pointerAt);

// A dragged thickness kept so that the window keeps at least 16 pixels and the MDI area at least 32
// in the direction of the drag (mdiExtent is the MDI area's extent there while the window has the
// given thickness). A window already outside these bounds when the drag began can be dragged
// towards them but not past where it began.
int32_t ClampDraggedThickness(int32_t wanted, int32_t startThickness, int32_t thickness, int32_t mdiExtent);

// The MDI area's extent in the direction of a drag on that side.
int32_t MdiExtent(const FramePlacement &placement, DockSide side);
