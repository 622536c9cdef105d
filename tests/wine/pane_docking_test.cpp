// DockIn: script windows docked inside the host's panes (channel, query, status and custom windows'
// text areas, the treebar's tree), placed by the time each of the host's own moves returns.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"
#include "tests/wine/utils_windows.h"

namespace {

using PaneDocking = HostTest;

// Takes a width and a height, where RECT stores the right and bottom edges: Rect(0, 40, 100, 20)
// is {0, 40, 100, 60}.
RECT Rect(LONG x, LONG y, LONG width, LONG height) { return {x, y, x + width, y + height}; }

// Prints the width and height in place of the far edges, so a failure message reads in the same
// terms as the arguments of Rect.
std::string Text(const RECT &r) {
  char text[64];
  snprintf(text, sizeof text, "(%ld, %ld, %ld, %ld)", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return text;
}

::testing::AssertionResult At(HWND wnd, const RECT &expected) {
  const RECT r = StandinRectInParent(wnd);
  // The match is exact on all four edges; a window one pixel off fails.
  if (EqualRect(&r, &expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at " << Text(r) << ", expected " << Text(expected);
}

// A docked window and the rectangle it takes out of the host's rectangle h of the content.
struct Docked {
  const char *Name;
  // Sent to DockIn as spelt here, so a table can mix cases, as "BOTTOM" and "Right" do below.
  const char *Side;
  // Passed on to DockIn: the height of a window at the top or bottom, the width of one at the left
  // or right.
  int Thickness;
  // Given the host's rectangle as it is at each check, so one table holds for every layout the
  // actions produce.
  std::function<RECT(const RECT &h)> Expected;
};

// The host's actions on a channel, each checked right after it returns, before anything is pumped.
struct HostAction {
  const char *Name;
  std::function<void(HWND pane)> Act;
};

const std::vector<HostAction> &ChannelActions() {
  // The order matters, as each action starts from the state the one before left: the nicklist is
  // hidden before it is shown, and the frame is resized between maximising and restoring. The last
  // step shrinks the editbox that an earlier one grew.
  static const std::vector<HostAction> actions = {
      {"the window resized", [](HWND pane) { SetWindowPos(pane, nullptr, 0, 0, 520, 380, SWP_NOMOVE | SWP_NOZORDER); }},
      {"the nicklist hidden", [](HWND pane) { StandinShowNickList(pane, false); }},
      {"the nicklist shown", [](HWND pane) { StandinShowNickList(pane, true); }},
      {"the nicklist dragged wider", [](HWND pane) { StandinDragNickList(pane, 170); }},
      {"the editbox grown", [](HWND pane) { StandinGrowEditBox(pane, 60); }},
      {"the window maximised",
       [](HWND pane) { SendMessageW(Host.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pane), 0); }},
      {"the frame resized while maximised", [](HWND) { StandinResizeClient(700, 500); }},
      {"the window restored",
       [](HWND pane) { SendMessageW(Host.MdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pane), 0); }},
      {"the editbox shrunk", [](HWND pane) { StandinGrowEditBox(pane, 22); }},
  };
  return actions;
}

// Checks the content, the docked windows and the host's own children against the host's layout.
void ExpectPlaced(HWND pane, const std::vector<Docked> &docked, const std::function<RECT(const RECT &)> &content,
                  const std::string &when) {
  // The layout gives the rectangles the host itself intends, while the pane record gives the real
  // windows. Comparing the two shows what docking took away.
  const PaneLayout host = StandinPaneLayout(pane);
  const StandinPane *p = StandinFindPane(pane);
  EXPECT_TRUE(At(p->Text, content(host.Text))) << when << ": the text area, host " << Text(host.Text);
  for (const Docked &d : docked) EXPECT_TRUE(At(StandinFind(d.Name), d.Expected(host.Text))) << when << ": " << d.Name;
  // The nicklist and editbox are held to the host's own rectangles, because a docked window may
  // take room from the text area alone. A hidden nicklist, or a pane without one, has no position
  // to check.
  if (p->NickList != nullptr && p->NickListShown) {
    EXPECT_TRUE(At(p->NickList, host.NickList)) << when << ": nicklist";
  }
  if (p->EditBox != nullptr) {
    EXPECT_TRUE(At(p->EditBox, host.EditBox)) << when << ": editbox";
  }
}

void DockAll(HWND pane, const std::vector<Docked> &docked) {
  // The order of the table is the order of docking, and so decides which window of a side lies at
  // the edge and which further in.
  for (const Docked &d : docked) {
    StandinCustom(d.Name);
    // The pane is named by its handle, so the call does not depend on the window's title.
    ASSERT_EQ(StandinCall("DockIn", std::string(d.Name) + " " + HandleText(pane) + " " + d.Side + " " +
                                        std::to_string(d.Thickness)),
              "OK")
        << d.Name;
  }
}

TEST_F(PaneDocking, AnEditBarBetweenTheTextAndTheEditboxInBothArrangements) {
  for (PaneArrangement arrangement : {PaneArrangement::NickListToBottom, PaneArrangement::EditBoxAcross}) {
    const std::string name =
        arrangement == PaneArrangement::NickListToBottom ? "nicklist to the bottom" : "editbox across";
    Start(StandinOptions());
    StandinArrangePanes(arrangement);
    HWND channel = StandinChannel("#tamber");
    // For a host rectangle 400 wide and 300 high at the origin, the bar belongs at (0, 276, 400,
    // 24) and the text keeps (0, 0, 400, 276).
    const std::vector<Docked> editBar = {
        {"@editbar", "bottom", 24, [](const RECT &h) { return Rect(h.left, h.bottom - 24, h.right - h.left, 24); }}};
    const auto content = [](const RECT &h) { return Rect(h.left, h.top, h.right - h.left, h.bottom - h.top - 24); };
    DockAll(channel, editBar);
    ExpectPlaced(channel, editBar, content, name + ", docked");
    const StandinPane *p = StandinFindPane(channel);
    // Printed for the reader of the test output; no check depends on it.
    std::printf("[ measured ] %s: text %s, editbar %s, nicklist %s, editbox %s\n", name.c_str(),
                Text(StandinRectInParent(p->Text)).c_str(), Text(StandinRectInParent(StandinFind("@editbar"))).c_str(),
                Text(StandinRectInParent(p->NickList)).c_str(), Text(StandinRectInParent(p->EditBox)).c_str());
    for (const HostAction &action : ChannelActions()) {
      action.Act(channel);
      ExpectPlaced(channel, editBar, content, name + ", " + action.Name);
    }
  }
}

TEST_F(PaneDocking, TwoWindowsOnEverySide) {
  HWND channel = StandinChannel("#tamber");
  // Top 20 then 10, bottom 24 then 16, left 30 then 20, right 40 then 25: the band between the
  // stacks is 30 below the top and 40 above the bottom.
  const auto band = [](const RECT &h, LONG x, LONG width) { return Rect(x, h.top + 30, width, h.bottom - h.top - 70); };
  // The top and bottom windows span the full width even when docked after a side window, as @top2
  // is after @left1, and the side windows share the band between them. In a rectangle 500 by 400
  // the band is 330 high, @right1 starts at 460 and @right2 at 435.
  const std::vector<Docked> docked = {
      {"@top1", "top", 20, [](const RECT &h) { return Rect(h.left, h.top, h.right - h.left, 20); }},
      {"@bottom1", "BOTTOM", 24, [](const RECT &h) { return Rect(h.left, h.bottom - 24, h.right - h.left, 24); }},
      {"@left1", "left", 30, [&](const RECT &h) { return band(h, h.left, 30); }},
      {"@right1", "Right", 40, [&](const RECT &h) { return band(h, h.right - 40, 40); }},
      {"@top2", "top", 10, [](const RECT &h) { return Rect(h.left, h.top + 20, h.right - h.left, 10); }},
      {"@bottom2", "bottom", 16, [](const RECT &h) { return Rect(h.left, h.bottom - 40, h.right - h.left, 16); }},
      {"@left2", "left", 20, [&](const RECT &h) { return band(h, h.left + 30, 20); }},
      {"@right2", "right", 25, [&](const RECT &h) { return band(h, h.right - 65, 25); }},
  };
  // 50 is the left stack, 30 and 20; 115 adds the right stack, 40 and 25. With a width of 500 the
  // text runs from 50 to 435, where @right2 begins.
  const auto content = [&](const RECT &h) { return band(h, h.left + 50, h.right - h.left - 115); };
  DockAll(channel, docked);
  ExpectPlaced(channel, docked, content, "docked");
  for (const HostAction &action : ChannelActions()) {
    action.Act(channel);
    ExpectPlaced(channel, docked, content, action.Name);
  }
}

TEST_F(PaneDocking, APanelAtTheTopOfTheTreeBarWhileItsWidthChanges) {
  StandinOptions options;
  options.TreeBarPos = 2;
  Start(options);
  HWND panel = StandinCustom("@panel");
  ASSERT_EQ(StandinCall("DockIn", "@panel treebar top 40"), "OK");
  // Goes up and then down, so the panel has to follow a growing and a shrinking bar.
  for (int width : {150, 220, 90}) {
    StandinDragTreeBar(width);
    RECT bar;
    GetClientRect(Host.TreeBar, &bar);
    // Confirms that the bar took the dragged width, since the two checks that follow are built on
    // that number.
    EXPECT_EQ(bar.right, width);
    EXPECT_TRUE(At(panel, Rect(0, 0, width, 40))) << width;
    EXPECT_TRUE(At(Host.TreeView, Rect(0, 40, width, bar.bottom - 40))) << width;
  }
  // The answer gives the side, the place in that side's stack counted from 0, the thickness, and
  // the handle of the window docked into.
  EXPECT_EQ(StandinCall("DockInfo", "@panel"), "TOP 0 40 " + HandleText(Host.TreeBar));
}

TEST_F(PaneDocking, AnswersAndTheirOrder) {
  HWND first = StandinChannel("#tamber");
  // Has the same name as the first on purpose: the name leads to the first channel, and the second
  // is reached by its handle.
  HWND second = StandinChannel("#tamber");
  StandinQuery("alice");
  StandinStatus("Status");
  StandinCustomWithText("@log");
  StandinCustomWithText("@docklog");
  StandinCustom("@plain");
  StandinDialog("setup");
  for (const char *name : {"@bar", "@a", "@b", "@c", "@d", "@e", "@f", "@g", "@inner", "@framed"}) StandinCustom(name);
  StandinCustomWithText("@panelog");
  // A channel of another frame: an MDI client of a window of its own.
  HWND otherFrame = StandinCustom("@otherframe", true, 300, 300);
  CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
  HWND otherClient = CreateWindowExW(0, L"MDIClient", L"", WS_CHILD | WS_VISIBLE, 0, 0, 280, 260, otherFrame, nullptr,
                                     GetModuleHandleW(nullptr), &ccs);
  HWND otherChannel = CreateMDIWindowW(L"mIRC_Channel", L"#elsewhere", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200,
                                       otherClient, GetModuleHandleW(nullptr), 0);
  CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, otherChannel, nullptr,
                  GetModuleHandleW(nullptr), nullptr);
  // Docked in the frame before the table runs. @framed then shows that DockIn refuses a window
  // docked elsewhere, and @docklog that a window docked in the frame can still be a target;
  // @panelog, docked inside a pane, can not.
  ASSERT_EQ(StandinCall("Dock", "@framed left -1 100"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@docklog right -1 150"), "OK");
  // The calls build on one another, so their order is part of the test. Arguments are judged from
  // left to right: a call without any is told about the window, "@bar" alone about the target, and
  // "@bar #tamber" about the side. @a to @e fill the bottom of the first channel with five
  // windows, so @f is turned away there, yet finds room at the bottom of the second channel, and
  // @g at the top of the first.
  const struct {
    const char *Export;
    std::string Argument;
    // Null where the answer ends in a handle, which is not a constant; the loop then checks the
    // guards alone.
    const char *Answer;
  } calls[] = {
      {"DockIn", "@nosuch #tamber bottom", "ERROR: INVALID WINDOW"},
      {"DockIn", "", "ERROR: INVALID WINDOW"},
      {"DockIn", "@framed #tamber bottom", "ERROR: WINDOW ALREADY DOCKED"},
      {"DockIn", "@bar #nosuch bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar " + HandleText(Host.Toolbar) + " bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar 0 bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar 4294967295 bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar @plain bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar setup bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@log @log bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar " + HandleText(otherChannel) + " bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar treebar top", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar #tam$ber bottom", "ERROR: INVALID TARGET"},
      {"DockIn", "@bar #tamber middle", "ERROR: INVALID SIDE POSITION"},
      {"DockIn", "@bar #tamber", "ERROR: INVALID SIDE POSITION"},
      {"DockIn", "@a #tamber bottom 10", "OK"},
      {"DockIn", "@b #TAMBER Bottom 10 ClientEdge", "OK"},
      {"DockIn", "@c " + HandleText(first) + " bottom 10", "OK"},
      {"DockIn", "@d #tamber bottom 10 Sizable", "OK"},
      {"DockIn", "@e #tamber bottom", "OK"},
      {"DockIn", "@f #tamber bottom 10", "ERROR: SIDE QUEUE FULL"},
      {"DockIn", "@f " + HandleText(second) + " bottom 10", "OK"},
      {"DockIn", "@g #tamber top 10", "OK"},
      {"DockIn", "@a #tamber top 10", "ERROR: WINDOW ALREADY DOCKED"},
      {"Dock", "@a left -1", "ERROR: WINDOW ALREADY DOCKED"},
      {"DockIn", "@panelog alice top 30", "OK"},
      {"DockIn", "@inner @panelog top 10", "ERROR: INVALID TARGET"},
      {"DockIn", "@inner status left 50", "OK"},
      {"DockIn", "@bar @docklog top 20", "OK"},
      {"DockIn", "setup @log right 80", "OK"},
      {"DockInfo", "@a", nullptr},
      {"DockInfo", "@f", nullptr},
      {"DockInfo", "@e", nullptr},
      {"DockInfo", "@g", nullptr},
  };
  const std::string firstText = HandleText(first), secondText = HandleText(second);
  for (const auto &c : calls) {
    const std::string call = std::string(c.Export) + "(\"" + c.Argument + "\")";
    // Taken before the call, to be compared with the list after a refused one.
    const std::string list = StandinCall("DockList", "");
    // rfind with position 0 can match at the start only, which makes it a test for the prefix.
    const bool failing = c.Answer != nullptr && std::string(c.Answer).rfind("ERROR", 0) == 0;
    const std::string answer = StandinCall(c.Export, c.Argument);
    if (c.Answer != nullptr) {
      EXPECT_EQ(answer, c.Answer) << call;
    }
    EXPECT_TRUE(StandinGuardsIntact()) << call;
    // Nothing changes on an error.
    if (failing) {
      EXPECT_EQ(StandinCall("DockList", ""), list) << call;
    }
  }
  RECT e = {};
  GetClientRect(StandinFind("@e"), &e);
  EXPECT_EQ(StandinCall("DockInfo", "@a"), "BOTTOM 0 10 " + firstText);
  // @d was the fourth window docked at this bottom, hence place 3. @f below has place 0, as the
  // places are counted for each pane separately.
  EXPECT_EQ(StandinCall("DockInfo", "@d"), "BOTTOM 3 10 " + firstText);
  EXPECT_EQ(StandinCall("DockInfo", "@f"), "BOTTOM 0 10 " + secondText);
  EXPECT_EQ(StandinCall("DockInfo", "@g"), "TOP 0 10 " + firstText);
  // A window docked in the frame has no pane, and its answer ends without a handle.
  EXPECT_EQ(StandinCall("DockInfo", "@framed"), "LEFT 0 100");
  // The names come in upper case and in the order of docking, whichever target they went to; the
  // refused calls have left no trace.
  EXPECT_EQ(StandinCall("DockList", ""), "@FRAMED @DOCKLOG @A @B @C @D @E @F @G @PANELOG @INNER @BAR SETUP");
  // The second channel of the same name, told apart by its handle, holds @f in its text area.
  EXPECT_EQ(GetParent(StandinFind("@f")), second);
  EXPECT_EQ(GetParent(StandinFind("@a")), first);
  EXPECT_TRUE(At(StandinFind("@f"), Rect(0, StandinPaneLayout(second).Text.bottom - 10,
                                         StandinPaneLayout(second).Text.right, 10)));
  // The option words frame the window as Dock frames it; Sizable means nothing in a pane.
  EXPECT_NE(GetWindowLongPtrW(StandinFind("@b"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  // Destroying the frame takes its MDI client and channel with it, as they are its descendants.
  DestroyWindow(otherFrame);
}

TEST_F(PaneDocking, UndockDockSizeAndCloseRequests) {
  HWND channel = StandinChannel("#tamber");
  HWND bar = StandinCustom("@bar");
  HWND tools = StandinCustom("@tools");
  // Read before docking, because docking changes the styles and Undock is expected to restore
  // these.
  const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE), exStyle = GetWindowLongPtrW(bar, GWL_EXSTYLE);
  ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
  ASSERT_EQ(StandinCall("DockIn", "@tools #tamber bottom 16"), "OK");
  const StandinPane *p = StandinFindPane(channel);
  // Taken once and used for all the steps: they change the docked windows but not the host's own
  // layout, until the editbox grows near the end.
  const RECT h = StandinPaneLayout(channel).Text;
  const LONG w = h.right - h.left;
  EXPECT_TRUE(At(bar, Rect(0, h.bottom - 24, w, 24)));
  EXPECT_TRUE(At(tools, Rect(0, h.bottom - 40, w, 16)));
  // A close request is refused while the window is docked.
  SendMessageW(bar, WM_CLOSE, 0, 0);
  PostMessageW(tools, WM_CLOSE, 0, 0);
  StandinPump();
  ASSERT_TRUE(IsWindow(bar) && IsWindow(tools));
  // Empties the log, so that the commands checked at the end can come from the steps alone.
  StandinClearLog();
  const struct {
    const char *Export, *Argument, *Answer;
    // -1 stands for a window that is still docked but has no height, the result of asking for -5.
    LONG BarHeight, ToolsHeight;  // 0: not docked
  } steps[] = {
      {"DockSize", "@bar 30", "OK", 30, 16},
      {"DockSize", "@bar wide", "ERROR: INVALID SIZE", 30, 16},
      {"DockInfo", "@tools", nullptr, 30, 16},
      {"Undock", "@bar", "OK", 0, 16},
      {"Undock", "@bar", "ERROR: WINDOW ISN'T DOCKED", 0, 16},
      {"DockSize", "@bar 30", "ERROR: WINDOW ISN'T DOCKED", 0, 16},
      {"DockInfo", "@bar", "ERROR: WINDOW ISN'T DOCKED", 0, 16},
      {"DockInfo", "@tools", nullptr, 0, 16},
      {"DockSize", "@tools -5", "OK", 0, -1},
      {"Undock", "@tools close", "OK", 0, 0},
  };
  // A refused step repeats the sizes of the step before, which checks that it changed nothing. At
  // the first step the bar takes 30 and the tools lie above it, from 46 to 30 above the bottom;
  // once the bar is undocked the tools drop to the edge.
  for (const auto &s : steps) {
    const std::string call = std::string(s.Export) + "(\"" + s.Argument + "\")";
    const std::string answer = StandinCall(s.Export, s.Argument);
    if (s.Answer != nullptr) {
      EXPECT_EQ(answer, s.Answer) << call;
    }
    // Turns the marker -1 into a room of 0, so the sums below stay right.
    const LONG barRoom = s.BarHeight, toolsRoom = s.ToolsHeight > 0 ? s.ToolsHeight : 0;
    if (s.BarHeight > 0) {
      EXPECT_TRUE(At(bar, Rect(0, h.bottom - barRoom, w, barRoom))) << call;
    }
    // Lets -1 through: the window is then expected at the bottom edge with a height of 0. An
    // undocked one has no place in the pane to check.
    if (s.ToolsHeight != 0) {
      EXPECT_TRUE(At(tools, Rect(0, h.bottom - barRoom - toolsRoom, w, toolsRoom))) << call;
    }
    EXPECT_TRUE(At(p->Text, Rect(0, 0, w, h.bottom - barRoom - toolsRoom))) << call;
  }
  EXPECT_EQ(StandinCall("DockInfo", "nosuch"), "ERROR: INVALID WINDOW");
  // The window is given back as Undock gives back a window docked in the frame.
  EXPECT_EQ(GetParent(bar), Host.MdiClient);
  // Visibility is masked out; the remaining style bits must be those from before docking.
  EXPECT_EQ(GetWindowLongPtrW(bar, GWL_STYLE) & ~WS_VISIBLE, style & ~WS_VISIBLE);
  EXPECT_EQ(GetWindowLongPtrW(bar, GWL_EXSTYLE), exStyle);
  EXPECT_FALSE(IsWindow(tools));
  // Just the undocking with "close" has the host close a window by command; the plain one for @bar
  // sent none.
  EXPECT_EQ(StandinCommands(), std::vector<std::string>{"//.!window -c @TOOLS"});
  EXPECT_EQ(StandinCall("DockList", ""), "");
  // The content is the host's again: its moves are no longer trimmed.
  StandinGrowEditBox(channel, 50);
  EXPECT_TRUE(At(p->Text, StandinPaneLayout(channel).Text));
  // The same request that was refused while docked now closes the window.
  SendMessageW(bar, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(bar));
}

TEST_F(PaneDocking, ResizeEventsArePostedOncePerChange) {
  HWND channel = StandinChannel("#tamber");
  StandinCustom("@bar");
  StandinClearLog();
  ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
  // DockIn may post the event but not raise it before returning, so a script's handler does not
  // run inside the call. The pump is what delivers it.
  EXPECT_TRUE(StandinSignals().empty()) << "raised inside the call";
  StandinPump();
  const LONG w = StandinPaneLayout(channel).Text.right;
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"DOCKRESIZE @BAR " + std::to_string(w) + " 24"});
  // Growing the editbox moves the bar without changing its size, so no event is due. Dragging the
  // nicklist to 150 narrows the text by 30, and the last entry relies on that width, as DockSize
  // changes the height alone.
  const struct {
    const char *Name;
    std::function<void()> Act;
    std::vector<std::string> Signals;
  } changes[] = {
      {"the editbox grown", [&] { StandinGrowEditBox(channel, 50); }, {}},
      {"the nicklist dragged", [&] { StandinDragNickList(channel, 150); },
       {"DOCKRESIZE @BAR " + std::to_string(w - 30) + " 24"}},
      {"DockSize", [&] { StandinCall("DockSize", "@bar 40"); }, {"DOCKRESIZE @BAR " + std::to_string(w - 30) + " 40"}},
  };
  for (const auto &c : changes) {
    StandinClearLog();
    c.Act();
    // Checked ahead of the pump: an event already present here would have been raised during the
    // change itself.
    EXPECT_TRUE(StandinSignals().empty()) << c.Name << ": raised inside the host's move";
    StandinPump();
    EXPECT_EQ(StandinSignals(), c.Signals) << c.Name;
  }
}

TEST_F(PaneDocking, ThePaneDestroyedGivesTheWindowsBack) {
  HWND channel = StandinChannel("#tamber");
  HWND bar = StandinCustom("@bar");
  HWND setup = StandinDialog("setup");
  const LONG_PTR style = GetWindowLongPtrW(bar, GWL_STYLE);
  ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
  ASSERT_EQ(StandinCall("DockIn", "setup #tamber left 100"), "OK");
  StandinPump();
  // The resize events from docking are delivered and dropped first, so the signals checked below
  // come from the destruction.
  StandinClearLog();
  SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(channel), 0);
  ASSERT_FALSE(IsWindow(channel));
  // Windows destroys child windows along with their parent, so these two survive only if they were
  // moved out of the pane in time.
  ASSERT_TRUE(IsWindow(bar) && IsWindow(setup));
  EXPECT_TRUE(StandinSignals().empty()) << "raised while the host destroyed the pane";
  EXPECT_EQ(GetParent(bar), Host.MdiClient);
  EXPECT_EQ(GetWindowLongPtrW(bar, GWL_STYLE) & ~WS_VISIBLE, style & ~WS_VISIBLE);
  // A dialog goes back to being a top-level window, unlike the custom window, which returns to the
  // MDI client. GA_PARENT is used because GetParent may answer a top-level window's owner.
  EXPECT_EQ(GetAncestor(setup, GA_PARENT), GetDesktopWindow());
  StandinPump();
  // The outer parentheses keep the macro from taking the comma inside the braces as the end of an
  // argument.
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"UNDOCKED @BAR", "UNDOCKED SETUP"}));
  EXPECT_EQ(StandinCall("DockList", ""), "");
  EXPECT_EQ(StandinCall("DockInfo", "@bar"), "ERROR: WINDOW ISN'T DOCKED");
  // Given back, the window closes again, and can be docked anew.
  EXPECT_EQ(StandinCall("Dock", "@bar top -1 30"), "OK");
  EXPECT_TRUE(StandinGuardsIntact());
}

