#include "statusbar/codes.h"

#include <algorithm>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One or two digits from position i on; i moves past them.
std::string TakeColourNumber(const std::string &text, size_t &i) {
  size_t start = i++;
  if (i < text.size() && IsDigit(text[i])) ++i;
  return text.substr(start, i - start);
}

}  // namespace

bool RememberedColour(ColourAnswers &answers, const std::string &number, uint32_t &colour,
                      const ColourLookup &colourOf) {
  auto known = answers.find(number);
  if (known == answers.end()) {
    ColourAnswer answer = {false, 0};
    answer.IsColour = colourOf(number, answer.Colour);
    known = answers.emplace(number, answer).first;
  }
  colour = known->second.Colour;
  return known->second.IsColour;
}

std::vector<TextRun> ScanPanelText(const std::string &text, uint32_t defaultColour, const ColourLookup &colourOf) {
  std::vector<TextRun> runs;
  TextRun run = {std::string(), false, false, defaultColour, false, 0};
  auto flush = [&runs, &run]() {
    if (!run.Text.empty()) runs.push_back(run);
    run.Text.clear();
  };
  size_t i = 0, n = text.size();
  while (i < n && text[i] != '\0') {
    char c = text[i++];
    if (c != kCodeBold && c != kCodeColour && c != kCodePlain && c != kCodeUnderline) {
      run.Text += c;
      continue;
    }
    flush();
    if (c == kCodeBold) {
      run.Bold = !run.Bold;
    } else if (c == kCodeUnderline) {
      run.Underline = !run.Underline;
    } else if (c == kCodePlain) {
      run.Bold = run.Underline = run.Shadow = false;
      run.TextColour = defaultColour;
    } else {
      if (i < n && IsDigit(text[i])) {
        if (!colourOf(TakeColourNumber(text, i), run.TextColour)) run.TextColour = defaultColour;
      } else {
        run.TextColour = defaultColour;
        run.Shadow = false;
      }
      if (i < n && text[i] == ',') {
        // A comma without a digit after it is text, and ends the shadow.
        if (i + 1 < n && IsDigit(text[i + 1])) {
          ++i;
          run.Shadow = colourOf(TakeColourNumber(text, i), run.ShadowColour);
        } else {
          run.Shadow = false;
        }
      }
    }
  }
  flush();
  return runs;
}

std::string VisiblePanelText(const std::string &text) {
  // The colours do not matter here; the scanner takes the same characters whatever they yield.
  const auto noColour = [](const std::string &, uint32_t &) { return false; };
  std::string visible;
  for (const TextRun &run : ScanPanelText(text, 0, noColour))
    for (char c : run.Text)
      if (static_cast<unsigned char>(c) >= 32 && c != 127) visible += c;
  return visible;
}

bool PanelTextArea(const PanelRect &item, bool hasIcon, int32_t iconWidth, PanelRect &area) {
  // The edges come from the system and the width from the icon's hot spot: moved in 64 bits, so
  // that an edge at the end of the range stops there instead of wrapping around.
  const int64_t left = static_cast<int64_t>(item.Left) + (hasIcon ? static_cast<int64_t>(iconWidth) + 5 : 1);
  const int64_t right = static_cast<int64_t>(item.Right) - 1;
  if (right < 0) return false;
  const int64_t leftmost = std::numeric_limits<int32_t>::min(), rightmost = std::numeric_limits<int32_t>::max();
  area = {static_cast<int32_t>(std::clamp(left, leftmost, rightmost)), item.Top, static_cast<int32_t>(right), item.Bottom};
  return true;
}

int32_t PanelAt(const std::vector<PanelRect> &panels, uint32_t position) {
  int64_t x = position & 0xFFFF, y = (position >> 16) & 0xFFFF;
  for (size_t i = 0; i < panels.size(); ++i) {
    const PanelRect &r = panels[i];
    if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom) return static_cast<int32_t>(i + 1);
  }
  return 0;
}
