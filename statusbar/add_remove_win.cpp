// AddStatusBar, RemStatusBar and the teardown: the bar's life on the host's main window.
#include "host/plugin.h"
#include "host/subclass.h"
#include "layout/hooks.h"
#include "statusbar/statusbar.h"

static_assert(kBarStyleBottom ==
                  (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_TOOLTIPS | CCS_BOTTOM),
              "bottom bar style");
static_assert(kBarSizeGrip == SBARS_SIZEGRIP && kBarAlignTop == CCS_TOP, "size grip and top alignment");

StatusBarState InfoStatusBar;

namespace {

constexpr UINT_PTR kStatusBarId = 32101;
const char *const kCantCreate = "ERROR: CAN'T CREATE THE STATUSBAR";

std::string AddBar(const std::string &options) {
  if (StatusBarExists()) return "ERROR: STATUSBAR ALREADY IN USE";
  // Nothing would make room for a bar on a frame the plug-in does not lay out.
  if (!FrameHooked()) return kCantCreate;
  BarStyle bar = StatusBarStyle(options);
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
  ClearStatusBar();
  SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
  return "OK";
}

}  // namespace

bool StatusBarExists() { return IsWindow(InfoStatusBar.Wnd) != FALSE; }

int32_t PanelCount() { return static_cast<int32_t>(SendMessageA(InfoStatusBar.Wnd, SB_GETPARTS, 0, 0)); }

void ReleasePanelIcons(int32_t first, int32_t end) {
  for (int32_t i = first; i < end; ++i) {
    HICON icon = reinterpret_cast<HICON>(SendMessageA(InfoStatusBar.Wnd, SB_GETICON, i, 0));
    if (icon == nullptr) continue;
    SendMessageA(InfoStatusBar.Wnd, SB_SETICON, i, 0);
    DestroyIcon(icon);
  }
}

void ClearStatusBar() {
  if (!StatusBarExists()) return;
  for (std::string &text : InfoStatusBar.PanelText) text.clear();
  // The control does not own the panel icons; they are the plug-in's to destroy.
  ReleasePanelIcons(0, PanelCount());
  // Destroyed under the control's own procedure, so no mouse event can reach the scripts from here.
  UnhookWindow(InfoStatusBar.Wnd, StatusBarWndProc);
  DestroyWindow(InfoStatusBar.Wnd);
  DestroyIconList();
  InfoStatusBar.Wnd = nullptr;
  InfoStatusBar.AtTop = 0;
}

void ResetStatusBar() {
  ClearStatusBar();
  // A bar the host destroyed leaves its image list and texts behind.
  DestroyIconList();
  InfoStatusBar = StatusBarState();
  ReleaseAccessibleClients();
}

TAMBER_EXPORT(AddStatusBar, kErrorMessages) { return AddBar(argument); }

TAMBER_EXPORT(RemStatusBar, kErrorMessages) { return RemoveBar(); }
