// The placement arithmetic of a layout pass: from the frame's measures to the rectangle of every
// window. Pure: no Windows header.
#pragma once
#include <cstdint>

#include "frame/dockside.h"

struct PlacementRect {
  int32_t X, Y, Width, Height;
};

// What a pass measures. A hidden bar measures 0; a status bar that exists counts even when hidden.
struct FrameMeasures {
  int32_t ClientWidth, ClientHeight;
  int32_t ToolbarHeight;
  int32_t SwitchBarWidth, SwitchBarHeight;
  int32_t StatusBarHeight;
  bool StatusBarAtTop;
  DockSide SwitchBarPos;
  // The treebar, a side bar inside the switchbar: its outer width as the host left it, 0 when there
  // is none or it is hidden; its side is kLeft or kRight.
  int32_t TreeBarWidth;
  DockSide TreeBarSide;
  int32_t Thickness[kDockSides][kSlotsPerSide];  // Height of BOTTOM and TOP slots, Width of LEFT and RIGHT
  // The splitter strip on the inner side of a sizable window; 0 for any other slot.
  int32_t Strip[kDockSides][kSlotsPerSide];
  // An auto-hidden position takes only its band, Band thick, and no strip.
  bool AutoHidden[kDockSides][kSlotsPerSide];
  int32_t Band;
  // Every dock hidden at once: the frame is laid out as if nothing were docked.
  bool DocksHidden;
};

struct FramePlacement {
  PlacementRect Toolbar, SwitchBar, TreeBar, MdiClient;
  PlacementRect Slots[kDockSides][kSlotsPerSide];
  // Between each window and what lies inward of it; of thickness 0 where there is no strip.
  PlacementRect Strips[kDockSides][kSlotsPerSide];
  // The band of an auto-hidden position, where the position lies; its Slots rectangle is then where
  // its window slides out to, over what lies inward of the band, at the position's thickness.
  PlacementRect Bands[kDockSides][kSlotsPerSide];
};

// A slot takes its thickness and its strip's room; its window gets the thickness alone, on the
// outer side.
// Sizes are not bounded below: a frame too small for its contents gives zero or negative sizes.
FramePlacement PlaceFrame(const FrameMeasures &measures);

// The side of the MDI area a treebar at this rectangle is on: LEFT when its left edge is nearer the
// client area's left edge than its right edge is to the client area's right edge, else RIGHT. A bar
// wider than the frame thus stays on the side the host put it on.
DockSide TreeBarSideAt(const PlacementRect &treeBar, int32_t clientWidth);

// The host's own windows that the pass places.
enum class HostBar { Toolbar, SwitchBar, TreeBar, MdiClient };
PlacementRect PlacementOf(const FramePlacement &placement, HostBar bar);

// The host moves or shows one of its bars (or the MDI client) at the proposed rectangle. The host
// keeps what it decides, which the measures take from the proposal: that the bar is shown, the
// toolbar's height, the switchbar's size, the treebar's width and side. Where the bar goes is the
// pass's: the proposal's place and length count for nothing else.
FrameMeasures WithHostProposal(FrameMeasures measures, HostBar bar, const PlacementRect &proposed);

// Whether a window at current has to move to be at wanted. The window system gives a negative
// width or height as 0, so a window at such a size already is where it can be.
bool NeedsMove(const PlacementRect &current, const PlacementRect &wanted);
