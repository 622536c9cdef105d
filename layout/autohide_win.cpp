// The band an auto-hidden position lies as: a window of the plug-in's own along the frame's edge,
// with a real button per window (so that screen readers name each by its title), and the window
// slid out of it over the MDI area until the keyboard focus goes elsewhere.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/tokens.h"
#include "layout/groups.h"
#include "layout/tabs.h"
#include "layout/tabsshared.h"

namespace {

constexpr const wchar_t *kBandClass = L"tamber: auto-hide band";
bool BandClassHeld = false;

// Posted to a band by the focus watch: its window slides back. Posted, since the focus is still
// on its way when the watch sees it.
constexpr UINT kSlideBack = WM_APP + 1;
// The pointer resting on a button slides its window out after this long.
constexpr UINT kHoverMs = 500;
constexpr UINT_PTR kHoverTimer = 1;
// The button the pointer last moved over, while its hover timer runs.
HWND HoverButton = nullptr;

// Sees every change of the keyboard focus on the host's thread while a window is slid out.
HHOOK FocusWatch = nullptr;

struct BandPosition {
  bool Found;
  DockSide Side;
  int Queue;
};
BandPosition PositionOfBand(HWND band) {
  for (int side = 0; side < kDockSides; ++side)
    for (int queue = 0; queue < kSlotsPerSide; ++queue)
      if (band != nullptr && DockTable[side].Groups[queue].Band == band) return {true, static_cast<DockSide>(side), queue};
  return {false, kBottom, 0};
}

bool Within(HWND outer, HWND wnd) { return outer != nullptr && (wnd == outer || IsChild(outer, wnd)); }

LRESULT CALLBACK FocusMoves(int code, WPARAM gaining, LPARAM losing) {
  PluginCall call;
  const HWND to = reinterpret_cast<HWND>(gaining);
  if (code == HCBT_SETFOCUS && to != nullptr) {
    for (InfoSide &side : DockTable) {
      for (int queue = 0; queue < kSlotsPerSide; ++queue) {
        const InfoGroup &g = side.Groups[queue];
        if (!g.AutoHide || !g.SlidOut) continue;
        const HWND shown = g.Selected == 0 ? side.Slots[queue].Wnd : g.More[g.Selected - 1].Wnd;
        if (!Within(shown, to) && !Within(g.Band, to)) PostMessageW(g.Band, kSlideBack, 0, 0);
      }
    }
  }
  return CallNextHookEx(nullptr, code, gaining, losing);
}

std::vector<wchar_t> TextOf(HWND wnd) {
  std::vector<wchar_t> text(static_cast<size_t>(std::max(GetWindowTextLengthW(wnd), 0)) + 1, L'\0');
  GetWindowTextW(wnd, text.data(), static_cast<int>(text.size()));
  return text;
}

// A turned copy of the font: a quarter clockwise, so that the text reads downwards.
HFONT DownwardFont() {
  LOGFONTW font = {};
  if (TabFont() == nullptr || GetObjectW(TabFont(), sizeof font, &font) == 0)
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfEscapement = font.lfOrientation = 2700;
  return CreateFontIndirectW(&font);
}

void DrawButton(HWND band, const DRAWITEMSTRUCT &item) {
  RECT r = item.rcItem;
  DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
  const BandPosition at = PositionOfBand(band);
  const bool downwards = at.Found && BandReadsDownwards(at.Side);
  // Read before any object is made: nothing may throw while one is held.
  std::vector<wchar_t> text = TextOf(item.hwndItem);
  HFONT turned = downwards ? DownwardFont() : nullptr;
  HFONT font = turned != nullptr ? turned : TabFont();
  HGDIOBJ old = font != nullptr ? SelectObject(item.hDC, font) : nullptr;
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
  if (downwards) {
    TEXTMETRICW metrics = {};
    GetTextMetricsW(item.hDC, &metrics);
    // Turned, the text's top faces right: it starts at the right of its line, centred across.
    const int x = r.left + (r.right - r.left + metrics.tmHeight) / 2;
    TextOutW(item.hDC, x, r.top + (r.right - r.left) / 2, text.data(), static_cast<int>(text.size() - 1));
  } else {
    DrawTextW(item.hDC, text.data(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (item.itemState & ODS_FOCUS) {
    InflateRect(&r, -3, -3);
    DrawFocusRect(item.hDC, &r);
  }
  if (old != nullptr) SelectObject(item.hDC, old);
  if (turned != nullptr) DeleteObject(turned);
}

// The pointer rested on the button: its window slides out if the pointer is still there.
void Hovered(HWND band) {
  KillTimer(band, kHoverTimer);
  const HWND button = std::exchange(HoverButton, nullptr);
  POINT at = {};
  const BandPosition position = PositionOfBand(band);
  if (!position.Found || button == nullptr || !GetCursorPos(&at) || WindowFromPoint(at) != button) return;
  SlideOut(position.Side, position.Queue, GetDlgCtrlID(button) - 1, SignalWay::Posted);
}

LRESULT CALLBACK BandWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PluginCall call;
  try {
    switch (message) {
      case WM_COMMAND:
        // The button's own code is on the stack: the events are posted.
        if (HIWORD(wParam) == BN_CLICKED) {
          const BandPosition at = PositionOfBand(wnd);
          if (at.Found) SlideOut(at.Side, at.Queue, LOWORD(wParam) - 1, SignalWay::Posted);
        }
        return 0;
      case WM_SETCURSOR:
        // A button hands the pointer's moves over it to its parent first.
        if (HIWORD(lParam) == WM_MOUSEMOVE && reinterpret_cast<HWND>(wParam) != wnd &&
            HoverButton != reinterpret_cast<HWND>(wParam)) {
          HoverButton = reinterpret_cast<HWND>(wParam);
          SetTimer(wnd, kHoverTimer, kHoverMs, nullptr);
        }
        break;
      case WM_TIMER:
        if (wParam == kHoverTimer) Hovered(wnd);
        return 0;
      case kSlideBack: {
        const BandPosition at = PositionOfBand(wnd);
        if (at.Found) SlideBack(at.Side, at.Queue);
        return 0;
      }
      case WM_SIZE:
        ArrangeBand(wnd);
        return 0;
      case WM_DRAWITEM:
        DrawButton(wnd, *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        return TRUE;
      case WM_DESTROY:
        if (HoverButton != nullptr && GetParent(HoverButton) == wnd) HoverButton = nullptr;
        break;
    }
  } catch (...) {
  }
  return DefWindowProcW(wnd, message, wParam, lParam);
}

}  // namespace

bool PrepareBand(DockSide side, int queue) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (IsWindow(g.Band)) return true;
  TabStripHeight();
  if (!BandClassHeld) {
    WNDCLASSEXW band = {};
    band.cbSize = sizeof band;
    band.lpfnWndProc = BandWndProc;
    band.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    band.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    band.lpszClassName = kBandClass;
    BandClassHeld = RegisterClassExW(&band) != 0;
    if (!BandClassHeld) return false;
  }
  g.Band = CreateWindowExW(WS_EX_NOPARENTNOTIFY | WS_EX_CONTROLPARENT, kBandClass, L"",
                           WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, InfoHost.MainWnd, nullptr,
                           nullptr, nullptr);
  return g.Band != nullptr;
}

void LabelBand(HWND band, std::vector<std::vector<wchar_t>> &titles) {
  const int count = static_cast<int>(titles.size());
  for (int tab = 0; tab < kTabsPerPosition; ++tab) {
    HWND button = GetDlgItem(band, tab + 1);
    if (tab >= count) {
      if (button != nullptr) DestroyWindow(button);
      continue;
    }
    if (button != nullptr) {
      SetWindowTextW(button, titles[tab].data());
      continue;
    }
    button = CreateWindowExW(0, L"BUTTON", titles[tab].data(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0,
                             0, 0, band, reinterpret_cast<HMENU>(static_cast<INT_PTR>(tab + 1)), nullptr, nullptr);
    if (button != nullptr && TabFont() != nullptr)
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(TabFont()), FALSE);
  }
  ArrangeBand(band);
}

void ArrangeBand(HWND band) {
  const BandPosition at = PositionOfBand(band);
  if (!at.Found) return;
  RECT client = {};
  GetClientRect(band, &client);
  const int32_t thickness = BandReadsDownwards(at.Side) ? client.right : client.bottom;
  // The labels are read first: nothing may throw while the device context is held.
  std::vector<HWND> buttons;
  std::vector<std::vector<wchar_t>> labels;
  for (HWND button = GetDlgItem(band, 1); button != nullptr; button = GetDlgItem(band, static_cast<int>(buttons.size()) + 1)) {
    buttons.push_back(button);
    labels.push_back(TextOf(button));
  }
  std::vector<int32_t> lengths(buttons.size(), thickness);
  HDC dc = GetDC(band);
  HGDIOBJ old = dc != nullptr && TabFont() != nullptr ? SelectObject(dc, TabFont()) : nullptr;
  for (size_t i = 0; i < labels.size() && dc != nullptr; ++i) {
    SIZE extent = {};
    GetTextExtentPoint32W(dc, labels[i].data(), static_cast<int>(labels[i].size() - 1), &extent);
    // Room around the label as wide as the band on either side of it.
    lengths[i] += extent.cx;
  }
  if (old != nullptr) SelectObject(dc, old);
  if (dc != nullptr) ReleaseDC(band, dc);
  const std::vector<PlacementRect> places = PlaceBandButtons(at.Side, thickness, lengths, 2);
  for (size_t i = 0; i < buttons.size(); ++i)
    MoveWindow(buttons[i], places[i].X, places[i].Y, places[i].Width, places[i].Height, TRUE);
}

void SlideOut(DockSide side, int queue, int tab, SignalWay way) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (!DocksShown || !g.AutoHide || tab < 0 || tab >= TabCount(side, queue)) return;
  const bool moved = g.Selected != tab;
  if (g.SlidOut && !moved) return;
  const InfoDock &slot = DockTable[side].Slots[queue];
  const std::string name = TabRecord(side, queue, tab).Name;
  const std::string selected = "DOCKTAB " + name;
  const std::string resized = "DOCKRESIZE " + name + " " + DecimalText(slot.Width) + " " + DecimalText(slot.Height);
  g.Selected = tab;
  g.SlidOut = true;
  FollowSlidOut();
  ShowPosition(side, queue);
  if (moved) Raise(selected, way);
  Raise(resized, way);
}

void SlideOut(DockSide side, int queue, int tab) { SlideOut(side, queue, tab, SignalWay::Now); }

void SlideBack(DockSide side, int queue) {
  InfoGroup &g = DockTable[side].Groups[queue];
  if (!g.SlidOut) return;
  g.SlidOut = false;
  FollowSlidOut();
  ShowPosition(side, queue);
}

void FollowSlidOut() {
  bool slidOut = false;
  for (const InfoSide &side : DockTable)
    for (const InfoGroup &g : side.Groups) slidOut = slidOut || (g.AutoHide && g.SlidOut);
  if (slidOut && FocusWatch == nullptr) FocusWatch = SetWindowsHookExW(WH_CBT, FocusMoves, nullptr, GetCurrentThreadId());
  if (!slidOut && FocusWatch != nullptr) UnhookWindowsHookEx(std::exchange(FocusWatch, nullptr));
}

void ResetBands() {
  if (FocusWatch != nullptr) UnhookWindowsHookEx(std::exchange(FocusWatch, nullptr));
  HoverButton = nullptr;
  if (BandClassHeld) UnregisterClassW(kBandClass, nullptr);
  BandClassHeld = false;
}
