// Tabs, auto-hide and DockVisible on the frame's docks, in the stand-in host with real windows and
// real mouse messages. Rectangles are given relative to H, the strip's height as measured. A window
// slid out of a band slides back when the keyboard focus goes elsewhere, a window of another program
// included, so these run alone: a test beside them bringing its windows to the front would slide
// theirs back.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/accessible.h"
#include "tests/wine/fixture.h"

namespace {

using DockTabs = HostTest;

// FindWindowExA looks at direct children only and starts after the window given as its second
// argument, so handing back the last hit walks on to the next until null ends the loop. Hidden
// children are found as well, which the DockVisible off case and the unload test rely on.
std::vector<HWND> ChildrenOfClass(HWND parent, const char *className) {
  std::vector<HWND> found;
  for (HWND w = FindWindowExA(parent, nullptr, className, nullptr); w != nullptr;
       w = FindWindowExA(parent, w, className, nullptr))
    found.push_back(w);
  return found;
}
std::vector<HWND> Strips() { return ChildrenOfClass(Host.Main, "SysTabControl32"); }
std::vector<HWND> Bands() { return ChildrenOfClass(Host.Main, "tamber: auto-hide band"); }

// The strip's height as the plug-in made it: one row of tabs at the frame's dots per inch.
int MeasuredH() {
  // The loop returns at its first strip, so it means "the first, if there is one". With neither a
  // strip nor a band the answer is -1, which the placement test refuses before using it.
  for (HWND strip : Strips()) return StandinRectInMain(strip).bottom - StandinRectInMain(strip).top;
  for (HWND band : Bands()) {
    RECT r = StandinRectInMain(band);
    // A band can run down a side or along an edge, so its thickness is the smaller extent: one 496
    // high and H wide gives H.
    return std::min(r.right - r.left, r.bottom - r.top);
  }
  return -1;
}

// A rectangle as base + k * H in each of x, y, width and height.
struct RelRect {
  // The first four hold at any strip height, and the K fields count how many H are added to them.
  // {0, 30, 150, 546, 0, 0, 0, -1} with H = 20 gives x 0, y 30, width 150 and height 546 - 20 =
  // 526.
  int X, Y, W, Hgt;
  int KX, KY, KW, KH;
  // The RECT returned carries width and height in right and bottom, not edges. Pass its fields on
  // as x, y, width and height; taking right - left from it would give a wrong width.
  RECT At(int h) const { return {X + KX * h, Y + KY * h, W + KW * h, Hgt + KH * h}; }
};
RelRect Abs(int x, int y, int w, int h) { return {x, y, w, h, 0, 0, 0, 0}; }

struct Expected {
  std::string What;  // a window's name, or "strip", "band"
  RelRect Rect;
  bool Visible;
};

::testing::AssertionResult HasOwnWindowAt(const std::vector<HWND> &windows, const RECT &r, bool visible) {
  // One window that fits in both place and visibility is enough, so the order of the list does not
  // matter.
  for (HWND w : windows)
    if (RectIs(StandinRectInMain(w), r.left, r.top, r.right, r.bottom) && Shown(w) == visible)
      return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "none at (" << r.left << ", " << r.top << ", " << r.right << ", "
                                               << r.bottom << ") visible " << visible << "; there are:";
  for (HWND w : windows) {
    RECT at = StandinRectInMain(w);
    failure << " (" << at.left << ", " << at.top << ", " << at.right - at.left << ", " << at.bottom - at.top << ") "
            << Shown(w);
  }
  return failure;
}

// Frame 800 x 600 with a toolbar 30 high and the switchbar at the bottom 24 high: the docks share
// (0, 30, 800, 546).
TEST_F(DockTabs, PlacementsRelativeToTheStripHeight) {
  // In the first row the side runs from y 30 to 576. The three windows get 546 - H of it and the
  // strip starts at 576 - H, while the MDI client keeps its full 546, because the group takes only
  // its width of 150 from it.
  const struct {
    const char *Name;
    // Export and argument, called in this order, and each must answer OK. A window has to take a
    // position before another can join it with Tab.
    std::vector<std::pair<const char *, std::string>> Calls;
    // Hidden windows have their rectangles checked too. The members of a group share one place
    // whichever of them shows, so choosing a tab moves nothing. Auto-hidden windows on the left
    // lie at x = H, beside their band and over their neighbours, and keep the full height because
    // no strip is taken from it.
    std::vector<Expected> Windows;
    // What the docks leave over. A band costs the MDI client H instead of the position's 150, so
    // with @p at 100 it starts at 100 + H and is 700 - H wide. With Sizable the splitter takes 4
    // more: 800 - 150 - 4 = 646.
    RelRect Mdi;
  } cases[] = {
      {"a group of three on the left",
       {{"Dock", "@a left 0 150"}, {"Dock", "@b left 0 Tab"}, {"Dock", "@c left -1 Tab"}},
       {{"@a", {0, 30, 150, 546, 0, 0, 0, -1}, false}, {"@b", {0, 30, 150, 546, 0, 0, 0, -1}, false},
        {"@c", {0, 30, 150, 546, 0, 0, 0, -1}, true}, {"strip", {0, 576, 150, 0, 0, -1, 0, 1}, true}},
       Abs(150, 30, 650, 546)},
      {"a group on the right",
       {{"Dock", "@a right 0 150"}, {"Dock", "@b right 0 tab"}},
       {{"@a", {650, 30, 150, 546, 0, 0, 0, -1}, false}, {"@b", {650, 30, 150, 546, 0, 0, 0, -1}, true},
        {"strip", {650, 576, 150, 0, 0, -1, 0, 1}, true}},
       Abs(0, 30, 650, 546)},
      {"a group at the top, its size given by the joining window",
       {{"Dock", "@a top 0 80"}, {"Dock", "@b top 0 100 Tab"}},
       {{"@a", {0, 30, 800, 100, 0, 0, 0, -1}, false}, {"@b", {0, 30, 800, 100, 0, 0, 0, -1}, true},
        {"strip", {0, 130, 800, 0, 0, -1, 0, 1}, true}},
       Abs(0, 130, 800, 446)},
      {"a group at the bottom",
       {{"Dock", "@a bottom 0 100"}, {"Dock", "@b bottom 0 Tab"}},
       {{"@a", {0, 476, 800, 100, 0, 0, 0, -1}, false}, {"@b", {0, 476, 800, 100, 0, 0, 0, -1}, true},
        {"strip", {0, 576, 800, 0, 0, -1, 0, 1}, true}},
       Abs(0, 30, 800, 446)},
      {"a group beside plain positions",
       {{"Dock", "@p left 0 100"}, {"Dock", "@t top 0 50"}, {"Dock", "@a left 1 150"}, {"Dock", "@b left 1 Tab"}},
       {{"@p", Abs(0, 80, 100, 496), true}, {"@t", Abs(0, 30, 800, 50), true},
        {"@a", {100, 80, 150, 496, 0, 0, 0, -1}, false}, {"@b", {100, 80, 150, 496, 0, 0, 0, -1}, true},
        {"strip", {100, 576, 150, 0, 0, -1, 0, 1}, true}},
       Abs(250, 80, 550, 496)},
      {"a group with Sizable: the splitter strip inward of it",
       {{"Dock", "@a right 0 150"}, {"Dock", "@b right 0 Tab Sizable"}},
       {{"@a", {650, 30, 150, 546, 0, 0, 0, -1}, false}, {"@b", {650, 30, 150, 546, 0, 0, 0, -1}, true},
        {"strip", {650, 576, 150, 0, 0, -1, 0, 1}, true}},
       Abs(0, 30, 646, 546)},
      {"an auto-hidden position among others",
       {{"Dock", "@a left 0 150"}, {"Dock", "@b left 0 Tab"}, {"Dock", "@p left 1 100"}, {"Dock", "@t top 0 50"},
        {"DockAutoHide", "@a on"}},
       {{"@a", {0, 80, 150, 496, 1, 0, 0, 0}, false}, {"@b", {0, 80, 150, 496, 1, 0, 0, 0}, false},
        {"@p", {0, 80, 100, 496, 1, 0, 0, 0}, true}, {"@t", Abs(0, 30, 800, 50), true},
        {"band", {0, 80, 0, 496, 0, 0, 1, 0}, true}},
       {100, 80, 700, 496, 1, 0, -1, 0}},
      {"a window slid out: over the MDI area, nothing else moves",
       {{"Dock", "@a left 0 150"}, {"Dock", "@b left 0 Tab"}, {"Dock", "@p left 1 100"},
        {"DockAutoHide", "@b on"}, {"DockAutoHide", "@a show"}},
       {{"@a", {0, 30, 150, 546, 1, 0, 0, 0}, false}, {"@b", {0, 30, 150, 546, 1, 0, 0, 0}, true},
        {"@p", {0, 30, 100, 546, 1, 0, 0, 0}, true}, {"band", {0, 30, 0, 546, 0, 0, 1, 0}, true}},
       {100, 30, 700, 546, 1, 0, -1, 0}},
      {"DockVisible OFF: laid out as if nothing were docked",
       {{"Dock", "@a left 0 150"}, {"Dock", "@b left 0 Tab"}, {"Dock", "@t top 0 50"}, {"Dock", "@r right 0 90"},
        {"DockAutoHide", "@r on"}, {"DockVisible", "off"}},
       {{"@a", {0, 80, 150, 496, 0, 0, 0, -1}, false}, {"@b", {0, 80, 150, 496, 0, 0, 0, -1}, false},
        {"@t", Abs(0, 30, 800, 50), false}, {"strip", {0, 576, 150, 0, 0, -1, 0, 1}, false},
        {"band", {800, 80, 0, 496, -1, 0, 1, 0}, false}},
       Abs(0, 30, 800, 546)},
      {"DockVisible ON: all back as they were",
       {{"Dock", "@a left 0 150"}, {"Dock", "@b left 0 Tab"}, {"Dock", "@t top 0 50"}, {"Dock", "@r right 0 90"},
        {"DockAutoHide", "@r on"}, {"DockVisible", "off"}, {"DockVisible", "on"}},
       {{"@a", {0, 80, 150, 496, 0, 0, 0, -1}, false}, {"@b", {0, 80, 150, 496, 0, 0, 0, -1}, true},
        {"@t", Abs(0, 30, 800, 50), true}, {"strip", {0, 576, 150, 0, 0, -1, 0, 1}, true},
        {"band", {800, 80, 0, 496, -1, 0, 1, 0}, true}, {"@r", {710, 80, 90, 496, -1, 0, 0, 0}, false}},
       {150, 80, 650, 496, 0, 0, -1, 0}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    // Starting over in every row keeps the docks, bands and DockVisible state of one row from
    // reaching the next.
    Start(StandinOptions());
    for (const char *name : {"@a", "@b", "@c", "@p", "@t", "@r"}) StandinCustom(name);
    for (const auto &call : c.Calls) ASSERT_EQ(StandinCall(call.first, call.second), "OK") << call.second;
    StandinPump();
    // Measured only after the calls, since they are what creates a strip or band; every row makes
    // at least one of them.
    const int h = MeasuredH();
    ASSERT_GT(h, 0);
    printf("[ %s ] H = %d\n", c.Name, h);
    for (const Expected &e : c.Windows) {
      const RECT r = e.Rect.At(h);
      if (e.What == "strip" || e.What == "band") {
        EXPECT_TRUE(HasOwnWindowAt(e.What == "strip" ? Strips() : Bands(), r, e.Visible)) << e.What;
        continue;
      }
      HWND wnd = StandinFind(e.What);
      EXPECT_TRUE(PlacedAt(wnd, {r.left, r.top, r.right, r.bottom})) << e.What;
      EXPECT_EQ(Shown(wnd), e.Visible) << e.What;
    }
    const RECT mdi = c.Mdi.At(h);
    EXPECT_TRUE(PlacedAt(Host.MdiClient, mdi)) << "MDI client";
  }
}

// The point at the middle of a rectangle of the window's client area, as mouse messages carry it.
LPARAM Middle(const RECT &r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Both messages are in the queue before the first is handled, so code that reads messages itself
// while the button is down finds the release waiting. With SendMessage the release would come only
// after the handler of the press had returned. The point is in wnd's client coordinates.
void Click(HWND wnd, LPARAM at) {
  PostMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
  StandinPump();
}

TEST_F(DockTabs, ClickingATabShowsItsWindowWithoutALayoutPass) {
  for (const char *name : {"@a", "@b", "@c"}) StandinCustom(name);
  // Wide enough for the three tabs: a narrower strip scrolls them.
  ASSERT_EQ(StandinCall("Dock", "@a right 0 300"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b right 0 Tab"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@c right 0 Tab"), "OK");
  ASSERT_EQ(Strips().size(), 1u);
  HWND strip = Strips()[0];
  EXPECT_EQ(SendMessageA(strip, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), 2);
  RECT first = {};
  // The control gives the tab's rectangle in its own client coordinates, the ones mouse messages
  // use, so its middle needs no mapping.
  SendMessageA(strip, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  const RECT mdiBefore = StandinRectInMain(Host.MdiClient);
  StandinClearLog();
  Click(strip, Middle(first));
  // The whole log is compared, so a DOCKRESIZE or MIRCRESIZE beside the DOCKTAB would fail the
  // test; that is how a layout pass would show.
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKTAB @A"});
  EXPECT_TRUE(Shown(StandinFind("@a")));
  EXPECT_FALSE(Shown(StandinFind("@c")));
  EXPECT_EQ(SendMessageA(strip, TCM_GETCURSEL, 0, 0), 0);
  // After side, position and size come the tab's index, counted from 0, the number of tabs in the
  // group and whether the window shows.
  EXPECT_EQ(StandinCall("DockInfo", "@a"), "RIGHT 0 300 TAB 0 3 SHOWN");
  EXPECT_EQ(StandinCall("DockInfo", "@c"), "RIGHT 0 300 TAB 2 3 HIDDEN");
  const RECT mdiAfter = StandinRectInMain(Host.MdiClient);
  EXPECT_TRUE(EqualRect(&mdiBefore, &mdiAfter));
  // The keys of the focused strip choose too.
  SetFocus(strip);
  StandinClearLog();
  // The right arrow moves the selection from tab 0, where the click left it, to tab 1, hence @B.
  PostMessageA(strip, WM_KEYDOWN, VK_RIGHT, 0);
  StandinPump();
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKTAB @B"});
  EXPECT_TRUE(Shown(StandinFind("@b")));
  EXPECT_FALSE(Shown(StandinFind("@a")));
}

TEST_F(DockTabs, BandButtonsSlideOutAndFocusLeavingSlidesBack) {
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
  ASSERT_EQ(StandinCall("DockAutoHide", "@a ON"), "OK");
  ASSERT_EQ(Bands().size(), 1u);
  HWND band = Bands()[0];
  const int h = MeasuredH();
  // The buttons have the ids 1 and 2 in tab order, one more than the index DockInfo reports: @a is
  // TAB 0 and button 1.
  HWND buttons[] = {GetDlgItem(band, 1), GetDlgItem(band, 2)};
  ASSERT_TRUE(buttons[0] != nullptr && buttons[1] != nullptr);
  // Down the band, each as thick as it, the first at its top.
  const RECT first = StandinRectInMain(buttons[0]), second = StandinRectInMain(buttons[1]);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(first.right, h);
  EXPECT_EQ(first.top, 30);
  // A rectangle's bottom is exclusive, so this accepts a second button starting exactly at the
  // first one's bottom and refuses an overlap of even one pixel.
  EXPECT_GT(second.top, first.bottom - 1);
  EXPECT_FALSE(Shown(StandinFind("@a")));
  EXPECT_FALSE(Shown(StandinFind("@b")));
  const RECT mdiBefore = StandinRectInMain(Host.MdiClient);

  StandinClearLog();
  RECT client = {};
  GetClientRect(buttons[0], &client);
  Click(buttons[0], Middle(client));
  // The window that slides out gets its size event, but no MIRCRESIZE follows: it lies over the
  // MDI area and the frame's layout stays as it was.
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKTAB @A", "DOCKRESIZE @A 150 546"}));
  HWND a = StandinFind("@a");
  EXPECT_TRUE(Shown(a));
  EXPECT_TRUE(PlacedAt(a, {h, 30, 150, 546}));
  // In front of the frame's other children.
  EXPECT_EQ(GetWindow(Host.Main, GW_CHILD), a);
  const RECT mdiAfter = StandinRectInMain(Host.MdiClient);
  EXPECT_TRUE(EqualRect(&mdiBefore, &mdiAfter));
  EXPECT_EQ(StandinCall("DockInfo", "@a"), "LEFT 0 150 TAB 0 2 SHOWN AUTOHIDE");

  // Another button: that window slides out instead.
  StandinClearLog();
  // The point still comes from the first button's client area, so it presses the second button
  // only while it falls inside that one too.
  Click(buttons[1], Middle(client));
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKTAB @B", "DOCKRESIZE @B 150 546"}));
  EXPECT_FALSE(Shown(a));
  EXPECT_TRUE(Shown(StandinFind("@b")));

  // The focus inside it keeps it out; going elsewhere slides it back.
  SetFocus(StandinFind("@b"));
  // Running the queue first gives any posted reaction to the focus change its chance, so a window
  // still out afterwards really stays out.
  StandinPump();
  EXPECT_TRUE(Shown(StandinFind("@b")));
  SetFocus(Host.MdiClient);
  StandinPump();
  EXPECT_FALSE(Shown(StandinFind("@b")));
  EXPECT_EQ(StandinCall("DockInfo", "@b"), "LEFT 0 150 TAB 1 2 HIDDEN AUTOHIDE");
}

// The rows share one session and build on each other, so moving or removing one changes later
// answers. Position 2 on the right fills with @a, @b, @c, @e, @f, @g, @h and @i; eight is the
// limit, so @lone is told the queue is full. The same request without Tab fails because the
// position is taken.
TEST_F(DockTabs, Answers) {
  for (const char *name : {"@a", "@b", "@c", "@d", "@e", "@f", "@g", "@h", "@i", "@lone", "@pane"}) StandinCustom(name);
  HWND channel = StandinChannel("#chan");
  (void)channel;
  // Later rows check what earlier ones left. The 140 given with @c replaced 150 for the whole
  // group, and @d, alone at position 3, reports no TAB part. DockList goes by side and position,
  // not by time of docking: @LONE on the left comes first though docked late, and @E stands before
  // @D though docked after it. @PANE, docked in the channel, comes last.
  const struct {
    const char *Export, *Argument, *Answer;
  } calls[] = {
      {"Dock", "@a right 2 150", "OK"},
      {"Dock", "@b right 2 Tab", "OK"},
      {"Dock", "@c right 2 140 Tab", "OK"},
      {"Dock", "@d right 3 60 Tab", "OK"},  // a free position: an ordinary dock
      {"Dock", "@b right 2 Tab", "ERROR: WINDOW ALREADY DOCKED"},
      {"Dock", "@e right -1 Tab", "OK"},  // the lowest taken position
      {"Dock", "@f right 2 Tab", "OK"},
      {"Dock", "@g right 2 Tab", "OK"},
      {"Dock", "@h right 2 Tab", "OK"},
      {"Dock", "@i right 2 Tab", "OK"},
      {"Dock", "@lone right 2 Tab", "ERROR: SIDE QUEUE FULL"},
      {"Dock", "@lone right 2", "ERROR: QUEUE POSITION ALREADY IN USE"},
      {"Dock", "@lone left -1 120 Tab", "OK"},  // nothing taken on the side
      {"DockIn", "@pane #chan bottom 30", "OK"},
      {"DockInfo", "@a", "RIGHT 2 140 TAB 0 8 HIDDEN"},
      {"DockInfo", "@i", "RIGHT 2 140 TAB 7 8 SHOWN"},
      {"DockInfo", "@d", "RIGHT 3 60"},
      {"DockList", "", "@LONE @A @B @C @E @F @G @H @I @D @PANE"},
      {"DockTab", "@nosuch", "ERROR: INVALID WINDOW"},
      {"DockTab", "", "ERROR: INVALID WINDOW"},
      {"DockTab", "@lone", "OK"},
      {"DockTab", "@pane", "OK"},
      {"DockTab", "@b", "OK"},
      {"DockInfo", "@b", "RIGHT 2 140 TAB 1 8 SHOWN"},
      {"DockAutoHide", "@nosuch on", "ERROR: INVALID WINDOW"},
      {"DockAutoHide", "@pane on", "ERROR: WINDOW ISN'T DOCKED"},
      {"DockAutoHide", "@lone sideways", "ERROR: INVALID PARAMETER"},
      {"DockAutoHide", "@lone", "ERROR: INVALID PARAMETER"},
      {"DockAutoHide", "@lone on", "OK"},
      {"DockAutoHide", "@lone on", "OK"},
      {"DockInfo", "@lone", "LEFT 0 120 AUTOHIDE"},
      {"DockAutoHide", "@lone show", "OK"},
      {"DockAutoHide", "@lone hide", "OK"},
      {"DockAutoHide", "@lone off", "OK"},
      {"DockInfo", "@lone", "LEFT 0 120"},
      {"DockVisible", "", "ON"},
      {"DockVisible", "maybe", "ERROR: INVALID PARAMETER"},
      {"DockVisible", "off", "OK"},
      {"DockVisible", "", "OFF"},
      {"DockInfo", "@b", "RIGHT 2 140 TAB 1 8 HIDDEN"},
      {"DockVisible", "ON", "OK"},
      {"DockVisible", "", "ON"},
  };
  for (const auto &c : calls) {
    const std::string call = std::string(c.Export) + "(\"" + c.Argument + "\")";
    EXPECT_EQ(StandinCall(c.Export, c.Argument), c.Answer) << call;
    // Looked at after every row, so that a failure names the call that caused it.
    EXPECT_TRUE(StandinGuardsIntact()) << call;
  }
}

TEST_F(DockTabs, SelectingRaisesDockTabWithoutALayoutPass) {
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  StandinClearLog();
  ASSERT_EQ(StandinCall("Dock", "@a top 0 100"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b top 0 Tab"), "OK");
  // Once @b joins, the strip takes H out of the 100, so both windows are reported with the rest: H
  // = 20 gives "800 80".
  const std::string h = std::to_string(100 - MeasuredH());
  // The first Dock lays out one window at the full 100. The second resizes both, the one being
  // hidden included, then signals the frame; DOCKTAB comes last, when the sizes are already in
  // place.
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"DOCKRESIZE @A 800 100", "MIRCRESIZE 800 600", "DOCKRESIZE @A 800 " + h,
                                      "DOCKRESIZE @B 800 " + h, "MIRCRESIZE 800 600", "DOCKTAB @B"}));
  StandinClearLog();
  ASSERT_EQ(StandinCall("DockTab", "@a"), "OK");
  // Choosing the tab that already shows answers OK and raises nothing, so the two calls leave a
  // single DOCKTAB.
  ASSERT_EQ(StandinCall("DockTab", "@a"), "OK");
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKTAB @A"});
  EXPECT_TRUE(Shown(StandinFind("@a")));
  EXPECT_FALSE(Shown(StandinFind("@b")));
}

// Undocked, destroyed, or the last but one: the others keep the position.
TEST_F(DockTabs, LeavingAGroup) {
  const struct {
    const char *Name;
    bool Destroy;
    const char *Leaving;
    std::vector<std::string> Signals;  // after the leaving, H-free
    std::vector<const char *> Left;
    // Null stands for a hidden window leaving: @c was showing and must go on showing, without a
    // DOCKTAB.
    const char *ShownAfter;
  } cases[] = {
      {"the shown one undocked: the next one shows", false, "@b", {"DOCKTAB @C"}, {"@a", "@c"}, "@c"},
      {"the shown last one undocked: the one before", false, "@c", {"DOCKTAB @B"}, {"@a", "@b"}, "@b"},
      {"a hidden one undocked", false, "@a", {}, {"@b", "@c"}, nullptr},
      {"the shown one destroyed by the host", true, "@b", {"DOCKTAB @C"}, {"@a", "@c"}, "@c"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    for (const char *name : {"@a", "@b", "@c"}) StandinCustom(name);
    ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@c left 0 Tab"), "OK");
    // This line and the next settle which window shows before one leaves. In the @b and @c rows it
    // is the leaving one itself; in the @a row @c shows, so @a leaves while hidden.
    ASSERT_EQ(StandinCall("DockTab", c.ShownAfter == nullptr ? "@c" : "@b"), "OK");
    if (std::string(c.Leaving) == "@c") ASSERT_EQ(StandinCall("DockTab", "@c"), "OK");
    HWND leaving = StandinFind(c.Leaving);
    const std::string shownBefore = c.ShownAfter == nullptr ? "@c" : c.ShownAfter;
    StandinClearLog();
    if (c.Destroy) {
      // No export is called here, so the plug-in has to notice the destruction by itself; the pump
      // then lets posted work finish.
      SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(leaving), 0);
      StandinPump();
    } else {
      ASSERT_EQ(StandinCall("Undock", c.Leaving), "OK");
      // This holds for a hidden member as well: @a was not showing in its group and must be
      // visible once it has left.
      EXPECT_TRUE(Shown(leaving)) << "given back visible";
      EXPECT_NE(GetAncestor(leaving, GA_PARENT), Host.Main);
    }
    std::vector<std::string> docktabs;
    // Only DOCKTAB events are compared, because the sizes in the resize events depend on H.
    for (const std::string &s : StandinSignals())
      if (s.rfind("DOCKTAB", 0) == 0) docktabs.push_back(s);
    EXPECT_EQ(docktabs, c.Signals);
    std::string list;
    for (const char *name : c.Left) list += (list.empty() ? "" : " ") + std::string(name);
    std::transform(list.begin(), list.end(), list.begin(), ::toupper);
    EXPECT_EQ(StandinCall("DockList", ""), list);
    EXPECT_TRUE(Shown(StandinFind(shownBefore)));
    // Still a group of two: the strip stays, the position too.
    ASSERT_EQ(Strips().size(), 1u);
    EXPECT_EQ(SendMessageA(Strips()[0], TCM_GETITEMCOUNT, 0, 0), 2);
    // The first ten characters are side, position and size; the TAB part behind them is left out
    // of the comparison.
    EXPECT_EQ(StandinCall("DockInfo", c.Left[0]).substr(0, 10), "LEFT 0 150");
  }
}

// @b gets the strip's share back, growing from 546 - H to 546, hence the one DOCKRESIZE. It was
// already the shown tab, so no DOCKTAB is expected, and DockInfo drops its TAB part as for an
// ordinary dock.
TEST_F(DockTabs, AGroupLeftWithOneWindowLosesItsStrip) {
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
  ASSERT_EQ(Strips().size(), 1u);
  StandinClearLog();
  ASSERT_EQ(StandinCall("Undock", "@a"), "OK");
  EXPECT_TRUE(Strips().empty());
  EXPECT_TRUE(Shown(StandinFind("@b")));
  EXPECT_TRUE(PlacedAt(StandinFind("@b"), {0, 30, 150, 546}));
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE @B 150 546", "MIRCRESIZE 800 600"}));
  EXPECT_EQ(StandinCall("DockInfo", "@b"), "LEFT 0 150");
}

TEST_F(DockTabs, TitlesFollowTheWindows) {
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a bottom 0 100"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b bottom 0 Tab"), "OK");
  // Renamed after docking, so the tab has to follow the change and not only copy the title when it
  // is made. The wide calls keep the accented letters independent of the code page.
  SetWindowTextW(StandinFind("@a"), L"Notes \x00e9t\x00e9");
  HWND strip = Strips()[0];
  wchar_t text[64] = L"";
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(strip, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"Notes \x00e9t\x00e9");
  ASSERT_EQ(StandinCall("DockAutoHide", "@b on"), "OK");
  // @b is renamed while the band exists, @a was renamed before it did. Button 2 thus shows that
  // labels are updated, and button 1 that they start from the current title.
  SetWindowTextW(StandinFind("@b"), L"URLs");
  wchar_t label[64] = L"";
  GetWindowTextW(GetDlgItem(Bands()[0], 2), label, 64);
  EXPECT_STREQ(label, L"URLs");
  GetWindowTextW(GetDlgItem(Bands()[0], 1), label, 64);
  EXPECT_STREQ(label, L"Notes \x00e9t\x00e9");
}

// UnloadDll(0) closes every window through the host and destroys the strips and bands; the exit's
// UnloadDll(2) destroys them and asks the host nothing.
TEST_F(DockTabs, UnloadAndExitWithGroupsAndBands) {
  for (bool exiting : {false, true}) {
    SCOPED_TRACE(exiting ? "exit" : "unload");
    StandinOptions options;
    if (exiting) options.Version = 7 | (84 << 16);
    Start(options);
    for (const char *name : {"@a", "@b", "@c"}) StandinCustom(name);
    ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@c right 0 90"), "OK");
    ASSERT_EQ(StandinCall("DockAutoHide", "@c on"), "OK");
    // The teardown is tried with everything hidden. Strips() and Bands() find hidden windows too,
    // so the empty lists at the end mean that the windows are destroyed and not just out of sight.
    ASSERT_EQ(StandinCall("DockVisible", "off"), "OK");
    StandinClearLog();
    if (exiting) {
      StandinExit();
      // Closing a window takes a command to the host, so on exit the log stays empty and the three
      // windows still exist.
      EXPECT_TRUE(Host.Log.empty());
      for (const char *name : {"@a", "@b", "@c"}) EXPECT_TRUE(IsWindow(StandinFind(name))) << name;
    } else {
      ASSERT_EQ(StandinUnload(0), 0);
      // Hidden and auto-hidden windows are closed too, the left side before the right and the tabs
      // in their order.
      EXPECT_EQ(StandinCommands(),
                (std::vector<std::string>{"//.!window -c @A", "//.!window -c @B", "//.!window -c @C"}));
    }
    EXPECT_TRUE(Strips().empty());
    EXPECT_TRUE(Bands().empty());
  }
}

// Screen readers read the strip as the tab control it is: one page tab a window, named by its title.
TEST_F(DockTabs, TabsNamedForScreenReaders) {
  // COM has to be initialised on this thread before the accessible object is asked for, and the
  // object is released before COM is shut down, on the skip path as well.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
  SetWindowTextW(StandinFind("@a"), L"Nicks");
  SetWindowTextW(StandinFind("@b"), L"Notes");
  IAccessible *object = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(Strips()[0], OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&object)),
            S_OK);
  const LONG role = AccessibleRole(object, CHILDID_SELF);
  // GTEST_SKIP returns from the test at once, so the object and COM have to be given up before it.
  if (role != ROLE_SYSTEM_PAGETABLIST) {
    object->Release();
    CoUninitialize();
    GTEST_SKIP() << "this system's accessibility does not read tab controls (Wine's oleacc answers role " << role
                 << " with no page tabs)";
  }
  LONG children = 0;
  object->get_accChildCount(&children);
  std::vector<std::string> names;
  // Children are numbered from 1, because 0 is CHILDID_SELF, the control itself.
  for (LONG id = 1; id <= children; ++id) names.push_back(AccessibleText(&IAccessible::get_accName, object, id));
  object->Release();
  CoUninitialize();
  EXPECT_EQ(names, (std::vector<std::string>{"Nicks", "Notes"}));
}

// The band's buttons are real buttons: screen readers name each by its window's title.
TEST_F(DockTabs, BandButtonsNamedForScreenReaders) {
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  for (const char *name : {"@a", "@b"}) StandinCustom(name);
  ASSERT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
  SetWindowTextW(StandinFind("@a"), L"Nicks");
  SetWindowTextW(StandinFind("@b"), L"Notes");
  ASSERT_EQ(StandinCall("DockAutoHide", "@a on"), "OK");
  HWND band = FindWindowExA(Host.Main, nullptr, "tamber: auto-hide band", nullptr);
  ASSERT_NE(band, nullptr);
  std::vector<std::string> names;
  for (int id : {1, 2}) {
    IAccessible *object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(GetDlgItem(band, id), OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&object)),
              S_OK);
    // Each button is an accessible object of its own, so the name is read from the object itself,
    // whereas the strip's tabs are children of one object.
    names.push_back(AccessibleText(&IAccessible::get_accName, object, CHILDID_SELF));
    object->Release();
  }
  CoUninitialize();
  EXPECT_EQ(names, (std::vector<std::string>{"Nicks", "Notes"}));
}

}  // namespace
