/*
 * Checks how panel text with formatting codes is split into runs or stripped to what can be read,
 * and how panels are measured and found by position. ScanPanelText asks for colours through a
 * callback; Lookups plays that part and records the numbers asked for, so both the runs and the
 * questions are compared. Describe turns runs into one string, which keeps the expected values
 * short. The rectangle tests at the end share nothing with the scan.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "statusbar/codes.h"

namespace {

// The codes are joined to text with + because a hex escape takes in all hex digits that follow:
// "\x034" would be one character, not the colour code and a 4.
const std::string B = "\x02", K = "\x03", O = "\x0F", U = "\x1F";
// Colour numbers have at most two digits, so Lookups answers 199 at the most and the default
// cannot be mistaken for an answer.
constexpr uint32_t kDefault = 999;

// Colour n is 100 + n; "99" yields no colour, as a host answer that is no number would.
struct Lookups {
  std::vector<std::string> numbers;
  // The returned function holds a pointer to this object, so the object must outlive the scan that
  // uses it.
  ColourLookup lookup() {
    return [this](const std::string &number, uint32_t &colour) {
      // Recorded before the answer is decided, so that numbers yielding no colour are counted too.
      numbers.push_back(number);
      if (number == "99") return false;
      colour = 100 + static_cast<uint32_t>(std::stoi(number));
      return true;
    };
  }
};

// A run as "text[flags cCOLOUR sSHADOW]", the shadow only while it is on.
std::string Describe(const std::vector<TextRun> &runs) {
  std::string out;
  for (const TextRun &r : runs) {
    out += r.Text + "[" + (r.Bold ? "b" : "") + (r.Underline ? "u" : "") + "c" + std::to_string(r.TextColour);
    if (r.Shadow) out += " s" + std::to_string(r.ShadowColour);
    out += "]";
  }
  return out;
}

// A colour number takes at most two digits: "123" is colour 12 and the text "3". A comma belongs
// to the code only if a digit follows it, so "4,x" shows ",x". The colour code without a number
// returns to the default colour and ends the shadow. Codes with no text between them make no run,
// and a zero byte ends the text.
TEST(ScanPanelText, Codes) {
  const struct {
    std::string text;
    std::string runs;
    // The numbers in the order they are asked for, spelled as in the text: "04" stays "04" though
    // it yields the same colour as "4".
    std::vector<std::string> numbers;
  } cases[] = {
      {"plain text", "plain text[c999]", {}},
      {"", "", {}},
      {B + B + U + U, "", {}},
      {"a" + B + "b" + B + "c", "a[c999]b[bc999]c[c999]", {}},
      {U + "u" + U + "n", "u[uc999]n[c999]", {}},
      {B + U + "both" + O + "plain", "both[buc999]plain[c999]", {}},
      {K + "4red", "red[c104]", {"4"}},
      {K + "04red", "red[c104]", {"04"}},
      {K + "123", "3[c112]", {"12"}},
      {K + "4,12shadow", "shadow[c104 s112]", {"4", "12"}},
      {K + "4,1,x", ",x[c104 s101]", {"4", "1"}},
      {K + "4,x", ",x[c104]", {"4"}},
      {K + "4,", ",[c104]", {"4"}},
      {K + ",5shadow", "shadow[c999 s105]", {"5"}},
      {K + "lone", "lone[c999]", {}},
      {K + "1,2a" + K + "lone", "a[c101 s102]lone[c999]", {"1", "2"}},
      // A text colour alone keeps the shadow that was on.
      {K + "1,2a" + K + "3b", "a[c101 s102]b[c103 s102]", {"1", "2", "3"}},
      {K + "1,2a" + K + "3,x", "a[c101 s102],x[c103]", {"1", "2", "3"}},
      {B + U + K + "1,2a" + O + "b", "a[buc101 s102]b[c999]", {"1", "2"}},
      {"a" + K, "a[c999]", {}},
      // Codes other than bold, colour, plain and underline are text.
      {"x\x16y\x1dz\x01", "x\x16y\x1dz\x01[c999]", {}},
      {std::string("cut\0off", 7), "cut[c999]", {}},
      // Numbers that yield no colour: the default text colour, no shadow.
      {K + "1,2a" + K + "99b", "a[c101 s102]b[c999 s102]", {"1", "2", "99"}},
      {K + "1,2a" + K + "3,99b", "a[c101 s102]b[c103]", {"1", "2", "3", "99"}},
  };
  for (const auto &c : cases) {
    Lookups lookups;
    std::vector<TextRun> runs = ScanPanelText(c.text, kDefault, lookups.lookup());
    EXPECT_EQ(Describe(runs), c.runs) << "text '" << c.text << "'";
    EXPECT_EQ(lookups.numbers, c.numbers) << "text '" << c.text << "'";
  }
}

// Texts scanned with one set of answers ask each number once, whether or not it yielded a colour,
// and give the same runs as when every number is asked.
TEST(RememberedColour, EachNumberAskedOnce) {
  const struct {
    std::vector<std::string> texts;
    std::string runs;
    std::vector<std::string> numbers;
  } cases[] = {
      {{K + "4a" + K + "4,4b" + K + "04c"}, "a[c104]b[c104 s104]c[c104 s104]", {"4", "04"}},
      {{K + "4,12a", K + "12,4b" + K + "4c"}, "a[c104 s112]b[c112 s104]c[c104 s104]", {"4", "12"}},
      {{K + "99,1a" + K + "1,99b" + K + "99c"}, "a[c999 s101]b[c101]c[c999]", {"99", "1"}},
  };
  for (const auto &c : cases) {
    Lookups lookups;
    // The answers are new for each case but shared by its texts. In the second case the first text
    // asks for 4 and 12, and the second text must then ask for nothing.
    ColourAnswers answers;
    // Stands between the scan and the lookup, so the lookup records only what was not yet
    // remembered. Answers go by spelling: "4" and "04" are asked for separately. The failed 99 is
    // remembered as a failure.
    auto remembered = [&](const std::string &number, uint32_t &colour) {
      return RememberedColour(answers, number, colour, lookups.lookup());
    };
    std::string runs;
    for (const std::string &text : c.texts) runs += Describe(ScanPanelText(text, kDefault, remembered));
    EXPECT_EQ(runs, c.runs) << "first text '" << c.texts[0] << "'";
    EXPECT_EQ(lookups.numbers, c.numbers) << "first text '" << c.texts[0] << "'";
  }
}

// Colour numbers are recognised as in ScanPanelText, but more is left out: reverse, italic, tab
// and the delete character go too, where the scan keeps reverse and italic as text. Bytes of UTF-8
// characters pass unchanged.
TEST(VisiblePanelText, CodesAndColourNumbersLeftOut) {
  const std::string R = "\x16", I = "\x1D";
  const struct {
    std::string text, visible;
  } cases[] = {
      {"plain words", "plain words"},
      {B + "bold" + B + " " + U + "under" + U, "bold under"},
      {K + "4red " + K + "04,01on black" + O + " plain", "red on black plain"},
      {K + "123 three digits", "3 three digits"},
      {K + "4,x comma", ",x comma"},
      {K + ",12shadow only" + K + " lone", "shadow only lone"},
      {R + "reverse" + R + " " + I + "italic" + I, "reverse italic"},
      {"tab\tand\x7f delete", "taband delete"},
      {std::string("up to\0 the zero", 16), "up to"},
      {"caf\xc3\xa9 \xe2\x98\x83", "caf\xc3\xa9 \xe2\x98\x83"},
      {B + K + "4" + O, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(VisiblePanelText(c.text), c.visible) << "'" << c.text << "'";
}

// The text area starts 1 inside the item, or 5 plus the icon's width with an icon: 10 + 5 + 16 =
// 31. It ends 1 before the right edge. Nothing is drawn if the item's right edge is at 0 or less.
// The result does not promise Left below Right: near INT32_MAX an area is still reported with Left
// one past Right.
TEST(PanelTextArea, IconAndEdges) {
  const struct {
    PanelRect item;
    bool hasIcon;
    int32_t iconWidth;
    bool drawn;
    PanelRect area;
  } cases[] = {
      {{10, 2, 100, 20}, false, 0, true, {11, 2, 99, 20}},
      {{10, 2, 100, 20}, true, 16, true, {31, 2, 99, 20}},
      {{10, 2, 100, 20}, true, 0, true, {15, 2, 99, 20}},
      {{-50, 2, 1, 20}, false, 0, true, {-49, 2, 0, 20}},
      {{-50, 2, 0, 20}, false, 0, false, {}},
      {{-50, 2, -10, 20}, true, 16, false, {}},
      // Edges at the ends of the range stop there rather than wrap around.
      {{INT32_MAX - 2, 2, INT32_MAX, 20}, true, INT32_MAX, true, {INT32_MAX, 2, INT32_MAX - 1, 20}},
      {{INT32_MIN, 2, 10, 20}, true, -16, true, {INT32_MIN, 2, 9, 20}},
      {{0, 2, INT32_MIN, 20}, false, 0, false, {}},
  };
  for (const auto &c : cases) {
    PanelRect area;
    bool drawn = PanelTextArea(c.item, c.hasIcon, c.iconWidth, area);
    EXPECT_EQ(drawn, c.drawn) << "item left " << c.item.Left << " right " << c.item.Right;
    if (!drawn || !c.drawn) continue;
    EXPECT_EQ(area.Left, c.area.Left) << "item left " << c.item.Left << " icon " << c.iconWidth;
    EXPECT_EQ(area.Right, c.area.Right) << "item right " << c.item.Right;
    EXPECT_EQ(area.Top, c.area.Top);
    EXPECT_EQ(area.Bottom, c.area.Bottom);
  }
}

// Panels are numbered from 1, and 0 means none. Both edges belong to a panel, so x 100 lies in the
// first two and the first one wins. The gap at 201 and 202 belongs to no panel.
TEST(PanelAt, InclusiveEdgesFirstPanelWins) {
  const std::vector<PanelRect> panels = {{0, 2, 100, 20}, {100, 2, 200, 20}, {203, 2, 300, 20}};
  // Packs y into the upper 16 bits and x into the lower ones. An x above 0xFFFF would spill into
  // y.
  auto at = [](uint32_t x, uint32_t y) { return (y << 16) | x; };
  const struct {
    uint32_t position;
    int32_t panel;
  } cases[] = {
      {at(0, 2), 1},     {at(50, 20), 1},  {at(100, 10), 1}, {at(101, 10), 2}, {at(200, 2), 2},
      {at(201, 10), 0},  {at(203, 10), 3}, {at(300, 20), 3}, {at(301, 10), 0}, {at(50, 1), 0},
      {at(50, 21), 0},   {at(0xFFFF, 10), 0},                 {at(50, 0xFFFE), 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(PanelAt(panels, c.position), c.panel)
        << "x " << (c.position & 0xFFFF) << " y " << (c.position >> 16);
  EXPECT_EQ(PanelAt({}, at(5, 5)), 0);
}

}  // namespace
