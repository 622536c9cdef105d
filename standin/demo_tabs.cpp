// Tabs and auto-hide: three windows sharing the right position as tabs, the left position hidden
// as a band with one of its windows slid out over the MDI area, and every dock out of the way at
// once and back.
#include <cstdio>

#include "standin/demo.h"
#include "standin/standin.h"

void DemoTabs() {
  for (const char *name : {"urls", "notes", "chanlist"}) DemoLabel(StandinCustom(name), name);
  SetWindowTextA(StandinFind("nicks"), "Nicks");
  SetWindowTextA(StandinFind("urls"), "URLs");
  SetWindowTextA(StandinFind("notes"), "Notes");
  SetWindowTextA(StandinFind("tools"), "Tools");
  SetWindowTextA(StandinFind("chanlist"), "Channels");
  DemoCall("Dock", "urls right 0 Tab");
  DemoCall("Dock", "notes right -1 Tab");
  DemoTraffic("urls and notes join nicks at the right as tabs");
  DemoCall("DockTab", "urls");
  DemoTraffic("the urls tab chosen");
  DemoCall("DockInfo", "urls");
  DemoCall("DockInfo", "notes");
  DemoCall("Dock", "chanlist left 0 Tab");
  DemoCall("DockAutoHide", "tools on");
  DemoTraffic("chanlist joins tools at the left, which hides at its edge");
  DemoCall("DockInfo", "tools");
  DemoCall("DockAutoHide", "tools show");
  DemoTraffic("the shown window slides out of the band");
  DemoCall("DockList", "");
  DemoCall("DockVisible", "off");
  DemoTraffic("every dock out of the way");
  DemoCall("DockVisible", "");
  DemoCall("DockVisible", "on");
  DemoTraffic("every dock back");
  DemoCall("DockAutoHide", "tools show");
  DemoTraffic("slid out again");
}
