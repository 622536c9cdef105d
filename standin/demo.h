// The demo's scenes, one a subsystem; each prints what it calls, the answers and the traffic.
#pragma once
#include <windows.h>

#include <string>

void DemoCall(const char *name, const std::string &argument);
void DemoTraffic(const char *heading);
// A line of text in a script window, so that the screenshot tells the windows apart.
void DemoLabel(HWND wnd, const std::string &text);

void DemoDocking();
// An editbar in a channel, between its text and its editbox, and a toolbar above a custom window's
// text, while the host lays them out.
void DemoPanes();
// Three windows as tabs at the right, the left position auto-hidden with a window slid out.
void DemoTabs();
void DemoStatusBar();
// The bar in the colours of a dark scheme: the background black (1), the text light grey (15).
void DemoDarkStatusBar();
void DemoUtilities();
