// The plug-in's own status bar.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>

constexpr int kMaxPanels = 256;
constexpr const char *kStatusBarClass = "mIRC_TB_StatusBar";

struct StatusBarState {
  HWND Wnd;                             // the bar; present only while it is a live window
  WNDPROC OldProc;                      // the control's own procedure, nonzero while the bar exists
  int32_t AtTop;                        // -1 when created with "Top", else 0
  HIMAGELIST ImageList;                 // panel icons are made from it; null when there is none
  std::string PanelText[kMaxPanels];    // the text last set on panel i + 1
};
extern StatusBarState InfoStatusBar;

// Tears the bar down if it exists.
void ClearStatusBar();
