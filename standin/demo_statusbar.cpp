// The status bar: panels with an icon, a tooltip and owner-drawn formatted text, and a click.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>

#include "standin/demo.h"
#include "standin/standin.h"

namespace {

const std::string kBold = "\x02", kColour = "\x03", kUnderline = "\x1F";

void Click(HWND bar, int panel) {
  RECT r = {};
  SendMessageA(bar, SB_GETRECT, panel - 1, reinterpret_cast<LPARAM>(&r));
  LPARAM centre = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  SendMessageA(bar, WM_LBUTTONUP, 0, centre);
}

}  // namespace

void DemoStatusBar() {
  DemoCall("AddStatusBar", "SizeGrip");
  DemoCall("SBSetPanels", "150 520 650 -1");
  DemoCall("SBCreateIconList", "SMALL");
  DemoCall("SBAddIcon", "4,shell32.dll");
  DemoCall("SBSetData", "1 1 Connected");
  DemoCall("SBSetData", "2 +c 0 " + kBold + "Bold" + kBold + " " + kUnderline + "underlined" + kUnderline + " " +
                            kColour + "4red " + kColour + "12blue " + kColour + "8,1yellow on black " + kColour +
                            "0,12white on blue");
  DemoCall("SBSetData", "3 +p Lag 120 ms\tRound trip to the server");
  // The host passes UTF-8: every script's letters reach the bar as they are (Wine's own fonts have no
  // CJK glyphs, so the screenshot shows Cyrillic and Greek).
  DemoCall("SBSetData", "4 +nc 0 " + kBold + "Привет" + kBold + " café " + kColour + "4Ελληνικά");
  DemoTraffic("status bar");
  std::printf("left click on panel 2\n");
  Click(FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr), 2);
  DemoTraffic("click");
}

void DemoDarkStatusBar() {
  // A script passes its scheme's element colours: SBSetColors $color(background) $color(normal).
  DemoCall("SBSetColors", "1 15");
  DemoTraffic("colours");
  RedrawWindow(Host.Main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  DemoTraffic("paint in the chosen colours");
}
