// The host's treebar in the layout pass, and the frame laid out again when the host moves its own
// bars and MDI client without a WM_SIZE (a bar toggled from a menu, moved to another side, the
// treebar's edge dragged).
#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

using TreeBar = HostTest;

struct DockedBeside {
  const char *Name;
  const char *Request;  // Dock's argument after the name
  RECT Expected;        // x, y, width, height
};

TEST_F(TreeBar, PlacedInsideTheSwitchBarAtTheWidthTheHostLeftIt) {
  const struct {
    const char *Name;
    int SwitchBarPos, TreeBarPos, ClientHeight;
    bool Shown;
    DWORD Version;
    std::vector<DockedBeside> Windows;
    RECT SwitchBar, TreeBar, MdiClient;
  } cases[] = {
      {"left, bottom switchbar", 0, 2, 600, true, 7 | (71 << 16), {},
       {0, 576, 800, 24}, {0, 30, 150, 546}, {150, 30, 650, 546}},
      {"left, bottom switchbar, a top and a left window", 0, 2, 600, true, 7 | (71 << 16),
       {{"north", "top -1 50", {150, 30, 650, 50}}, {"west", "left -1 100", {150, 80, 100, 496}}},
       {0, 576, 800, 24}, {0, 30, 150, 546}, {250, 80, 550, 496}},
      {"right, right switchbar", 3, 3, 600, true, 7 | (71 << 16), {},
       {680, 30, 120, 570}, {530, 30, 150, 570}, {0, 30, 530, 570}},
      {"right, top switchbar, a window a side", 1, 3, 600, true, 7 | (71 << 16),
       {{"north", "top -1 50", {0, 54, 650, 50}}, {"south", "bottom -1 80", {0, 520, 650, 80}},
        {"west", "left -1 100", {0, 104, 100, 416}}, {"east", "right -1 90", {560, 104, 90, 416}}},
       {0, 30, 800, 24}, {650, 54, 150, 546}, {100, 104, 460, 416}},
      {"left, left switchbar", 2, 2, 600, true, 7 | (71 << 16), {{"west", "left -1 100", {270, 30, 100, 570}}},
       {0, 30, 120, 570}, {120, 30, 150, 570}, {370, 30, 430, 570}},
      {"right, left switchbar; a release before 6.30 (mIRC_TreeList)", 2, 3, 600, true, 6 | (21 << 16), {},
       {0, 30, 120, 570}, {650, 30, 150, 570}, {120, 30, 530, 570}},
      {"left, right switchbar: top windows stop at both", 3, 2, 600, true, 7 | (71 << 16),
       {{"north", "top -1 50", {150, 30, 530, 50}}},
       {680, 30, 120, 570}, {0, 30, 150, 570}, {150, 80, 530, 520}},
      {"hidden: no room, not moved", 0, 2, 600, false, 7 | (71 << 16), {{"north", "top -1 50", {0, 30, 800, 50}}},
       {0, 576, 800, 24}, {0, 0, 0, 0}, {0, 80, 800, 496}},
      {"none", 0, -1, 600, true, 7 | (71 << 16), {{"north", "top -1 50", {0, 30, 800, 50}}},
       {0, 576, 800, 24}, {0, 0, 0, 0}, {0, 80, 800, 496}},
      {"frame too short", 0, 2, 100, true, 7 | (71 << 16),
       {{"north", "top -1 60", {150, 30, 650, 60}}, {"south", "bottom -1 70", {150, 90, 650, 70}}},
       {0, 160, 800, 24}, {0, 30, 150, 46}, {150, 90, 650, -84}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.SwitchBarPos = c.SwitchBarPos;
    options.TreeBarPos = c.TreeBarPos;
    options.TreeBarShown = c.Shown;
    options.Height = c.ClientHeight;
    options.Version = c.Version;
    Start(options);
    ASSERT_EQ(Host.TreeBar != nullptr, c.TreeBarPos >= 0);
    // A hidden treebar stays where the host's layout left it.
    const RECT hiddenAt = Host.TreeBar != nullptr ? StandinRectInMain(Host.TreeBar) : RECT{};
    for (const DockedBeside &d : c.Windows) {
      StandinCustom(d.Name);
      ASSERT_EQ(StandinCall("Dock", std::string(d.Name) + " " + d.Request), "OK");
    }
    SendMessageA(Host.Main, WM_SIZE, 0, 0);
    StandinPump();
    for (const DockedBeside &d : c.Windows) EXPECT_TRUE(PlacedAt(StandinFind(d.Name), d.Expected)) << d.Name;
    EXPECT_TRUE(PlacedAt(Host.SwitchBar, c.SwitchBar)) << "switchbar";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    if (Host.TreeBar == nullptr) continue;
    char className[32] = "";
    GetClassNameA(Host.TreeBar, className, sizeof className);
    EXPECT_STREQ(className, StandinAtLeast(6, 30) ? "mIRC_TreeBar" : "mIRC_TreeList");
    if (!c.Shown) {
      const RECT now = StandinRectInMain(Host.TreeBar);
      EXPECT_TRUE(EqualRect(&now, &hiddenAt)) << "a hidden treebar was moved";
      continue;
    }
    EXPECT_TRUE(PlacedAt(Host.TreeBar, c.TreeBar)) << "treebar";
    RECT tree;
    GetClientRect(Host.TreeView, &tree);
    EXPECT_TRUE(RectIs(tree, 0, 0, std::max<LONG>(c.TreeBar.right, 0), std::max<LONG>(c.TreeBar.bottom, 0)))
        << "the tree fills its bar";
  }
}

// The host moves its own bars and MDI client without telling the frame: once its code has returned
// and the queue is drained, the frame is as the pass places it, after one pass for the whole run.
TEST_F(TreeBar, TheHostsOwnMovesLayTheFrameOutOncePerRun) {
  const struct {
    const char *Name;
    int TreeBarPos;
    bool Shown;
    void (*HostActs)();
    RECT Toolbar, TreeBar, MdiClient, Docked;
  } cases[] = {
      {"toolbar hidden and the MDI client moved", 2, true,
       [] {
         ShowWindow(Host.Toolbar, SW_HIDE);
         MoveWindow(Host.MdiClient, 5, 5, 300, 300, TRUE);
       },
       {0, 0, 800, 30}, {0, 0, 150, 576}, {250, 50, 550, 526}, {150, 0, 650, 50}},
      {"treebar shown", 2, false, [] { ShowWindow(Host.TreeBar, SW_SHOW); },
       {0, 0, 800, 30}, {0, 30, 150, 546}, {250, 80, 550, 496}, {150, 30, 650, 50}},
      {"treebar's edge dragged", 2, true, [] { StandinDragTreeBar(220); },
       {0, 0, 800, 30}, {0, 30, 220, 546}, {320, 80, 480, 496}, {220, 30, 580, 50}},
      {"treebar moved to the right by the host", 2, true,
       [] {
         Host.TreeBarPos = 3;
         StandinHostLayout();
       },
       {0, 0, 800, 30}, {650, 30, 150, 546}, {100, 80, 550, 496}, {0, 30, 650, 50}},
      {"treebar hidden", 3, true, [] { ShowWindow(Host.TreeBar, SW_HIDE); },
       {0, 0, 800, 30}, {0, 0, 0, 0}, {100, 80, 700, 496}, {0, 30, 800, 50}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.TreeBarPos = c.TreeBarPos;
    options.TreeBarShown = c.Shown;
    Start(options);
    HWND north = StandinCustom("north"), west = StandinCustom("west");
    ASSERT_EQ(StandinCall("Dock", "north top -1 50"), "OK");
    ASSERT_EQ(StandinCall("Dock", "west left -1 100"), "OK");
    StandinPump();
    StandinClearLog();

    c.HostActs();
    EXPECT_EQ(Passes(), 0) << "a pass ran inside the host's own code";
    StandinPump();
    EXPECT_EQ(Passes(), 1);
    if (IsWindowVisible(Host.Toolbar)) EXPECT_TRUE(PlacedAt(Host.Toolbar, c.Toolbar)) << "toolbar";
    if (IsWindowVisible(Host.TreeBar)) EXPECT_TRUE(PlacedAt(Host.TreeBar, c.TreeBar)) << "treebar";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    EXPECT_TRUE(PlacedAt(north, c.Docked)) << "top window";
    const RECT switchBar = StandinRectInMain(Host.SwitchBar), mdi = StandinRectInMain(Host.MdiClient);
    EXPECT_TRUE(PlacedAt(west, {mdi.left - 100, mdi.top, 100, switchBar.top - mdi.top})) << "left window";
  }
}

// The plug-in's own moves are no news to it: a resize of the frame runs its one pass, and the moves
// of that pass ask for none; nor does a dock.
TEST_F(TreeBar, ThePluginsOwnMovesRunNoFurtherPass) {
  StandinOptions options;
  options.TreeBarPos = 3;
  options.SwitchBarPos = 2;
  Start(options);
  StandinCustom("east");
  StandinClearLog();
  ASSERT_EQ(StandinCall("Dock", "east right -1 90"), "OK");
  StandinPump();
  EXPECT_EQ(Passes(), 1) << "the dock";
  StandinClearLog();
  StandinResizeClient(700, 500);
  StandinPump();
  EXPECT_EQ(Passes(), 1) << "the resize";
  EXPECT_TRUE(PlacedAt(Host.TreeBar, {550, 30, 150, 470}));
  EXPECT_TRUE(PlacedAt(StandinFind("east"), {460, 30, 90, 470}));
  EXPECT_TRUE(PlacedAt(Host.MdiClient, {120, 30, 340, 470}));
}

// A close request the person declines: the host's own procedure has the frame meanwhile, and gets
// whatever relayout was still queued for the plug-in. Back on the frame, the plug-in follows the
// host's moves again.
TEST_F(TreeBar, TheHostsMovesAreFollowedAfterADeclinedClose) {
  Host.DeclineClose = true;
  ShowWindow(Host.Toolbar, SW_HIDE);
  SendMessageA(Host.Main, WM_CLOSE, 0, 0);
  StandinPump();
  // The plug-in comes back once the queue is empty, with a pass of its own.
  Sleep(50);
  StandinPump();
  StandinClearLog();
  ShowWindow(Host.Toolbar, SW_SHOW);
  StandinPump();
  EXPECT_EQ(Passes(), 1);
  EXPECT_TRUE(PlacedAt(Host.MdiClient, {0, 30, 800, 546}));
}

// After UnloadDll(0) the host's bars have their own procedures only (the system puts a window's own
// procedure back once the last subclass is off), and the host lays its frame out itself again.
TEST(TreeBarUnload, TheBarsKeepOnlyTheirOwnProcedures) {
  StandinOptions options;
  options.TreeBarPos = 2;
  ASSERT_TRUE(StandinStart(options));
  const std::vector<HWND> bars = {Host.Toolbar, Host.SwitchBar, Host.TreeBar};
  std::vector<LONG_PTR> before;
  for (HWND bar : bars) before.push_back(GetWindowLongPtrW(bar, GWLP_WNDPROC));
  ASSERT_EQ(StandinLoad(), -1);
  StandinCustom("north");
  ASSERT_EQ(StandinCall("Dock", "north top -1 50"), "OK");
  StandinDragTreeBar(200);
  StandinPump();
  ASSERT_EQ(StandinUnload(0), 0);
  for (size_t i = 0; i < bars.size(); ++i)
    EXPECT_EQ(GetWindowLongPtrW(bars[i], GWLP_WNDPROC), before[i]) << "bar " << i;
  StandinDragTreeBar(180);
  StandinPump();
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.TreeBar), 0, 30, 180, 546));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 180, 30, 620, 546));
  StandinStop();
}

}  // namespace
