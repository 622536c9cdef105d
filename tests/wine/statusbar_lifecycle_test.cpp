// Adding and removing the status bar, and what the teardown leaves behind.
#include <cstdio>
#include <functional>

#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

using StatusBarLifecycle = HostTest;

uint32_t StyleOf(HWND wnd) { return static_cast<uint32_t>(GetWindowLongPtrA(wnd, GWL_STYLE)); }

TEST_F(StatusBarLifecycle, OptionWordsChooseTheStyle) {
  const struct {
    const char *options;
    uint32_t style;
  } cases[] = {
      {"", 0x56000803},
      {"SizeGrip", 0x56000903},
      {"sizegrip", 0x56000903},
      {"Top", 0x56000801},
      {"Top SizeGrip", 0x56000801},
      {"sizegrip  tOP", 0x56000801},
      {"SizeGrip,Top", 0x56000803},
      {"Border Left", 0x56000803},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(StandinCall("AddStatusBar", c.options), "OK") << "'" << c.options << "'";
    HWND bar = Bar();
    ASSERT_NE(bar, nullptr) << "'" << c.options << "'";
    EXPECT_EQ(StyleOf(bar), c.style) << "'" << c.options << "'";
    EXPECT_EQ(GetParent(bar), Host.Main);
    EXPECT_EQ(GetDlgCtrlID(bar), 32101);
    EXPECT_EQ(StandinCall("RemStatusBar", ""), "OK") << "'" << c.options << "'";
    EXPECT_FALSE(IsWindow(bar)) << "'" << c.options << "'";
  }
}

TEST_F(StatusBarLifecycle, OneBarAtATime) {
  EXPECT_EQ(StandinCall("RemStatusBar", ""), "ERROR: STATUSBAR NOT IN USE");
  ASSERT_EQ(StandinCall("AddStatusBar", "Top"), "OK");
  HWND bar = Bar();
  RECT before = StandinRectInMain(bar);
  EXPECT_EQ(StandinCall("AddStatusBar", "SizeGrip"), "ERROR: STATUSBAR ALREADY IN USE");
  EXPECT_EQ(Bar(), bar);
  EXPECT_EQ(StyleOf(bar), 0x56000801u);
  EXPECT_TRUE(RectIs(StandinRectInMain(bar), before.left, before.top, before.right - before.left,
                     before.bottom - before.top));
  EXPECT_EQ(FindWindowExA(Host.Main, bar, "mIRC_TB_StatusBar", nullptr), nullptr);
  EXPECT_EQ(StandinCall("RemStatusBar", ""), "OK");
  EXPECT_EQ(StandinCall("RemStatusBar", ""), "ERROR: STATUSBAR NOT IN USE");
  EXPECT_TRUE(StandinGuardsIntact());
}

TEST_F(StatusBarLifecycle, PanelExportsNeedTheBar) {
  std::string icon = TempFilePath("statusbar-needs-bar.ico");
  ASSERT_TRUE(WriteIconFile(icon, {16, 32}, RGB(0, 0, 200)));
  const struct {
    const char *name;
    std::string argument;
  } cases[] = {
      {"SBSetPanels", "100 -1"}, {"SBSetData", "1 text"}, {"SBCreateIconList", "SMALL"},
      {"SBDestroyIconList", ""}, {"SBAddIcon", icon},
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto &c : cases)
      EXPECT_EQ(StandinCall(c.name, c.argument), "ERROR: STATUSBAR NOT IN USE") << c.name << " round " << round;
    // The second round runs after a bar came and went.
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
  }
  DeleteFileA(icon.c_str());
}

TEST_F(StatusBarLifecycle, NoClassNoBar) {
  ASSERT_TRUE(UnregisterClassA("mIRC_TB_StatusBar", nullptr));
  EXPECT_EQ(StandinCall("AddStatusBar", "SizeGrip"), "ERROR: CAN'T CREATE THE STATUSBAR");
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_EQ(StandinCall("SBSetPanels", "100"), "ERROR: STATUSBAR NOT IN USE");
  EXPECT_EQ(StandinCall("RemStatusBar", ""), "ERROR: STATUSBAR NOT IN USE");
}

size_t ColourRequests(const char *text) {
  size_t asked = 0;
  for (const Traffic &t : Host.Log) asked += t.Kind == TrafficKind::Eval && t.Text == text;
  return asked;
}

