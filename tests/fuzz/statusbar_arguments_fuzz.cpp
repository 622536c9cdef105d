// Status bar arguments: any text reads without harm, and an argument put together from known
// parts reads back as those parts.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/tokens.h"
#include "statusbar/bar_arguments.h"

namespace {

// Drives the status bar argument parsers with random input in two stages. First one arbitrary text
// goes through them and only promises that hold for any text are checked; then separate checks
// assemble arguments from remembered parts and require those parts back. Where an assembled text
// has a second valid reading, the check returns early. One FuzzedDataProvider is passed by
// reference throughout and each draw uses it up, so the order of calls decides what a saved input
// means. The two error texts are compared in full, so new wording in the parser has to be matched
// here.
const char kPanelCountError[] = "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256";
const char kPanelSizeError[] = "ERROR: INVALID PANEL SIZE";

// The leading '~' keeps the word from equalling a keyword such as "top" or starting a number,
// whatever Word puts after it.
std::string Junk(FuzzedDataProvider &in) { return "~" + Word(in, 8); }

// Words without tabs, one or more spaces between them, none at the ends.
std::string Words(FuzzedDataProvider &in) {
  std::string text;
  for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) {
    std::string word = Word(in, 8);
    // CheckPanelData puts a tab between text and tooltip, so a tab inside a word would move that
    // split.
    for (char &c : word)
      if (c == '\t') c = '_';
    // The gap goes in only once text holds something, so a single word gets no space in front and
    // n = 0 gives an empty string.
    text += (text.empty() ? "" : Gap(in)) + word;
  }
  return text;
}

void CheckAnyText(FuzzedDataProvider &in, const std::string &text) {
  const BarStyle bar = StatusBarStyle(text);
  Require(bar.Style == 0x56000803 || bar.Style == 0x56000903 || bar.Style == 0x56000801, "one of three bar styles");
  // The equality works both ways: AtTop with another style fails, and so does the top style
  // without AtTop.
  Require(bar.AtTop == (bar.Style == 0x56000801), "a bar at the top has the top style");

  const PanelEdges edges = ParsePanelEdges(text);
  if (edges.Error.empty()) {
    Require(!edges.Edges.empty() && edges.Edges.size() <= kMaxPanels, "1 to 256 edges");
    // "10 20 30" must give three edges, so no token can be dropped or merged without an error
    // being set.
    Require(static_cast<int32_t>(edges.Edges.size()) == CountTokens(text, ' '), "one edge per token");
  } else {
    Require(edges.Edges.empty(), "no edges with an error");
    Require(edges.Error == kPanelCountError || edges.Error == kPanelSizeError, "a known error");
  }

  // The count may be 0, and then no panel number can be valid.
  const int32_t count = in.ConsumeIntegralInRange(0, kMaxPanels);
  const PanelData data = ParsePanelData(text, count);
  if (data.Valid) {
    Require(data.Panel >= 1 && data.Panel <= count, "a valid panel is among 1..count");
    // The mask clears the three known flags; a bit that is left over came from somewhere else.
    Require((data.Flags & ~(kPanelNoBorders | kPanelPopOut | kPanelOwnerDraw)) == 0, "known flags only");
    Require(data.Text.find('\t') == std::string::npos && data.Tooltip.find('\t') == std::string::npos,
            "text and tooltip hold no tab");
  }

  // The result is ignored, as the call only has to return.
  IconListWord(text);

  const IconSource source = ParseIconSource(text);
  const std::string trimmed = TrimBlanks(text);
  // An empty file name passes too, because find on an empty string returns 0.
  Require(trimmed.find(source.File) != std::string::npos, "the icon file is part of the trimmed argument");
}

void CheckBarStyle(FuzzedDataProvider &in) {
  bool grip = false, top = false;
  std::string text = Margin(in);
  for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) {
    const int pick = in.ConsumeIntegralInRange(0, 2);
    grip |= pick == 0;
    top |= pick == 1;
    // The gap after each word keeps neighbours from running together. Order and repeats do not
    // matter, since grip and top only collect with |=.
    text += (pick == 0 ? AnyCase(in, "sizegrip") : pick == 1 ? AnyCase(in, "top") : Junk(in)) + Gap(in);
  }
  const BarStyle bar = StatusBarStyle(text);
  Require(bar.AtTop == top, "AddStatusBar: Top reads back");
  // Top outranks the grip: "sizegrip top" and "top sizegrip" both expect 0x56000801. Junk words
  // alone leave 0x56000803.
  Require(bar.Style == (top ? 0x56000801u : grip ? 0x56000903u : 0x56000803u), "AddStatusBar: style of the words");
}

