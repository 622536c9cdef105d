// The layout pass in the stand-in host: real windows where the arithmetic says, the events in
// their order, and the main window's hook.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"
#include "tests/wine/object_ledger.h"

namespace {

using Layout = HostTest;

struct DockedWindow {
  const char *Name;
  const char *Side;
  int Slot, Thickness;
  RECT Expected;  // x, y, width, height
};

struct LayoutCase {
  const char *Name;
  int SwitchBarPos;
  int ClientHeight;
  bool Toolbar;
  int SwitchBarThickness;  // 0 keeps the stand-in's own
  std::vector<DockedWindow> Windows;
  RECT SwitchBar, MdiClient;
  std::vector<std::string> Signals;
};

void SetThickness(HWND bar, int pos, int thickness) {
  RECT r;
  GetClientRect(bar, &r);
  bool across = pos == 0 || pos == 1;
  SetWindowPos(bar, nullptr, 0, 0, across ? r.right : thickness, across ? thickness : r.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST_F(Layout, PlacesEveryWindowAndSignalsInOrder) {
  const LayoutCase cases[] = {
      {"toolbar and bottom switchbar, nothing docked", 0, 600, true, 0, {},
       {0, 576, 800, 24}, {0, 30, 800, 546}, {"MIRCRESIZE 800 600"}},
      {"left switchbar, a top and a left window", 2, 600, false, 120,
       {{"news", "top", 0, 50, {120, 0, 680, 50}}, {"list", "left", 0, 150, {120, 50, 150, 550}}},
       {0, 0, 120, 600}, {270, 50, 530, 550},
       {"DOCKRESIZE NEWS 680 50", "DOCKRESIZE LIST 150 550", "MIRCRESIZE 800 600"}},
      {"bottom windows in slots 0 and 3", 0, 600, false, 25,
       {{"low", "bottom", 0, 100, {0, 475, 800, 100}}, {"high", "bottom", 3, 60, {0, 415, 800, 60}}},
       {0, 575, 800, 25}, {0, 0, 800, 415},
       {"DOCKRESIZE LOW 800 100", "DOCKRESIZE HIGH 800 60", "MIRCRESIZE 800 600"}},
      {"frame too short", 0, 100, false, 20,
       {{"up", "top", 0, 60, {0, 0, 800, 60}}, {"down", "bottom", 0, 70, {0, 60, 800, 70}},
        {"west", "left", 0, 30, {0, 60, 30, -50}}},
       {0, 130, 800, 20}, {30, 60, 770, -50},
       {"DOCKRESIZE DOWN 800 70", "DOCKRESIZE UP 800 60", "DOCKRESIZE WEST 30 -50", "MIRCRESIZE 800 100"}},
      {"top switchbar under the toolbar", 1, 600, true, 0, {{"up", "top", 0, 50, {0, 54, 800, 50}}},
       {0, 30, 800, 24}, {0, 104, 800, 496}, {"DOCKRESIZE UP 800 50", "MIRCRESIZE 800 600"}},
      {"right switchbar, one window a side", 3, 600, true, 120,
       {{"b", "bottom", 0, 80, {0, 520, 680, 80}}, {"t", "top", 0, 50, {0, 30, 680, 50}},
        {"l", "left", 0, 100, {0, 80, 100, 440}}, {"r", "right", 0, 90, {590, 80, 90, 440}}},
       {680, 30, 120, 570}, {100, 80, 490, 440},
       {"DOCKRESIZE B 680 80", "DOCKRESIZE T 680 50", "DOCKRESIZE L 100 440", "DOCKRESIZE R 90 440",
        "MIRCRESIZE 800 600"}},
  };
  for (const LayoutCase &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.SwitchBarPos = c.SwitchBarPos;
    options.Height = c.ClientHeight;
    Start(options);
    if (!c.Toolbar) ShowWindow(Host.Toolbar, SW_HIDE);
    if (c.SwitchBarThickness != 0) SetThickness(Host.SwitchBar, c.SwitchBarPos, c.SwitchBarThickness);
    for (const DockedWindow &w : c.Windows) {
      StandinCustom(w.Name);
      std::string argument = std::string(w.Name) + " " + w.Side + " " + std::to_string(w.Slot) + " " +
                             std::to_string(w.Thickness);
      ASSERT_EQ(StandinCall("Dock", argument), "OK") << argument;
    }
    StandinClearLog();
    SendMessageA(Host.Main, WM_SIZE, 0, 0);
    EXPECT_EQ(StandinSignals(), c.Signals);
    if (c.Toolbar) {
      EXPECT_TRUE(RectIs(StandinRectInMain(Host.Toolbar), 0, 0, 800, 30));
    }
    EXPECT_TRUE(PlacedAt(Host.SwitchBar, c.SwitchBar)) << "switchbar";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    for (const DockedWindow &w : c.Windows) EXPECT_TRUE(PlacedAt(StandinFind(w.Name), w.Expected)) << w.Name;
  }
}

TEST_F(Layout, HiddenToolbarIsNeitherMovedNorGivenRoom) {
  ShowWindow(Host.Toolbar, SW_HIDE);
  MoveWindow(Host.Toolbar, 5, 7, 100, 30, FALSE);
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.Toolbar), 5, 7, 100, 30));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 0, 800, 576));
}

