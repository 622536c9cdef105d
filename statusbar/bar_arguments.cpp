/*
 * Turns the text arguments of the status bar exports into plain values, without touching the bar
 * or keeping state. Where word order matters, words are popped off the front of a copy, so an
 * optional word is settled before the text behind it is read. Bad input shows in the result, as an
 * error text, a flag or false.
 */
#include "statusbar/bar_arguments.h"

#include <algorithm>

#include "host/tokens.h"

BarStyle StatusBarStyle(const std::string &options) {
  BarStyle bar = {kBarStyleBottom, HasWord(options, "TOP", ' ')};
  if (HasWord(options, "SIZEGRIP", ' ')) bar.Style |= kBarSizeGrip;
  // Must follow the grip, whose bit the mask clears too: 0x56000903 becomes 0x56000800, then
  // 0x56000801.
  if (bar.AtTop) bar.Style = (bar.Style & ~kBarAlignMask) | kBarAlignTop;
  return bar;
}

PanelEdges ParsePanelEdges(const std::string &argument) {
  PanelEdges result;
  int32_t count = CountTokens(argument, ' ');
  if (count < 1 || count > kMaxPanels) {
    result.Error = "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256";
    return result;
  }
  std::string rest = argument, token;
  for (int32_t i = 0; i < count; ++i) {
    PopToken(rest, ' ', token);
    int32_t edge;
    if (!ParseInt32(token, edge)) {
      // Drops the edges read so far, so an error never comes with a partial list.
      result.Edges.clear();
      result.Error = "ERROR: INVALID PANEL SIZE";
      return result;
    }
    result.Edges.push_back(edge);
  }
  return result;
}

std::vector<int32_t> DrawnEdges(const std::vector<int32_t> &edges) {
  std::vector<int32_t> drawn;
  drawn.reserve(edges.size());
  // 40000 becomes 32767; the count and order stay, so an index still names the same panel.
  for (int32_t edge : edges) drawn.push_back(std::clamp(edge, -kFarthestDrawnEdge, kFarthestDrawnEdge));
  return drawn;
}

PanelData ParsePanelData(const std::string &argument, int32_t panelCount) {
  PanelData data = {false, 0, 0, 0, std::string(), std::string()};
  std::string rest = argument, word;
  PopToken(rest, ' ', word);
  if (!ParseInt32(word, data.Panel) || data.Panel < 1 || data.Panel > panelCount || data.Panel > kMaxTextPanel)
    return data;
  data.Valid = true;
  // A word that is not taken goes back as it was, so that it stays part of the text.
  std::string before = rest;
  PopToken(rest, ' ', word);
  // "2 +NP 5 Hello" gives panel 2, flags 0x300, icon 5 and the text "Hello". A word with a plus is
  // used up even if it holds none of the three letters.
  if (HasChar(word, '+')) {
    if (HasChar(word, 'N')) data.Flags |= kPanelNoBorders;
    if (HasChar(word, 'P')) data.Flags |= kPanelPopOut;
    if (HasChar(word, 'C')) data.Flags |= kPanelOwnerDraw;
  } else {
    rest = before;
  }
  before = rest;
  PopToken(rest, ' ', word);
  if (!ParseInt32(word, data.Icon)) {
    data.Icon = 0;
    rest = before;
  }
  data.Text = GetToken(rest, '\t', 1);
  data.Tooltip = GetToken(rest, '\t', 2);
  return data;
}

IconListKind IconListWord(const std::string &argument) {
  std::string rest = argument, word;
  PopToken(rest, ' ', word);
  if (word == "SMALL") return IconListKind::Small;
  if (word == "LARGE") return IconListKind::Large;
  return IconListKind::None;
}

IconSource ParseIconSource(const std::string &argument) { return SplitIconSource(TrimBlanks(argument)); }

namespace {

// A colour word: true with the number as written, or with nothing for DEFAULT.
bool ColourWord(const std::string &word, char (&number)[3]) {
  // The copy below adds no terminator; these zeros end the number.
  number[0] = number[1] = number[2] = '\0';
  if (word == "DEFAULT") return true;
  if (word.empty() || word.size() > 2 || word.find_first_not_of("0123456789") != std::string::npos) return false;
  word.copy(number, 2);
  return true;
}

}  // namespace

bool ParseBarColours(const std::string &argument, BarColours &colours) {
  std::string rest = argument, back, text;
  PopToken(rest, ' ', back);
  PopToken(rest, ' ', text);
  BarColours parsed;
  // A third word is left in rest; a missing one comes out empty, which ColourWord refuses. The
  // caller's colours change only on success.
  if (!rest.empty() || !ColourWord(back, parsed.Back) || !ColourWord(text, parsed.Text)) return false;
  colours = parsed;
  return true;
}

BarColours ColoursInEffect(const BarColours &chosen, bool highContrast) {
  // A value-initialised BarColours is all zeros, so both colours count as unset.
  return highContrast ? BarColours() : chosen;
}