TEST_F(PaneDocking, TheDockedWindowDestroyedByTheHostGivesTheRoomBack) {
  HWND channel = StandinChannel("#tamber");
  StandinCustom("@bar");
  StandinCustom("@tools");
  ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
  ASSERT_EQ(StandinCall("DockIn", "@tools #tamber bottom 16"), "OK");
  const StandinPane *p = StandinFindPane(channel);
  const RECT h = StandinPaneLayout(channel).Text;
  // Nothing is pumped after this: the room must be given back by the time DestroyWindow returns.
  // @tools then slides from 40 to 16 above the bottom.
  DestroyWindow(StandinFind("@bar"));
  EXPECT_TRUE(At(StandinFind("@tools"), Rect(0, h.bottom - 16, h.right, 16)));
  EXPECT_TRUE(At(p->Text, Rect(0, 0, h.right, h.bottom - 16)));
  EXPECT_EQ(StandinCall("DockList", ""), "@TOOLS");
  DestroyWindow(StandinFind("@tools"));
  EXPECT_TRUE(At(p->Text, h));
  EXPECT_EQ(StandinCall("DockList", ""), "");
}

TEST_F(PaneDocking, AScriptClosesThePaneFromAResizeHandler) {
  HWND channel = StandinChannel("#tamber");
  HWND bar = StandinCustom("@bar");
  ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
  // Delivers the resize event of the docking itself before the handler is set; otherwise the
  // channel would be destroyed ahead of the drag.
  StandinPump();
  Host.OnSignal = [&](const std::string &event) {
    // Destroys the pane while one of its own resize events is being handled, so the plug-in comes
    // back from the handler to a pane that is gone.
    if (event.rfind("DOCKRESIZE", 0) == 0) SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(channel), 0);
  };
  StandinClearLog();
  StandinDragNickList(channel, 200);
  StandinPump();
  // The handler refers to a local variable of this test and must not outlive it in the global
  // Host.
  Host.OnSignal = nullptr;
  EXPECT_FALSE(IsWindow(channel));
  EXPECT_EQ(GetParent(bar), Host.MdiClient);
  // The last signal is looked at because the DOCKRESIZE that set off the destruction comes before
  // it.
  EXPECT_EQ(StandinSignals().back(), "UNDOCKED @BAR");
  EXPECT_EQ(StandinCall("DockList", ""), "");
  EXPECT_TRUE(StandinGuardsIntact());
}

