// The bar in the script's colours (SBSetColors), read from the bar's pixels: the background on every
// panel, between them and in the grip's corner, the text colour on plain and code-free owner-drawn
// text, colour codes kept; the host asked at every paint; DEFAULT DEFAULT gives today's bar back.
#include <uxtheme.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include "tests/wine/statusbar_fixture.h"

namespace {

// The stand-in's palette: 2 navy, 8 yellow.
const COLORREF kNavy = RGB(0, 0, 127), kYellow = RGB(255, 255, 0);
const char *const kInvalidColour = "ERROR: INVALID COLOR", *const kNoBar = "ERROR: STATUSBAR NOT IN USE";

class StatusBarColours : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AddBar();
    canvas = BarSizedCanvas();
  }
  void TearDown() override {
    canvas.reset();
    HostTest::TearDown();
  }

  // A plain panel, an owner-drawn one without codes and one whose text is all red.
  static void AddBar() {
    ASSERT_EQ(StandinCall("AddStatusBar", "SizeGrip"), "OK");
    ASSERT_EQ(StandinCall("SBSetPanels", "150 300 -1"), "OK");
    ASSERT_EQ(StandinCall("SBSetData", "1 Plain words here"), "OK");
    ASSERT_EQ(StandinCall("SBSetData", "2 +c 0 Drawn words here"), "OK");
    ASSERT_EQ(StandinCall("SBSetData", "3 +c 0 " + K + "4Red words here"), "OK");
  }

  // The bar as the control paints it, with its owner-drawn panels.
  std::vector<DWORD> Print() {
    canvas->Clear();
    StandinClearLog();
    SendMessageA(Bar(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->Dc), PRF_CLIENT);
    return canvas->Pixels();
  }

  int Count(const RECT &r, COLORREF colour) const {
    int n = 0;
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, canvas->Height); ++y)
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, canvas->Width); ++x) n += canvas->At(x, y) == colour;
    return n;
  }
  static int Area(const RECT &r) { return (r.right - r.left) * (r.bottom - r.top); }
  RECT All() const { return {0, 0, canvas->Width, canvas->Height}; }
  RECT Inner(int panel) const {
    RECT r = PanelRect(panel);
    InflateRect(&r, -2, -2);
    return r;
  }
  // The bounds of what differs from the colour at the area's top left corner: where the text is.
  RECT Ink(const RECT &r) const {
    const COLORREF back = canvas->At(r.left, r.top);
    RECT ink = {r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (canvas->At(x, y) != back) {
          ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                 std::max<LONG>(ink.bottom, y + 1)};
        }
    return ink;
  }
  static std::string Text(const RECT &r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
  }
  int Asked(const std::string &eval) const {
    const std::vector<std::string> evals = StandinEvals();
    return static_cast<int>(std::count(evals.begin(), evals.end(), eval));
  }

  std::unique_ptr<Canvas> canvas;
};

TEST_F(StatusBarColours, BackgroundEverywhereTextOnCodeFreeTextAndDefaultGivesTodaysBar) {
  const std::vector<DWORD> before = Print();
  const bool themed = GetWindowTheme(Bar()) != nullptr;
  ASSERT_EQ(Count(All(), kNavy) + Count(All(), kYellow), 0) << "the system's bar already has the test's colours";

  ASSERT_EQ(StandinCall("SBSetColors", "2 8"), "OK");
  EXPECT_EQ(GetWindowTheme(Bar()), nullptr) << "a bar in colours of its own is not themed";
  Print();
  for (int panel = 1; panel <= 3; ++panel) {
    const RECT inner = Inner(panel);
    EXPECT_GT(Count(inner, kNavy), Area(inner) * 3 / 4) << "panel " << panel << " " << Text(inner);
  }
  EXPECT_GT(Count(Inner(1), kYellow), 20) << "plain text";
  EXPECT_GT(Count(Inner(2), kYellow), 20) << "owner-drawn text without codes";
  EXPECT_EQ(Count(Inner(3), kYellow), 0) << "text with a colour code";
  EXPECT_GT(Count(Inner(3), kRed), 20) << "text with a colour code";
  // Between and around the panels: the row above them, the gaps between them, and the grip's corner.
  const RECT top = {0, 0, canvas->Width, PanelRect(1).top};
  EXPECT_EQ(Count(top, kNavy), Area(top)) << "above the panels " << Text(top);
  for (int panel = 1; panel <= 2; ++panel) {
    const RECT gap = {PanelRect(panel).right, PanelRect(1).top, PanelRect(panel + 1).left, PanelRect(1).bottom};
    EXPECT_EQ(Count(gap, kNavy), Area(gap)) << "between panels " << panel << " and " << panel + 1 << " " << Text(gap);
  }
  const int grip = GetSystemMetrics(SM_CXVSCROLL) + 1;
  const RECT corner = {canvas->Width - grip, canvas->Height - grip, canvas->Width, canvas->Height};
  EXPECT_GT(Count(corner, kNavy), Area(corner) / 2) << "the grip's corner " << Text(corner);
  EXPECT_EQ(Count(corner, GetSysColor(COLOR_BTNFACE)), 0) << "the grip's corner " << Text(corner);

  ASSERT_EQ(StandinCall("SBSetColors", "default Default"), "OK");
  EXPECT_EQ(GetWindowTheme(Bar()) != nullptr, themed);
  EXPECT_TRUE(Print() == before) << "the bar after DEFAULT DEFAULT differs from the bar before SBSetColors";
  EXPECT_EQ(Count(All(), kNavy) + Count(All(), kYellow), 0);
}

