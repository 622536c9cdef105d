// The demo's scenes, one a subsystem; each prints what it calls, the answers and the traffic.
#pragma once
#include <string>

void DemoCall(const char *name, const std::string &argument);
void DemoTraffic(const char *heading);

void DemoDocking();
void DemoStatusBar();
void DemoUtilities();
