// The frame makes room for the bar at the bottom or at the top of the main window.
#include <algorithm>
#include <cstdio>

#include "tests/wine/statusbar_fixture.h"

namespace {

using StatusBarFrame = HostTest;

// Whether this system's status bar control puts itself at the top of its parent when its style
// says CCS_TOP, as Windows' does: Wine's always goes to the bottom.
bool ControlHonoursTop() {
  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  HWND bar = CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | CCS_TOP, 0, 0, 0, 0, parent,
                             nullptr, nullptr, nullptr);
  SendMessageA(bar, WM_SIZE, 0, 0);
  RECT r;
  GetWindowRect(bar, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT *>(&r), 2);
  DestroyWindow(parent);
  return r.top == 0;
}

bool HostLaidTheFrameOut() {
  return std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                     [](const WindowMessage &m) { return m.Message == WM_SIZE; });
}

TEST_F(StatusBarFrame, RoomAtTheBottomOrTheTop) {
  for (const char *options : {"SizeGrip", "Top"}) {
    bool top = std::string(options) == "Top";
    Host.MainMessages.clear();
    ASSERT_EQ(StandinCall("AddStatusBar", options), "OK");
    ASSERT_FALSE(HostLaidTheFrameOut()) << options << ": the host laid the frame out, not the plug-in";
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
      EXPECT_EQ(GetWindowLongPtrA(Bar(), GWL_STYLE) & (CCS_TOP | CCS_BOTTOM), CCS_TOP) << options;
      if (ControlHonoursTop())
        EXPECT_EQ(StandinRectInMain(Bar()).top, 0) << options;
      else
        std::printf("note: this system's status bar control aligns itself to the bottom even with CCS_TOP\n");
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
