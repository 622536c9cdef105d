// The host's windows shared with another module that hooks them after the plug-in, and a host
// that declines to close its frame.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "tests/wine/statusbar_fixture.h"

namespace {

// The other module: a dialog or theming plug-in that puts its own procedure on the same window,
// either over the window's procedure or in its subclass chain. It counts the probes it sees.
enum class OtherHook { WindowLong, Subclass };
constexpr UINT kProbe = WM_USER + 77;

struct OtherModule {
  OtherHook Kind;
  HWND Wnd;
  LONG_PTR Saved;  // the procedure it replaced, for WindowLong
  int Seen;
};
OtherModule Other;

LRESULT CALLBACK OtherWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) ++Other.Seen;
  return CallWindowProcA(reinterpret_cast<WNDPROC>(Other.Saved), wnd, message, wParam, lParam);
}

LRESULT CALLBACK OtherSubclassProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == kProbe) ++Other.Seen;
  return DefSubclassProc(wnd, message, wParam, lParam);
}

void HookOther(HWND wnd, OtherHook kind) {
  Other = OtherModule{kind, wnd, 0, 0};
  if (kind == OtherHook::WindowLong)
    Other.Saved = SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OtherWndProc));
  else
    SetWindowSubclass(wnd, OtherSubclassProc, 7, 0);
}

// The other module unloads: it puts back what it found, as such modules do.
void UnhookOther() {
  if (Other.Kind == OtherHook::WindowLong)
    SetWindowLongPtrA(Other.Wnd, GWLP_WNDPROC, Other.Saved);
  else
    RemoveWindowSubclass(Other.Wnd, OtherSubclassProc, 7);
}

// A probe goes down the whole chain: the other module sees it exactly while it is hooked, and the
// window's own procedure still answers at the bottom (its default handling keeps the text).
::testing::AssertionResult ChainWorks(HWND wnd, bool otherHooked) {
  static int round = 0;
  const int seen = Other.Seen;
  SendMessageA(wnd, kProbe, 0, 0);
  if (Other.Seen - seen != (otherHooked ? 1 : 0))
    return ::testing::AssertionFailure() << "the other module saw " << Other.Seen - seen << " probes, expected "
                                         << (otherHooked ? 1 : 0);
  const std::string text = "probe " + std::to_string(++round);
  SendMessageA(wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  char back[32] = "";
  GetWindowTextA(wnd, back, sizeof back);
  if (text != back) return ::testing::AssertionFailure() << "the window's own procedure answered '" << back << "'";
  return ::testing::AssertionSuccess();
}

enum class Target { Main, SwitchBar, Docked };
const char *Describe(Target target) {
  return target == Target::Main ? "main window" : target == Target::SwitchBar ? "switchbar" : "docked window";
}

// The plug-in is still at work on the window.
::testing::AssertionResult PluginHooked(Target target, HWND wnd) {
  switch (target) {
    case Target::Main:
      // The plug-in lays the frame out; the host's procedure never sees the size message.
      Host.MainMessages.clear();
      SendMessageA(wnd, WM_SIZE, 0, 0);
      if (std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                      [](const WindowMessage &m) { return m.Message == WM_SIZE; }))
        return ::testing::AssertionFailure() << "WM_SIZE reached the host's procedure";
      break;
    case Target::SwitchBar:
      StandinClearLog();
      SendMessageA(wnd, WM_SHOWWINDOW, TRUE, 0);
      if (StandinSignals() != std::vector<std::string>{"SWITCHBAR BOTTOM"})
        return ::testing::AssertionFailure() << "no SWITCHBAR event";
      break;
    case Target::Docked:
      if (SendMessageA(wnd, WM_CLOSE, 0, 0) != 0 || !IsWindow(wnd))
        return ::testing::AssertionFailure() << "the docked window took the close request";
      break;
  }
  return ::testing::AssertionSuccess();
}

// A plug-in removed first under another module's SetWindowLongPtr keeps its library loaded for
// the rest of the process: the cases run in a process of their own, so that no later test of this
// one finds the library pinned.
TEST(SharedWindows, AnotherModulesHookSurvivesEveryOrderOfRemoval) {
  EXPECT_EQ(RunTestChild("SharedWindows.DISABLED_AnotherModulesHookSurvivesEveryOrderOfRemovalChild", 120000), 0u);
}

