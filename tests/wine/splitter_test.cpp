// The strip of a window docked Sizable, in the stand-in host: its room in the layout, the sizing
// cursor over it, and the user's drag by mouse messages to the frame.
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

class Splitter : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The strip is 4 pixels at 96 dots an inch; the figures below are for that.
    if (ScreenDpi() != 96) GTEST_SKIP() << "the screen has " << ScreenDpi() << " dots an inch, the figures are for 96";
  }
};

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

void Press(int x, int y) { SendMessageA(Host.Main, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
void MoveTo(int x, int y) { SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
void Release(int x, int y) { SendMessageA(Host.Main, WM_LBUTTONUP, 0, At(x, y)); }

// How many of these messages reached the host's own procedure.
int HostSaw(UINT message) {
  int seen = 0;
  for (const WindowMessage &m : Host.MainMessages) seen += m.Message == message;
  return seen;
}

bool IsSizingCursor(HCURSOR cursor, const char *which) { return cursor == LoadCursorA(nullptr, which); }

// Moves the pointer over a point of the main window's client area and asks the frame for a cursor;
// false when the system does not move the pointer.
bool HoverAt(int x, int y) {
  POINT at = {x, y};
  ClientToScreen(Host.Main, &at);
  POINT now = {};
  if (!SetCursorPos(at.x, at.y) || !GetCursorPos(&now) || now.x != at.x || now.y != at.y) return false;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  SendMessageA(Host.Main, WM_SETCURSOR, reinterpret_cast<WPARAM>(Host.Main), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  return true;
}

// A frame of 800 x 600 with the toolbar (30) and the switchbar at the bottom (24): a window docked
// with thickness 100 on each side, with and without Sizable.
struct SideCase {
  const char *Side, *Keyword;
  RECT Window, Strip, MdiSizable, MdiPlain;  // x, y, width, height
  const char *Cursor;
  POINT PressAt, MoveTo;                     // the move makes the window 130 thick
  RECT Dragged;
  std::string Resize, Dragged130;
};

const SideCase kSides[] = {
    {"left", "LEFT", {0, 30, 100, 546}, {100, 30, 4, 546}, {104, 30, 696, 546}, {100, 30, 700, 546}, IDC_SIZEWE,
     {101, 300}, {131, 290}, {0, 30, 130, 546}, "DOCKRESIZE PANEL 100 546", "DOCKRESIZE PANEL 130 546"},
    {"right", "RIGHT", {700, 30, 100, 546}, {696, 30, 4, 546}, {0, 30, 696, 546}, {0, 30, 700, 546}, IDC_SIZEWE,
     {697, 300}, {667, 310}, {670, 30, 130, 546}, "DOCKRESIZE PANEL 100 546", "DOCKRESIZE PANEL 130 546"},
    {"top", "TOP", {0, 30, 800, 100}, {0, 130, 800, 4}, {0, 134, 800, 442}, {0, 130, 800, 446}, IDC_SIZENS,
     {400, 131}, {390, 161}, {0, 30, 800, 130}, "DOCKRESIZE PANEL 800 100", "DOCKRESIZE PANEL 800 130"},
    {"bottom", "BOTTOM", {0, 476, 800, 100}, {0, 472, 800, 4}, {0, 30, 800, 442}, {0, 30, 800, 446}, IDC_SIZENS,
     {400, 473}, {410, 443}, {0, 446, 800, 130}, "DOCKRESIZE PANEL 800 100", "DOCKRESIZE PANEL 800 130"},
};

TEST_F(Splitter, StripTakesItsRoomInwardOfTheWindow) {
  for (const SideCase &c : kSides) {
    for (bool sizable : {true, false}) {
      SCOPED_TRACE(std::string(c.Side) + (sizable ? " sizable" : " plain"));
      Start(StandinOptions());
      StandinCustom("panel");
      StandinClearLog();
      ASSERT_EQ(StandinCall("Dock", std::string("panel ") + c.Side + " 0 100" + (sizable ? " Sizable" : "")), "OK");
      EXPECT_EQ(StandinSignals(), (std::vector<std::string>{c.Resize, "MIRCRESIZE 800 600"}));
      EXPECT_TRUE(PlacedAt(StandinFind("panel"), c.Window));
      EXPECT_TRUE(PlacedAt(Host.MdiClient, sizable ? c.MdiSizable : c.MdiPlain));
      EXPECT_EQ(StandinCall("DockInfo", "panel"), std::string(c.Keyword) + " 0 100");
    }
  }
}

TEST_F(Splitter, SizingCursorOverTheStripOnly) {
  for (const SideCase &c : kSides) {
    SCOPED_TRACE(c.Side);
    Start(StandinOptions());
    StandinCustom("panel");
    ASSERT_EQ(StandinCall("Dock", std::string("panel ") + c.Side + " 0 100 sizable"), "OK");
    const RECT &s = c.Strip;
    const bool across = s.right == 4;  // a left or right strip
    // The strip's first and last pixel across, then one pixel beside it on either side.
    const POINT on[] = {{s.left, s.top + s.bottom / 2}, {s.left + s.right - 1, s.top + s.bottom / 2},
                        {s.left + s.right / 2, s.top}, {s.left + s.right / 2, s.top + s.bottom - 1}};
    const POINT beside[] = {across ? POINT{s.left - 1, s.top + 10} : POINT{s.left + 10, s.top - 1},
                            across ? POINT{s.left + s.right, s.top + 10} : POINT{s.left + 10, s.top + s.bottom}};
    for (const POINT &p : on) {
      if (!HoverAt(p.x, p.y)) GTEST_SKIP() << "the system does not move the pointer";
      EXPECT_TRUE(IsSizingCursor(GetCursor(), c.Cursor)) << "at (" << p.x << ", " << p.y << ")";
    }
    for (const POINT &p : beside) {
      Host.MainMessages.clear();
      ASSERT_TRUE(HoverAt(p.x, p.y));
      EXPECT_FALSE(IsSizingCursor(GetCursor(), c.Cursor)) << "at (" << p.x << ", " << p.y << ")";
      EXPECT_EQ(HostSaw(WM_SETCURSOR), 1) << "at (" << p.x << ", " << p.y << ")";
    }
  }
}

// Press, move, release: every move that changes the thickness runs a pass, the release tells the
// scripts once.
TEST_F(Splitter, DragOnEachSide) {
  for (const SideCase &c : kSides) {
    SCOPED_TRACE(c.Side);
    Start(StandinOptions());
    StandinCustom("panel");
    ASSERT_EQ(StandinCall("Dock", std::string("panel ") + c.Side + " 0 100 Sizable"), "OK");
    StandinClearLog();
    Host.MainMessages.clear();
    Press(c.PressAt.x, c.PressAt.y);
    EXPECT_EQ(GetCapture(), Host.Main);
    EXPECT_TRUE(StandinSignals().empty());
    MoveTo(c.MoveTo.x, c.MoveTo.y);
    EXPECT_EQ(StandinSignals(), (std::vector<std::string>{c.Dragged130, "MIRCRESIZE 800 600"}));
    EXPECT_TRUE(PlacedAt(StandinFind("panel"), c.Dragged));
    // A move along the strip changes nothing.
    StandinClearLog();
    const bool across = c.Cursor == IDC_SIZEWE;
    MoveTo(c.MoveTo.x + (across ? 0 : 50), c.MoveTo.y + (across ? 50 : 0));
    EXPECT_TRUE(StandinSignals().empty());
    Release(c.MoveTo.x, c.MoveTo.y);
    EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKSIZED PANEL 130"});
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(PlacedAt(StandinFind("panel"), c.Dragged));
    EXPECT_EQ(HostSaw(WM_LBUTTONDOWN) + HostSaw(WM_MOUSEMOVE) + HostSaw(WM_LBUTTONUP), 0);
    // The drag is over: the frame's mouse messages are the host's again.
    MoveTo(c.PressAt.x, c.PressAt.y);
    EXPECT_EQ(HostSaw(WM_MOUSEMOVE), 1);
  }
}

// A window docked sizable on the left: strip at x 100 to 103, between y 30 and 576.
class LeftDrag : public Splitter {
 protected:
  void SetUp() override {
    Splitter::SetUp();
    if (IsSkipped()) return;
    StandinCustom("panel");
    ASSERT_EQ(StandinCall("Dock", "panel left 0 100 sizable"), "OK");
    StandinClearLog();
    Host.MainMessages.clear();
  }
};

// The window keeps at least 16 pixels, the MDI area at least 32: 800 - 4 - 32 = 764 at most.
TEST_F(LeftDrag, ThicknessClampedAtBothEnds) {
  Press(101, 300);
  MoveTo(-500, 300);
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE PANEL 16 546", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 20, 30, 780, 546));
  StandinClearLog();
  MoveTo(2000, 300);
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE PANEL 764 546", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 768, 30, 32, 546));
  StandinClearLog();
  MoveTo(3000, 300);
  EXPECT_TRUE(StandinSignals().empty()) << "already at the bound";
  Release(3000, 300);
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKSIZED PANEL 764"});
  EXPECT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 764");
}

// Esc, or the capture taken by another window, puts the thickness back in one pass and tells the
// scripts nothing more; a drag back to where it began is no change either.
TEST_F(LeftDrag, CancelledOrUnchangedDragRaisesNoDockSized) {
  const struct {
    const char *Name;
    std::function<void()> End;
    std::vector<std::string> Signals;
  } cases[] = {
      {"Esc", [] { SendMessageA(Host.Main, WM_KEYDOWN, VK_ESCAPE, 0); },
       {"DOCKRESIZE PANEL 100 546", "MIRCRESIZE 800 600"}},
      {"capture lost", [] { SetCapture(Host.Toolbar); }, {"DOCKRESIZE PANEL 100 546", "MIRCRESIZE 800 600"}},
      {"back where it began", [] {
         MoveTo(101, 300);
         Release(101, 300);
       },
       {"DOCKRESIZE PANEL 100 546", "MIRCRESIZE 800 600"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Press(101, 300);
    MoveTo(151, 300);
    ASSERT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 150");
    StandinClearLog();
    Host.MainMessages.clear();
    c.End();
    EXPECT_EQ(StandinSignals(), c.Signals);
    EXPECT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 100");
    EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind("panel")), 0, 30, 100, 546));
    EXPECT_NE(GetCapture(), Host.Main);
    ReleaseCapture();
    // Nothing of the drag is left: the release and later moves are the host's.
    StandinClearLog();
    Release(151, 300);
    MoveTo(200, 300);
    EXPECT_TRUE(StandinSignals().empty());
    EXPECT_EQ(HostSaw(WM_LBUTTONUP), 1);
    EXPECT_EQ(HostSaw(WM_MOUSEMOVE), 1);
  }
}

// Other keys during a drag are the host's, and the drag goes on.
TEST_F(LeftDrag, OtherKeysReachTheHost) {
  Press(101, 300);
  SendMessageA(Host.Main, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(HostSaw(WM_KEYDOWN), 1);
  EXPECT_EQ(GetCapture(), Host.Main);
  MoveTo(121, 300);
  Release(121, 300);
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"DOCKRESIZE PANEL 120 546", "MIRCRESIZE 800 600", "DOCKSIZED PANEL 120"}));
}

// A handler of the pass's events undocks or re-docks the dragged window: the drag ends there,
// with the capture released and no DOCKSIZED.
TEST_F(LeftDrag, DragEndsWhenAHandlerTakesTheWindowAway) {
  const struct {
    const char *Name, *Export, *Argument;
    std::string DockInfo;
  } cases[] = {
      {"undocked", "Undock", "panel", "ERROR: WINDOW ISN'T DOCKED"},
      {"closed", "Undock", "panel close", "ERROR: INVALID WINDOW"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    StandinCustom("panel");
    ASSERT_EQ(StandinCall("Dock", "panel left 0 100 sizable"), "OK");
    Press(101, 300);
    std::string answer;
    Host.OnSignal = [&](const std::string &event) {
      if (answer.empty() && event.rfind("DOCKRESIZE PANEL", 0) == 0) answer = CallFromHandler(c.Export, c.Argument);
    };
    StandinClearLog();
    Host.MainMessages.clear();
    MoveTo(131, 300);
    Host.OnSignal = nullptr;
    EXPECT_EQ(answer, "OK");
    EXPECT_NE(GetCapture(), Host.Main);
    EXPECT_EQ(StandinCall("DockInfo", "panel"), c.DockInfo);
    EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 30, 800, 546));
    StandinClearLog();
    MoveTo(161, 300);
    Release(161, 300);
    EXPECT_TRUE(StandinSignals().empty());
    EXPECT_EQ(HostSaw(WM_MOUSEMOVE), 1);
    EXPECT_EQ(HostSaw(WM_LBUTTONUP), 1);
  }
}

