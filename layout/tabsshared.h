// What the tab strips and the auto-hide bands share inside the layout.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "frame/dockside.h"

// Whether an event is raised at once, or posted to be raised once the code now on the stack (a
// control's own, handing on a click) has returned.
enum class SignalWay { Now, Posted };
void Raise(const std::string &event, SignalWay way);

void SelectTab(DockSide side, int queue, int tab, SignalWay way);
void SlideOut(DockSide side, int queue, int tab, SignalWay way);

// The strips' and bands' font; null when the system gave none (the controls then use their own).
HFONT TabFont();
// Gives the band one button per title, labelled with it, and lays them out.
void LabelBand(HWND band, std::vector<std::vector<wchar_t>> &titles);
// Lays the band's buttons out along it.
void ArrangeBand(HWND band);
// Watches where the keyboard focus goes while a window is slid out, and only then.
void FollowSlidOut();
// Lets go of the focus watch, the hover timer and the band's class.
void ResetBands();
