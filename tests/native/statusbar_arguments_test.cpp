/*
 * Checks the reading of arguments for a status bar, from style words and panel edges to panel
 * contents, icons and colours. Strings go into one function at a time and the returned or
 * filled-in values are compared, so no bar has to exist. What a live bar or system would supply,
 * such as the number of panels or the high contrast setting, is passed in as a plain value.
 * Refused arguments are covered as well as accepted ones, down to which error is given or what
 * stays untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "statusbar/bar_arguments.h"

namespace {

// SizeGrip adds 0x100 to the plain style, and Top turns its final 3 into 1. With both words, in
// either order, Top wins and the grip is dropped. Only spaces part the words, so "SizeGrip,Top" is
// a single unknown word and changes nothing.
TEST(StatusBarStyle, OptionWords) {
  const struct {
    std::string options;
    uint32_t style;
    bool atTop;
  } cases[] = {
      {"", 0x56000803, false},
      {"SizeGrip", 0x56000903, false},
      {"sizegrip", 0x56000903, false},
      {"Top", 0x56000801, true},
      {"Top SizeGrip", 0x56000801, true},
      {"sizegrip  TOP", 0x56000801, true},
      {"SizeGrip,Top", 0x56000803, false},
      {"Border Bottom", 0x56000803, false},
  };
  for (const auto &c : cases) {
    BarStyle bar = StatusBarStyle(c.options);
    EXPECT_EQ(bar.Style, c.style) << "'" << c.options << "'";
    EXPECT_EQ(bar.AtTop, c.atTop) << "'" << c.options << "'";
  }
}

// The number of fields is judged apart from the widths: none or more than 256 gives the count
// message, a field that is no 32-bit number gives the size message. A refused argument returns no
// edges at all, so the good 100 in "100 wide -1" must not be left behind.
TEST(ParsePanelEdges, CountsAndWidths) {
  // Holds 257 numbers from 2 to 514, each followed by a blank: one more than a bar may have.
  const std::string tooMany = [] {
    std::string s;
    for (int i = 1; i <= 257; ++i) s += std::to_string(i * 2) + " ";
    return s;
  }();
  // The text ends in a blank, so the search begins on the last digit before it and finds the blank
  // ahead of 514. Cutting there leaves 256 numbers, the largest count accepted.
  const std::string most = tooMany.substr(0, tooMany.rfind(' ', tooMany.size() - 2));
  const char *count = "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256";
  const char *size = "ERROR: INVALID PANEL SIZE";
  const struct {
    std::string argument;
    std::vector<int32_t> edges;
    std::string error;
  } cases[] = {
      {"100 200 -1", {100, 200, -1}, ""},
      {"  50  ", {50}, ""},
      {"$10 x20 0x30", {16, 32, 48}, ""},
      {"", {}, count},
      {" \t ", {}, count},
      {tooMany, {}, count},
      // Two blanks count an empty field, which is no width.
      {"100  200", {}, size},
      {"100 wide -1", {}, size},
      // Only spaces are trimmed off a width.
      {"50\t", {}, size},
      {"100 99999999999", {}, size},
  };
  for (const auto &c : cases) {
    PanelEdges parsed = ParsePanelEdges(c.argument);
    EXPECT_EQ(parsed.Edges, c.edges) << "'" << c.argument << "'";
    EXPECT_EQ(parsed.Error, c.error) << "'" << c.argument << "'";
  }
  PanelEdges full = ParsePanelEdges(most);
  EXPECT_EQ(full.Error, "");
  EXPECT_EQ(full.Edges.size(), 256u);
}

// Each edge is held between -32767 and 32767 on its own, without regard to its neighbours or their
// order. The lower bound is not -32768, so that value moves up by one. An edge of -1 lies within
// the bounds and passes unchanged.
TEST(DrawnEdges, FarEdgesAtTheBoundTheRestAsGiven) {
  const struct {
    std::vector<int32_t> given, drawn;
  } cases[] = {
      {{100, 200, -1}, {100, 200, -1}},
      {{-1}, {-1}},
      {{73, -47356207, 137, -1}, {73, -32767, 137, -1}},
      {{32767, 32768, -32767, -32768}, {32767, 32767, -32767, -32767}},
      {{2147483647, -2147483647 - 1}, {32767, -32767}},
      {{}, {}},
  };
  for (const auto &c : cases) EXPECT_EQ(DrawnEdges(c.given), c.drawn) << ::testing::PrintToString(c.given);
}

// After the panel number come up to two optional words: one containing a plus sign, whose letters
// set flags, then one number for the icon. The rest is text up to a TAB, then the tooltip.
// "Cat+Dog" counts as a flag word and its C sets a flag. Only one number is taken as the icon, so
// text that begins with a number needs an icon before it, as in "1 0 2024 was a year".
TEST(ParsePanelData, Grammar) {
  const uint32_t n = 0x100, p = 0x200, c = 0x1000;
  const struct {
    std::string argument;
    bool valid;
    int32_t panel;
    uint32_t flags;
    int32_t icon;
    std::string text, tooltip;
  } cases[] = {
      {"2 hello world", true, 2, 0, 0, "hello world", ""},
      {"2 Cat+Dog sleep", true, 2, c, 0, "sleep", ""},
      {"1 +npc 3 text\ttip", true, 1, n | p | c, 3, "text", "tip"},
      {"1 +P text", true, 1, p, 0, "text", ""},
      {"1 + plain", true, 1, 0, 0, "plain", ""},
      {"1 2024 was a year", true, 1, 0, 2024, "was a year", ""},
      {"1 $10 dollars", true, 1, 0, 16, "dollars", ""},
      {"1 x1 marks", true, 1, 0, 1, "marks", ""},
      {"1 0 2024 was a year", true, 1, 0, 0, "2024 was a year", ""},
      {"3 -1 minus", true, 3, 0, -1, "minus", ""},
      // A TAB right after the panel's blank: the leading TAB goes, the tip becomes the text.
      {"1 \ttip words", true, 1, 0, 0, "tip words", ""},
      {"1 text\t\ttip", true, 1, 0, 0, "text", ""},
      {"1  leading blank", true, 1, 0, 0, " leading blank", ""},
      {"1 +c  leading blank", true, 1, c, 0, " leading blank", ""},
      {"1 Mixed Case", true, 1, 0, 0, "Mixed Case", ""},
      {"1", true, 1, 0, 0, "", ""},
      {"3 last", true, 3, 0, 0, "last", ""},
      {"1\ttext", false, 0, 0, 0, "", ""},
      {"0 text", false, 0, 0, 0, "", ""},
      {"-1 text", false, 0, 0, 0, "", ""},
      {"4 text", false, 0, 0, 0, "", ""},
      {"one text", false, 0, 0, 0, "", ""},
      {"", false, 0, 0, 0, "", ""},
  };
  for (const auto &k : cases) {
    // The bar has three panels here, so panel 3 is accepted and panel 4 refused.
    PanelData d = ParsePanelData(k.argument, 3);
    EXPECT_EQ(d.Valid, k.valid) << "'" << k.argument << "'";
    // For a refused argument only Valid is compared; the zeros and empty strings in those rows are
    // fillers.
    if (!d.Valid || !k.valid) continue;
    EXPECT_EQ(d.Panel, k.panel) << "'" << k.argument << "'";
    EXPECT_EQ(d.Flags, k.flags) << "'" << k.argument << "'";
    EXPECT_EQ(d.Icon, k.icon) << "'" << k.argument << "'";
    EXPECT_EQ(d.Text, k.text) << "'" << k.argument << "'";
    EXPECT_EQ(d.Tooltip, k.tooltip) << "'" << k.argument << "'";
  }
}

// On a bar of 256 panels the last one cannot hold text: the control keeps its simple-mode text at
// that part index.
TEST(ParsePanelData, FullBar) {
  // The limit is on the value, however it is written: $FF is 255 and passes, $100 is 256 and does
  // not.
  const struct {
    std::string argument;
    bool valid;
  } cases[] = {{"255 text", true}, {"256 text", false}, {"257 text", false}, {"$FF text", true}, {"$100 text", false}};
  for (const auto &k : cases) EXPECT_EQ(ParsePanelData(k.argument, 256).Valid, k.valid) << "'" << k.argument << "'";
}

// Only the first word between spaces counts, so " Large extra" is Large, while "SMALL,LARGE" is
// one unknown word.
TEST(IconListWord, Words) {
  const IconListKind small = IconListKind::Small, large = IconListKind::Large, none = IconListKind::None;
  const struct {
    std::string argument;
    IconListKind kind;
  } cases[] = {{"SMALL", small}, {"small", small}, {" Large extra", large}, {"", none}, {"MEDIUM", none}, {"SMALL,LARGE", none}};
  for (const auto &c : cases)
    EXPECT_EQ(static_cast<int>(IconListWord(c.argument)), static_cast<int>(c.kind)) << "'" << c.argument << "'";
}

// A comma ends the index only if a number stands before it; otherwise it belongs to the file name,
// as in "c:\odd,name.ico". After an index, later commas stay in the name. Blanks and tabs are
// trimmed off the ends of the whole argument, but a blank right after the index's comma is kept.
TEST(ParseIconSource, IndexAndFileName) {
  const struct {
    std::string argument;
    int32_t index;
    std::string file;
  } cases[] = {
      {"c:\\icons\\a.ico", 0, "c:\\icons\\a.ico"},
      {"  c:\\icons\\a.ico \t", 0, "c:\\icons\\a.ico"},
      {"3,c:\\icons\\a.ico", 3, "c:\\icons\\a.ico"},
      {"3, c:\\icons\\a.ico", 3, " c:\\icons\\a.ico"},
      {"c:\\odd,name.ico", 0, "c:\\odd,name.ico"},
      {"2,c:\\odd,name.ico", 2, "c:\\odd,name.ico"},
      {"-4,shell.dll", -4, "shell.dll"},
  };
  for (const auto &c : cases) {
    IconSource s = ParseIconSource(c.argument);
    EXPECT_EQ(s.Index, c.index) << "'" << c.argument << "'";
    EXPECT_EQ(s.File, c.file) << "'" << c.argument << "'";
  }
}

// There must be exactly two words, parted by spaces and not by tabs or commas. Each is one or two
// decimal digits, or DEFAULT in any case, which is stored as an empty string. So 99 passes, while
// 100, +1 and $1 do not.
TEST(ParseBarColours, TwoColourNumbersOrDefault) {
  const struct {
    std::string argument;
    bool valid;
    std::string back, text;
  } cases[] = {
      {"1 0", true, "1", "0"},
      {"99 15", true, "99", "15"},
      // The host is asked with the digits as written: a leading zero stays.
      {"01 04", true, "01", "04"},
      {"DEFAULT 4", true, "", "4"},
      {"3 default", true, "3", ""},
      {"Default DEFAULT", true, "", ""},
      {"  2   3  ", true, "2", "3"},
      {"", false, "", ""},
      {"4", false, "", ""},
      {"DEFAULT", false, "", ""},
      {"1 2 3", false, "", ""},
      {"100 1", false, "", ""},
      {"1 -1", false, "", ""},
      {"+1 2", false, "", ""},
      {"red blue", false, "", ""},
      {"2x 1", false, "", ""},
      {"$1 1", false, "", ""},
      {"1,2", false, "", ""},
      {"1\t2", false, "", ""},
      {"DEFAULTS 1", false, "", ""},
  };
  for (const auto &c : cases) {
    // Neither value can come from an accepted argument, so a field left alone can be told from one
    // set to empty for DEFAULT.
    BarColours colours = {"wa", "he"};
    EXPECT_EQ(ParseBarColours(c.argument, colours), c.valid) << "'" << c.argument << "'";
    // A refused argument leaves what the caller held.
    EXPECT_EQ(std::string(colours.Back), c.valid ? c.back : "wa") << "'" << c.argument << "'";
    EXPECT_EQ(std::string(colours.Text), c.valid ? c.text : "he") << "'" << c.argument << "'";
  }
}

// High contrast empties both colours, whatever was chosen. Without it, one chosen colour is enough
// for OwnColours to be true, as with an empty back colour and text colour 4.
TEST(ColoursInEffect, HighContrastGivesTheSystemsColours) {
  const struct {
    BarColours chosen;
    bool highContrast;
    BarColours used;
    bool own;
  } cases[] = {
      {{"1", "0"}, false, {"1", "0"}, true},
      {{"1", "0"}, true, {"", ""}, false},
      {{"", "4"}, false, {"", "4"}, true},
      {{"", "4"}, true, {"", ""}, false},
      {{"", ""}, false, {"", ""}, false},
      {{"", ""}, true, {"", ""}, false},
  };
  for (const auto &c : cases) {
    BarColours used = ColoursInEffect(c.chosen, c.highContrast);
    const std::string what = "'" + std::string(c.chosen.Back) + "' '" + c.chosen.Text + "', high contrast " +
                             (c.highContrast ? "on" : "off");
    EXPECT_EQ(std::string(used.Back), c.used.Back) << what;
    EXPECT_EQ(std::string(used.Text), c.used.Text) << what;
    EXPECT_EQ(used.OwnColours(), c.own) << what;
  }
}

}  // namespace
