// AddStatusBar, RemStatusBar and the teardown: the bar's life on the host's main window.
#include <vector>

#include "host/plugin.h"
#include "host/subclass.h"
#include "statusbar/statusbar.h"

static_assert(kBarStyleBottom ==
                  (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS | CCS_BOTTOM),
              "bottom bar style");
static_assert(kBarSizeGrip == SBARS_SIZEGRIP && kBarAlignTop == CCS_TOP, "size grip and top alignment");

StatusBarState InfoStatusBar;

namespace {

constexpr UINT_PTR kStatusBarId = 32101;
// Bars removed during a paint, destroyed once it has ended. AddStatusBar makes the room, so that
// the removal needs no memory.
std::vector<HWND> BarsRemovedInPaint;
const char *const kCantCreate = "ERROR: CAN'T CREATE THE STATUSBAR";

std::string AddBar(const std::string &options) {
  if (StatusBarExists()) return "ERROR: STATUSBAR ALREADY IN USE";
  // Nothing would make room for a bar on a frame the plug-in does not lay out.
  if (!FrameHooked()) return kCantCreate;
  BarStyle bar = StatusBarStyle(options);
  // Room for the bar's removal during one of its paints, made while a failure can still be answered.
  BarsRemovedInPaint.reserve(BarsRemovedInPaint.size() + 1);
  // The control sizes and aligns itself to the parent's edge.
  HWND wnd = CreateWindowExW(0, kStatusBarClass, nullptr, bar.Style, 0, 0, 0, 0, InfoHost.MainWnd,
                             reinterpret_cast<HMENU>(kStatusBarId), nullptr, nullptr);
  if (wnd == nullptr) return kCantCreate;
  // A bar without its procedure would raise no events: it goes again.
  if (!HookWindow(wnd, StatusBarWndProc)) {
    DestroyWindow(wnd);
    return kCantCreate;
  }
  InfoStatusBar.Wnd = wnd;
  InfoStatusBar.AtTop = bar.AtTop ? -1 : 0;
  SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
  return "OK";
}

std::string RemoveBar() {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  ResetStatusBar();
  SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
  return "OK";
}

}  // namespace

bool StatusBarExists() { return IsWindow(InfoStatusBar.Wnd) != FALSE; }

int32_t PanelCount() { return static_cast<int32_t>(SendMessageA(InfoStatusBar.Wnd, SB_GETPARTS, 0, 0)); }

void ReleasePanelIcons(int32_t first, int32_t end) {
  for (int32_t i = first; i < end && i < kMaxPanels; ++i) {
    HICON &icon = InfoStatusBar.PanelIcon[i];
    if (icon == nullptr) continue;
    // The control does not own the icon: it lets go of it first, while it still works.
    if (InfoStatusBar.Wnd != nullptr) SendMessageA(InfoStatusBar.Wnd, SB_SETICON, i, 0);
    DestroyIcon(icon);
    icon = nullptr;
  }
}

void ForgetStatusBar() {
  // The control may already be gone: its icons are destroyed without asking it.
  InfoStatusBar.Wnd = nullptr;
  ReleasePanelIcons(0, kMaxPanels);
  DestroyIconList();
  InfoStatusBar = StatusBarState();
  DisconnectAccessibleClients();
}

void ResetStatusBar() {
  HWND bar = InfoStatusBar.Wnd;
  if (IsWindow(bar)) {
    ReleasePanelIcons(0, kMaxPanels);
    // Destroyed under the control's own procedure, so no mouse event can reach the scripts from here.
    UnhookWindow(bar, StatusBarWndProc);
    if (BarPainting())
      BarsRemovedInPaint.push_back(bar);
    else
      DestroyWindow(bar);
  }
  ForgetStatusBar();
}

void DestroyBarsRemovedInPaint() {
  if (BarsRemovedInPaint.empty()) return;
  // Taken off the list first: the host hears of each destruction. The list keeps its room.
  while (!BarsRemovedInPaint.empty()) {
    HWND bar = BarsRemovedInPaint.back();
    BarsRemovedInPaint.pop_back();
    DestroyWindow(bar);
  }
  // An unload during the paint could not take the class away while the bar lived.
  if (InfoHost.MainWnd == nullptr) UnregisterClassW(kStatusBarClass, nullptr);
}

TAMBER_EXPORT(AddStatusBar, kErrorMessages) { return AddBar(argument); }

TAMBER_EXPORT(RemStatusBar, kErrorMessages) { return RemoveBar(); }
