// The dock table, the frame's model: four sides of five slots, the one place where docking state
// lives. Docking fills and empties it, the layout pass places what it holds, the user's drag of a
// strip changes a thickness; docking/dock.h empties it at unload.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "frame/dockside.h"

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

struct InfoSide {
  InfoDock Slots[kSlotsPerSide];
};

extern InfoSide DockTable[kDockSides];

// A slot's thickness is its size across its side: set by the scripts and the user's drag, never
// by the layout.
inline int32_t &Thickness(InfoDock &slot, DockSide side) {
  return side == kBottom || side == kTop ? slot.Height : slot.Width;
}

struct DockSlotRef {
  DockSide Side;
  InfoDock *Slot;  // null when no slot holds the window
};
// The first slot in table order that holds the window, live or stale.
DockSlotRef FindDockSlot(HWND wnd);
bool IsDocked(HWND wnd);