// The host's own procedure never sees WM_SIZE; everything else reaches it unchanged.
TEST_F(Layout, MainWindowMessagesReachTheHostExceptSize) {
  Host.MainMessages.clear();
  SendMessageA(Host.Main, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(1, 2));
  SendMessageA(Host.Main, WM_USER + 7, 11, 22);
  DRAWITEMSTRUCT item = {};
  SendMessageA(Host.Main, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
  std::vector<UINT> seen;
  for (const WindowMessage &m : Host.MainMessages) {
    if (m.Message == WM_SIZE || m.Message == WM_USER + 7 || m.Message == WM_DRAWITEM) seen.push_back(m.Message);
    if (m.Message == WM_USER + 7) {
      EXPECT_EQ(m.WParam, 11u);
      EXPECT_EQ(m.LParam, 22);
    }
  }
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 7, WM_DRAWITEM}));
}

TEST(LayoutClose, CloseGivesTheHostItsProcedureAndPostsTheRequestAgain) {
  ASSERT_TRUE(StandinStart());
  WNDPROC hostProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC));
  ASSERT_EQ(StandinLoad(), -1);
  Host.MainMessages.clear();
  EXPECT_EQ(SendMessageA(Host.Main, WM_CLOSE, 3, 4), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC)), hostProc);
  EXPECT_TRUE(Host.MainMessages.empty());
  MSG posted;
  ASSERT_TRUE(PeekMessageA(&posted, Host.Main, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(posted.wParam, 3u);
  EXPECT_EQ(posted.lParam, 4);
  // Until the host has handled the request, it lays its frame out itself.
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  ASSERT_FALSE(Host.MainMessages.empty());
  EXPECT_EQ(Host.MainMessages.back().Message, static_cast<UINT>(WM_SIZE));
  StandinStop();
}

TEST_F(Layout, SwitchBarHiddenAndShownThroughTheHost) {
  StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel bottom 0 100"), "OK");
  StandinClearLog();
  ShowWindow(Host.SwitchBar, SW_HIDE);
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"SWITCHBAR BOTTOM"});
  StandinPump();
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"SWITCHBAR BOTTOM", "DOCKRESIZE PANEL 800 100", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind("panel")), 0, 500, 800, 100));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 30, 800, 470));

  StandinClearLog();
  ShowWindow(Host.SwitchBar, SW_SHOW);
  StandinPump();
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"SWITCHBAR BOTTOM", "DOCKRESIZE PANEL 800 100", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind("panel")), 0, 476, 800, 100));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.SwitchBar), 0, 576, 800, 24));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 30, 800, 446));
}

