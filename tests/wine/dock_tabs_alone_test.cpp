// The pointer resting on a button of an auto-hide band slides its window out after half a second.
// It puts the session's cursor over the button, so it runs alone.
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

using DockTabsHover = HostTest;

TEST_F(DockTabsHover, RestingOnAButtonSlidesItsWindowOut) {
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a right 0 150"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b right 0 Tab"), "OK");
  ASSERT_EQ(StandinCall("DockAutoHide", "@a on"), "OK");
  HWND band = FindWindowExA(Host.Main, nullptr, "tamber: auto-hide band", nullptr);
  ASSERT_NE(band, nullptr);
  HWND button = GetDlgItem(band, 1);
  ASSERT_NE(button, nullptr);
  SetForegroundWindow(Host.Main);
  RECT r = {};
  GetWindowRect(button, &r);
  const POINT over = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  SetCursorPos(over.x, over.y);
  if (WindowFromPoint(over) != button) GTEST_SKIP() << "the button is not the window under the pointer on this screen";
  StandinClearLog();
  // What the system sends the button's parent at every move of the pointer over it.
  SendMessageA(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  PumpFor(250);
  EXPECT_FALSE(Shown(StandinFind("@a"))) << "out before half a second";
  PumpFor(600);
  EXPECT_TRUE(Shown(StandinFind("@a")));
  EXPECT_FALSE(Shown(StandinFind("@b")));
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKTAB @A", "DOCKRESIZE @A 150 546"}));
  SetCursorPos(0, 0);
}

}  // namespace
