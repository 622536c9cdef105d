// The user's drag of a sizable window's strip, ended by what the system does: Esc typed on the
// keyboard wherever the focus is, and the frame minimised. They type real keys and move the focus
// and the foreground, which belong to the whole session, so these tests run alone.
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

void Press(int x, int y) { SendMessageA(Host.Main, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y)); }
void MoveTo(int x, int y) { SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, At(x, y)); }
void Release(int x, int y) { SendMessageA(Host.Main, WM_LBUTTONUP, 0, At(x, y)); }

bool Reached(const std::vector<WindowMessage> &messages, UINT message, WPARAM key) {
  for (const WindowMessage &m : messages)
    if (m.Message == message && m.WParam == key) return true;
  return false;
}

// Types the key through the system's input stream, then a marker key, and runs the queue until the
// marker has reached a window of the host: the stream keeps its order, so the key has been handled
// by then. False when the marker never arrives.
bool Type(BYTE key) {
  constexpr BYTE kMarker = VK_F24;
  for (BYTE typed : {key, kMarker}) {
    keybd_event(typed, 0, 0, 0);
    keybd_event(typed, 0, KEYEVENTF_KEYUP, 0);
  }
  // Bounded, so that input the system never delivers fails the test instead of hanging it.
  for (int round = 0; round < 500; ++round) {
    StandinPump();
    if (Reached(Host.ScriptMessages, WM_KEYUP, kMarker) || Reached(Host.MainMessages, WM_KEYUP, kMarker)) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

// An MDI child of the host and a window docked sizable on the left, its strip at x 100 to 103;
// the frame in front.
class DragAlone : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    if (ScreenDpi() != 96) GTEST_SKIP() << "the screen has " << ScreenDpi() << " dots an inch, the figures are for 96";
  }
  void Prepare() {
    Start(StandinOptions());
    child = StandinCustom("chat");
    panel = StandinCustom("panel");
    ASSERT_EQ(StandinCall("Dock", "panel left 0 100 sizable"), "OK");
    SetForegroundWindow(Host.Main);
    SendMessageA(Host.MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
    StandinPump();
  }
  HWND child = nullptr, panel = nullptr;
};

// Whatever ends the drag puts the thickness back where it began in one pass, raises no DOCKSIZED,
// lets the mouse go, and leaves the release and later moves to the host. Esc belongs to the drag:
// no window gets it.
TEST_F(DragAlone, EscapeWhereverTheFocusIsAndMinimisingCancelTheDrag) {
  const struct {
    const char *Name;
    std::function<HWND(HWND child, HWND panel)> Focus;  // the window given the keyboard focus; null: none
    std::function<bool()> End;
  } cases[] = {
      {"Esc typed while an MDI child has the focus", [](HWND child, HWND) { return child; },
       [] { return Type(VK_ESCAPE); }},
      {"Esc typed while the docked window has the focus", [](HWND, HWND panel) { return panel; },
       [] { return Type(VK_ESCAPE); }},
      {"Esc typed while the frame has the focus, which it hands on", [](HWND, HWND) { return Host.Main; },
       [] { return Type(VK_ESCAPE); }},
      {"the frame minimised", [](HWND child, HWND) { return child; },
       [] {
         ShowWindow(Host.Main, SW_MINIMIZE);
         StandinPump();
         return IsIconic(Host.Main) != FALSE;
       }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Prepare();
    HWND focus = c.Focus(child, panel);
    SetFocus(focus);
    StandinPump();
    Press(101, 300);
    MoveTo(151, 300);
    ASSERT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 150");
    StandinClearLog();
    Host.ScriptMessages.clear();
    Host.MainMessages.clear();
    ASSERT_TRUE(c.End()) << "the system did not deliver what ends the drag";
    EXPECT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 100");
    EXPECT_NE(GetCapture(), Host.Main);
    EXPECT_FALSE(Reached(Host.ScriptMessages, WM_KEYDOWN, VK_ESCAPE)) << "a script window got the Esc";
    EXPECT_FALSE(Reached(Host.MainMessages, WM_KEYDOWN, VK_ESCAPE)) << "the host's frame got the Esc";
    // The drag is over: moves and the release are the host's, and the scripts hear of no new size.
    StandinClearLog();
    Host.MainMessages.clear();
    MoveTo(181, 300);
    Release(181, 300);
    for (const std::string &signal : StandinSignals()) EXPECT_NE(signal.rfind("DOCKSIZED", 0), 0u) << signal;
    EXPECT_TRUE(Reached(Host.MainMessages, WM_LBUTTONUP, 0));
    EXPECT_EQ(StandinCall("DockInfo", "panel"), "LEFT 0 100");
    ShowWindow(Host.Main, SW_RESTORE);
    StandinPump();
    EXPECT_TRUE(RectIs(StandinRectInMain(panel), 0, 30, 100, 546));
  }
}

}  // namespace
