// How the status bar exports read their arguments. Pure: no Windows header.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/tokens.h"

// The most panels a bar takes; the panel texts have room for as many.
constexpr int kMaxPanels = 256;
// The control takes part index 255 for its simple-mode text: panel 256 can exist but hold no text.
constexpr int kMaxTextPanel = kMaxPanels - 1;

// Window styles of the bar, with the values the system gives them: child, visible, clipping
// siblings and children, tooltips, aligned to the bottom; the size grip; aligned to the top.
constexpr uint32_t kBarStyleBottom = 0x56000803;
constexpr uint32_t kBarSizeGrip = 0x100;
constexpr uint32_t kBarAlignMask = 0x103;  // the size grip and the bottom alignment
constexpr uint32_t kBarAlignTop = 0x1;

// Text-drawing flags of a panel.
constexpr uint32_t kPanelNoBorders = 0x100;
constexpr uint32_t kPanelPopOut = 0x200;
constexpr uint32_t kPanelOwnerDraw = 0x1000;

struct BarStyle {
  uint32_t Style;
  bool AtTop;
};
// The option words "SizeGrip" and "Top", any case; a bar at the top never has a size grip.
BarStyle StatusBarStyle(const std::string &options);

// One right edge per panel, or the error answer.
struct PanelEdges {
  std::vector<int32_t> Edges;
  std::string Error;
};
PanelEdges ParsePanelEdges(const std::string &argument);

// The edges the control is handed. Its drawing faults, or takes seconds, on panels millions of
// pixels wide; the bar is never wider than 32767 pixels (window sizes travel in 16 bits), so an edge
// beyond that shows as one at the bound. -1, the bar's right edge, stays.
constexpr int32_t kFarthestDrawnEdge = 32767;
std::vector<int32_t> DrawnEdges(const std::vector<int32_t> &edges);

// Panel number, optional flag word (holds "+"), optional icon number, text, TAB, tooltip.
struct PanelData {
  bool Valid;       // false: the panel is no number or not among 1..panelCount, or panel 256
  int32_t Panel;
  uint32_t Flags;
  int32_t Icon;     // 0: no icon
  std::string Text, Tooltip;
};
PanelData ParsePanelData(const std::string &argument, int32_t panelCount);

// The system's icon size that "SMALL" or "LARGE" asks for; None for any other word.
enum class IconListKind { None, Small, Large };
IconListKind IconListWord(const std::string &argument);

// SBAddIcon: the trimmed argument split into an optional icon index and the file name.
IconSource ParseIconSource(const std::string &argument);

// SBSetColors: the bar's background and text colours as host colour numbers, kept as written (one
// or two digits) because the host is asked "$color(N)" with them; empty for the system's colour.
struct BarColours {
  char Back[3], Text[3];
  bool OwnColours() const { return Back[0] != '\0' || Text[0] != '\0'; }
};
// Exactly two words, each a number of one or two digits or DEFAULT (any case); false for anything else.
bool ParseBarColours(const std::string &argument, BarColours &colours);
// The colours a paint uses: the system's while high contrast is on, whatever the script chose.
BarColours ColoursInEffect(const BarColours &chosen, bool highContrast);