// A position that is no side is reported as such, but the frame keeps the last valid one.
TEST_F(Layout, SwitchBarPositionOutsideTheSidesKeepsTheLastValid) {
  const std::string n4Prefix = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
  StandinOptions left;
  left.SwitchBarPos = 2;
  Start(left);
  // Hidden and shown before any pass has run with the position read at load: one pass for both.
  Host.IniN4 = n4Prefix + "7";
  StandinClearLog();
  ShowWindow(Host.SwitchBar, SW_HIDE);
  ShowWindow(Host.SwitchBar, SW_SHOW);
  StandinPump();
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"SWITCHBAR ", "SWITCHBAR ", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.SwitchBar), 0, 30, 120, 570));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 120, 30, 680, 570));

  // Invalid from the start: laid out as BOTTOM.
  StandinOptions invalid;
  invalid.SwitchBarPos = -1;
  Start(invalid);
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.SwitchBar), 0, 576, 800, 24));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 30, 800, 546));
}

// A window destroyed while docked keeps its room but is neither moved nor reported, until a
// later Dock takes its slot.
TEST_F(Layout, StaleSlotKeepsItsRoomUntilTakenOver) {
  HWND gone = StandinCustom("gone");
  ASSERT_EQ(StandinCall("Dock", "gone left 0 150"), "OK");
  DestroyWindow(gone);
  StandinClearLog();
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_EQ(StandinSignals(), std::vector<std::string>{"MIRCRESIZE 800 600"});
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 150, 30, 650, 546));
  EXPECT_EQ(StandinCall("Undock", "gone"), "ERROR: INVALID WINDOW");

  StandinCustom("next");
  StandinClearLog();
  ASSERT_EQ(StandinCall("Dock", "next left -1 60"), "OK");
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE NEXT 60 546", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind("next")), 0, 30, 60, 546));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 60, 30, 740, 546));
}

