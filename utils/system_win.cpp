// sendkey, copyselctrl, mousepos, getfonts, getenv and precisetime: typing on the user's behalf
// and a few facts of the system.
#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "host/channel.h"
#include "host/plugin.h"
#include "host/tokens.h"
#include "utils/utility_arguments.h"

static_assert(kVkLControl == VK_LCONTROL && kVkLShift == VK_LSHIFT && kVkLMenu == VK_LMENU, "modifier keys");
static_assert(kVkHome == VK_HOME && kVkEnd == VK_END, "navigation keys");
static_assert(kExtendedKey == KEYEVENTF_EXTENDEDKEY && kKeyUp == KEYEVENTF_KEYUP, "key event flags");

namespace {

void TypeKeys(const std::vector<KeyEvent> &events) {
  for (const KeyEvent &e : events) keybd_event(e.Key, 0, e.Flags, 0);
}

// The key that types the word's first character on the user's layout, without the shift state the
// layout may need for it: the script chooses the modifier.
bool KeyThatTypes(const std::string &keyWord, uint8_t &key) {
  WideText word = WideFromHost(keyWord);
  if (word.empty()) return false;
  SHORT scan = VkKeyScanW(word.c_str()[0]);
  if (scan == -1) return false;
  key = LOBYTE(scan);
  return true;
}

// Runs inside the system's enumeration, which must not be unwound: a face that cannot be
// recorded is left out and the enumeration goes on.
int CALLBACK FontEnumProc(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM) {
  try {
    std::string face = HostFromWide(font->lfFaceName, wcsnlen(font->lfFaceName, LF_FACESIZE));
    std::string command = FontItemCommand(face.c_str(), face.size() + 1);
    if (!command.empty()) MircCommand(command);
  } catch (...) {
  }
  return 1;
}

}  // namespace

TAMBER_EXPORT(sendkey, kErrorCodes) {
  KeyStrokes strokes = ParseSendKey(argument, KeyThatTypes);
  TypeKeys(strokes.Events);
  return strokes.Answer;
}

TAMBER_EXPORT(copyselctrl, kErrorCodes) {
  TypeKeys(CopySelectionKeys());
  return "OK_SENT";
}

TAMBER_EXPORT(mousepos, kErrorCodes) {
  POINT at = {0, 0};
  if (!GetCursorPos(&at)) at = POINT{0, 0};
  return DecimalText(at.x) + " " + DecimalText(at.y);
}

TAMBER_EXPORT(getfonts, kErrorCodes) {
  // Every character set of every family (the empty face name).
  LOGFONTW all = {};
  all.lfCharSet = DEFAULT_CHARSET;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return "ERR_UNKNOWN";
  EnumFontFamiliesExW(screen, &all, FontEnumProc, 0, 0);
  ReleaseDC(nullptr, screen);
  return "OK_REFRESHED";
}

// The host calls this export "getenv", which is the C library's name for another function: it is
// defined under a name of its own, and the export list gives it its public name.
TAMBER_EXPORT(GetEnvExport, kErrorCodes) {
  WideText name = WideFromHost(argument);
  std::vector<wchar_t> value(DataSize(), L'\0');
  // An empty variable reads as 0 characters and leaves the last error alone; a missing one sets
  // ERROR_ENVVAR_NOT_FOUND; any other error is a read that failed.
  SetLastError(ERROR_SUCCESS);
  DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
  // Too small a buffer answers the size it needs, zero included.
  if (length >= value.size()) {
    value.resize(length);
    length = GetEnvironmentVariableW(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length >= value.size()) return "ERR_VALUE_TOO_LONG";
  }
  if (length == 0 && GetLastError() != ERROR_SUCCESS && GetLastError() != ERROR_ENVVAR_NOT_FOUND) return "ERR_UNKNOWN";
  if (length == 0) return "ERR_NO_SUCH_VAR";
  // A value that does not fit the answer's bytes is reported, never cut.
  std::string answer = HostFromWide(value.data(), length);
  if (answer.size() >= DataSize()) return "ERR_VALUE_TOO_LONG";
  return answer;
}

TAMBER_EXPORT(precisetime, kErrorCodes) { return DecimalText(timeGetTime()); }
