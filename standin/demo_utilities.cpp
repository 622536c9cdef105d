// The desktop utilities: which window is active, where the cursor is, a variable, the clock and
// the installed font families.
#include <cstdint>
#include <cstdio>

#include "standin/demo.h"
#include "standin/standin.h"

void DemoUtilities() {
  std::printf("\n== desktop utilities\n");
  SetForegroundWindow(Host.Main);
  HWND chat = StandinCustom("@chat");
  std::printf("the custom window @chat is %u; with the host in front, its active child is meant:\n",
              static_cast<unsigned>(reinterpret_cast<UINT_PTR>(chat)));
  DemoCall("getactivehwnd", "");
  SetCursorPos(320, 240);
  DemoCall("mousepos", "");
  SetEnvironmentVariableA("TAMBER_DEMO", "hello from the environment");
  DemoCall("getenv", "TAMBER_DEMO");
  // The demo sets no variable of this name, so this shows the answer for a missing one.
  DemoCall("getenv", "TAMBER_MISSING");
  DemoCall("precisetime", "");
  // Puts about a quarter of a second between the two clock readings.
  Sleep(250);
  DemoCall("precisetime", "");
  DemoCall("ShowSwitchBar", "false");
  StandinPump();
  DemoTraffic("switchbar hidden");
  DemoCall("ShowSwitchBar", "TRUE");
  StandinPump();
  DemoTraffic("switchbar shown");
  DemoCall("getfonts", "");
  std::printf("   %zu font families recorded in the table \"fonts\" through %zu commands",
              Host.Fonts.size(), StandinCommands().size());
  // begin() may be dereferenced only when there is an entry. RunCommand turns each space of a face
  // into '~', so Courier New is listed as Courier~New.
  if (!Host.Fonts.empty()) std::printf(", the first %s", Host.Fonts.begin()->first.c_str());
  std::printf("\n");
  // Must follow the count above, which reads the same log; it keeps the font commands out of later
  // traffic reports.
  StandinClearLog();
}