// UnloadDll(0) has the host close the windows and gives each content its room; the host's exit
// only takes the plug-in's procedures off.
TEST_F(PaneDocking, UnloadAndExit) {
  for (bool exit : {false, true}) {
    const std::string when = exit ? "exit" : "unload";
    Start(StandinOptions());
    HWND channel = StandinChannel("#tamber");
    HWND bar = StandinCustom("@bar");
    HWND custom = StandinCustomWithText("@log");
    HWND setup = StandinDialog("setup");
    ASSERT_EQ(StandinCall("DockIn", "@bar #tamber bottom 24"), "OK");
    ASSERT_EQ(StandinCall("DockIn", "setup @log top 40"), "OK");
    StandinClearLog();
    if (exit)
      StandinExit();
    else
      ASSERT_EQ(StandinUnload(0), 0);
    const std::vector<std::string> closed = {"//.!window -c @BAR", "//.!dialog -x SETUP"};
    // On exit no command may be sent, while an unload closes each window by the command for its
    // kind.
    EXPECT_EQ(StandinCommands(), exit ? std::vector<std::string>() : closed) << when;
    // Comparing with FALSE turns the BOOL into a bool that can be set against exit: the windows
    // survive the exit and are gone after the unload.
    EXPECT_EQ(IsWindow(bar) != FALSE, exit) << when;
    EXPECT_EQ(IsWindow(setup) != FALSE, exit) << when;
    // Asked of the unload alone; after the exit the text areas are checked once the host has laid
    // the panes out again.
    if (!exit) {
      EXPECT_TRUE(At(StandinFindPane(channel)->Text, StandinPaneLayout(channel).Text)) << when;
      EXPECT_TRUE(At(StandinFindPane(custom)->Text, StandinPaneLayout(custom).Text)) << when;
    }
    // No procedure of the plug-in is left on the panes and windows (after the exit, the library is
    // gone): the host's moves are its own, and a close request reaches the window's own procedure.
    Host.ScriptMessages.clear();
    // Both panes are made to lay themselves out, which would show a procedure that still trims the
    // text area.
    StandinGrowEditBox(channel, 40);
    SetWindowPos(custom, nullptr, 0, 0, 260, 190, SWP_NOMOVE | SWP_NOZORDER);
    // After the unload the dialog is already closed; after the exit it still exists, and closing
    // it shows that the refusal of close requests ended too.
    if (exit) SendMessageW(setup, WM_CLOSE, 0, 0);
    StandinPump();
    EXPECT_TRUE(At(StandinFindPane(channel)->Text, StandinPaneLayout(channel).Text)) << when;
    EXPECT_TRUE(At(StandinFindPane(custom)->Text, StandinPaneLayout(custom).Text)) << when;
    EXPECT_FALSE(IsWindow(setup)) << when;
    EXPECT_TRUE(StandinGuardsIntact()) << when;
  }
}

}  // namespace
