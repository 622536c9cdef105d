// The host's own moves of its bars and MDI client, ridden rather than undone: one move of the MDI
// client per host action, no chase with a host that answers the plug-in's moves with its own
// layout, no placement worked out before a script ran applied after it, and the posted signals
// coalesced.
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

using Riding = HostTest;

// Rectangles in these tests are (x, y, width, height), as PlacedAt takes them.
RECT Area(LONG x, LONG y, LONG width, LONG height) { return {x, y, width, height}; }

// Runs the queue until it is empty, for 2 s at most.
void Drain() {
  const ULONGLONG end = GetTickCount64() + 2000;
  MSG msg;
  while (GetTickCount64() < end && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string Shown(const RECT &r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) + ", " +
         std::to_string(r.bottom - r.top) + ")";
}

bool IsFrameChild(HWND wnd) {
  return IsWindow(wnd) && (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_CHILD) != 0 && GetParent(wnd) == Host.Main;
}

// The frame is where a fresh pass puts it: a WM_SIZE to the main window moves nothing.
::testing::AssertionResult Settled() {
  std::vector<std::pair<HWND, RECT>> before;
  for (HWND bar : {Host.Toolbar, Host.SwitchBar, Host.TreeBar, Host.MdiClient})
    if (IsWindowVisible(bar)) before.push_back({bar, StandinRectInMain(bar)});
  for (const NamedWindow &w : Host.Windows)
    if (IsFrameChild(w.Wnd)) before.push_back({w.Wnd, StandinRectInMain(w.Wnd)});
  SendMessageW(Host.Main, WM_SIZE, 0, 0);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  for (const auto &[wnd, r] : before) {
    const RECT now = StandinRectInMain(wnd);
    if (!EqualRect(&now, &r)) {
      char name[64] = "";
      GetWindowTextA(wnd, name, sizeof name);
      result = ::testing::AssertionFailure() << "\"" << name << "\" (" << wnd << ") lay at " << Shown(r)
                                             << ", a fresh pass puts it at " << Shown(now);
    }
  }
  return result;
}

// No docked window of the frame lies under the MDI client or one of the host's bars.
::testing::AssertionResult NothingOverlapped() {
  for (const NamedWindow &w : Host.Windows) {
    if (!IsFrameChild(w.Wnd)) continue;
    const RECT docked = StandinRectInMain(w.Wnd);
    for (HWND bar : {Host.Toolbar, Host.SwitchBar, Host.TreeBar, Host.MdiClient}) {
      const RECT r = StandinRectInMain(bar);
      RECT both;
      if (IsWindowVisible(bar) && IntersectRect(&both, &docked, &r))
        return ::testing::AssertionFailure() << w.Name << " at " << Shown(docked) << " lies under " << Shown(r);
    }
  }
  return ::testing::AssertionSuccess();
}

void DockTopAndLeft() {
  StandinCustom("north");
  StandinCustom("west");
  ASSERT_EQ(StandinCall("Dock", "north top -1 50"), "OK");
  ASSERT_EQ(StandinCall("Dock", "west left -1 100"), "OK");
  StandinPump();
}

// A host action moves the MDI client once: the host's own move is taken to the plug-in's place in
// flight, and the pass that follows for the docked windows finds it there.
TEST_F(Riding, EachHostActionMovesTheMdiClientOnce) {
  const struct {
    const char *Name;
    bool TreeBarShown;
    void (*Prepare)();  // may be null
    void (*HostActs)();
    RECT MdiClient;
  } cases[] = {
      {"the toolbar hidden", true, nullptr,
       [] {
         ShowWindow(Host.Toolbar, SW_HIDE);
         StandinHostLayout();
       },
       Area(250, 50, 550, 526)},
      {"the toolbar shown", true,
       [] {
         ShowWindow(Host.Toolbar, SW_HIDE);
         StandinHostLayout();
       },
       [] {
         ShowWindow(Host.Toolbar, SW_SHOW);
         StandinHostLayout();
       },
       Area(250, 80, 550, 496)},
      {"the switchbar hidden", true, nullptr,
       [] {
         ShowWindow(Host.SwitchBar, SW_HIDE);
         StandinHostLayout();
       },
       Area(250, 80, 550, 520)},
      {"the treebar shown", false, nullptr,
       [] {
         ShowWindow(Host.TreeBar, SW_SHOW);
         StandinHostLayout();
       },
       Area(250, 80, 550, 496)},
      {"the treebar hidden", true, nullptr,
       [] {
         ShowWindow(Host.TreeBar, SW_HIDE);
         StandinHostLayout();
       },
       Area(100, 80, 700, 496)},
      {"the treebar's edge dragged", true, nullptr, [] { StandinDragTreeBar(220); }, Area(320, 80, 480, 496)},
      {"the treebar moved to the right", true, nullptr,
       [] {
         Host.TreeBarPos = 3;
         StandinHostLayout();
       },
       Area(100, 80, 550, 496)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.TreeBarPos = 2;
    options.TreeBarShown = c.TreeBarShown;
    Start(options);
    DockTopAndLeft();
    if (c.Prepare != nullptr) c.Prepare();
    StandinPump();
    StandinClearLog();
    Host.MdiClientMoves = 0;

    c.HostActs();
    Drain();
    EXPECT_EQ(Host.MdiClientMoves, 1) << "moves of the MDI client";
    EXPECT_EQ(Passes(), 1) << "passes' signals";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    EXPECT_TRUE(Settled());
  }
}

// A host that answers the plug-in's moves with its own layout, at once or posted, from its MDI
// client's or its treebar's WM_SIZE: the frame ends in the plug-in's layout and the thread idles.
TEST_F(Riding, AHostThatLaysItsFrameOutAgainIsNotChased) {
  const struct {
    const char *Name;
    HostReaction Reaction;
    bool FromTreeBar;
  } cases[] = {
      {"at once, from the MDI client", HostReaction::AtOnce, false},
      {"posted, from the MDI client", HostReaction::Posted, false},
      {"at once, from the treebar", HostReaction::AtOnce, true},
      {"posted, from the treebar", HostReaction::Posted, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.TreeBarPos = 2;
    Start(options);
    DockTopAndLeft();
    Host.Reaction = c.Reaction;
    Host.ReactsTo = c.FromTreeBar ? Host.TreeBar : Host.MdiClient;
    StandinClearLog();

    StandinResizeClient(780, 580);
    PumpFor(1000);
    EXPECT_LE(Passes(), 2) << "passes in 1 s, the host's layouts " << Host.Reactions;
    StandinClearLog();
    const int reactions = Host.Reactions;
    PumpFor(500);
    EXPECT_EQ(Passes(), 0) << "passes in a further 0.5 s";
    EXPECT_EQ(Host.Reactions, reactions) << "the host's layouts in a further 0.5 s";
    EXPECT_TRUE(PlacedAt(Host.Toolbar, Area(0, 0, 780, 30))) << "toolbar";
    EXPECT_TRUE(PlacedAt(Host.SwitchBar, Area(0, 556, 780, 24))) << "switchbar";
    EXPECT_TRUE(PlacedAt(Host.TreeBar, Area(0, 30, 150, 526))) << "treebar";
    EXPECT_TRUE(PlacedAt(StandinFind("north"), Area(150, 30, 630, 50))) << "north";
    EXPECT_TRUE(PlacedAt(StandinFind("west"), Area(150, 80, 100, 476))) << "west";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, Area(250, 80, 530, 476))) << "MDI client";
    EXPECT_TRUE(NothingOverlapped());
  }
}

// Where a window lay right after the script's call: its parent and its rectangle there.
struct Where {
  const char *Name;
  HWND Wnd, Parent;
  RECT At;
};

Where WhereIs(const char *name) {
  HWND wnd = StandinFind(name);
  return {name, wnd, GetParent(wnd), StandinRectInParent(wnd)};
}

// The windows the script took elsewhere stay where its call left them.
void ExpectWhereLeft(const std::vector<Where> &left) {
  for (const Where &w : left) {
    const RECT now = StandinRectInParent(w.Wnd);
    EXPECT_EQ(GetParent(w.Wnd), w.Parent) << w.Name;
    EXPECT_TRUE(EqualRect(&now, &w.At)) << w.Name << " at " << Shown(now) << ", the script's call left it at "
                                        << Shown(w.At);
  }
}

// Runs the script once, from inside the window's WM_SIZE, and notes where the windows named lie
// right after it; for as long as it lives.
class ScriptInMove {
 public:
  ScriptInMove(HWND from, std::function<void()> script, std::vector<const char *> names) {
    Host.OnScriptWindowSized = [this, from, script, names](HWND wnd) {
      if (Ran || wnd != from) return;
      Ran = true;
      script();
      for (const char *name : names) Left.push_back(WhereIs(name));
    };
  }
  ~ScriptInMove() { Host.OnScriptWindowSized = nullptr; }
  bool Ran = false;
  std::vector<Where> Left;
};

// A script runs from inside a docked window's move in the frame's pass (a resize): each window is
// moved where its record says at the moment of its move, never to a place worked out before.
// @a, at the bottom, is moved first; the client area goes from 800 x 600 to 700 x 500.
TEST_F(Riding, AScriptInsideAMoveOfTheFramesPass) {
  struct Placed {
    const char *Name;  // a docked window, or the MDI client
    RECT At;
  };
  const struct {
    const char *Name;
    std::function<void()> Script;
    std::vector<Placed> Frame;
    std::vector<const char *> Elsewhere;  // where the script's call left them
  } cases[] = {
      {"Undock another window", [] { EXPECT_EQ(StandinCall("Undock", "@b"), "OK"); },
       {{"@a", Area(0, 436, 700, 40)}, {"@c", Area(0, 30, 100, 406)}, {"MDI", Area(100, 30, 600, 406)}},
       {"@b"}},
      {"Undock itself", [] { EXPECT_EQ(StandinCall("Undock", "@a"), "OK"); },
       {{"@b", Area(0, 30, 700, 30)}, {"@c", Area(0, 60, 100, 416)}, {"MDI", Area(100, 60, 600, 416)}},
       {"@a"}},
      {"DockSize another window", [] { EXPECT_EQ(StandinCall("DockSize", "@b 50"), "OK"); },
       {{"@a", Area(0, 436, 700, 40)},
        {"@b", Area(0, 30, 700, 50)},
        {"@c", Area(0, 80, 100, 356)},
        {"MDI", Area(100, 80, 600, 356)}},
       {}},
      {"DockIn another window",
       [] {
         EXPECT_EQ(StandinCall("Undock", "@b"), "OK");
         EXPECT_EQ(StandinCall("DockIn", "@b #c bottom 30"), "OK");
       },
       {{"@a", Area(0, 436, 700, 40)}, {"@c", Area(0, 30, 100, 406)}, {"MDI", Area(100, 30, 600, 406)}},
       {"@b"}},
      // The host's "window -c" destroys the window; its slot keeps its room.
      {"another window closed by the host", [] { DestroyWindow(StandinFind("@b")); },
       {{"@a", Area(0, 436, 700, 40)}, {"@c", Area(0, 60, 100, 376)}, {"MDI", Area(100, 60, 600, 376)}},
       {}},
      {"Dock another window", [] { EXPECT_EQ(StandinCall("Dock", "@d right -1 80"), "OK"); },
       {{"@a", Area(0, 436, 700, 40)},
        {"@b", Area(0, 30, 700, 30)},
        {"@c", Area(0, 60, 100, 376)},
        {"@d", Area(620, 60, 80, 376)},
        {"MDI", Area(100, 60, 520, 376)}},
       {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    StandinChannel("#c");
    for (const char *name : {"@a", "@b", "@c", "@d"}) StandinCustom(name);
    ASSERT_EQ(StandinCall("Dock", "@a bottom -1 40"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@b top -1 30"), "OK");
    ASSERT_EQ(StandinCall("Dock", "@c left -1 100"), "OK");
    StandinPump();
    {
      ScriptInMove script(StandinFind("@a"), c.Script, c.Elsewhere);
      StandinResizeClient(700, 500);
      Drain();
      EXPECT_TRUE(script.Ran) << "the script did not run";
      ExpectWhereLeft(script.Left);
    }
    for (const Placed &p : c.Frame) {
      HWND wnd = std::string(p.Name) == "MDI" ? Host.MdiClient : StandinFind(p.Name);
      EXPECT_TRUE(PlacedAt(wnd, p.At)) << p.Name;
    }
    EXPECT_TRUE(Settled());
  }
}

// The same inside a pane: the host lays a channel out (a resize), and a script runs from inside
// the move of @p1, the first of its docked windows. Rectangles lie in the channel's client area,
// worked out from the host's rectangle h of the text area.
TEST_F(Riding, AScriptInsideAMoveOfAPanesLayout) {
  struct InPane {
    const char *Name;
    std::function<RECT(LONG w, LONG h)> At;
  };
  const struct {
    const char *Name;
    std::function<void(HWND channel)> Script;
    std::vector<InPane> Docked;           // the text area as "text"
    std::vector<const char *> Elsewhere;  // where the script's call left them
  } cases[] = {
      {"Undock another window", [](HWND) { EXPECT_EQ(StandinCall("Undock", "@p2"), "OK"); },
       {{"@p1", [](LONG w, LONG h) { return Area(0, h - 20, w, 20); }},
        {"text", [](LONG w, LONG h) { return Area(0, 0, w, h - 20); }}},
       {"@p2"}},
      {"Undock itself", [](HWND) { EXPECT_EQ(StandinCall("Undock", "@p1"), "OK"); },
       {{"@p2", [](LONG w, LONG h) { return Area(w - 40, 0, 40, h); }},
        {"text", [](LONG w, LONG h) { return Area(0, 0, w - 40, h); }}},
       {"@p1"}},
      {"DockSize another window", [](HWND) { EXPECT_EQ(StandinCall("DockSize", "@p2 60"), "OK"); },
       {{"@p1", [](LONG w, LONG h) { return Area(0, h - 20, w, 20); }},
        {"@p2", [](LONG w, LONG h) { return Area(w - 60, 0, 60, h - 20); }},
        {"text", [](LONG w, LONG h) { return Area(0, 0, w - 60, h - 20); }}},
       {}},
      {"DockIn another window", [](HWND) { EXPECT_EQ(StandinCall("DockIn", "@p3 #c top 25"), "OK"); },
       {{"@p1", [](LONG w, LONG h) { return Area(0, h - 20, w, 20); }},
        {"@p2", [](LONG w, LONG h) { return Area(w - 40, 25, 40, h - 45); }},
        {"@p3", [](LONG w, LONG) { return Area(0, 0, w, 25); }},
        {"text", [](LONG w, LONG h) { return Area(0, 25, w - 40, h - 45); }}},
       {}},
      {"the pane closed",
       [](HWND channel) { SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(channel), 0); },
       {},
       {"@p1", "@p2"}},
      {"Dock another window to the frame", [](HWND) { EXPECT_EQ(StandinCall("Dock", "@f top -1 40"), "OK"); },
       {{"@p1", [](LONG w, LONG h) { return Area(0, h - 20, w, 20); }},
        {"@p2", [](LONG w, LONG h) { return Area(w - 40, 0, 40, h - 20); }},
        {"text", [](LONG w, LONG h) { return Area(0, 0, w - 40, h - 20); }}},
       {"@f"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    HWND channel = StandinChannel("#c");
    for (const char *name : {"@p1", "@p2", "@p3", "@f"}) StandinCustom(name);
    ASSERT_EQ(StandinCall("DockIn", "@p1 #c bottom 20"), "OK");
    ASSERT_EQ(StandinCall("DockIn", "@p2 #c right 40"), "OK");
    StandinPump();
    {
      ScriptInMove script(StandinFind("@p1"), [&] { c.Script(channel); }, c.Elsewhere);
      SetWindowPos(channel, nullptr, 0, 0, 520, 380, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      Drain();
      EXPECT_TRUE(script.Ran) << "the script did not run";
      ExpectWhereLeft(script.Left);
    }
    if (c.Docked.empty()) {
      EXPECT_FALSE(IsWindow(channel));
      continue;
    }
    const RECT h = StandinPaneLayout(channel).Text;
    for (const InPane &p : c.Docked) {
      HWND wnd = std::string(p.Name) == "text" ? StandinFindPane(channel)->Text : StandinFind(p.Name);
      const RECT r = p.At(h.right - h.left, h.bottom - h.top);
      EXPECT_TRUE(RectIs(StandinRectInParent(wnd), r.left, r.top, r.right, r.bottom)) << p.Name;
    }
  }
}

// The plug-in's posted signals of one kind waiting in the queue; they are left there, in order.
int Waiting(const wchar_t *registeredName) {
  const UINT message = RegisterWindowMessageW(registeredName);
  std::vector<MSG> taken;
  MSG msg;
  while (PeekMessageW(&msg, Host.Main, message, message, PM_REMOVE)) taken.push_back(msg);
  for (const MSG &m : taken) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
  return static_cast<int>(taken.size());
}

// The host resizes a channel 300 times with nothing pumped: one posted signal waits, and the queue
// drained raises one DOCKRESIZE per docked window, with its last size, in their order. Posted a
// resize each, the signals would fill the queue far past one message a window.
constexpr int kHostResizes = 300;
TEST_F(Riding, PostedResizeEventsAreCoalesced) {
  HWND channel = StandinChannel("#c");
  StandinCustom("@p1");
  StandinCustom("@p2");
  ASSERT_EQ(StandinCall("DockIn", "@p1 #c bottom 20"), "OK");
  ASSERT_EQ(StandinCall("DockIn", "@p2 #c right 40"), "OK");
  StandinPump();
  StandinClearLog();
  for (int i = 0; i < kHostResizes; ++i)
    SetWindowPos(channel, nullptr, 0, 0, 300 + i % 200, 200 + i % 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_LE(Waiting(L"tamber: raise a posted signal"), 1) << "posted signals waiting";
  Drain();
  const RECT h = StandinPaneLayout(channel).Text;
  const LONG w = h.right - h.left, height = h.bottom - h.top;
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"DOCKRESIZE @P1 " + std::to_string(w) + " 20",
                                      "DOCKRESIZE @P2 40 " + std::to_string(height - 20)}));
}

// A treebar wider than the client area stays on the side the host put it on, and does not jump
// past the left docked windows: at the left from x = 0, at the right ending at the right edge.
TEST_F(Riding, ATreeBarWiderThanTheFrameStaysOnItsSide) {
  const struct {
    const char *Name;
    int TreeBarPos;
    RECT TreeBar, North, West, MdiClient;
  } cases[] = {
      {"left", 2, Area(0, 30, 900, 546), Area(900, 30, -100, 50), Area(900, 80, 100, 496), Area(1000, 80, -200, 496)},
      {"right", 3, Area(100, 30, 900, 546), Area(0, 30, 100, 50), Area(0, 80, 100, 496), Area(100, 80, -200, 496)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    StandinOptions options;
    options.TreeBarPos = c.TreeBarPos;
    Start(options);
    DockTopAndLeft();
    StandinDragTreeBar(900);
    Drain();
    EXPECT_TRUE(PlacedAt(Host.TreeBar, c.TreeBar)) << "treebar";
    EXPECT_TRUE(PlacedAt(StandinFind("north"), c.North)) << "north";
    EXPECT_TRUE(PlacedAt(StandinFind("west"), c.West)) << "west";
    EXPECT_TRUE(PlacedAt(Host.MdiClient, c.MdiClient)) << "MDI client";
    EXPECT_TRUE(Settled());
  }
}

// A host resize that proposes no place (SWP_NOMOVE) proposes no side: a right treebar pushed out
// past the left window, widened where it lies, stays on the right.
TEST_F(Riding, ATreeBarResizedWhereItLiesKeepsItsSide) {
  StandinOptions options;
  options.TreeBarPos = 3;
  Start(options);
  DockTopAndLeft();
  StandinDragTreeBar(900);
  Drain();
  ASSERT_TRUE(PlacedAt(Host.TreeBar, Area(100, 30, 900, 546)));
  SetWindowPos(Host.TreeBar, nullptr, 0, 0, 950, 546, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Drain();
  EXPECT_TRUE(PlacedAt(Host.TreeBar, Area(100, 30, 950, 546))) << "treebar";
  EXPECT_TRUE(PlacedAt(StandinFind("west"), Area(0, 80, 100, 496))) << "west";
  EXPECT_TRUE(PlacedAt(Host.MdiClient, Area(100, 80, -250, 496))) << "MDI client";
}

// A treebar wider than the room lies at the left edge on either side. The host putting it on the
// other side moves nothing there, yet the docked windows change sides of it: the frame follows,
// from the host's own code and from a host that does it inside a move of the plug-in's pass.
TEST_F(Riding, ATreeBarPutOnTheOtherSideWhereItLiesIsFollowed) {
  for (const bool insidePass : {false, true}) {
    SCOPED_TRACE(insidePass ? "inside a pass" : "from the host's code");
    StandinOptions options;
    options.TreeBarPos = 3;
    Start(options);
    StandinCustom("north");
    ASSERT_EQ(StandinCall("Dock", "north top -1 50"), "OK");
    StandinDragTreeBar(900);
    Drain();
    ASSERT_TRUE(PlacedAt(Host.TreeBar, Area(0, 30, 900, 546)));
    ASSERT_TRUE(PlacedAt(StandinFind("north"), Area(0, 30, 0, 50)));
    Host.TreeBarPos = 2;
    if (insidePass) {
      // The host answers the pass's move of its MDI client with its own layout, whose move of the
      // treebar finds it already where the pass put it.
      Host.Reaction = HostReaction::AtOnce;
      Host.ReactsTo = Host.MdiClient;
      StandinClearLog();
      StandinResizeClient(800, 500);
    } else {
      StandinResizeClient(800, 500);
      Drain();
      StandinClearLog();
      MoveWindow(Host.TreeBar, 0, 30, 900, 446, TRUE);
    }
    Drain();
    // One pass follows the side change (after the resize's own), and nothing answers it again.
    EXPECT_EQ(Passes(), insidePass ? 2 : 1);
    EXPECT_TRUE(PlacedAt(Host.TreeBar, Area(0, 30, 900, 446))) << "treebar";
    EXPECT_TRUE(PlacedAt(StandinFind("north"), Area(900, 30, -100, 50))) << "north";
    EXPECT_TRUE(Settled());
  }
}

// A pass the host's move queued, then a WM_SIZE before the queue runs: the scripts hear one pass.
TEST_F(Riding, AQueuedPassAfterAWmSizeIsNotRun) {
  DockTopAndLeft();
  StandinClearLog();
  ShowWindow(Host.Toolbar, SW_HIDE);
  StandinHostLayout();
  SendMessageW(Host.Main, WM_SIZE, 0, 0);
  Drain();
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"DOCKRESIZE NORTH 800 50", "DOCKRESIZE WEST 100 526", "MIRCRESIZE 800 600"}));
}

}  // namespace
