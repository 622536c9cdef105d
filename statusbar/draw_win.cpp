// Owner-drawn panels: the text painted run by run in the formats its codes select.
#include "host/channel.h"
#include "host/plugin.h"
#include "host/spans.h"
#include "host/tokens.h"
#include "statusbar/codes.h"
#include "statusbar/statusbar.h"

namespace {

// The host's colour settings cannot change while the bar paints, but can between two paints: its
// answers are kept for one paint of the bar, and every paint asks anew.
ColourAnswers PaintColours;
// Paints of the bar under way; more than one when the host paints it again while asked a colour.
NestedSpans BarPaints = {};
// The colour requests of paints under way: only while one waits for the host's answer can a paint
// of the bar begin inside another.
NestedSpans ColourWaits = {};

// The last paint of the bar is over: the answers go, and bars removed meanwhile are destroyed.
void EndPaints() {
  PaintColours.clear();
  DestroyBarsRemovedInPaint();
}

// A paint can end without returning (host/spans.h): code running where it was shows it is over.
void ForgetEndedPaints(const void *place) {
  const StackPlace here = PlaceOnStack(place);
  ForgetEndedSpans(ColourWaits, here);
  if (ForgetEndedSpans(BarPaints, here)) EndPaints();
}

bool AskHostColour(const std::string &number, uint32_t &colour) {
  int32_t value;
  if (!ReadWholeDecimal(MircEval("$color(" + number + ")"), value)) return false;
  colour = static_cast<uint32_t>(value);
  return true;
}

// The host runs scripts while it answers, which may have the bar painted again inside this paint.
bool AskHostColourInPaint(const std::string &number, uint32_t &colour) {
  struct Wait {
    Wait() { EnterSpan(ColourWaits, PlaceOnStack(this)); }
    ~Wait() { LeaveSpan(ColourWaits, PlaceOnStack(this)); }
  } waiting;
  return AskHostColour(number, colour);
}

// Draws the run from the rectangle's left edge, which then moves past it.
// Runs split only at the codes, which are ASCII: a character's bytes always stay in one run.
void DrawTextRun(HDC dc, const TextRun &run, RECT &rect, const LOGFONTW &font) {
  // Made before the font: out of memory, nothing is left selected or undeleted.
  WideText text = WideFromHost(run.Text);
  LOGFONTW runFont = font;
  runFont.lfWeight = run.Bold ? FW_BOLD : 0;
  runFont.lfUnderline = run.Underline ? 1 : 0;
  HFONT created = CreateFontIndirectW(&runFont);
  HGDIOBJ previous = SelectObject(dc, created);
  SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  int length = static_cast<int>(text.size());
  if (run.Shadow) {
    // Centred in a rectangle two pixels lower with the same bottom, the shadow lands one pixel
    // below the text, and one to the right.
    RECT shadow = {rect.left + 1, rect.top + 2, rect.right, rect.bottom};
    SetTextColor(dc, run.ShadowColour);
    DrawTextW(dc, text.c_str(), length, &shadow, format);
  }
  SetTextColor(dc, run.TextColour);
  DrawTextW(dc, text.c_str(), length, &rect, format);
  SIZE extent = {};
  GetTextExtentPoint32W(dc, text.c_str(), length, &extent);
  rect.left += extent.cx;
  SelectObject(dc, previous);
  DeleteObject(created);
}

void DrawPanelText(HDC dc, const std::string &text, RECT rect) {
  LOGFONTW font = {};
  HGDIOBJ barFont = reinterpret_cast<HGDIOBJ>(SendMessageA(InfoStatusBar.Wnd, WM_GETFONT, 0, 0));
  if (barFont == nullptr || GetObjectW(barFont, sizeof font, &font) == 0)
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  // Every panel starts plain, whatever the bar's own font is; each run sets weight and underline.
  font.lfItalic = font.lfStrikeOut = 0;
  for (const TextRun &run : ScanPanelText(text, PanelTextColour(), BarColour))
    DrawTextRun(dc, run, rect, font);
}

}  // namespace

// A panel drawn outside a paint of the bar, as the control does when its text is set, asks the host.
bool BarColour(const std::string &number, uint32_t &colour) {
  if (!SpansUnderWay(BarPaints)) return AskHostColour(number, colour);
  return RememberedColour(PaintColours, number, colour, AskHostColourInPaint);
}

void BeginBarPaint(const void *frame) {
  ForgetEndedPaints(frame);
  // Paints of the bar do not nest but through the host: those under way on a stack where none waits
  // for a colour cannot be around this one. The system cut them short, and code deeper on the stack
  // (a menu's or a modal dialog's loop) paints the bar again: this paint asks its colours anew.
  if (ForgetSpansOutside(BarPaints, ColourWaits)) EndPaints();
  EnterSpan(BarPaints, PlaceOnStack(frame));
}

// The answers go with the last paint under way, so that the next paint asks anew.
void EndBarPaint(const void *frame) {
  if (LeaveSpan(BarPaints, PlaceOnStack(frame))) EndPaints();
}

bool BarPainting() {
  const char here = 0;
  ForgetEndedPaints(&here);
  return SpansUnderWay(BarPaints);
}

void DrawStatusBarItem(const DRAWITEMSTRUCT *item) {
  if (!StatusBarExists() || item->hwndItem != InfoStatusBar.Wnd || item->itemID >= kMaxPanels) return;
  HICON icon = reinterpret_cast<HICON>(SendMessageA(InfoStatusBar.Wnd, SB_GETICON, item->itemID, 0));
  int32_t iconWidth = 0;
  ICONINFO info;
  if (icon != nullptr && GetIconInfo(icon, &info)) {
    // An icon's hot spot is its centre.
    iconWidth = static_cast<int32_t>(2 * info.xHotspot);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  }
  const RECT &r = item->rcItem;
  PanelRect area;
  if (!PanelTextArea({r.left, r.top, r.right, r.bottom}, icon != nullptr, iconWidth, area)) return;
  // A copy: the host is asked colours while the text is drawn, and its scripts may set the panel anew.
  const std::string text = InfoStatusBar.PanelText[item->itemID];
  DrawPanelText(item->hDC, text, {area.Left, area.Top, area.Right, area.Bottom});
}
