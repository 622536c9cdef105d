// The demo: the plug-in at work in the stand-in host, its answers and the channel traffic printed.
#include <cstdio>

#include "standin/demo.h"
#include "standin/standin.h"

void DemoTraffic(const char *heading) {
  std::printf("-- %s\n", heading);
  for (const Traffic &t : Host.Log) {
    const char *kind = t.Kind == TrafficKind::Eval ? "eval   " : t.Kind == TrafficKind::Signal ? "signal " : "command";
    if (t.Kind == TrafficKind::Eval)
      std::printf("   %s %s -> \"%s\"\n", kind, t.Text.c_str(), t.Answer.c_str());
    else
      std::printf("   %s %s\n", kind, t.Text.c_str());
  }
  StandinClearLog();
}

void DemoLabel(HWND wnd, const std::string &text) {
  CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 6, 6, 160, 18, wnd, nullptr,
                  GetModuleHandleA(nullptr), nullptr);
}

void DemoCall(const char *name, const std::string &argument) {
  std::string answer = StandinCall(name, argument);
  std::printf("%s(\"%s\") = \"%s\"\n", name, argument.c_str(), answer.c_str());
}

// demo.exe [SCREENSHOT_PATH]
int main(int argc, char **argv) {
  // The frame as many people keep it: the treebar at the left of the MDI area.
  StandinOptions options;
  options.TreeBarPos = 2;
  if (!StandinStart(options)) {
    std::printf("the stand-in host could not start\n");
    return 1;
  }
  std::printf("LoadDll: mKeep = %d\n", static_cast<int>(StandinLoad()));
  char plugin[MAX_PATH] = "";
  GetModuleFileNameA(Host.Plugin, plugin, sizeof plugin);
  std::printf("plug-in: %s, in a %d-bit host\n", plugin, static_cast<int>(sizeof(void *) * 8));
  DemoTraffic("load");
  DemoCall("dllinfo", "");
  DemoTraffic("dllinfo");
  DemoDocking();
  DemoStatusBar();
  DemoUtilities();
  // scripts/demo.sh runs the demo in build/wintest/bin or build/wintest32/bin.
  const char *screenshot = argc > 1 ? argv[1] : "../../demo/frame.png";
  std::printf("screenshot %s: %s\n", screenshot, StandinScreenshot(screenshot) ? "saved" : "failed");
  // The same frame with the bar in a dark scheme's colours, beside it: frame-dark.png.
  std::string dark = screenshot;
  dark.insert(dark.rfind('.'), "-dark");
  DemoDarkStatusBar();
  std::printf("screenshot %s: %s\n", dark.c_str(), StandinScreenshot(dark.c_str()) ? "saved" : "failed");
  DemoCall("SBSetColors", "DEFAULT DEFAULT");
  // Tabs and an auto-hidden position, in a screenshot of their own: frame-tabs.png.
  std::string tabs = screenshot;
  tabs.insert(tabs.rfind('.'), "-tabs");
  DemoTabs();
  std::printf("screenshot %s: %s\n", tabs.c_str(), StandinScreenshot(tabs.c_str()) ? "saved" : "failed");
  // The frame as the other scenes know it: tools and nicks alone at their places again.
  DemoCall("DockAutoHide", "tools off");
  for (const char *tab : {"urls close", "notes close", "chanlist close"}) DemoCall("Undock", tab);
  DemoTraffic("the tabs closed");
  // Windows docked inside the host's panes, in a screenshot of their own: frame-panes.png.
  std::string panes = screenshot;
  panes.insert(panes.rfind('.'), "-panes");
  DemoPanes();
  std::printf("screenshot %s: %s\n", panes.c_str(), StandinScreenshot(panes.c_str()) ? "saved" : "failed");
  std::printf("UnloadDll(0) = %d\n", StandinUnload(0));
  DemoTraffic("unload");
  StandinStop();
  return 0;
}
