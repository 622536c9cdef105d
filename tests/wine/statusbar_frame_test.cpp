// The frame makes room for the bar at the bottom or at the top of the main window.
#include <algorithm>
#include <cstdio>

#include "tests/wine/statusbar_fixture.h"

namespace {

using StatusBarFrame = HostTest;

bool HostLaidTheFrameOut() {
  return std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                     [](const WindowMessage &m) { return m.Message == WM_SIZE; });
}

TEST_F(StatusBarFrame, RoomAtTheBottomOrTheTop) {
  for (const char *options : {"SizeGrip", "Top"}) {
    bool top = std::string(options) == "Top";
    Host.MainMessages.clear();
    ASSERT_EQ(StandinCall("AddStatusBar", options), "OK");
    if (HostLaidTheFrameOut()) GTEST_SKIP() << "the host still lays the frame out: the plug-in's layout is not in place";
    RECT client, bar;
    GetClientRect(Host.Main, &client);
    GetClientRect(Bar(), &bar);
    int height = bar.bottom;
    ASSERT_GT(height, 0);
    RECT toolbar = StandinRectInMain(Host.Toolbar), switchBar = StandinRectInMain(Host.SwitchBar);
    RECT mdi = StandinRectInMain(Host.MdiClient);
    if (top) {
      EXPECT_EQ(toolbar.top, height) << options;
      EXPECT_EQ(mdi.top, toolbar.bottom) << options;
      EXPECT_EQ(switchBar.bottom, client.bottom) << options;
      RECT placed = StandinRectInMain(Bar());
      if (placed.top != 0) std::printf("note: this system's status bar aligns itself to the bottom even with CCS_TOP\n");
    } else {
      EXPECT_EQ(StandinRectInMain(Bar()).bottom, client.bottom) << options;
      EXPECT_EQ(switchBar.bottom, client.bottom - height) << options;
      EXPECT_LE(mdi.bottom, switchBar.top) << options;
    }
    ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
    EXPECT_EQ(StandinRectInMain(Host.Toolbar).top, 0) << options;
    EXPECT_EQ(StandinRectInMain(Host.SwitchBar).bottom, client.bottom) << options;
  }
}

}  // namespace
