// Panels, their texts, tooltips and flags, and icons from files, as the control reports them.
#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

// Each test starts with a freshly added bar that has been given no option words and no panels.
class StatusBarPanels : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may take the bar
    // for granted.
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  }
};

// Every case runs on the same bar, so a refusal must leave the edges of the last accepted call.
// Blanks around the whole list are allowed, but a doubled blank between two widths is refused. A
// leading $ marks hexadecimal: $40 is 4 * 16 = 64.
TEST_F(StatusBarPanels, EdgesOrTheLayoutStays) {
  // The widths 1 to 257, one more than the limit, each followed by a blank, the last one too.
  const std::string tooMany = [] {
    std::string widths;
    for (int i = 1; i <= 257; ++i) widths += std::to_string(i) + " ";
    return widths;
  }();
  const char *count = "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256";
  const char *size = "ERROR: INVALID PANEL SIZE";
  // Run in order: a failure leaves the edges of the case before it.
  const struct {
    std::string argument;
    std::string answer;
    // What the control must report after the call, accepted or refused. An edge of -1 reaches to
    // the right end of the bar.
    std::vector<int> edges;
  } cases[] = {
      {"100 200 -1", "OK", {100, 200, -1}},
      {"", count, {100, 200, -1}},
      {tooMany, count, {100, 200, -1}},
      {"50  60", size, {100, 200, -1}},
      {"10 wide -1", size, {100, 200, -1}},
      {"$40 -1", "OK", {64, -1}},
      {"  120  ", "OK", {120}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("SBSetPanels", c.argument), c.answer) << "'" << c.argument.substr(0, 40) << "'";
    EXPECT_EQ(Parts(), c.edges) << "'" << c.argument.substr(0, 40) << "'";
  }
  // The string ends in a blank, so the search starts one character before it, at the 7 of 257, and
  // finds the blank in front of that number. Cutting there drops the last width and leaves exactly
  // 256, the largest count accepted.
  ASSERT_EQ(StandinCall("SBSetPanels", tooMany.substr(0, tooMany.rfind(' ', tooMany.size() - 2))), "OK");
  EXPECT_EQ(Parts().size(), 256u);
}