// The bar's class registered again with a control procedure that faults in the next paint.
WNDPROC ControlProc = nullptr;
bool FaultInNextPaint = false;
LRESULT CALLBACK FaultingControlProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && FaultInNextPaint) {
    FaultInNextPaint = false;
    RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
  }
  return CallWindowProcW(ControlProc, wnd, message, wParam, lParam);
}
void RegisterFaultingBarClass() {
  WNDCLASSEXW bar = {};
  bar.cbSize = sizeof bar;
  ASSERT_TRUE(UnregisterClassW(L"mIRC_TB_StatusBar", nullptr));
  ASSERT_TRUE(GetClassInfoExW(nullptr, STATUSCLASSNAMEW, &bar));
  ControlProc = bar.lpfnWndProc;
  bar.lpfnWndProc = FaultingControlProc;
  bar.lpszClassName = L"mIRC_TB_StatusBar";
  ASSERT_NE(RegisterClassExW(&bar), 0);
}

void RedrawBar() { RedrawWindow(Bar(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

INT_PTR CALLBACK RunWorkInDialog(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    PostMessageA(dialog, WM_APP, 0, 0);
    return TRUE;
  }
  if (message != WM_APP) return FALSE;
  (*reinterpret_cast<const std::function<void()> *>(GetWindowLongPtrA(dialog, DWLP_USER)))();
  EndDialog(dialog, 0);
  return TRUE;
}

// Runs the work inside the message loop of a modal dialog of the host's, deeper on the stack than
// the code that opened it; so does a menu's loop, or the drag of the frame's edge.
void InModalDialog(const std::function<void()> &work) {
  struct alignas(4) {
    DLGTEMPLATE Head;
    WORD Menu, Class, Title;
  } dialog = {{WS_POPUP, 0, 0, 0, 0, 80, 40}, 0, 0, 0};
  DialogBoxIndirectParamA(nullptr, &dialog.Head, Host.Main, RunWorkInDialog, reinterpret_cast<LPARAM>(&work));
}

// A fault inside the control's paint: the system swallows it and unwinds the paint past the
// plug-in's frames, so the paint never returns to the plug-in. Stress seed 20261216 met it at step
// 29932: a panel whose right edge lay 47 million pixels to the left made Wine's drawing of the
// control fault (in the paint that SBSetPanels causes); such edges no longer reach the control. The
// paint is over all the same: the next paint asks the host its colours again, the bar goes when it
// is removed or the plug-in unloads, and the unload lets the library go. The next paints may come
// from deeper on the stack (the bar is left invalid, and a modal loop paints it): the paints of the
// bar do not nest but through the host, so they end the one cut short.
// Run by APaintTheSystemCutShortIsOver in a process of its own: a fault in Wine's own drawing of
// the control leaves the process's drawing state behind it changed (a themed bar paints otherwise
// afterwards), which the tests after it must not meet.
TEST_F(StatusBarLifecycle, DISABLED_APaintTheSystemCutShortIsOverChild) {
  const struct {
    const char *Name;
    bool SeedsPanels, Unload, InModalDialog;
  } cases[] = {
      {"the seed's panels, then RemStatusBar", true, false, false},
      {"the seed's panels, then UnloadDll(0)", true, true, false},
      {"a fault in the control's paint, then RemStatusBar", false, false, false},
      {"a fault in the control's paint, then UnloadDll(0)", false, true, false},
      {"a fault in the control's paint, then in a modal dialog RemStatusBar", false, false, true},
      {"a fault in the control's paint, then in a modal dialog UnloadDll(0)", false, true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinStop();
    // A test before may have kept the library in this process for good.
    const bool keptBefore = GetModuleHandleA(StandinOptions().Dll) != nullptr;
    Start(StandinOptions());
    if (!c.SeedsPanels) RegisterFaultingBarClass();
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    {
      CountAccessViolations faults;
      if (c.SeedsPanels) {
        ASSERT_EQ(StandinCall("SBSetPanels", "73 -47356207 137 -1"), "OK");
      }
      FaultInNextPaint = !c.SeedsPanels;
      RedrawBar();
      if (AccessViolationsSeen == 0) std::printf("%s: no fault, no paint was cut short\n", c.Name);
    }
    const auto afterwards = [&] {
      ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
      ASSERT_EQ(StandinCall("SBSetData", "1 +c \x03" "4red"), "OK");
      StandinClearLog();
      for (size_t paint = 1; paint <= 2; ++paint) {
        Host.Answers["$color(4)"] = std::to_string(RGB(paint * 100, 0, 0));
        RedrawBar();
        EXPECT_EQ(ColourRequests("$color(4)"), paint) << "paint " << paint;
      }
      if (c.Unload) {
        EXPECT_EQ(StandinUnload(0), 0);
      } else {
        EXPECT_EQ(StandinCall("RemStatusBar", ""), "OK");
      }
      EXPECT_EQ(Bar(), nullptr);
    };
    if (c.InModalDialog)
      InModalDialog(afterwards);
    else
      afterwards();
    EXPECT_EQ(Bar(), nullptr);
    // From deeper on the stack the plug-in cannot tell the call around the paint over: it keeps the
    // library mapped, as it must while it cannot tell.
    if (c.Unload && !keptBefore && !c.InModalDialog) {
      EXPECT_EQ(GetModuleHandleA(StandinOptions().Dll), nullptr) << "the library stays";
    }
  }
}

TEST(StatusBarLifecycleCutShort, APaintTheSystemCutShortIsOver) {
  const DWORD code = RunTestChild("StatusBarLifecycle.DISABLED_APaintTheSystemCutShortIsOverChild", 120000);
  EXPECT_EQ(code, 0u) << std::hex << "the child ended with 0x" << code << " (1: a check failed)";
}

// The icons on the panels are the plug-in's: every way a panel or the bar goes destroys them.
class StatusBarIcons : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    path = TempFilePath("statusbar-lifecycle.ico");
    ASSERT_TRUE(WriteIconFile(path, {16, 32}, RGB(200, 0, 0)));
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    ASSERT_EQ(StandinCall("SBSetPanels", "100 200 -1"), "OK");
    ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
    ASSERT_EQ(StandinCall("SBAddIcon", path), "OK");
    for (int panel = 1; panel <= 3; ++panel) {
      ASSERT_EQ(StandinCall("SBSetData", std::to_string(panel) + " 1 text"), "OK");
      icons.push_back(PanelIcon(panel));
      ASSERT_TRUE(IconAlive(icons.back())) << "panel " << panel;
    }
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    HostTest::TearDown();
  }
  std::string path;
  std::vector<HICON> icons;
};

TEST_F(StatusBarIcons, RemovingTheBarDestroysThem) {
  ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
  for (size_t i = 0; i < icons.size(); ++i) EXPECT_FALSE(IconAlive(icons[i])) << "panel " << i + 1;
}

TEST_F(StatusBarIcons, UnloadingRemovesTheBarAndDestroysThem) {
  HWND bar = Bar();
  ASSERT_EQ(StandinUnload(0), 0);
  EXPECT_FALSE(IsWindow(bar));
  for (size_t i = 0; i < icons.size(); ++i) EXPECT_FALSE(IconAlive(icons[i])) << "panel " << i + 1;
}

TEST_F(StatusBarIcons, ABarTheHostDestroysGivesUpItsIconsAndItsRoom) {
  RECT bar = StandinRectInMain(Bar()), client = StandinRectInMain(Host.MdiClient);
  ASSERT_TRUE(DestroyWindow(Bar()));
  for (size_t i = 0; i < icons.size(); ++i) EXPECT_FALSE(IconAlive(icons[i])) << "panel " << i + 1;
  StandinPump();
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), client.left, client.top, client.right - client.left,
                     client.bottom - client.top + bar.bottom - bar.top));
  EXPECT_EQ(StandinCall("RemStatusBar", ""), "ERROR: STATUSBAR NOT IN USE");
}

