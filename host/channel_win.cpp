#include "host/channel.h"

#include <cstring>

#include "host/hosttext.h"
#include "host/plugin.h"
#include "host/tokens.h"

namespace {

// The host answers within the view, but a view it left unterminated must not be read past.
std::string ViewText() {
  if (!HostIsUnicode()) return std::string(InfoHost.MapView, strnlen(InfoHost.MapView, kChannelBytes));
  const wchar_t *view = reinterpret_cast<const wchar_t *>(InfoHost.MapView);
  return HostFromWide(view, wcsnlen(view, kChannelBytes / sizeof(wchar_t)));
}

// A request and its zero must fit 1024 characters. One that does not is not sent at all: cut
// short, a command or an identifier could mean something else to the host.
bool Send(const std::string &text, UINT message, WPARAM method) {
  if (InfoHost.MapView == nullptr) return false;
  if (!HostIsUnicode()) {
    if (text.size() >= kChannelChars) return false;
    std::memcpy(InfoHost.MapView, text.c_str(), text.size() + 1);
  } else {
    WideText wide = WideFromHost(text);
    if (wide.size() >= kChannelChars) return false;
    std::memcpy(InfoHost.MapView, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    method |= kMethodUnicode;
  }
  const bool ran = SendMessageA(InfoHost.MainWnd, message, method, static_cast<LPARAM>(InfoHost.MapIndex)) != 0;
  // A host that answers 0 did not run the request, and the view still holds the request itself. A
  // script the request ran may have unloaded the plug-in, and the view with it.
  return ran && InfoHost.MapView != nullptr;
}

// "mIRC" and the decimal digits of N, none for 0; a DWORD has at most ten. Written in place, so
// that LoadDll cannot run out of memory here.
struct MappingName {
  char Text[16] = "mIRC";
  explicit MappingName(DWORD index) {
    char digits[10];
    size_t count = 0;
    for (; index != 0; index /= 10) digits[count++] = static_cast<char>('0' + index % 10);
    for (size_t i = 0; i < count; ++i) Text[4 + i] = digits[count - 1 - i];
    Text[4 + count] = '\0';
  }
};

}  // namespace

void OpenChannel(uint32_t mVersion) {
  // A name that exists already is in use by its maker, who may read or write it at any moment, and
  // a name another kind of object holds (an event, a mutex) cannot be made a mapping at all: take
  // the next number. Starting from the process's id, a second copy of the host starts on a number
  // of its own and finds it free at once.
  constexpr DWORD kTries = 64;
  const bool indexed = ChannelIsIndexed(mVersion);
  const DWORD first = indexed ? GetCurrentProcessId() : 0;
  for (DWORD index = first; index < first + (indexed ? kTries : 1); ++index) {
    HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(kChannelBytes), MappingName(index).Text);
    if (mapping == nullptr) continue;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      InfoHost.MapHandle = mapping;
      InfoHost.MapIndex = index;
      InfoHost.MapView = static_cast<char *>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
      return;
    }
    CloseHandle(mapping);
  }
}

void CloseChannel() {
  if (InfoHost.MapView != nullptr) UnmapViewOfFile(InfoHost.MapView);
  if (InfoHost.MapHandle != nullptr) CloseHandle(InfoHost.MapHandle);
  InfoHost.MapView = nullptr;
  InfoHost.MapHandle = nullptr;
  InfoHost.MapIndex = 0;
}

size_t ChannelChars(const std::string &text) { return HostIsUnicode() ? WideFromHost(text).size() : text.size(); }

// An older host is asked with the command method, a Unicode one with the Unicode flag alone.
std::string MircEval(const std::string &text) {
  return Send(text, WM_MEVALUATE, HostIsUnicode() ? 0 : kMethodCommand) ? ViewText() : std::string();
}

void MircCommand(const std::string &text) { Send("//." + text, WM_MCOMMAND, kMethodCommand); }

void MircSignal(const std::string &event) { MircCommand("signal TBDLL " + event); }

HWND FindDockable(const std::string &name) {
  for (const char *kind : {"$window(", "$dialog("}) {
    std::string answer = MircEval(kind + name + ").hwnd");
    HWND wnd = WindowFromNumber(ReadLeadingDecimal(answer.c_str()));
    if (wnd != nullptr && IsWindow(wnd)) return wnd;
  }
  return nullptr;
}

void ReadSwitchBarPos() {
  // The ini path is at most 500 characters; a longer answer names no file we can read.
  constexpr size_t kMaxIniPath = 500;
  // The n4 value is read with room for 199 characters.
  constexpr DWORD kIniValueRoom = 200;
  MircCommand("saveini");
  // Opened by its wide name: the host's profile folder may hold any letter.
  WideText path = WideFromHost(MircEval("$mircini"));
  if (path.empty() || path.size() > kMaxIniPath) return;
  wchar_t value[kIniValueRoom];
  DWORD length = GetPrivateProfileStringW(L"options", L"n4", L"", value, kIniValueRoom, path.c_str());
  int32_t position;
  // A missing value or a field 21 that is no whole number keeps the position it had.
  if (ReadWholeDecimal(GetToken(HostFromWide(value, length), ',', 21), position)) InfoHost.SwitchBarPos = position;
}