// A handler that docks or undocks during a pass runs a pass of its own; the outer pass must not
// then move anything to the places it computed before.
TEST_F(Layout, SignalHandlerThatChangesTheDockDuringAPass) {
  const struct {
    const char *Name;
    const char *Export;
    const char *Argument;
    std::vector<std::string> Signals;
    RECT West, MdiClient;
  } cases[] = {
      {"dock", "Dock", "north top 0 50",
       {"DOCKRESIZE SOUTH 800 80", "DOCKRESIZE SOUTH 800 80", "DOCKRESIZE NORTH 800 50", "DOCKRESIZE WEST 100 416",
        "MIRCRESIZE 800 600"},
       {0, 80, 100, 416}, {100, 80, 700, 416}},
      {"undock", "Undock", "west",
       {"DOCKRESIZE SOUTH 800 80", "DOCKRESIZE SOUTH 800 80", "MIRCRESIZE 800 600"},
       {-1, -1, -1, -1}, {0, 30, 800, 466}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    StandinCustom("south");
    StandinCustom("west");
    StandinCustom("north");
    ASSERT_EQ(StandinCall("Dock", "south bottom 0 80"), "OK");
    ASSERT_EQ(StandinCall("Dock", "west left 0 100"), "OK");
    bool handled = false;
    std::string answer;
    Host.OnSignal = [&](const std::string &event) {
      if (handled || event.rfind("DOCKRESIZE SOUTH", 0) != 0) return;
      handled = true;
      answer = CallFromHandler(c.Export, c.Argument);
    };
    StandinClearLog();
    SendMessageA(Host.Main, WM_SIZE, 0, 0);
    Host.OnSignal = nullptr;
    EXPECT_EQ(answer, "OK");
    EXPECT_EQ(StandinSignals(), c.Signals);
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    if (c.West.left >= 0) {
      EXPECT_TRUE(PlacedAt(StandinFind("west"), c.West)) << "west";
    } else {
      EXPECT_EQ(GetParent(StandinFind("west")), Host.MdiClient) << "west is undocked";
    }
  }
}

// How often each of the host's windows received WM_WINDOWPOSCHANGED.
std::map<HWND, int> MovesSeen() {
  std::map<HWND, int> moves;
  for (const WindowMessage &m : Host.Placements)
    if (m.Message == WM_WINDOWPOSCHANGED) ++moves[m.Wnd];
  return moves;
}

// The calls of the routines that move windows.
std::string CallsText(const std::map<std::string, int> &calls) {
  static const std::set<std::string> moving = {"SetWindowPos", "MoveWindow"};
  std::string text;
  for (const auto &call : calls)
    if (moving.count(call.first) != 0) text += call.first + " " + std::to_string(call.second) + "; ";
  return text;
}

// A frame resize moves every window of the pass once, each on its own, and the scripts hear of the
// sizes once all windows have them. A move the window manager refuses costs the others nothing.
TEST_F(Layout, FrameResizeMovesEveryWindowOnceBeforeTheEvents) {
  const struct {
    const char *Name;
    int FailAt;  // the plug-in's SetWindowPos call that fails, 0 for none
    const char *Refused;  // the window whose move is refused
  } cases[] = {
      {"every move made", 0, ""},
      {"the bottom window's move refused", 2, "south"},
      {"the MDI client's move refused", 5, "MDIClient"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    HWND south = StandinCustom("south"), west = StandinCustom("west");
    ASSERT_EQ(StandinCall("Dock", "south bottom 0 80"), "OK");
    ASSERT_EQ(StandinCall("Dock", "west left 0 100"), "OK");
    AttachLedger(Host.Plugin);
    Faults = FaultInjector();
    Faults.FailRoutine = c.FailAt != 0 ? "SetWindowPos" : "";
    Faults.FailAt = c.FailAt;
    std::vector<size_t> movesBeforeSignal;
    Host.OnSignal = [&movesBeforeSignal](const std::string &) { movesBeforeSignal.push_back(Host.Placements.size()); };
    StandinClearLog();
    Host.Placements.clear();
    const RECT southBefore = StandinRectInMain(south), mdiBefore = StandinRectInMain(Host.MdiClient);
    StandinResizeClient(700, 500);
    Host.OnSignal = nullptr;

    EXPECT_EQ(CallsText(Faults.Calls), "SetWindowPos 5; ");
    EXPECT_EQ(StandinSignals(),
              (std::vector<std::string>{"DOCKRESIZE SOUTH 700 80", "DOCKRESIZE WEST 100 366", "MIRCRESIZE 700 500"}));
    EXPECT_EQ(movesBeforeSignal, std::vector<size_t>(3, Host.Placements.size())) << "every move before the first event";
    const std::string refused = c.Refused;
    std::map<HWND, int> once = {{Host.Toolbar, 1}, {Host.SwitchBar, 1}, {Host.MdiClient, 1}, {south, 1}, {west, 1}};
    if (refused == "south") once.erase(south);
    if (refused == "MDIClient") once.erase(Host.MdiClient);
    EXPECT_EQ(MovesSeen(), once);
    EXPECT_TRUE(RectIs(StandinRectInMain(Host.Toolbar), 0, 0, 700, 30));
    const RECT southAt = StandinRectInMain(south), mdiAt = StandinRectInMain(Host.MdiClient);
    if (refused == "south")
      EXPECT_TRUE(EqualRect(&southAt, &southBefore)) << "the refused move";
    else
      EXPECT_TRUE(RectIs(southAt, 0, 396, 700, 80));
    EXPECT_TRUE(RectIs(StandinRectInMain(west), 0, 30, 100, 366));
    EXPECT_TRUE(RectIs(StandinRectInMain(Host.SwitchBar), 0, 476, 700, 24));
    if (refused == "MDIClient")
      EXPECT_TRUE(EqualRect(&mdiAt, &mdiBefore)) << "the refused move";
    else
      EXPECT_TRUE(RectIs(mdiAt, 100, 30, 600, 366));
  }
}

// A pass that finds every window in place (a repeated WM_SIZE, a DockSize to the same size, a
// frame too small for its contents) moves none, and still raises its events.
TEST_F(Layout, PassWithNothingToMoveMovesNothing) {
  const struct {
    const char *Name;
    int ClientHeight;
    std::vector<std::string> Signals;
  } cases[] = {
      {"frame with room", 600, {"DOCKRESIZE SOUTH 800 80", "DOCKRESIZE WEST 100 466", "MIRCRESIZE 800 600"}},
      {"frame too short: negative sizes", 100, {"DOCKRESIZE SOUTH 800 80", "DOCKRESIZE WEST 100 -34", "MIRCRESIZE 800 100"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.Height = c.ClientHeight;
    Start(options);
    StandinCustom("south");
    StandinCustom("west");
    ASSERT_EQ(StandinCall("Dock", "south bottom 0 80"), "OK");
    ASSERT_EQ(StandinCall("Dock", "west left 0 100"), "OK");
    AttachLedger(Host.Plugin);
    Faults = FaultInjector();
    StandinClearLog();
    Host.Placements.clear();
    SendMessageA(Host.Main, WM_SIZE, 0, 0);
    EXPECT_EQ(Host.Placements.size(), 0u);
    // DockSize sizes the window itself before the pass, to the size it already has.
    ASSERT_EQ(StandinCall("DockSize", "south 80"), "OK");
    std::vector<std::string> twice = c.Signals;
    twice.insert(twice.end(), c.Signals.begin(), c.Signals.end());
    EXPECT_EQ(StandinSignals(), twice);
    EXPECT_EQ(CallsText(Faults.Calls), "SetWindowPos 1; ") << "DockSize's own, and no move of either pass";
  }
}

// A minimised frame is not laid out: nothing moves and the scripts hear nothing, not even of a
// window docked meanwhile. The restore lays out the frame once, as it was before.
TEST_F(Layout, MinimisedFrameIsLeftAloneUntilRestored) {
  HWND south = StandinCustom("south"), west = StandinCustom("west"), east = StandinCustom("east");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("Dock", "south bottom 0 80"), "OK");
  ASSERT_EQ(StandinCall("Dock", "west left 0 100"), "OK");
  HWND bar = FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr);
  const std::vector<HWND> windows = {Host.Toolbar, Host.SwitchBar, Host.MdiClient, south, west, bar};
  std::vector<RECT> before;
  for (HWND wnd : windows) before.push_back(StandinRectInMain(wnd));
  StandinClearLog();
  Host.Placements.clear();

  ShowWindow(Host.Main, SW_MINIMIZE);
  StandinPump();
  ASSERT_TRUE(IsIconic(Host.Main));
  // Dock itself gives the window its new frame and parent; no other window moves.
  EXPECT_EQ(StandinCall("Dock", "east right 0 90"), "OK");
  StandinPump();
  EXPECT_EQ(StandinSignals(), std::vector<std::string>()) << "events while minimised";
  for (const WindowMessage &m : Host.Placements)
    EXPECT_EQ(m.Wnd, east) << "window " << m.Wnd << " moved while minimised";

  ShowWindow(Host.Main, SW_RESTORE);
  StandinPump();
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE SOUTH 800 80", "DOCKRESIZE WEST 100 " +
                                                            std::to_string(before[4].bottom - before[4].top),
                                                        "DOCKRESIZE EAST 90 " +
                                                            std::to_string(before[4].bottom - before[4].top),
                                                        "MIRCRESIZE 800 600"}));
  for (size_t i = 0; i < windows.size(); ++i) {
    const RECT &r = before[i];
    int width = r.right - r.left;
    if (windows[i] == Host.MdiClient) width -= 90;  // the window docked meanwhile takes its room
    EXPECT_TRUE(RectIs(StandinRectInMain(windows[i]), r.left, r.top, width, r.bottom - r.top)) << "window " << i;
  }
  EXPECT_TRUE(RectIs(StandinRectInMain(east), 710, before[4].top, 90, before[4].bottom - before[4].top));
}

}  // namespace
