#include "layout/tabs.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/tokens.h"
#include "layout/groups.h"
#include "layout/hooks.h"
#include "layout/layout.h"
#include "layout/tabsshared.h"

namespace {

// The font of the strips and bands, made for the frame's dots per inch; the height of one row of
// tabs in it, 0 until measured.
HFONT Font = nullptr;
int32_t FontDpi = 0;
int32_t MeasuredHeight = 0;

// A row of tabs at 96 dots per inch, for when no tab control can be made to measure one.
constexpr int32_t kRowAt96Dpi = 24;

InfoDock &Slot(DockSide side, int queue) { return DockTable[side].Slots[queue]; }

// The system's message font at the frame's dots per inch: the system tells its size at the screen's.
HFONT MakeFont(int32_t dpi) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
  HDC screen = GetDC(nullptr);
  const int screenDpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  if (dpi > 0 && screenDpi > 0) metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, screenDpi);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

// Every strip and band takes the font; the one they had is released once none holds it.
void UseFont(HFONT font, int32_t dpi) {
  const HFONT old = Font;
  Font = font;
  FontDpi = dpi;
  MeasuredHeight = 0;
  for (InfoSide &side : DockTable) {
    for (InfoGroup &g : side.Groups) {
      if (IsWindow(g.Strip)) SendMessageW(g.Strip, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
      if (IsWindow(g.Band)) ArrangeBand(g.Band);
    }
  }
  if (old != nullptr) DeleteObject(old);
}

// The title of a docked window, read wide: the system converts an ANSI window's.
std::vector<wchar_t> TitleOf(HWND wnd) {
  std::vector<wchar_t> title(static_cast<size_t>(std::max(GetWindowTextLengthW(wnd), 0)) + 1, L'\0');
  GetWindowTextW(wnd, title.data(), static_cast<int>(title.size()));
  return title;
}

// The titles of the position's windows in tab order, read before any control is touched: reading
// a title runs the window's own procedure.
std::vector<std::vector<wchar_t>> TitlesOf(DockSide side, int queue) {
  std::vector<std::vector<wchar_t>> titles;
  for (int tab = 0; tab < TabCount(side, queue); ++tab) titles.push_back(TitleOf(TabRecord(side, queue, tab).Wnd));
  return titles;
}

void LabelStrip(HWND strip, std::vector<std::vector<wchar_t>> &titles, int selected) {
  const int count = static_cast<int>(titles.size());
  while (static_cast<int>(SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0)) > count)
    SendMessageW(strip, TCM_DELETEITEM, static_cast<WPARAM>(count), 0);
  for (int tab = 0; tab < count; ++tab) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = titles[tab].data();
    const bool exists = tab < static_cast<int>(SendMessageW(strip, TCM_GETITEMCOUNT, 0, 0));
    SendMessageW(strip, exists ? TCM_SETITEMW : TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(strip, TCM_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void LabelPosition(DockSide side, int queue) {
  std::vector<std::vector<wchar_t>> titles = TitlesOf(side, queue);
  if (titles.size() != static_cast<size_t>(TabCount(side, queue))) return;
  const InfoGroup &g = DockTable[side].Groups[queue];
  if (IsWindow(g.Strip)) LabelStrip(g.Strip, titles, g.Selected);
  if (IsWindow(g.Band)) LabelBand(g.Band, titles);
}

bool HasVisibleStyle(HWND wnd) { return (GetWindowLongPtrW(wnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// Shows or hides a window of the position; the table is read afresh by the caller after each.
void SetShown(HWND wnd, bool shown) {
  if (IsWindow(wnd) && HasVisibleStyle(wnd) != shown) ShowWindow(wnd, shown ? SW_SHOWNA : SW_HIDE);
}

// Where the position's windows go: the slot's rectangle, less the strip of a group.
PlacementRect WindowPlace(DockSide side, int queue) {
  const InfoDock &slot = Slot(side, queue);
  const PlacementRect whole = {slot.X, slot.Y, slot.Width, slot.Height};
  const InfoGroup &g = DockTable[side].Groups[queue];
  if (g.AutoHide || TabCount(side, queue) < 2) return whole;
  return PlaceGroup(whole, TabStripHeight()).Window;
}

void MoveWindowFields(InfoDock &to, InfoDock &from) noexcept {
  to.Name = std::move(from.Name);
  to.Wnd = from.Wnd;
  to.OldParent = from.OldParent;
  to.OldStyle = from.OldStyle;
  to.OldExStyle = from.OldExStyle;
  to.OldWidth = from.OldWidth;
  to.OldHeight = from.OldHeight;
  to.OldX = from.OldX;
  to.OldY = from.OldY;
}

void DestroyOwn(HWND &wnd) {
  const HWND held = std::exchange(wnd, nullptr);
  if (IsWindow(held)) DestroyWindow(held);
}

}  // namespace

int32_t TabStripHeight() {
  const int32_t dpi = FrameDpi();
  if (Font == nullptr || FontDpi != dpi) {
    if (HFONT font = MakeFont(dpi)) UseFont(font, dpi);
  }
  if (MeasuredHeight > 0 && FontDpi == dpi) return MeasuredHeight;
  // A hidden tab control of no parent, with the strips' style and font, tells what a row of tabs
  // needs: its window around a display area of no height.
  HWND probe = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_POPUP | TCS_BOTTOM, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  if (probe == nullptr) return (kRowAt96Dpi * (dpi > 0 ? dpi : 96) + 48) / 96;
  if (Font != nullptr) SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  wchar_t label[] = L"Tab";
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = label;
  SendMessageW(probe, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  RECT around = {0, 0, 200, 0};
  SendMessageW(probe, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&around));
  DestroyWindow(probe);
  MeasuredHeight = around.bottom - around.top;
  return MeasuredHeight;
}

HFONT TabFont() { return Font; }

std::vector<PositionMove> PositionMoves(DockSide side, int queue, const PlacementRect &band) {
  std::vector<PositionMove> moves;
  const int count = TabCount(side, queue);
  if (!DocksShown || count == 0) return moves;
  const InfoGroup &g = DockTable[side].Groups[queue];
  const PlacementRect window = WindowPlace(side, queue);
  if (g.AutoHide) {
    moves.push_back({g.Band, band});
  } else if (count > 1) {
    const InfoDock &slot = Slot(side, queue);
    moves.push_back({g.Strip, PlaceGroup({slot.X, slot.Y, slot.Width, slot.Height}, TabStripHeight()).Strip});
  }
  for (int tab = 0; tab < count; ++tab) moves.push_back({TabRecord(side, queue, tab).Wnd, window});
  return moves;
}

std::vector<std::string> PositionResizeEvents(DockSide side, int queue) {
  std::vector<std::string> events;
  if (!DocksShown) return events;
  const PlacementRect r = WindowPlace(side, queue);
  for (int tab = 0; tab < TabCount(side, queue); ++tab) {
    const InfoDock &d = TabRecord(side, queue, tab);
    if (IsWindow(d.Wnd))
      events.push_back("DOCKRESIZE " + d.Name + " " + DecimalText(r.Width) + " " + DecimalText(r.Height));
  }
  return events;
}

bool PrepareStrip(DockSide side, int queue) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (IsWindow(g.Strip)) return true;
  // Where the next pass will put it: labelled at no width, a tab control would scroll its tabs.
  const InfoDock &slot = Slot(side, queue);
  const PlacementRect at = PlaceGroup({slot.X, slot.Y, slot.Width, slot.Height}, TabStripHeight()).Strip;
  // Of the frame, but telling the host nothing of its coming and going.
  g.Strip = CreateWindowExW(WS_EX_NOPARENTNOTIFY, WC_TABCONTROLW, L"",
                            WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_BOTTOM, at.X, at.Y, std::max(at.Width, 0),
                            std::max(at.Height, 0), InfoHost.MainWnd, nullptr, nullptr, nullptr);
  if (g.Strip == nullptr) return false;
  if (Font != nullptr) SendMessageW(g.Strip, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  return true;
}

void ShowPosition(DockSide side, int queue) {
  // The window leaving the view goes first, so that two never show at once.
  for (int tab = 0; tab < TabCount(side, queue); ++tab)
    if (!TabShown(side, queue, tab)) SetShown(TabRecord(side, queue, tab).Wnd, false);
  for (int tab = 0; tab < TabCount(side, queue); ++tab) {
    if (!TabShown(side, queue, tab)) continue;
    const HWND wnd = TabRecord(side, queue, tab).Wnd;
    SetShown(wnd, true);
    // Slid out, it lies over the MDI area and whatever else is there.
    if (DockTable[side].Groups[queue].AutoHide && IsWindow(wnd))
      SetWindowPos(wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const InfoGroup &g = DockTable[side].Groups[queue];
  SetShown(g.Strip, DocksShown && !g.AutoHide && TabCount(side, queue) > 1);
  SetShown(DockTable[side].Groups[queue].Band, DocksShown && DockTable[side].Groups[queue].AutoHide);
  // Out of memory the labels stay as they were: what is shown has changed, and that stands.
  try {
    LabelPosition(side, queue);
  } catch (...) {
  }
}

void ShowAllPositions() {
  for (int side = 0; side < kDockSides; ++side)
    for (int queue = 0; queue < kSlotsPerSide; ++queue) ShowPosition(static_cast<DockSide>(side), queue);
}

InfoDock LeaveGroup(DockSide side, int queue, int tab) {
  InfoGroup &g = DockTable[side].Groups[queue];
  const int count = TabCount(side, queue);
  InfoDock left = {};
  MoveWindowFields(left, TabRecord(side, queue, tab));
  for (int i = tab; i + 1 < count; ++i) MoveWindowFields(TabRecord(side, queue, i), TabRecord(side, queue, i + 1));
  g.More[count - 2] = InfoDock();
  --g.MoreCount;
  // The window slid out is gone: the next one is not slid out in its place.
  if (tab == g.Selected) g.SlidOut = false;
  g.Selected = SelectionAfterLeaving(g.Selected, tab, count);
  if (count - 1 < 2) DestroyOwn(g.Strip);
  return left;
}

void ClearPosition(DockSide side, int queue) {
  InfoGroup &g = DockTable[side].Groups[queue];
  DestroyOwn(g.Strip);
  DestroyOwn(g.Band);
  g = InfoGroup();
  FollowSlidOut();
}

bool TabShown(DockSide side, int queue, int tab) {
  const InfoGroup &g = DockTable[side].Groups[queue];
  return DocksShown && tab == g.Selected && (!g.AutoHide || g.SlidOut);
}

bool SetAutoHide(DockSide side, int queue, bool on) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (g.AutoHide == on) return true;
  if (on && !PrepareBand(side, queue)) return false;
  g.AutoHide = on;
  g.SlidOut = false;
  if (!on) DestroyOwn(g.Band);
  FollowSlidOut();
  ShowPosition(side, queue);
  return true;
}

void SelectTab(DockSide side, int queue, int tab, SignalWay way) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (tab == g.Selected || tab < 0 || tab >= TabCount(side, queue)) return;
  const std::string event = "DOCKTAB " + TabRecord(side, queue, tab).Name;
  g.Selected = tab;
  ShowPosition(side, queue);
  Raise(event, way);
}

void SelectTab(DockSide side, int queue, int tab) { SelectTab(side, queue, tab, SignalWay::Now); }

std::string DockTabAfterLeaving(DockSide side, int queue, int tab) {
  const int count = TabCount(side, queue), selected = DockTable[side].Groups[queue].Selected;
  if (count < 2 || tab != selected) return std::string();
  // Counted in the group as it is now, the leaving tab still in it.
  const int next = SelectionAfterLeaving(selected, tab, count);
  return "DOCKTAB " + TabRecord(side, queue, next >= tab ? next + 1 : next).Name;
}

bool LeaveGroupOfDestroyed(HWND wnd) {
  const DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot == nullptr || TabCount(found.Side, found.Queue) < 2) return false;
  const std::string event = DockTabAfterLeaving(found.Side, found.Queue, found.Tab);
  LeaveGroup(found.Side, found.Queue, found.Tab);
  ShowPosition(found.Side, found.Queue);
  if (!event.empty()) Raise(event, SignalWay::Posted);
  return true;
}

void RetitleDocked(HWND wnd) {
  const DockSlotRef found = FindDockSlot(wnd);
  if (found.Slot != nullptr) LabelPosition(found.Side, found.Queue);
}

bool HandleStripNotify(const NMHDR &header, LRESULT &result) {
  if (header.hwndFrom == nullptr) return false;
  for (int side = 0; side < kDockSides; ++side) {
    for (int queue = 0; queue < kSlotsPerSide; ++queue) {
      if (DockTable[side].Groups[queue].Strip != header.hwndFrom) continue;
      // The control's own code is still on the stack: the scripts hear of the choice once it has
      // returned, since a handler may undock the group and destroy the strip.
      if (header.code == TCN_SELCHANGE)
        SelectTab(static_cast<DockSide>(side), queue,
                  static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)), SignalWay::Posted);
      result = 0;
      return true;
    }
  }
  return false;
}

void Raise(const std::string &event, SignalWay way) {
  // Out of memory the event cannot be sent; the change it tells of stands.
  try {
    // Every event of theirs names its window second: "DOCKTAB NAME", "DOCKRESIZE NAME W H".
    const size_t name = event.find(' ') + 1;
    if (way == SignalWay::Now)
      MircSignal(event);
    else
      PostSignal(event.substr(name, event.find(' ', name) - name), event);
  } catch (...) {
  }
}

void RaiseNow(const std::string &event) { Raise(event, SignalWay::Now); }

void ResetTabs() {
  for (InfoSide &side : DockTable) {
    for (InfoGroup &g : side.Groups) {
      DestroyOwn(g.Strip);
      DestroyOwn(g.Band);
      g = InfoGroup();
    }
  }
  DocksShown = true;
  ResetBands();
  if (Font != nullptr) DeleteObject(Font);
  Font = nullptr;
  FontDpi = 0;
  MeasuredHeight = 0;
}