// The system's drawing of the control faults, or takes seconds, on panels millions of pixels wide
// (stress seed 20261216: "73 -47356207 137 -1"). Such edges answer as any, and the bar gives the
// script's values back, but it paints without a fault.
TEST_F(StatusBarPanels, FarEdgesPaintWithoutAFaultAndAreGivenBack) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus applies. The cases cover both ends of the int range, edges that run backwards, a -1 that
  // is not last, and edges just beyond 32767, the largest signed 16-bit value.
  const std::vector<int> cases[] = {
      {73, -47356207, 137, -1}, {2147483647, -2147483647 - 1, -1}, {-1, 30000000, 100}, {120, 40000, 50000, -1}};
  for (const std::vector<int> &edges : cases) {
    std::string argument;
    for (int edge : edges) argument += std::to_string(edge) + " ";
    argument.pop_back();
    // Counting starts before the panels are set, because that call can itself paint the bar.
    CountAccessViolations faults;
    EXPECT_EQ(StandinCall("SBSetPanels", argument), "OK") << argument;
    EXPECT_EQ(Parts(), edges) << argument;
    // RDW_UPDATENOW paints before the call returns, so a fault in this paint is counted by the
    // time of the check below.
    RedrawWindow(Bar(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(AccessViolationsSeen, 0) << argument;
  }
}

TEST_F(StatusBarPanels, DataAsTheControlReportsIt) {
  // The control keeps tips only for the panels it was given.
  ASSERT_EQ(StandinCall("SBSetPanels", "100 200 300 -1"), "OK");
  // After the panel number come an optional word of flags, an optional icon number, the text and,
  // behind a tab, the tip. In the third case 0 is taken as the icon number, so 2024 stays in the
  // text. With nothing before the tab, what follows becomes the text and there is no tip; a second
  // tab loses the tip. Panels 1 and 2 are used twice, so a flag or tip left over from the earlier
  // call would show.
  const struct {
    std::string argument;
    int panel;
    std::string text, tip;
    unsigned flags;
  } cases[] = {
      {"1 hello world", 1, "hello world", "", 0},
      {"2 +np framed\ttip text", 2, "framed", "tip text", SBT_NOBORDERS | SBT_POPOUT},
      {"3 +N 0 2024 was a year", 3, "2024 was a year", "", SBT_NOBORDERS},
      {"4 \ttip words", 4, "tip words", "", 0},
      {"1  two blanks\t\tlost tip", 1, " two blanks", "", 0},
      {"2 + plain again\ttip", 2, "plain again", "tip", 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("SBSetData", c.argument), "OK") << "'" << c.argument << "'";
    EXPECT_EQ(PanelText(c.panel), c.text) << "'" << c.argument << "'";
    EXPECT_EQ(PanelTip(c.panel), c.tip) << "'" << c.argument << "'";
    EXPECT_EQ(PanelFlags(c.panel), c.flags) << "'" << c.argument << "'";
  }
  // The plus need not begin the word: this first word still counts as flags and makes the panel
  // owner-drawn. The comparison is exact, so no border flag may come with it.
  ASSERT_EQ(StandinCall("SBSetData", "4 Cat+Dog sleep"), "OK");
  EXPECT_EQ(PanelFlags(4), static_cast<unsigned>(SBT_OWNERDRAW));
}

TEST_F(StatusBarPanels, PanelNumberMustNameAPanel) {
  // Before any panels the control has its one default panel.
  EXPECT_EQ(StandinCall("SBSetData", "2 text"), "ERROR: INVALID STATUSBAR PANEL");
  ASSERT_EQ(StandinCall("SBSetData", "1 kept"), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 200 -1"), "OK");
  // A tab does not end the panel number, so "1\ttext" is refused although panel 1 exists. The last
  // number is larger than a 32-bit int can hold.
  for (const char *argument : {"0 text", "-1 text", "4 text", "1\ttext", "one text", "", "99999999999 text"})
    EXPECT_EQ(StandinCall("SBSetData", argument), "ERROR: INVALID STATUSBAR PANEL") << "'" << argument << "'";
  // The text was set before SBSetPanels, so it must survive both the new layout and all the
  // refused calls.
  EXPECT_EQ(PanelText(1), "kept");
}

// Part index 255 is the control's simple-mode text: a bar of 256 panels takes text up to panel 255.
TEST_F(StatusBarPanels, LastOfTwoHundredFiftySixPanelsHoldsNoText) {
  std::string edges;
  // Rising edges 3, 6, up to 768, one for each panel.
  for (int i = 1; i <= 256; ++i) edges += std::to_string(3 * i) + " ";
  ASSERT_EQ(StandinCall("SBSetPanels", edges), "OK");
  ASSERT_EQ(Parts().size(), 256u);
  // Panels count from one and the control's parts from zero: panel 255 is part 254, and panel 256
  // would be part 255, which is SB_SIMPLEID.
  EXPECT_EQ(StandinCall("SBSetData", "255 last with text\ttip"), "OK");
  EXPECT_EQ(PanelText(255), "last with text");
  EXPECT_EQ(StandinCall("SBSetData", "256 simple\ttip"), "ERROR: INVALID STATUSBAR PANEL");
  EXPECT_EQ(StandinCall("SBSetData", "256 +c owner-drawn"), "ERROR: INVALID STATUSBAR PANEL");
  char simple[64] = "";
  // Asks the control itself, to show that the refused calls did not write their text there.
  SendMessageA(Bar(), SB_GETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(simple));
  EXPECT_STREQ(simple, "") << "the bar's simple-mode text";
}

// Adds icon files that live as long as the test: IconFile notes each path and TearDown deletes
// them all.
class StatusBarIconFiles : public StatusBarPanels {
 protected:
  void TearDown() override {
    for (const std::string &path : paths) DeleteFileA(path.c_str());
    StatusBarPanels::TearDown();
  }
  std::string IconFile(const std::string &name, COLORREF colour) {
    // The path is noted before the file is written, so a file left half written is deleted too.
    // The check is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    paths.push_back(TempFilePath(name));
    EXPECT_TRUE(WriteIconFile(paths.back(), {16, 32}, colour));
    return paths.back();
  }
  std::vector<std::string> paths;
};

// The file holds a 16 and a 32 pixel image, and the kind of list decides which one the panel
// shows. Each round creates a new list in place of the last, so icon 1 is the one just added. The
// case of the word does not matter, and words after the first are ignored.
TEST_F(StatusBarIconFiles, SmallAndLargeLists) {
  std::string red = IconFile("statusbar-red.ico", RGB(220, 0, 0));
  const struct {
    const char *list;
    int width;
  } cases[] = {{"small", 16}, {"LARGE", 32}, {"Small extra words", 16}};
  for (const auto &c : cases) {
    ASSERT_EQ(StandinCall("SBCreateIconList", c.list), "OK") << c.list;
    ASSERT_EQ(StandinCall("SBAddIcon", red), "OK") << c.list;
    ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK") << c.list;
    HICON icon = PanelIcon(1);
    ASSERT_NE(icon, nullptr) << c.list;
    EXPECT_EQ(IconWidth(icon), c.width) << c.list;
    EXPECT_EQ(IconColour(icon), RGB(220, 0, 0)) << c.list;
  }
}

TEST_F(StatusBarIconFiles, NumbersCountFromOneInEachList) {
  std::string red = IconFile("statusbar-red.ico", RGB(220, 0, 0));
  std::string blue = IconFile("statusbar-blue.ico", RGB(0, 0, 220));
  std::string green = IconFile("statusbar-green.ico", RGB(0, 160, 0));
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", red), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", blue), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 2 second"), "OK");
  ASSERT_NE(PanelIcon(1), nullptr);
  EXPECT_EQ(IconColour(PanelIcon(1)), RGB(0, 0, 220));
  // A second list replaces the first, and its numbers start again at one: icon 1 is now green, not
  // red.
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", green), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 first of the new list"), "OK");
  ASSERT_NE(PanelIcon(1), nullptr);
  EXPECT_EQ(IconColour(PanelIcon(1)), RGB(0, 160, 0));
  // A number outside the list is no error: the call answers OK and the panel loses its icon. The
  // extremes matter because a zero-based index is the number less one, and -2147483648 less one
  // does not fit an int.
  for (const char *beyond : {"1 2 beyond", "1 -2147483648 far beyond", "1 2147483647 far beyond"}) {
    ASSERT_EQ(StandinCall("SBSetData", beyond), "OK");
    EXPECT_EQ(PanelIcon(1), nullptr) << beyond;
  }
}