void CheckPanelEdges(FuzzedDataProvider &in) {
  // The size goes 20 past the limit to reach both outcomes, and starts at 1 so that edges.size() -
  // 1 below cannot wrap around.
  std::vector<int32_t> edges(in.ConsumeIntegralInRange(1, kMaxPanels + 20));
  const int fault = in.ConsumeIntegralInRange(0, 2);  // none, a word, an empty token
  const size_t faultAt = in.ConsumeIntegralInRange<size_t>(0, edges.size() - 1);
  std::string text = Margin(in);
  for (size_t i = 0; i < edges.size(); ++i) {
    edges[i] = in.ConsumeIntegral<int32_t>();
    text += (i == 0 ? "" : " ") + IntegerTokenText(in, edges[i], 32);
    if (i == faultAt && fault == 1) text += " " + Junk(in);
    // A second space makes an empty token between two numbers. After the last number it would only
    // be trailing space, so none is added there.
    if (i == faultAt && fault == 2 && i + 1 < edges.size()) text += " ";
  }
  text += Margin(in);
  // Three edges with fault 2 at index 0 give 4 tokens; at index 2 nothing was inserted, so there
  // are 3 and the edges must read back.
  const size_t tokens = edges.size() + (fault == 1 || (fault == 2 && faultAt + 1 < edges.size()) ? 1 : 0);
  const PanelEdges result = ParsePanelEdges(text);
  // The count is judged before the tokens themselves: kMaxPanels numbers plus one junk word expect
  // the count error, not the size error.
  if (tokens > kMaxPanels) {
    Require(result.Error == kPanelCountError, "SBSetPanels: too many panels");
  } else if (tokens > edges.size()) {
    Require(result.Error == kPanelSizeError, "SBSetPanels: a token that is no number");
  } else {
    Require(result.Error.empty() && result.Edges == edges, "SBSetPanels: the edges read back");
  }
}

// The integer token without a plus sign: a word holding "+" is the flag word.
std::string IconToken(FuzzedDataProvider &in, int32_t icon) {
  std::string token = IntegerTokenText(in, icon, 32);
  return token[0] == '+' ? token.substr(1) : token;
}

// Writes panel number, optional flag word, optional icon number, text and tooltip in that order,
// and keeps the expected value of each beside it.
void CheckPanelData(FuzzedDataProvider &in) {
  const int32_t count = in.ConsumeIntegralInRange(0, kMaxPanels);
  // Half the draws stay within one step of the allowed range, so with count 3 they run from -1 to
  // 4; the others use all 32 bits.
  const int32_t panel = in.ConsumeBool() ? in.ConsumeIntegralInRange(-1, count + 1) : in.ConsumeIntegral<int32_t>();
  std::string text = Margin(in) + IntegerTokenText(in, panel, 32) + Gap(in);

  const bool hasFlags = in.ConsumeBool();
  uint32_t flags = 0;
  if (hasFlags) {
    std::string word = in.ConsumeBytesAsString(in.ConsumeIntegralInRange(0, 5));
    for (char &c : word) {
      // Random bytes become flag letters in either case, the plain letters a and b, or '+'. Byte 6
      // gives 'a', which must set no flag.
      c = "NPCnpcab+"[static_cast<unsigned char>(c) % 9];
      const char upper = AsciiUpper(std::string(1, c))[0];
      flags |= upper == 'N' ? kPanelNoBorders : upper == 'P' ? kPanelPopOut : upper == 'C' ? kPanelOwnerDraw : 0;
    }
    // At least one '+' is put in at a random place, because it marks the flag word. An empty word
    // becomes "+", a flag word without flags.
    word.insert(in.ConsumeIntegralInRange<size_t>(0, word.size()), 1, '+');
    text += word + Gap(in);
  }
  const bool hasIcon = in.ConsumeBool();
  const int32_t icon = in.ConsumeIntegral<int32_t>();
  if (hasIcon) text += IconToken(in, icon) + Gap(in);

  // Spaces beyond the one after the last word taken belong to the text.
  const std::string lead(in.ConsumeIntegralInRange(0, 2), ' ');
  const std::string panelText = Words(in), tooltip = Words(in);
  // An empty tooltip is written both with and without its tab, and both forms must read the same.
  const std::string remainder = lead + panelText + (tooltip.empty() && in.ConsumeBool() ? "" : "\t" + tooltip);
  while (text.back() == ' ') text.pop_back();
  // The loop above removed the gap, so exactly one separating space is put back and the spaces in
  // lead count as text.
  text += " " + remainder + Margin(in);

  // A first word of the text that looks like a flag word or an icon number is read as one.
  std::string first = remainder.substr(remainder.find_first_not_of(' ') == std::string::npos ? remainder.size()
                                                                                              : remainder.find_first_not_of(' '));
  first = first.substr(0, first.find(' '));
  int32_t number;
  // Such a text has no certain expected parts, so the case is dropped. A part that was written is
  // not tested, as its place is taken.
  if ((!hasFlags && first.find('+') != std::string::npos) || (!hasIcon && ParseInt32(first, number))) return;

  const PanelData data = ParsePanelData(text, count);
  // The control keeps its simple-mode text in the last part: panel 256 takes no text.
  const bool valid = panel >= 1 && panel <= count && panel <= kMaxTextPanel;
  Require(data.Valid == valid, "SBSetData: panel validity");
  if (!valid) return;
  std::string expectedText = lead + panelText, expectedTooltip = tooltip;
  // Spaces at the end of the argument are dropped; so are leading tabs, and an empty text gives
  // its place to the tooltip.
  if (remainder.find_first_not_of(' ') == std::string::npos) expectedText.clear();
  // Text "" with tooltip "tip" expects "tip" as text and no tooltip. With one space in lead the
  // text is " ", not empty, so nothing is swapped.
  if (expectedText.empty()) std::swap(expectedText, expectedTooltip);
  Require(data.Panel == panel, "SBSetData: the panel reads back");
  Require(data.Flags == flags, "SBSetData: the flag letters read back");
  Require(data.Icon == (hasIcon ? icon : 0), "SBSetData: the icon number reads back");
  Require(data.Text == expectedText, "SBSetData: the text reads back");
  Require(data.Tooltip == expectedTooltip, "SBSetData: the tooltip reads back");
}

