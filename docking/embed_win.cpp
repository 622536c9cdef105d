// docktb and docksb: a script window laid over the host's toolbar or switchbar.
#include <windows.h>

#include "host/plugin.h"
#include "host/tokens.h"

namespace {

// The caption, border and dialog frame go; the thick frame stays.
constexpr LONG_PTR kEmbedStyleCleared = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS;
constexpr LONG_PTR kEmbedExStyleCleared = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

std::string EmbedInBar(HWND mainWnd, const std::string &argument, const char *barClass) {
  HWND bar = FindWindowExA(mainWnd, nullptr, barClass, nullptr);
  int32_t number;
  // Without the bar the window would become a top-level window of no size: refuse before touching it.
  if (bar == nullptr || !ParseInt32(argument, number)) return "ERR_UNKNOWN";
  HWND wnd = WindowFromNumber(number);
  SetWindowLongPtrA(wnd, GWL_STYLE, GetWindowLongPtrA(wnd, GWL_STYLE) & ~kEmbedStyleCleared);
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, GetWindowLongPtrA(wnd, GWL_EXSTYLE) & ~kEmbedExStyleCleared);
  SetWindowLongPtrA(wnd, GWL_STYLE, GetWindowLongPtrA(wnd, GWL_STYLE) | WS_CHILD);
  SetParent(wnd, bar);
  RECT r = {};
  GetWindowRect(bar, &r);
  MoveWindow(wnd, 0, 0, r.right - r.left, r.bottom - r.top, TRUE);
  return "OK_DOCKED";
}

}  // namespace

TAMBER_EXPORT(docktb, kErrorCodes) { return EmbedInBar(mWnd, argument, "mIRC_Toolbar"); }

// The window system ignores case in class names: this finds the host's "mIRC_SwitchBar".
TAMBER_EXPORT(docksb, kErrorCodes) { return EmbedInBar(mWnd, argument, "mIRC_Switchbar"); }