TEST_F(StatusBarIcons, FewerPanelsDestroyTheIconsOfThoseThatGo) {
  ASSERT_EQ(StandinCall("SBSetPanels", "150"), "OK");
  EXPECT_TRUE(IconAlive(icons[0]));
  EXPECT_EQ(PanelIcon(1), icons[0]);
  EXPECT_FALSE(IconAlive(icons[1]));
  EXPECT_FALSE(IconAlive(icons[2]));
  ASSERT_EQ(StandinCall("SBSetPanels", "100 200 -1"), "OK");
  EXPECT_EQ(PanelIcon(2), nullptr);
  EXPECT_EQ(PanelIcon(3), nullptr);
}

TEST_F(StatusBarIcons, ANewIconReplacesAndDestroysTheOld) {
  ASSERT_EQ(StandinCall("SBSetData", "1 0 no icon"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr);
  EXPECT_FALSE(IconAlive(icons[0]));
  ASSERT_EQ(StandinCall("SBSetData", "2 1 same icon again"), "OK");
  EXPECT_NE(PanelIcon(2), nullptr);
  EXPECT_FALSE(IconAlive(icons[1]));
}

TEST_F(StatusBarIcons, ShownIconsOutliveTheirList) {
  ASSERT_EQ(StandinCall("SBDestroyIconList", ""), "OK");
  EXPECT_EQ(PanelIcon(1), icons[0]);
  EXPECT_TRUE(IconAlive(icons[0]));
  // The list is gone: the teardown must not destroy it a second time.
  ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
}

TEST_F(StatusBarIcons, ANewBarStartsWithDefaultPanelsAndNoList) {
  ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  EXPECT_EQ(Parts().size(), 1u);
  EXPECT_EQ(PanelText(1), "");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr);
}

}  // namespace
