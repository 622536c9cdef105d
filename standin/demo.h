// The demo's scenes, one a subsystem; each prints what it calls, the answers and the traffic.
#pragma once
#include <string>

void DemoCall(const char *name, const std::string &argument);
void DemoTraffic(const char *heading);

void DemoDocking();
void DemoStatusBar();
// The bar in the colours of a dark scheme: the background black (1), the text light grey (15).
void DemoDarkStatusBar();
void DemoUtilities();
