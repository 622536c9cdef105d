// SetIcon, ShowSwitchBar, disablewin, activate and getactivehwnd: a few powers over windows.
#include <windows.h>
#include <shellapi.h>

#include "host/plugin.h"
#include "utils/utility_arguments.h"

namespace {

// Some handle values name no window, and a message sent to them would leave the call reporting
// success for nothing (and SetIcon's fresh icons owned by nobody).
HWND LiveWindow(int64_t number) {
  HWND wnd = WindowFromNumber(number);
  return IsWindow(wnd) ? wnd : nullptr;
}

HICON SetWindowIcon(HWND wnd, WPARAM which, HICON icon) {
  return reinterpret_cast<HICON>(SendMessageA(wnd, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
}

}  // namespace

TAMBER_EXPORT(SetIcon, kErrorMessages) {
  IconRequest request;
  HWND wnd = ParseSetIcon(argument, request) ? LiveWindow(request.Window) : nullptr;
  if (wnd == nullptr) return "ERROR: INVALID WINDOW HANDLE";
  HICON large = nullptr, small = nullptr;
  UINT count = ExtractIconExW(WideFromHost(request.File).c_str(), request.Index, &large, &small, 1);
  // Nothing extracted: Windows counts 0, Wine UINT_MAX. The handles hold no icon then (Wine may
  // leave junk in them), so there is nothing to destroy.
  if (count == 0 || count == UINT_MAX) return "ERROR: INVALID ICON";
  // The icons the window held before are its own: they go with the change.
  DestroyIcon(SetWindowIcon(wnd, ICON_SMALL, small));
  DestroyIcon(SetWindowIcon(wnd, ICON_BIG, large));
  return "OK";
}

TAMBER_EXPORT(ShowSwitchBar, kErrorMessages) {
  SwitchBarWord word = ParseSwitchBarWord(argument);
  if (word == SwitchBarWord::Invalid) return "ERROR: INVALID PARAMETER";
  // The switchbar hook raises the event and the relayout when the visibility changes.
  ShowWindow(InfoHost.SwitchBarWnd, word == SwitchBarWord::Show ? SW_SHOW : SW_HIDE);
  return "OK";
}

TAMBER_EXPORT(disablewin, kErrorCodes) {
  int32_t number;
  bool enable;
  HWND wnd = ParseDisableWin(argument, number, enable) ? LiveWindow(number) : nullptr;
  if (wnd == nullptr) return "ERR_UNKNOWN";
  EnableWindow(wnd, enable ? TRUE : FALSE);
  return enable ? "OK_ENABLED" : "OK_DISABLED";
}

TAMBER_EXPORT(activate, kErrorCodes) {
  int32_t number;
  HWND wnd = ParseWindowWord(argument, number) ? LiveWindow(number) : nullptr;
  if (wnd == nullptr) return "ERR_UNKNOWN";
  SetFocus(wnd);
  // The focus comes first; a minimised MDI child of the host is then restored.
  if (GetWindowLongPtrA(wnd, GWL_STYLE) & WS_MINIMIZE)
    SendMessageA(InfoHost.MdiClientWnd, WM_MDIRESTORE, reinterpret_cast<WPARAM>(wnd), 0);
  return "OK_ACTIVATED";
}

TAMBER_EXPORT(getactivehwnd, kErrorCodes) {
  HWND active = GetForegroundWindow();
  // With the host in front, its active MDI child is the one meant.
  if (active == mWnd) active = reinterpret_cast<HWND>(SendMessageA(InfoHost.MdiClientWnd, WM_MDIGETACTIVE, 0, 0));
  return NumberFromWindow(active);
}