// Each colour alone: the other stays the system's. The plug-in draws plain text where the control
// draws it (the control's own text is that of the bar with only a background; a themed bar places
// its text otherwise).
TEST_F(StatusBarColours, EachColourAloneAndPlainTextInItsPlace) {
  ASSERT_EQ(StandinCall("SBSetColors", "2 default"), "OK");
  Print();
  const RECT plainInk = Ink(Inner(1)), drawnInk = Ink(Inner(2));
  const struct {
    const char *colours;
    COLORREF back, text;
  } cases[] = {
      {"2 DEFAULT", kNavy, GetSysColor(COLOR_MENUTEXT)},
      {"DEFAULT 8", GetSysColor(COLOR_BTNFACE), kYellow},
      {"2 8", kNavy, kYellow},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(StandinCall("SBSetColors", c.colours), "OK") << c.colours;
    Print();
    EXPECT_GT(Count(Inner(1), c.back), Area(Inner(1)) * 3 / 4) << c.colours;
    EXPECT_GT(Count(Inner(2), c.text), 20) << c.colours;
    EXPECT_GT(Count(Inner(3), kRed), 20) << c.colours;
    EXPECT_EQ(Text(Ink(Inner(1))), Text(plainInk)) << c.colours << ": plain text";
    EXPECT_EQ(Text(Ink(Inner(2))), Text(drawnInk)) << c.colours << ": owner-drawn text";
  }
  EXPECT_GT(Count(Inner(1), kYellow), 20) << "plain text in the text colour";
}

