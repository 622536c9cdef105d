// The plug-in's own status bar.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "statusbar/bar_arguments.h"

constexpr const wchar_t *kStatusBarClass = L"mIRC_TB_StatusBar";
constexpr const char *kStatusBarNotInUse = "ERROR: STATUSBAR NOT IN USE";

struct StatusBarState {
  HWND Wnd;                             // the bar; present only while it is a live window
  int32_t AtTop;                        // -1 when created with "Top", else 0
  HIMAGELIST ImageList;                 // panel icons are made from it; null when there is none
  std::string PanelText[kMaxPanels];    // the text last set on panel i + 1
  std::vector<int32_t> PanelEdges;      // the edges SBSetPanels was given; empty before it is called
  HICON PanelIcon[kMaxPanels];          // the plug-in's icon on panel i + 1, null when it has none
  BarColours Colours = {};              // what SBSetColors chose; a new bar has the system's
  bool Unthemed = false;                // the bar's theme is off while it shows colours of its own
  COLORREF Background = CLR_DEFAULT;    // the background colour last given to the control
};
extern StatusBarState InfoStatusBar;

// The bar counts as present only while its window lives: the host may destroy it behind our back.
bool StatusBarExists();
// The number of panels the control has now.
int32_t PanelCount();
// Answers SB_GETPARTS with the edges SBSetPanels was given, whatever the control was handed.
LRESULT GivenPanelEdges(WPARAM count, LPARAM edges);
// Takes the plug-in's icons off the panels with indexes first..end-1 and destroys them.
void ReleasePanelIcons(int32_t first, int32_t end);

// Destroys the image list, if there is one, and forgets it.
void DestroyIconList();

// The one teardown of a bar that is gone or going, whoever destroyed it: the plug-in lets go of
// its panel icons, the image list and the texts, and holds no bar. The bar's WM_NCDESTROY runs it.
void ForgetStatusBar();
// Removes the bar if there is one: the state at load. The control cannot be destroyed inside its
// own paint: a bar removed while it paints is forgotten at once and destroyed once the outermost
// paint has ended.
void ResetStatusBar();
// Whether a paint of the bar is under way (one that the system cut short is not), and what its
// end carries out.
bool BarPainting();
void DestroyBarsRemovedInPaint();

// Raises the scripts' mouse events, then lets the control handle every message.
LRESULT CALLBACK StatusBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR ref);
// The 1-based panel under a mouse message's position, 0 when there is none.
int32_t HitPanel(LPARAM position);

// Answers WM_GETOBJECT for the bar's client area with a new accessible object of the bar, whose
// children are the panels; 0 when the system's own answer is to stand.
LRESULT AccessibleBarObject(HWND bar, WPARAM flags);
// Tells accessibility clients that the text of the panel with this part index changed.
void NotifyPanelNameChange(int32_t part);
// When a bar goes: lets go of the objects clients in other processes hold. One in this process
// keeps its object, which answers that it is disconnected.
void DisconnectAccessibleClients();
// At unload: while a client in this process still holds an object, the library's code stays in
// memory for it.
void KeepLibraryForAccessibleClients();

// The bar's procedure brackets each paint of the bar with these, given the same place in its own
// frame: within one paint every colour number is asked of the host once.
void BeginBarPaint(const void *frame);
void EndBarPaint(const void *frame);
// The host's colour of a colour number as written; within one paint of the bar each number is
// asked once. False when the host's answer is no colour.
bool BarColour(const std::string &number, uint32_t &colour);
// The bar's paint in the colours SBSetColors chose (the system's under high contrast): the colour
// numbers are asked of the host at every paint.
LRESULT PaintBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);
// The colour of plain panels' text and owner-drawn text's default colour.
COLORREF PanelTextColour();
// Paints an owner-drawn panel of the bar; requests from any other window are left alone.
void DrawStatusBarItem(const DRAWITEMSTRUCT *item);
