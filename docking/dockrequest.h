// How the docking exports read their argument, how DockList joins its names, and the frame a
// docked window gets.
// Pure: no Windows header.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kUnknownSide = -1;

struct DockRequest {
  std::string Name;    // upper-cased
  int32_t Side;        // a DockSide, or kUnknownSide
  bool QueueValid;     // the queue position converted and lies in -1..4
  int32_t Queue;       // -1 asks for the side's first free slot
  bool HasSize;        // the token after the queue position converted
  int32_t Size;
  uint32_t Style;      // frame bits the option words ask for
  uint32_t ExStyle;
  bool Sizable;        // the word Sizable: the user resizes the window by dragging a strip
  bool Tab;            // the word Tab: join the position taken at the queue position as its last tab
};
DockRequest ReadDockRequest(std::string argument);

// DockIn: a window docked on a side of a pane's content. The size and the option words are read as
// Dock reads them; a pane has no strip to drag, so Sizable means nothing there.
struct DockInRequest {
  std::string Name;    // upper-cased
  std::string Target;  // upper-cased: a window handle in decimal, a window name, or TREEBAR
  int32_t Side;        // a DockSide, or kUnknownSide
  bool HasSize;        // the token after the side converted
  int32_t Size;
  uint32_t Style, ExStyle;
};
DockInRequest ReadDockInRequest(std::string argument);
// A target given as a window handle: decimal digits alone, a 32-bit value. Anything else is a name.
bool ReadWindowNumber(const std::string &target, int64_t &number);

struct UndockRequest {
  std::string Name;
  bool Close;
};
UndockRequest ReadUndockRequest(std::string argument);

// DockInfo, DockTab: the window's name, upper-cased, as Dock reads it.
std::string ReadDockInfoName(std::string argument);

// DockInfo's answer for a window docked on the frame: "SIDE QUEUE SIZE", then for a window in a
// group of two or more "TAB I N SHOWN" (or HIDDEN), then AUTOHIDE for an auto-hidden position.
std::string DescribeDockPlace(int32_t side, int32_t queue, int32_t size, int tab, int count, bool shown, bool autoHide);

enum class AutoHideAction { On, Off, Show, Hide, Unknown };
struct DockAutoHideRequest {
  std::string Name;
  AutoHideAction Action;
};
DockAutoHideRequest ReadDockAutoHideRequest(std::string argument);

// DockVisible: ON, OFF, or nothing at all, which asks.
enum class VisibleAction { Query, On, Off, Unknown };
VisibleAction ReadDockVisibleAction(std::string argument);

// DockList: the names separated by single spaces, as many whole names as fit in room bytes.
std::string JoinWholeNames(const std::vector<std::string> &names, size_t room);

struct DockSizeRequest {
  std::string Name;
  bool SizeValid;
  int32_t Size;
};
DockSizeRequest ReadDockSizeRequest(std::string argument);

// A docked window is a visible child without a frame of its own, but with the frame bits the
// option words ask for.
uint32_t DockedStyle(uint32_t style, uint32_t optionStyle);
uint32_t DockedExStyle(uint32_t exStyle, uint32_t optionExStyle);