TEST(SharedWindows, DISABLED_AnotherModulesHookSurvivesEveryOrderOfRemovalChild) {
  for (Target target : {Target::Main, Target::SwitchBar, Target::Docked}) {
    for (OtherHook kind : {OtherHook::WindowLong, OtherHook::Subclass}) {
      for (bool pluginFirst : {true, false}) {
        const std::string context = std::string(Describe(target)) +
                                    (kind == OtherHook::WindowLong ? ", SetWindowLongPtr" : ", SetWindowSubclass") +
                                    (pluginFirst ? ", plug-in removed first" : ", other module removed first");
        SCOPED_TRACE(context);
        ASSERT_TRUE(StandinStart());
        HWND wnd = target == Target::Main ? Host.Main
                   : target == Target::SwitchBar ? Host.SwitchBar
                                                 : StandinCustom("panel");
        const LONG_PTR original = GetWindowLongPtrA(wnd, GWLP_WNDPROC);
        ASSERT_EQ(StandinLoad(), -1);
        if (target == Target::Docked) {
          ASSERT_EQ(StandinCall("Dock", "panel bottom 0 80"), "OK");
        }

        HookOther(wnd, kind);
        EXPECT_TRUE(ChainWorks(wnd, true));
        EXPECT_TRUE(PluginHooked(target, wnd));
        // The plug-in goes: unloaded, or the window undocked.
        auto removePlugin = [&] {
          if (target == Target::Docked) {
            ASSERT_EQ(StandinCall("Undock", "panel"), "OK");
          } else {
            ASSERT_EQ(StandinUnload(0), 0);
          }
        };
        if (pluginFirst) {
          removePlugin();
          if (kind == OtherHook::WindowLong && target != Target::Docked) {
            EXPECT_NE(GetModuleHandleA(Host.DllName.c_str()), nullptr)
                << "code of the plug-in stays in the chain below the other module: the library stays loaded";
          }
          EXPECT_TRUE(ChainWorks(wnd, true));
          UnhookOther();
          EXPECT_TRUE(ChainWorks(wnd, false));
        } else {
          UnhookOther();
          EXPECT_TRUE(ChainWorks(wnd, false));
          EXPECT_TRUE(PluginHooked(target, wnd));
          removePlugin();
          EXPECT_TRUE(ChainWorks(wnd, false));
        }
        // Nothing of either module is left in the chain once a message has passed.
        EXPECT_EQ(GetWindowLongPtrA(wnd, GWLP_WNDPROC), original);
        StandinStop();
      }
    }
  }
}

// Runs the queue until the main window's procedure is the one given, for at most two seconds.
bool PumpUntilProc(LONG_PTR proc) {
  const ULONGLONG until = GetTickCount64() + 2000;
  while (GetWindowLongPtrA(Host.Main, GWLP_WNDPROC) != proc && GetTickCount64() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    StandinPump();
  }
  return GetWindowLongPtrA(Host.Main, GWLP_WNDPROC) == proc;
}

TEST(SharedWindows, ADeclinedCloseGetsThePluginBackOnTheFrame) {
  ASSERT_TRUE(StandinStart());
  Host.DeclineClose = true;
  const LONG_PTR hostProc = GetWindowLongPtrA(Host.Main, GWLP_WNDPROC);
  ASSERT_EQ(StandinLoad(), -1);
  const LONG_PTR hooked = GetWindowLongPtrA(Host.Main, GWLP_WNDPROC);
  HWND panel = StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel left 0 150"), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "200 -1"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 +C 0 \x03" "4red"), "OK");

  Host.MainMessages.clear();
  EXPECT_EQ(SendMessageA(Host.Main, WM_CLOSE, 0, 0), 0);
  // The host's own procedure gets the request from the queue, with the plug-in off the frame.
  EXPECT_EQ(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC), hostProc);
  ASSERT_TRUE(PumpUntilProc(hooked)) << "the plug-in is back on the frame the host kept open";
  EXPECT_TRUE(std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                          [](const WindowMessage &m) { return m.Message == WM_CLOSE; }));
  ASSERT_TRUE(IsWindow(Host.Main));

  StandinResizeClient(640, 480);
  StandinPump();
  const RECT toolbar = StandinRectInMain(Host.Toolbar), switchBar = StandinRectInMain(Host.SwitchBar);
  EXPECT_TRUE(RectIs(StandinRectInMain(panel), 0, toolbar.bottom, 150, switchBar.top - toolbar.bottom));
  EXPECT_EQ(StandinRectInMain(Host.MdiClient).left, 150);

  // An owner-drawn panel is painted by the plug-in, which asks the host for its colour.
  StandinClearLog();
  Canvas canvas(200, 30);
  DRAWITEMSTRUCT item = {};
  item.CtlID = GetDlgCtrlID(Bar());
  item.itemID = 0;
  item.hwndItem = Bar();
  item.hDC = canvas.Dc;
  item.rcItem = PanelRect(1);
  SendMessageA(Host.Main, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  const std::vector<std::string> evals = StandinEvals();
  EXPECT_NE(std::find(evals.begin(), evals.end(), "$color(4)"), evals.end()) << "the panel was not painted";
  StandinStop();
}

}  // namespace
