// The in-line formatting codes of an owner-drawn panel text, turned into runs of one format.
// Pure: no Windows header.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Control characters that switch the format: bold, colour, plain and underline.
constexpr char kCodeBold = 2, kCodeColour = 3, kCodePlain = 15, kCodeUnderline = 31;

struct TextRun {
  std::string Text;
  bool Bold, Underline;
  uint32_t TextColour;
  bool Shadow;
  uint32_t ShadowColour;
};

// Answers the colour value of a colour number (one or two digits, as written); false when the
// number yields no colour.
using ColourLookup = std::function<bool(const std::string &number, uint32_t &colour)>;

// What the host answered for colour numbers, by number as written: whether it yielded a colour,
// and which.
struct ColourAnswer {
  bool IsColour;
  uint32_t Colour;
};
using ColourAnswers = std::map<std::string, ColourAnswer>;

// The colour of the number as colourOf answers it, asked only for a number not in answers yet;
// its answer is kept there. False when the number yields no colour.
bool RememberedColour(ColourAnswers &answers, const std::string &number, uint32_t &colour,
                      const ColourLookup &colourOf);

// Splits the text, up to its first zero character, into the runs to draw in order; empty runs
// are left out. Every run starts from plain text in defaultColour. A colour number that yields no
// colour gives defaultColour as a text colour and no shadow as a shadow colour.
std::vector<TextRun> ScanPanelText(const std::string &text, uint32_t defaultColour, const ColourLookup &colourOf);

// What a person sees of an owner-drawn panel's text, as screen readers are to read it: the text up
// to its first zero without the format codes, the colour numbers they take, and any other control
// character, none of which is a letter.
std::string VisiblePanelText(const std::string &text);

// A panel's rectangle in the bar's client coordinates, edges as the system gives them.
struct PanelRect {
  int32_t Left, Top, Right, Bottom;
};

// Where an owner-drawn panel's text goes: right of its icon (iconWidth 0 without one) and one
// pixel inside the right edge. False when nothing is to be drawn.
bool PanelTextArea(const PanelRect &item, bool hasIcon, int32_t iconWidth, PanelRect &area);

// The 1-based number of the first panel whose rectangle, edges included, holds the mouse position
// (x in the low, y in the high 16 bits, both unsigned); 0 when none does.
int32_t PanelAt(const std::vector<PanelRect> &panels, uint32_t position);
