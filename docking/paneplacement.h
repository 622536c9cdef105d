// The placement arithmetic of a pane's docks: from the rectangle the host gives a pane's content
// (a channel's text area, the treebar's tree) and the stacks docked on its sides, to where the
// content and each docked window go. Pure: no Windows header.
#pragma once
#include <cstdint>

#include "frame/dockside.h"
#include "layout/placement.h"

// The thicknesses docked on each side of one content, in the order they were docked: the first
// lies at the edge of the host's rectangle, the next further in. An unused place is 0.
struct PaneStacks {
  int32_t Thickness[kDockSides][kSlotsPerSide];
};

struct PanePlacement {
  PlacementRect Content;
  PlacementRect Docked[kDockSides][kSlotsPerSide];
};

// TOP and BOTTOM windows span the host rectangle's width, LEFT and RIGHT ones the height left
// between the top and bottom stacks; the content gets what is left. A negative thickness takes no
// room, and no size comes out negative.
PanePlacement PlacePane(const PlacementRect &host, const PaneStacks &stacks);