// The colours are asked at every paint, one lookup per colour number (as written) in a paint,
// shared with the panels' colour codes; a changed palette shows at the next paint.
TEST_F(StatusBarColours, AskedOnceAPaintAndAChangedPaletteShowsAtTheNext) {
  ASSERT_EQ(StandinCall("SBSetColors", "2 4"), "OK");
  const std::map<std::string, int> once = {{"$color(2)", 1}, {"$color(4)", 1}};
  const struct {
    const char *how;
    std::function<void()> paint;
  } cases[] = {
      {"printed", [this] { Print(); }},
      {"painted", [] {
         StandinClearLog();
         RedrawWindow(Bar(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
       }},
  };
  for (const auto &c : cases) {
    c.paint();
    std::map<std::string, int> asked;
    for (const std::string &eval : StandinEvals()) ++asked[eval];
    EXPECT_EQ(asked, once) << c.how;
  }
  Print();
  EXPECT_GT(Count(Inner(1), kNavy), Area(Inner(1)) * 3 / 4);
  EXPECT_GT(Count(Inner(2), kRed), 20);
  Host.Answers["$color(2)"] = std::to_string(kGreen);
  Host.Answers["$color(4)"] = std::to_string(kYellow);
  Print();
  EXPECT_EQ(Asked("$color(2)"), 1);
  EXPECT_EQ(Asked("$color(4)"), 1);
  EXPECT_EQ(Count(All(), kNavy), 0);
  EXPECT_GT(Count(Inner(1), kGreen), Area(Inner(1)) * 3 / 4);
  for (int panel = 1; panel <= 3; ++panel) {
    EXPECT_GT(Count(Inner(panel), kYellow), 20) << "panel " << panel;
    EXPECT_EQ(Count(Inner(panel), kRed), 0) << "panel " << panel;
  }
}

// The control draws no size grip on a maximised frame, which nothing can grab. In colours of its
// own the bar draws the grip's ridges anew: only where the control, unthemed as such a bar is, has
// them.
TEST_F(StatusBarColours, TheGripsRidgesOnlyWhereTheControlDrawsAGrip) {
  const struct {
    const char *Frame;
    int Show;
    bool Grip;  // what the system's control shows
  } cases[] = {{"restored", SW_RESTORE, true}, {"maximised", SW_MAXIMIZE, false}, {"restored again", SW_RESTORE, true}};
  for (const auto &c : cases) {
    ShowWindow(Host.Main, c.Show);
    StandinPump();
    canvas = BarSizedCanvas();
    const int grip = GetSystemMetrics(SM_CXVSCROLL) + 1;
    const RECT corner = {canvas->Width - grip, canvas->Height - grip, canvas->Width, canvas->Height};
    // The ridges cross the corner's diagonal; the panel's edge runs along the bar's edges.
    const auto ridges = [&] {
      int n = 0;
      for (int k = 3; k < grip - 3; ++k) {
        const COLORREF at = canvas->At(canvas->Width - 1 - k, canvas->Height - 1 - k);
        n += at == GetSysColor(COLOR_BTNSHADOW) || at == GetSysColor(COLOR_BTNHIGHLIGHT);
      }
      return n;
    };
    ASSERT_EQ(StandinCall("SBSetColors", "DEFAULT DEFAULT"), "OK");
    SetWindowTheme(Bar(), L" ", L" ");
    Print();
    const int control = ridges();
    if ((control > 0) != c.Grip) std::printf("%s: the system's control draws %d pixels of a grip\n", c.Frame, control);
    ASSERT_EQ(StandinCall("SBSetColors", "2 8"), "OK");
    Print();
    EXPECT_EQ(ridges() > 0, control > 0) << c.Frame << ": " << ridges() << " pixels of ridges, the control's " << control;
    EXPECT_GT(Count(corner, kNavy), Area(corner) / 2) << c.Frame << ": the grip's corner " << Text(corner);
  }
}

TEST_F(StatusBarColours, AnswersAndRefusedArgumentsChangeNothing) {
  ASSERT_EQ(StandinCall("SBSetColors", "2 8"), "OK");
  const std::vector<DWORD> chosen = Print();
  const struct {
    const char *argument;
    const char *answer;
  } cases[] = {
      {"02 08", "OK"}, {"2 8", "OK"}, {" 2  8 ", "OK"},
      {"", kInvalidColour}, {"2", kInvalidColour}, {"2 8 4", kInvalidColour}, {"100 8", kInvalidColour}, {"2 -1", kInvalidColour},
      {"navy yellow", kInvalidColour}, {"2x 8", kInvalidColour}, {"2,8", kInvalidColour}, {"DEFAULT", kInvalidColour},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("SBSetColors", c.argument), c.answer) << "'" << c.argument << "'";
    EXPECT_TRUE(Print() == chosen) << "'" << c.argument << "': a leading zero names the same colour; a refusal changes nothing";
  }
}

TEST_F(StatusBarColours, ANewBarStartsInTheSystemsColours) {
  const std::vector<DWORD> system = Print();
  const bool themed = GetWindowTheme(Bar()) != nullptr;
  ASSERT_EQ(StandinCall("SBSetColors", "2 8"), "OK");
  ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
  EXPECT_EQ(StandinCall("SBSetColors", "2 8"), kNoBar);
  AddBar();
  EXPECT_EQ(GetWindowTheme(Bar()) != nullptr, themed);
  EXPECT_TRUE(Print() == system) << "the new bar differs from the first bar in the system's colours";
  EXPECT_EQ(StandinEvals(), std::vector<std::string>{"$color(4)"}) << "a bar in the system's colours asks only its codes' colours";
}

}  // namespace
