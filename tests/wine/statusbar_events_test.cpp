// Mouse clicks on the bar reach the scripts as signals naming the panel.
#include "tests/wine/statusbar_fixture.h"

namespace {

class StatusBarEvents : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    // The panels end well before the bar's right edge.
    ASSERT_EQ(StandinCall("SBSetPanels", "100 200"), "OK");
    StandinClearLog();
  }
};

LPARAM Position(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(StatusBarEvents, EveryClickNamesThePanel) {
  RECT first = PanelRect(1), second = PanelRect(2);
  int y = (first.top + first.bottom) / 2;
  const struct {
    UINT message;
    const char *event;
  } messages[] = {
      {WM_LBUTTONDOWN, "STATUSBAR LEFTDOWN "},    {WM_LBUTTONUP, "STATUSBAR LEFTUP "},
      {WM_LBUTTONDBLCLK, "STATUSBAR LEFTDBLCLK "}, {WM_RBUTTONDOWN, "STATUSBAR RIGHTDOWN "},
      {WM_RBUTTONUP, "STATUSBAR RIGHTUP "},        {WM_RBUTTONDBLCLK, "STATUSBAR RIGHTDBLCLK "},
  };
  const struct {
    LPARAM position;
    int panel;
  } positions[] = {
      {Position(first.left, y), 1},
      {Position((second.left + second.right) / 2, y), 2},
      {Position(second.right, second.bottom), 2},
      {Position(second.right + 100, y), 0},
      // Left of the bar while the mouse is captured: read as a large unsigned x.
      {Position(-5, y), 0},
  };
  for (const auto &m : messages) {
    for (const auto &p : positions) {
      StandinClearLog();
      SendMessageA(Bar(), m.message, 0, p.position);
      EXPECT_EQ(StandinSignals(), std::vector<std::string>{m.event + std::to_string(p.panel)})
          << m.event << "at x " << static_cast<short>(LOWORD(p.position)) << " y " << HIWORD(p.position);
    }
  }
}

TEST_F(StatusBarEvents, OtherMessagesRaiseNothing) {
  for (UINT message : {WM_MOUSEMOVE, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_SIZE}) SendMessageA(Bar(), message, 0, 0);
  EXPECT_TRUE(StandinSignals().empty());
}

TEST_F(StatusBarEvents, ScriptMayRemoveTheBarWhileHandlingAClick) {
  std::string answer;
  Host.OnSignal = [&answer](const std::string &) { answer = StandinCall("RemStatusBar", ""); };
  HWND bar = Bar();
  SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, Position(10, 10));
  EXPECT_EQ(answer, "OK");
  EXPECT_FALSE(IsWindow(bar));
  // Removing the bar gives its room back through a layout pass.
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"STATUSBAR LEFTDOWN 1", "MIRCRESIZE 800 600"}));
  Host.OnSignal = nullptr;
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
}

}  // namespace