// Re-docked on the other side from a handler: the drag ends, the new docking stands.
TEST_F(LeftDrag, DragEndsWhenAHandlerDocksTheWindowElsewhere) {
  Press(101, 300);
  std::vector<std::string> answers;
  Host.OnSignal = [&](const std::string &event) {
    if (!answers.empty() || event.rfind("DOCKRESIZE PANEL", 0) != 0) return;
    answers.push_back(CallFromHandler("Undock", "panel"));
    answers.push_back(CallFromHandler("Dock", "panel right 0 90 sizable"));
  };
  MoveTo(131, 300);
  Host.OnSignal = nullptr;
  EXPECT_EQ(answers, (std::vector<std::string>{"OK", "OK"}));
  EXPECT_NE(GetCapture(), Host.Main);
  StandinClearLog();
  MoveTo(161, 300);
  Release(161, 300);
  EXPECT_TRUE(StandinSignals().empty());
  EXPECT_EQ(StandinCall("DockInfo", "panel"), "RIGHT 0 90");
}

// Without Sizable there is no strip: a press where it would be is the host's, as before.
TEST_F(Splitter, PlainWindowLeavesThePressToTheHost) {
  StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
  StandinClearLog();
  Host.MainMessages.clear();
  Press(101, 300);
  MoveTo(131, 300);
  Release(131, 300);
  EXPECT_EQ(HostSaw(WM_LBUTTONDOWN), 1);
  EXPECT_EQ(HostSaw(WM_MOUSEMOVE), 1);
  EXPECT_EQ(HostSaw(WM_LBUTTONUP), 1);
  EXPECT_NE(GetCapture(), Host.Main);
  EXPECT_TRUE(StandinSignals().empty());
  EXPECT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 100");
}

// A sizable window the host destroys keeps its room, strip included, like any docked window; its
// strip is no longer there to drag.
TEST_F(Splitter, DestroyedWindowKeepsItsStripsRoom) {
  HWND panel = StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel left 0 100 sizable"), "OK");
  DestroyWindow(panel);
  StandinClearLog();
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"MIRCRESIZE 800 600"});
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 104, 30, 696, 546));
  Host.MainMessages.clear();
  Press(101, 300);
  EXPECT_EQ(HostSaw(WM_LBUTTONDOWN), 1);
  EXPECT_NE(GetCapture(), Host.Main);
  if (HoverAt(101, 300)) {
    EXPECT_FALSE(IsSizingCursor(GetCursor(), IDC_SIZEWE));
  }
}

}  // namespace
