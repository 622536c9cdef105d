// Owner-drawn panel text: the runs cover the text without gaps or overlaps, colour numbers are one
// or two digits as written, formats follow the codes; the text area and hit test keep their bounds.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "statusbar/codes.h"

namespace {

// Checks three drawing helpers against simpler calculations of the same result: the text area
// against 64-bit arithmetic, the hit test against a linear search, and the scanned runs against
// the input text. For the scan, characters are sorted into codes, digits, commas and ordinary
// ones, and a colour lookup supplied here records the numbers it is asked for; the later digit and
// comma counts rest on that record. The checks share only the provider they draw from.
bool IsCode(char c) { return c == kCodeBold || c == kCodeColour || c == kCodePlain || c == kCodeUnderline; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOrdinary(char c) { return !IsCode(c) && !IsDigit(c) && c != ','; }

// Order is kept, so comparing two filtered strings compares the sequence of characters as well as
// their number.
std::string Only(const std::string &text, bool (*keep)(char)) {
  std::string out;
  for (char c : text)
    if (keep(c)) out += c;
  return out;
}

// Matches greedily in one pass: "ac" is found in "abc", while "ca" stops with at = 1 and fails. An
// empty part matches.
bool IsSubsequence(const std::string &part, const std::string &whole) {
  size_t at = 0;
  for (char c : whole)
    if (at < part.size() && part[at] == c) ++at;
  return at == part.size();
}

void CheckScan(FuzzedDataProvider &in) {
  const bool codesOnly = in.ConsumeBool();
  const uint32_t defaultColour = in.ConsumeIntegral<uint32_t>();
  // The lookup refuses numbers by remainder: with failing 3 it rejects 3, 8, 13 and so on, so
  // refused and accepted colours mix in one text.
  const int failing = in.ConsumeIntegralInRange(0, 4);
  std::string text = in.ConsumeRandomLengthString(256);
  // Most texts worth scanning are made of codes, digits and commas.
  if (codesOnly)
    for (char &c : text) c = "\x02\x03\x0F\x1F" "0123456789,ab"[static_cast<unsigned char>(c) % 17];

  std::vector<std::string> numbers;
  std::set<uint32_t> colours = {defaultColour};
  const ColourLookup lookup = [&](const std::string &number, uint32_t &colour) {
    // Recorded before the number is accepted or refused, because the digits of a refused number
    // are left out of the drawn text too.
    numbers.push_back(number);
    Require((number.size() == 1 || number.size() == 2) && IsDigit(number[0]) && IsDigit(number.back()),
            "a colour number is one or two digits");
    const int value = std::stoi(number);
    if (value % 5 == failing) return false;
    // "5" and "05" both give 0x01000005.
    colour = 0x01000000u + static_cast<uint32_t>(value);
    colours.insert(colour);
    return true;
  };
  const std::vector<TextRun> runs = ScanPanelText(text, defaultColour, lookup);

  // The text ends at its first zero; without one, find returns npos and the whole string is kept.
  const std::string shown = text.substr(0, text.find('\0'));
  std::string drawn;
  for (const TextRun &run : runs) {
    Require(!run.Text.empty(), "no empty run");
    Require(std::none_of(run.Text.begin(), run.Text.end(), [](char c) { return IsCode(c) || c == '\0'; }),
            "a run holds no format code and no zero");
    Require(colours.count(run.TextColour) == 1, "the text colour is the default or a host colour");
    Require(!run.Shadow || colours.count(run.ShadowColour) == 1, "a shadow has a host colour");
    drawn += run.Text;
  }
  Require(IsSubsequence(drawn, shown), "the runs follow the text in order, nothing twice");
  // Digits and commas are left out of this comparison because a colour code may take them; they
  // are counted separately below.
  Require(Only(drawn, IsOrdinary) == Only(shown, IsOrdinary), "every ordinary character is drawn");
  size_t digitsTaken = 0;
  for (const std::string &number : numbers) digitsTaken += number.size();
  // For a colour code followed by "12,4x7" the numbers "12" and "4" take three digits, and only
  // the 7 is drawn: 4 - 1 = 3.
  Require(Only(shown, IsDigit).size() - Only(drawn, IsDigit).size() == digitsTaken, "the digits left out are the colour numbers");
  const size_t commasTaken = Only(shown, [](char c) { return c == ','; }).size() - Only(drawn, [](char c) { return c == ','; }).size();
  Require(commasTaken <= numbers.size(), "a comma is left out only before a shadow number");
  // What screen readers read is what is drawn, without the control characters.
  Require(VisiblePanelText(text) == Only(drawn, [](char c) { return static_cast<unsigned char>(c) >= 32 && c != 127; }),
          "the visible text is the drawn text without control characters");

  // Without colour codes nothing but the codes is left out, so each run's format can be followed.
  if (shown.find(kCodeColour) != std::string::npos) return;
  // From here the codes are replayed with a small state of their own, and pending holds the
  // characters since the last code.
  bool bold = false, underline = false;
  size_t next = 0;
  std::string pending;
  // Ends the current stretch and matches it with the next run. Two codes in a row leave pending
  // empty, and no run is expected for that.
  auto close = [&]() {
    if (pending.empty()) return;
    Require(next < runs.size() && runs[next].Text == pending, "runs split at the codes");
    const TextRun &run = runs[next++];
    Require(run.Bold == bold && run.Underline == underline, "bold and underline follow their codes");
    Require(run.TextColour == defaultColour && !run.Shadow, "no colour without a colour code");
    pending.clear();
  };
  for (char c : shown) {
    if (!IsCode(c)) {
      pending += c;
      continue;
    }
    // Must come before the flags change, since the pending text was written under the old format.
    close();
    if (c == kCodeBold) bold = !bold;
    if (c == kCodeUnderline) underline = !underline;
    if (c == kCodePlain) bold = underline = false;
  }
  // The last stretch has no code behind it, so it is closed here.
  close();
  Require(next == runs.size(), "no run beyond the text");
}

void CheckTextArea(FuzzedDataProvider &in) {
  const PanelRect item = {in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(),
                          in.ConsumeIntegral<int32_t>()};
  const bool hasIcon = in.ConsumeBool();
  const int32_t iconWidth = in.ConsumeIntegral<int32_t>();
  PanelRect area;
  const bool drawn = PanelTextArea(item, hasIcon, iconWidth, area);
  // Widened first, so that the lowest 32-bit value minus 1 does not overflow. A right edge of 0
  // gives -1 and nothing is drawn; 1 gives 0 and is drawn.
  const int64_t right = static_cast<int64_t>(item.Right) - 1;
  Require(drawn == (right >= 0), "drawn while the right edge, one pixel in, is not left of 0");
  if (!drawn) return;
  // Left 10 with an icon 16 wide gives 31, and without an icon 11.
  const int64_t left = static_cast<int64_t>(item.Left) + (hasIcon ? static_cast<int64_t>(iconWidth) + 5 : 1);
  // A sum outside 32 bits must stop at the nearest limit instead of wrapping to the other side.
  const int64_t clamped = std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  Require(area.Left == clamped, "the left edge moves past the icon, or one pixel");
  Require(area.Right == right && area.Top == item.Top && area.Bottom == item.Bottom, "the other edges");
}

void CheckPanelAt(FuzzedDataProvider &in) {
  std::vector<PanelRect> panels(in.ConsumeIntegralInRange(0, 8));
  for (PanelRect &r : panels) {
    // Mostly small rectangles, so that positions fall inside them.
    if (in.ConsumeBool()) {
      r = {in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>()};
    } else {
      r.Left = in.ConsumeIntegralInRange(-5, 40);
      r.Top = in.ConsumeIntegralInRange(-5, 40);
      // A negative width gives a rectangle that holds no point, while width 0 still holds one
      // column because both edges count.
      r.Right = r.Left + in.ConsumeIntegralInRange(-2, 40);
      r.Bottom = r.Top + in.ConsumeIntegralInRange(-2, 40);
    }
  }
  const uint32_t position = in.ConsumeBool() ? in.ConsumeIntegral<uint32_t>()
                                             : (in.ConsumeIntegralInRange<uint32_t>(0, 50) << 16) | in.ConsumeIntegralInRange<uint32_t>(0, 50);
  // The low half is x and the high half y, so (3 << 16) | 7 is x 7, y 3. Both are unsigned, hence
  // never negative.
  const int64_t x = position & 0xFFFF, y = position >> 16;
  auto holds = [x, y](const PanelRect &r) { return r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom; };
  const int32_t hit = PanelAt(panels, position);
  Require(hit >= 0 && hit <= static_cast<int32_t>(panels.size()), "a panel number or 0");
  const auto first = std::find_if(panels.begin(), panels.end(), holds);
  // Panel numbers start at 1 and 0 means none. Where panels overlap or share an edge, the earlier
  // one wins.
  Require(hit == (first == panels.end() ? 0 : static_cast<int32_t>(first - panels.begin()) + 1), "the first panel that holds the point");
}

}  // namespace

// The order of the calls is part of the input format: swapping two of them gives saved inputs
// another meaning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  CheckTextArea(in);
  CheckPanelAt(in);
  CheckScan(in);
  return 0;
}
