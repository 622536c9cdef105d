// Windows docked inside the host's panes, as the frame's docking exports see them: Dock refuses
// them, Undock, DockSize and DockInfo act on them, DockList lists them after the frame's.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "docking/dockrequest.h"

bool IsPaneDocked(HWND wnd);
// The exports' answers for a window docked in a pane.
std::string UndockFromPane(HWND wnd, bool close);
std::string ResizePaneDock(HWND wnd, const DockSizeRequest &request);
// "SIDE QUEUE SIZE PANE": the pane's handle as a fourth word.
std::string DescribePaneDock(HWND wnd);
// Appends the names of the live pane-docked windows, in the order they were docked.
void AddPaneDockedNames(std::vector<std::string> &names);