void CheckIconList(FuzzedDataProvider &in) {
  const int pick = in.ConsumeIntegralInRange(0, 2);
  std::string text = Margin(in) + (pick == 0 ? AnyCase(in, "small") : pick == 1 ? AnyCase(in, "large") : Junk(in));
  // A second word after the size word must not change the answer.
  if (in.ConsumeBool()) text += Gap(in) + Junk(in);
  Require(IconListWord(text) == (pick == 0 ? IconListKind::Small : pick == 1 ? IconListKind::Large : IconListKind::None),
          "SBCreateIconList: the size word reads back");
}

void CheckIconSource(FuzzedDataProvider &in) {
  // The name has to survive trimming of the whole argument, so blanks at both ends and commas at
  // its end are removed before it is used.
  std::string file = Words(in);
  while (!file.empty() && (file.back() == ',' || static_cast<unsigned char>(file.back()) <= ' ')) file.pop_back();
  while (!file.empty() && static_cast<unsigned char>(file.front()) <= ' ') file.erase(0, 1);
  const bool hasIndex = in.ConsumeBool();
  const int32_t index = in.ConsumeIntegral<int32_t>();
  std::string text = Margin(in);
  if (hasIndex) {
    // A blank after the comma belongs to the name.
    if (!file.empty() && in.ConsumeBool()) file.insert(0, 1, ' ');
    // Blanks may stand between number and comma, so "12 ,a.ico" still has index 12. An empty name
    // is allowed here.
    text += IntegerTokenText(in, index, 32) + Margin(in) + "," + file;
  } else {
    // A file name whose first comma-separated part is a number is read as index and name.
    if (file.empty() || file[0] == ',') return;
    int32_t number;
    // "3,a.ico" is skipped, and so is a name that is just "12", since find then returns npos and
    // substr takes it whole.
    if (ParseInt32(TrimBlanks(file.substr(0, file.find(','))), number)) return;
    text += file;
  }
  text += Margin(in);
  const IconSource source = ParseIconSource(text);
  Require(source.Index == (hasIndex ? index : 0), "SBAddIcon: the index reads back");
  Require(source.File == file, "SBAddIcon: the file name reads back");
}

}  // namespace

// When the bytes run out, the provider returns the lowest value of each range, so short inputs
// still pass through all the checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  CheckAnyText(in, in.ConsumeRandomLengthString(512));
  CheckBarStyle(in);
  CheckPanelEdges(in);
  CheckPanelData(in);
  CheckIconList(in);
  CheckIconSource(in);
  return 0;
}
