#include "host/channel.h"

#include <cstring>

#include "host/plugin.h"
#include "host/tokens.h"

namespace {

// The host answers within the view, but a view it left unterminated must not be read past.
std::string ViewText() { return std::string(InfoHost.MapView, strnlen(InfoHost.MapView, kChannelSize)); }

// A request and its zero must fit the view. One that does not is not sent at all: cut short, a
// command or an identifier could mean something else to the host.
bool Send(const std::string &text, UINT message) {
  if (InfoHost.MapView == nullptr || text.size() >= kChannelSize) return false;
  std::memcpy(InfoHost.MapView, text.c_str(), text.size() + 1);
  SendMessageA(InfoHost.MainWnd, message, 1, 0);
  return true;
}

}  // namespace

std::string MircEval(const std::string &text) { return Send(text, WM_MEVALUATE) ? ViewText() : std::string(); }

void MircCommand(const std::string &text) { Send("//." + text, WM_MCOMMAND); }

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
  std::string path = MircEval("$mircini");
  if (path.empty() || path.size() > kMaxIniPath) return;
  char value[kIniValueRoom];
  GetPrivateProfileStringA("options", "n4", "", value, kIniValueRoom, path.c_str());
  int32_t position;
  // A missing value or a field 21 that is no whole number keeps the position it had.
  if (ReadWholeDecimal(GetToken(value, ',', 21), position)) InfoHost.SwitchBarPos = position;
}
