// The dock table, the frame's model: four sides of five positions, the one place where docking
// state lives. Docking fills and empties it, the layout pass places what it holds, the user's drag
// of a strip changes a thickness; docking/dock.h empties it at unload.
//
// A position holds one window, or a group of up to eight that share it as tabs. The slot keeps the
// first window in tab order and what belongs to the position (placement, thickness, Sizable); the
// group record beside it keeps the windows that joined after it, the tab shown, the strip and the
// auto-hide band.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frame/dockside.h"

constexpr int kTabsPerPosition = 8;

struct InfoDock {
  std::string Name;     // the docked window's name, upper-cased; empty when the slot is empty
  HWND Wnd;             // the docked window, with DockWndProc in its subclass chain
  int32_t X, Y;         // placement in the main window's client coordinates
  int32_t Width, Height;
  HWND OldParent;       // parent (owner of a top-level window) when it was docked
  LONG_PTR OldStyle, OldExStyle;
  int32_t OldWidth, OldHeight;  // client size when it was docked
  int32_t OldX, OldY;           // outer rectangle relative to the parent's outer rectangle
  bool Sizable;                 // the user resizes the window by dragging the strip on its inner side
};

struct InfoGroup {
  // The windows that joined the position after the slot's own, in tab order: room for seven, made
  // when the first joins (held in the table itself, twenty positions' records would take 12 KB of
  // the shipped file). Of each record only the window's own fields are used (name, handle and what
  // docking saved of it); the position's are the slot's.
  std::unique_ptr<InfoDock[]> More;
  int MoreCount;
  int Selected;  // the shown window's place in tab order; 0 is the slot's own
  HWND Strip;    // the tab strip, a child of the frame, while the position holds two windows or more
  bool AutoHide; // the position lies as a band along its edge, its windows hidden until slid out
  bool SlidOut;  // the selected window lies over the MDI area beside the band
  HWND Band;     // the band of an auto-hidden position, a window of the plug-in's own
};

struct InfoSide {
  InfoDock Slots[kSlotsPerSide];
  InfoGroup Groups[kSlotsPerSide];
};

extern InfoSide DockTable[kDockSides];

// DockVisible: while false every frame-docked window, strip and band is hidden and the frame is
// laid out as if nothing were docked.
extern bool DocksShown;

// A slot's thickness is its size across its side: set by the scripts and the user's drag, never
// by the layout.
inline int32_t &Thickness(InfoDock &slot, DockSide side) {
  return side == kBottom || side == kTop ? slot.Height : slot.Width;
}

struct DockSlotRef {
  DockSide Side;
  InfoDock *Slot;  // the position's slot; null when no slot holds the window
  int Queue;
  int Tab;         // the window's place in the position's tab order
};
// The first position in table order that holds the window, live or stale.
DockSlotRef FindDockSlot(HWND wnd);
bool IsDocked(HWND wnd);

// The windows a position holds: 0 for an empty slot, 1 for a lone window (or a stale slot).
int TabCount(DockSide side, int queue);
// The record of the window at that place in the position's tab order.
InfoDock &TabRecord(DockSide side, int queue, int tab);
