// SBSetColors: the bar in the user's colours, looked up at every paint of the bar.
#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "host/plugin.h"
#include "host/subclass.h"
#include "statusbar/statusbar.h"

namespace {

// People who need high contrast get the system's colours, whatever the scripts chose.
bool HighContrast() {
  HIGHCONTRASTW contrast = {sizeof contrast, 0, nullptr};
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

BarColours ColoursNow() { return ColoursInEffect(InfoStatusBar.Colours, HighContrast()); }

// A themed bar paints its theme's background and ignores SB_SETBKCOLOR: it is unthemed (a blank,
// not empty, sub-app name and id list) while it has colours of its own.
void ThemeBar(HWND bar, bool ownColours) {
  if (InfoStatusBar.Unthemed == ownColours) return;
  InfoStatusBar.Unthemed = ownColours;
  SetWindowTheme(bar, ownColours ? L" " : nullptr, ownColours ? L" " : nullptr);
}

// The length of a plain panel's text as the control holds it, 0 for an owner-drawn panel, and its
// drawing flags.
size_t PlainTextLength(HWND bar, int32_t part, UINT &flags) {
  const LRESULT length = SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0);
  flags = HIWORD(length);
  return (flags & SBT_OWNERDRAW) != 0 ? 0 : LOWORD(length);
}

// Room for the longest plain panel text, made before anything is drawn.
std::vector<wchar_t> PlainTextRoom(HWND bar) {
  size_t longest = 0;
  UINT flags;
  for (int32_t part = 0, count = std::min(PanelCount(), kMaxTextPanel); part < count; ++part)
    longest = std::max(longest, PlainTextLength(bar, part, flags));
  return std::vector<wchar_t>(longest + 1);
}

// Covers what the control draws in colours that cannot be set: the plain panels' text (covered
// with the background and drawn anew in the text colour; none without room) and the size grip's
// corner.
void DrawOverControl(HWND bar, HDC dc, std::vector<wchar_t> &room, COLORREF back, COLORREF text, bool grip) {
  const int saved = SaveDC(dc);
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(bar, WM_GETFONT, 0, 0));
  SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
  for (int32_t part = 0, count = std::min(PanelCount(), kMaxTextPanel); part < count; ++part) {
    // A script asked a colour during the paint may have given a panel a longer text.
    UINT flags;
    const size_t length = PlainTextLength(bar, part, flags);
    if (length == 0 || length >= room.size()) continue;
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(room.data()));
    RECT r;
    SendMessageW(bar, SB_GETRECT, part, reinterpret_cast<LPARAM>(&r));
    // Inside the panel's edge, right of its icon, a square as high as the panel two pixels in.
    if ((flags & SBT_NOBORDERS) == 0) InflateRect(&r, -1, -1);
    if (SendMessageW(bar, SB_GETICON, part, 0) != 0) r.left += 2 + (r.bottom - r.top);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    // Where the control puts it: three pixels in, centred on one line. (DrawStatusText would fill
    // the panel with the button face colour.)
    r.left += 3;
    DrawTextW(dc, room.data(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (grip) {
    // The control draws its grip as a scroll bar's corner, which the system fills with the button
    // face: the corner is filled anew and the grip's ridges drawn on it, three lines of light and
    // shadow across the corner, as the system draws them.
    RECT corner;
    GetClientRect(bar, &corner);
    corner.left = corner.right - GetSystemMetrics(SM_CXVSCROLL) - 1;
    corner.top = corner.bottom - GetSystemMetrics(SM_CYHSCROLL) - 1;
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &corner, nullptr, 0, nullptr);
    SelectObject(dc, GetStockObject(DC_PEN));
    const int right = corner.right - 1, bottom = corner.bottom - 1;
    for (int d = 2; d <= 12; ++d) {
      if (d % 4 == 1) continue;
      SetDCPenColor(dc, GetSysColor(d % 4 == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
      MoveToEx(dc, right - d, bottom, nullptr);
      LineTo(dc, right + 1, bottom - d - 1);
    }
  }
  RestoreDC(dc, saved);
}

std::string SetColors(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  BarColours chosen;
  if (!ParseBarColours(arg, chosen)) return "ERROR: INVALID COLOR";
  InfoStatusBar.Colours = chosen;
  // The colours themselves are asked of the host when the bar paints.
  ThemeBar(InfoStatusBar.Wnd, ColoursNow().OwnColours());
  InvalidateRect(InfoStatusBar.Wnd, nullptr, TRUE);
  return "OK";
}

}  // namespace

COLORREF PanelTextColour() {
  uint32_t colour;
  const BarColours used = ColoursNow();
  return used.Text[0] != '\0' && BarColour(used.Text, colour) ? colour : GetSysColor(COLOR_MENUTEXT);
}

LRESULT PaintBar(HWND bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const BarColours used = ColoursNow();
  uint32_t back = 0, text = 0;
  const bool ownBack = used.Back[0] != '\0' && BarColour(used.Back, back);
  const bool ownText = used.Text[0] != '\0' && BarColour(used.Text, text);
  // A script the host ran while asked may have removed the bar.
  if (bar != InfoStatusBar.Wnd) return PassOn(bar, message, wParam, lParam);
  ThemeBar(bar, used.OwnColours());
  const COLORREF background = ownBack ? back : CLR_DEFAULT;
  if (InfoStatusBar.Background != background) {
    InfoStatusBar.Background = background;
    SendMessageW(bar, SB_SETBKCOLOR, 0, background);
  }
  // The control shows no grip on a maximised frame, which nothing can grab.
  const bool grip = ownBack && (GetWindowLongW(bar, GWL_STYLE) & SBARS_SIZEGRIP) != 0 && !IsZoomed(GetParent(bar));
  if (!ownText && !grip) return PassOn(bar, message, wParam, lParam);
  std::vector<wchar_t> room = ownText ? PlainTextRoom(bar) : std::vector<wchar_t>();
  const COLORREF fill = ownBack ? back : GetSysColor(COLOR_BTNFACE);
  if (message == WM_PRINTCLIENT) {
    LRESULT result = PassOn(bar, message, wParam, lParam);
    DrawOverControl(bar, reinterpret_cast<HDC>(wParam), room, fill, text, grip);
    return result;
  }
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(bar, &paint);
  PassOn(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  DrawOverControl(bar, dc, room, fill, text, grip);
  EndPaint(bar, &paint);
  return 0;
}

TAMBER_EXPORT(SBSetColors, kErrorMessages) { return SetColors(argument); }