TEST_F(StatusBarIconFiles, WithoutAListNothingIsAdded) {
  std::string red = IconFile("statusbar-red.ico", RGB(220, 0, 0));
  EXPECT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr);
  // Without a list a readable file still answers OK but is not kept: the list created below starts
  // empty, so icon 1 does not exist. A missing file is refused even so.
  EXPECT_EQ(StandinCall("SBAddIcon", red), "OK");
  EXPECT_EQ(StandinCall("SBAddIcon", red + ".missing"), "ERROR: INVALID ICON");
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr);
}

// Only the first word is read and it must be a known one; a comma does not separate words, so
// "SMALL,LARGE" is refused as a whole.
TEST_F(StatusBarIconFiles, ListWords) {
  std::string red = IconFile("statusbar-red.ico", RGB(220, 0, 0));
  ASSERT_EQ(StandinCall("SBCreateIconList", "small"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", red), "OK");
  for (const char *word : {"", "MEDIUM", "SMALL,LARGE"})
    EXPECT_EQ(StandinCall("SBCreateIconList", word), "ERROR: INVALID PARAMETER") << "'" << word << "'";
  // The list is unchanged: its icon is still there.
  ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_NE(PanelIcon(1), nullptr);
}

TEST_F(StatusBarIconFiles, IndexAndFileName) {
  std::string red = IconFile("statusbar-red.ico", RGB(220, 0, 0));
  // A comma in the name must not be taken for the one after an icon index, with or without a real
  // index in front.
  std::string comma = IconFile("statusbar-a,b.ico", RGB(0, 0, 220));
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  // Run in order; each OK appends the next icon number.
  const struct {
    std::string argument;
    std::string answer;
  } cases[] = {
      {red, "OK"},
      {"  " + red + "\t", "OK"},
      {"0," + red, "OK"},
      {comma, "OK"},
      {"0," + comma, "OK"},
      // The file holds one icon.
      {"1," + red, "ERROR: INVALID ICON"},
      // The blank after the comma is part of the file name.
      {"0, " + red, "ERROR: INVALID ICON"},
      {red + ".missing", "ERROR: INVALID ICON"},
      {"", "ERROR: INVALID ICON"},
      // -1 asks the system only for the number of icons in the file: no icon to add.
      {"-1," + red, "ERROR: INVALID ICON"},
  };
  int added = 0;
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("SBAddIcon", c.argument), c.answer) << "'" << c.argument << "'";
    if (c.answer == "OK") ++added;
    // Probes the length of the list from outside: the icon numbered by the count of OK answers
    // must exist and the next must not. After the first case 1 has an icon and 2 has none. A
    // refused file therefore added nothing, and an accepted one added exactly one icon.
    ASSERT_EQ(StandinCall("SBSetData", "1 " + std::to_string(added) + " text"), "OK");
    EXPECT_NE(PanelIcon(1), nullptr) << "icon " << added << " after '" << c.argument << "'";
    ASSERT_EQ(StandinCall("SBSetData", "1 " + std::to_string(added + 1) + " text"), "OK");
    EXPECT_EQ(PanelIcon(1), nullptr) << "icon " << added + 1 << " after '" << c.argument << "'";
  }
}

}  // namespace
