// The stress run: a long seeded random sequence of export calls with hostile and valid arguments,
// interleaved with what the host and the user do to the frame, each step followed by checks.
//   stress.exe [SEED [CALLS [SECONDS]]]
// A failure prints the seed, the step, the call and what failed, and exits with 1; a hang is cut
// off by a watchdog (exit 3), a crash by the exception filter (exit 2). Replaying a seed replays
// the run.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/tokens.h"
#include "host/channel.h"
#include "standin/elsewhere.h"
#include "standin/standin.h"
#include "tests/wine/icon_files.h"

namespace {

// splitmix64: the same sequence for a seed on every build.
struct Rng {
  uint64_t State;
  uint64_t Next() {
    uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T &Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }
};

Rng Random;
uint64_t Seed;
long Step, Calls;
// What the step is doing, for the failure report, the watchdog and the crash filter.
std::string Doing;
char DoingSnapshot[512];
std::atomic<long> Progress{0};

bool HasPrefix(const std::string &text, const std::string &prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Control characters and long texts printed readably.
std::string Shown(const std::string &text) {
  std::string out;
  const size_t shown = text.size() > 120 ? 100 : text.size();
  for (size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 || c >= 127 || c == '"' || c == '\\') {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (shown < text.size()) out += "...<" + std::to_string(text.size()) + " characters>";
  return out;
}

void SetDoing(const std::string &what) {
  Doing = what;
  std::snprintf(DoingSnapshot, sizeof DoingSnapshot, "%s", what.c_str());
  ++Progress;
}

[[noreturn]] void Fail(const std::string &what) {
  std::printf("stress: FAILED seed %" PRIu64 ", step %ld (call %ld), %s: %s\n", Seed, Step, Calls, Doing.c_str(),
              what.c_str());
  std::fflush(stdout);
  // The host's windows and the plug-in are in an unknown state: leave without running them down.
  TerminateProcess(GetCurrentProcess(), 1);
  std::abort();
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS *info) {
  std::printf("stress: CRASH (exception 0x%08lX) seed %" PRIu64 ", step %ld (call %ld), %s\n",
              static_cast<unsigned long>(info->ExceptionRecord->ExceptionCode), Seed, Step, Calls, DoingSnapshot);
  std::fflush(stdout);
  TerminateProcess(GetCurrentProcess(), 2);
  return EXCEPTION_EXECUTE_HANDLER;
}

DWORD WINAPI Watchdog(LPVOID) {
  constexpr int kHangSeconds = 30;
  long seen = Progress;
  for (int still = 0;; Sleep(1000)) {
    long now = Progress;
    still = now == seen ? still + 1 : 0;
    seen = now;
    if (still < kHangSeconds) continue;
    std::printf("stress: HANG (no progress for %d s) seed %" PRIu64 ", step %ld (call %ld), %s\n", kHangSeconds, Seed,
                Step, Calls, DoingSnapshot);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), 3);
  }
}

// ---- What the scripts pass ----

struct ScriptWindow {
  const char *Name;
  bool Dialog, TopLevel;
  bool Text;  // a custom window with a text area, which windows can be docked in
};
const ScriptWindow kScriptWindows[] = {{"info", false, false, false},  {"@chat", false, false, false},
                                       {"@list", false, false, true},  {"news", false, false, false},
                                       {"@float", false, true, false}, {"setup", true, false, false},
                                       {"prefs", true, false, false},  {"@café", false, false, true}};

void OpenScriptWindow(const ScriptWindow &w, int width, int height) {
  if (w.Dialog)
    StandinDialog(w.Name, width, height);
  else if (w.Text)
    StandinCustomWithText(w.Name, width, height);
  else
    StandinCustom(w.Name, w.TopLevel, width, height);
}

// The host's panes the scripts dock into: two channels of one name on two connections, a query and a
// status window.
struct PaneWindow {
  const char *Name;
  HWND (*Open)(const std::string &name, int width, int height);
};
const PaneWindow kPaneWindows[] = {
    {"#tamber", StandinChannel}, {"#tamber", StandinChannel}, {"alice", StandinQuery}, {"Status", StandinStatus}};
// The pane opened for each entry; the host may have destroyed it.
HWND Panes[std::size(kPaneWindows)];

std::string IcoPath;

std::string Repeat(char c, size_t n) { return std::string(n, c); }

std::string RandomBytes(int length) {
  std::string text;
  // Any byte but the zero, which ends the argument.
  for (int i = 0; i < length; ++i) text += static_cast<char>(Random.Between(1, 255));
  return text;
}

std::string Hostile() {
  static const char *const fixed[] = {"",
                                      " ",
                                      "   ",
                                      "\t",
                                      "\t \t",
                                      "\x01\x02\x1B\x7F",
                                      "\r\n",
                                      "$",
                                      "%",
                                      "|",
                                      "(",
                                      ")",
                                      ",",
                                      "$me",
                                      "%var",
                                      "a|b",
                                      "x(y)",
                                      "a,b",
                                      "$window(1).hwnd",
                                      "info | window -c info",
                                      "$+($chr(44))",
                                      "@chat)",
                                      "$$1",
                                      "%%",
                                      "info\t",
                                      "\tinfo",
                                      "in\tfo",
                                      "\x03" "4,1",
                                      "\xFF\xFE\x80",
                                      "café",
                                      "Привет 你好",
                                      "\xF0\x9F\x98\x80",
                                      "\xC3",
                                      "\xE2\x82" "x",
                                      "@café|x"};
  switch (Random.Below(4)) {
    case 0: return Random.Pick(fixed);
    case 1: return RandomBytes(Random.Between(1, 24));
    case 2: {
      static const size_t lengths[] = {971, 972, 973, 1017, 1020, 1023, 1024, 1025, 2000, 4149, 4150, 5000, 10000};
      size_t length = Random.Pick(lengths);
      std::string text = Random.Chance(30) ? Repeat('A', length % 2) : Repeat(Random.Chance(50) ? 'A' : '$', length);
      // Two bytes a character: lengths around the bounds in bytes and in characters.
      while (text.size() < length) text += "é";
      if (Random.Chance(30)) text[0] = '@';
      return text;
    }
    default: {
      static const char parts[] = {'$', '%', '|', '(', ')', ',', '\t', ' ', 'x', '@', '\x02'};
      std::string text;
      for (int i = Random.Between(1, 12); i > 0; --i) text += Random.Pick(parts);
      return text;
    }
  }
}

std::string Number() {
  static const char *const edges[] = {
      "0", "-0", "+0", "1", "-1", "2147483647", "2147483648", "-2147483648", "-2147483649", "4294967295",
      "4294967296", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
      "18446744073709551616", "99999999999999999999999", "00000000000000000000001", "$FFFFFFFF", "$ffffffff",
      "0xFFFFFFFF", "0x7FFFFFFF", "0X80000000", "x80000000", "$100000000", "$FFFFFFFFFFFFFFFF",
      "0x10000000000000000", "$123456789ABCDEF01", "-$1", "+0x10", "$", "x", "0x", "-", "+", " 3", "3 ", "1e3",
      "0x1g", "--1", "+-1", "3,4", "\t3"};
  switch (Random.Below(3)) {
    case 0: return Random.Pick(edges);
    case 1: return DecimalText(static_cast<int32_t>(Random.Next()));
    default: return DecimalText(static_cast<int64_t>(Random.Next()));
  }
}

std::string Separator() {
  static const char *const odd[] = {"  ", "\t", " \t", "\t ", ""};
  return Random.Chance(90) ? " " : Random.Pick(odd);
}

std::string Compose(const std::vector<std::string> &parts) {
  std::string text = Random.Chance(10) ? Separator() : "";
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? Separator() : "") + parts[i];
  if (Random.Chance(10)) text += Separator();
  return text;
}

std::string MixedCase(std::string text) {
  for (char &c : text)
    if (Random.Chance(50)) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
  return text;
}

std::string WindowName() {
  if (Random.Chance(15)) return Hostile();
  return MixedCase(Random.Pick(kScriptWindows).Name);
}

HWND ScriptWindowHandle() { return StandinFind(Random.Pick(kScriptWindows).Name); }

std::string HandleText() {
  if (Random.Chance(35)) return Random.Chance(50) ? Number() : Hostile();
  uint32_t value = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(ScriptWindowHandle()));
  char hex[16];
  std::snprintf(hex, sizeof hex, "%s%X", Random.Chance(50) ? "$" : "0x", static_cast<unsigned>(value));
  return Random.Chance(80) ? std::to_string(value) : hex;
}

std::string SmallOr(int low, int high) { return Random.Chance(80) ? DecimalText(Random.Between(low, high)) : Number(); }

std::string IconFile() {
  static const char *const files[] = {"shell32.dll", "user32.dll", "nosuchfile.ico", "C:\\", ""};
  if (Random.Chance(40)) return IcoPath;
  return Random.Chance(70) ? Random.Pick(files) : Hostile();
}

std::string IconSource() {
  std::string file = IconFile();
  return Random.Chance(50) ? SmallOr(-2, 4) + "," + file : file;
}

std::string DockArgument() {
  static const char *const sides[] = {"left", "LEFT", "Right", "top", "bottom", "BOTTOM", "tOp", "rIGHT"};
  static const char *const options[] = {"ClientEdge", "windowedge", "STATICEDGE", "DlgModal", "border",
                                        "DlgFrame",   "Sizable",    "SIZABLE",    "Tab",      "tab"};
  std::vector<std::string> parts = {WindowName(), Random.Chance(85) ? Random.Pick(sides) : Hostile(),
                                    Random.Chance(80) ? DecimalText(Random.Between(-1, 4)) : Number()};
  if (Random.Chance(60)) parts.push_back(Random.Chance(70) ? SmallOr(-50, 400) : Number());
  for (int i = Random.Below(4); i > 0; --i) parts.push_back(Random.Chance(80) ? Random.Pick(options) : Hostile());
  return Compose(parts);
}

// A pane as the scripts name it: its handle, a name the host resolves, TREEBAR, or any text.
std::string PaneTarget() {
  static const char *const names[] = {"#tamber", "#TAMBER", "alice", "status", "treebar", "TREEBAR", "@list", "@café",
                                      "info", "setup"};
  switch (Random.Below(4)) {
    case 0: return MixedCase(Random.Pick(names));
    case 1: return std::to_string(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(Random.Pick(Panes))));
    case 2: return HandleText();
    default: return Hostile();
  }
}

std::string DockInArgument() {
  static const char *const sides[] = {"left", "TOP", "Right", "bottom", "BOTTOM", "tOp"};
  static const char *const options[] = {"ClientEdge", "border", "Sizable", "STATICEDGE"};
  std::vector<std::string> parts = {WindowName(), PaneTarget(), Random.Chance(85) ? Random.Pick(sides) : Hostile()};
  if (Random.Chance(60)) parts.push_back(Random.Chance(70) ? SmallOr(-50, 200) : Number());
  for (int i = Random.Below(3); i > 0; --i) parts.push_back(Random.Chance(80) ? Random.Pick(options) : Hostile());
  return Compose(parts);
}

std::string UndockArgument() {
  std::vector<std::string> parts = {WindowName()};
  if (Random.Chance(40)) parts.push_back(Random.Chance(70) ? MixedCase("close") : Hostile());
  return Compose(parts);
}

std::string AutoHideArgument() {
  static const char *const words[] = {"on", "OFF", "show", "Hide", "ON", "hide"};
  return Compose({WindowName(), Random.Chance(85) ? Random.Pick(words) : Hostile()});
}

std::string DockVisibleArgument() {
  static const char *const words[] = {"on", "OFF", "", "On", "off"};
  return Random.Chance(85) ? std::string(Random.Pick(words)) : Hostile();
}

std::string DockSizeArgument() { return Compose({WindowName(), Random.Chance(70) ? SmallOr(-100, 500) : Hostile()}); }

std::string EmbedArgument() { return HandleText(); }

std::string AddStatusBarArgument() {
  static const char *const words[] = {"SizeGrip", "top", "TOP", "sizegrip", "Topp"};
  std::vector<std::string> parts;
  for (int i = Random.Below(4); i > 0; --i) parts.push_back(Random.Chance(80) ? Random.Pick(words) : Hostile());
  return Compose(parts);
}

std::string PanelsArgument() {
  if (Random.Chance(15)) {
    std::string many;
    for (int i = Random.Chance(50) ? 256 : Random.Between(257, 300); i > 0; --i) many += DecimalText(i) + " ";
    return many;
  }
  std::vector<std::string> parts;
  int edge = 0;
  for (int i = Random.Between(0, 8); i > 0; --i) {
    edge += Random.Between(0, 200);
    parts.push_back(Random.Chance(85) ? (Random.Chance(15) ? "-1" : DecimalText(edge)) : Number());
  }
  return Compose(parts);
}

std::string PanelText() {
  static const char *const texts[] = {"Connected", "\x02" "Away" "\x02 since", "\x03" "4,1red on black",
                                      "\x03" "99,99x", "\x03,", "\x03" "123", "\x1Funder\x0F plain", "2024",
                                      "+ plus", "\x03" "4,", "\x02Привет\x02 你好 \xF0\x9F\x98\x80"};
  if (Random.Chance(20)) return Hostile();
  if (Random.Chance(5)) return Repeat('w', 3000);
  return Random.Pick(texts);
}

std::string PanelDataArgument() {
  static const char *const flags[] = {"+", "+n", "+P", "+c", "+NPC", "+cx", "+C+"};
  std::vector<std::string> parts = {SmallOr(0, 5)};
  if (Random.Chance(40)) parts.push_back(Random.Pick(flags));
  if (Random.Chance(40)) parts.push_back(SmallOr(0, 5));
  parts.push_back(PanelText());
  std::string text = Compose(parts);
  if (Random.Chance(30)) text += "\t" + PanelText();
  return text;
}

std::string IconListArgument() {
  static const char *const words[] = {"small", "LARGE", "Small", " large "};
  return Random.Chance(70) ? Random.Pick(words) : Hostile();
}

std::string ColoursArgument() {
  static const char *const words[] = {"1 15", "01 00", "DEFAULT DEFAULT", "default 4", "12 Default", "99 100"};
  return Random.Chance(70) ? Random.Pick(words) : Hostile();
}

std::string SetIconArgument() { return HandleText() + Separator() + IconSource(); }

std::string ShowSwitchBarArgument() {
  static const char *const words[] = {"TRUE", "false", " true ", "\tFALSE\t", "True"};
  return Random.Chance(75) ? Random.Pick(words) : Hostile();
}

std::string DisableWinArgument() {
  std::vector<std::string> parts = {HandleText()};
  if (Random.Chance(50)) parts.push_back(Random.Chance(60) ? "enable" : Random.Chance(50) ? "ENABLE" : Hostile());
  return Compose(parts);
}

std::string ActivateArgument() {
  std::vector<std::string> parts = {HandleText()};
  if (Random.Chance(20)) parts.push_back(Hostile());
  return Compose(parts);
}

// Only arguments that type nothing: no second word after the first space.
std::string SendKeyArgument() {
  static const char *const words[] = {"", "CTRL", "shift", "ALT", "   ", "CTRL  "};
  if (Random.Chance(60)) return Random.Pick(words);
  std::string word = Hostile();
  for (char &c : word)
    if (c == ' ') c = '\t';
  return word;
}

const char *const kEnvironment[] = {"STRESS_SHORT", "STRESS_FITS", "STRESS_EDGE", "STRESS_LONG", "STRESS_EMPTY"};

std::string GetEnvArgument() {
  static const char *const names[] = {"PATH", "NOSUCHVARIABLE", "=C:", "stress_short"};
  if (Random.Chance(50)) return Random.Pick(kEnvironment);
  return Random.Chance(60) ? Random.Pick(names) : Hostile();
}

// ---- What the answers may be ----

bool IsDecimal(const std::string &text, bool negative, int64_t low, int64_t high) {
  size_t digits = negative && !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits || text.size() - digits > 19) return false;
  for (size_t i = digits; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  int64_t value = std::strtoll(text.c_str(), nullptr, 10);
  return value >= low && value <= high && DecimalText(value) == text;
}

bool IsInt32(const std::string &text) { return IsDecimal(text, true, INT32_MIN, INT32_MAX); }

bool IsAnyOf(const std::string &answer, const std::vector<const char *> &forms) {
  for (const char *form : forms)
    if (answer == form) return true;
  return false;
}

std::string CallArgument(const std::string &argument) {
  // What the export sees: the host's buffer holds at most its size less the zero.
  size_t room = StandinDataSize() - 1;
  return argument.size() > room ? argument.substr(0, room) : argument;
}

// The value, if it fits the answer; the two codes otherwise.
bool IsEnvironmentAnswer(const std::string &argument, const std::string &answer) {
  std::string name = CallArgument(argument);
  std::vector<char> value(StandinDataSize() + 1);
  DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
  if (length == 0) return answer == "ERR_NO_SUCH_VAR";
  if (length >= StandinDataSize()) return answer == "ERR_VALUE_TOO_LONG";
  return answer == std::string(value.data(), length);
}

bool IsMousePosition(const std::string &answer) {
  size_t space = answer.find(' ');
  return space != std::string::npos && IsInt32(answer.substr(0, space)) && IsInt32(answer.substr(space + 1));
}

bool IsInfoLine(const std::string &answer) {
  if (answer.compare(0, 7, "tamber ") != 0) return false;
  for (char c : answer)
    if (static_cast<unsigned char>(c) < 32) return false;
  return true;
}

const char *const kNotInUse = "ERROR: STATUSBAR NOT IN USE";

struct ExportEntry {
  const char *Name;
  int Weight;
  std::function<std::string()> Make;
  std::vector<const char *> Answers;
  std::function<bool(const std::string &argument, const std::string &answer)> Other;  // may be empty
  bool FromHandler;  // a script's signal handler may call it
};

// "SIDE QUEUE SIZE", and the pane's handle after them for a window docked in one; for a window
// sharing its position as a tab "TAB I N SHOWN" (or HIDDEN) after them; AUTOHIDE last for an
// auto-hidden position.
bool IsDockInfoAnswer(const std::string &, const std::string &a) {
  const std::string side = GetToken(a, ' ', 1), queue = GetToken(a, ' ', 2);
  int32_t words = CountTokens(a, ' ');
  if (words > 3 && GetToken(a, ' ', words) == "AUTOHIDE") --words;
  const bool pane = words == 4 && IsDecimal(GetToken(a, ' ', 4), false, 1, UINT32_MAX);
  const std::string shown = GetToken(a, ' ', 7);
  const bool tab = words == 7 && GetToken(a, ' ', 4) == "TAB" && IsDecimal(GetToken(a, ' ', 5), false, 0, 6) &&
                   IsDecimal(GetToken(a, ' ', 6), false, 2, 8) && (shown == "SHOWN" || shown == "HIDDEN");
  return (words == 3 || pane || tab) && (side == "BOTTOM" || side == "TOP" || side == "LEFT" || side == "RIGHT") &&
         queue.size() == 1 && queue[0] >= '0' && queue[0] <= '4' && IsInt32(GetToken(a, ' ', 3));
}

// Upper-cased names, single spaces between them, within the buffer.
bool IsDockListAnswer(const std::string &, const std::string &a) {
  if (a.empty()) return true;
  if (a.front() == ' ' || a.back() == ' ' || a.find("  ") != std::string::npos || a.size() >= StandinDataSize())
    return false;
  for (char c : a)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

const std::vector<ExportEntry> &Exports() {
  static const std::vector<ExportEntry> exports = {
      {"Dock", 14, DockArgument,
       {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ALREADY DOCKED", "ERROR: INVALID SIDE POSITION",
        "ERROR: INVALID QUEUE POSITION", "ERROR: SIDE QUEUE FULL", "ERROR: QUEUE POSITION ALREADY IN USE"},
       nullptr, true},
      {"DockIn", 8, DockInArgument,
       {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ALREADY DOCKED", "ERROR: INVALID TARGET",
        "ERROR: INVALID SIDE POSITION", "ERROR: SIDE QUEUE FULL"},
       nullptr, true},
      {"Undock", 6, UndockArgument, {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}, nullptr, true},
      {"DockSize", 8, DockSizeArgument,
       {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED", "ERROR: INVALID SIZE"}, nullptr, true},
      {"DockInfo", 3, UndockArgument, {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}, IsDockInfoAnswer, true},
      {"DockList", 2, Hostile, {}, IsDockListAnswer, true},
      {"DockTab", 3, UndockArgument, {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}, nullptr, true},
      {"DockAutoHide", 3, AutoHideArgument,
       {"OK", "ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED", "ERROR: INVALID PARAMETER"}, nullptr, true},
      {"DockVisible", 2, DockVisibleArgument, {"OK", "ON", "OFF", "ERROR: INVALID PARAMETER"}, nullptr, true},
      {"docktb", 1, EmbedArgument, {"OK_DOCKED", "ERR_UNKNOWN"}, nullptr, true},
      {"docksb", 1, EmbedArgument, {"OK_DOCKED", "ERR_UNKNOWN"}, nullptr, true},
      {"AddStatusBar", 4, AddStatusBarArgument,
       {"OK", "ERROR: STATUSBAR ALREADY IN USE", "ERROR: CAN'T CREATE THE STATUSBAR"}, nullptr, true},
      {"RemStatusBar", 2, Hostile, {"OK", kNotInUse}, nullptr, true},
      {"SBSetPanels", 5, PanelsArgument,
       {"OK", kNotInUse, "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256", "ERROR: INVALID PANEL SIZE"}, nullptr,
       true},
      {"SBSetData", 8, PanelDataArgument, {"OK", kNotInUse, "ERROR: INVALID STATUSBAR PANEL"}, nullptr, true},
      {"SBCreateIconList", 2, IconListArgument, {"OK", kNotInUse, "ERROR: INVALID PARAMETER"}, nullptr, true},
      {"SBDestroyIconList", 1, Hostile, {"OK", kNotInUse}, nullptr, true},
      {"SBAddIcon", 3, IconSource, {"OK", kNotInUse, "ERROR: INVALID ICON"}, nullptr, true},
      {"SBSetColors", 2, ColoursArgument, {"OK", kNotInUse, "ERROR: INVALID COLOR"}, nullptr, true},
      {"SetIcon", 2, SetIconArgument,
       {"OK", "ERROR: INVALID WINDOW HANDLE", "ERROR: INVALID ICON", "ERR_UNKNOWN"}, nullptr, true},
      {"ShowSwitchBar", 3, ShowSwitchBarArgument, {"OK", "ERROR: INVALID PARAMETER", "ERR_UNKNOWN"}, nullptr, true},
      {"disablewin", 2, DisableWinArgument, {"OK_ENABLED", "OK_DISABLED", "ERR_UNKNOWN"}, nullptr, true},
      {"activate", 2, ActivateArgument, {"OK_ACTIVATED", "ERR_UNKNOWN"}, nullptr, true},
      {"getactivehwnd", 1, Hostile, {"ERR_UNKNOWN"},
       [](const std::string &, const std::string &a) { return IsDecimal(a, false, 0, UINT32_MAX); }, true},
      // A modifier alone, or nothing at all: nothing is typed, whatever has the focus.
      {"sendkey", 1, SendKeyArgument, {},
       [](const std::string &arg, const std::string &a) {
         return a == (GetToken(CallArgument(arg), ' ', 1).empty() ? "OK_SENT" : "ERR_UNKNOWN");
       },
       false},
      {"mousepos", 1, Hostile, {"0 0", "ERR_UNKNOWN"},
       [](const std::string &, const std::string &a) { return IsMousePosition(a); }, true},
      {"getfonts", 1, Hostile, {"OK_REFRESHED", "ERR_UNKNOWN"}, nullptr, false},
      {"getenv", 2, GetEnvArgument, {"ERR_UNKNOWN"}, IsEnvironmentAnswer, true},
      {"precisetime", 1, Hostile, {},
       [](const std::string &, const std::string &a) { return IsDecimal(a, false, 0, UINT32_MAX); }, true},
      {"dllinfo", 1, Hostile, {}, [](const std::string &, const std::string &a) { return IsInfoLine(a); }, true},
  };
  return exports;
}

const ExportEntry &PickExport(bool fromHandler) {
  const std::vector<ExportEntry> &exports = Exports();
  int total = 0;
  for (const ExportEntry &e : exports) total += (!fromHandler || e.FromHandler) ? e.Weight : 0;
  int n = Random.Below(total);
  for (const ExportEntry &e : exports) {
    if (fromHandler && !e.FromHandler) continue;
    if ((n -= e.Weight) < 0) return e;
  }
  return exports.front();
}

std::string Describe(const char *name, const std::string &argument) {
  return std::string(name) + "(\"" + Shown(argument) + "\")";
}

// How often each export was called and how often it acted ("OK..."): how deep the run reached.
std::map<std::string, std::pair<long, long>> Reach;

// ---- Calls from elsewhere ----

// The host runs a $dllcall function on a worker thread of its own, and a script engine may run its
// scripts on fibers: some calls come from there, a step's own and a signal handler's alike (the
// handler's while a call of the plug-in is under way on the host's thread).
CallSite PickCallSite() {
  const int n = Random.Below(100);
  return n < 3 ? CallSite::WorkerThread : n < 6 ? CallSite::Fiber : CallSite::HostThread;
}

const char *CallSiteText(CallSite site) {
  return site == CallSite::WorkerThread ? " from a worker thread" : site == CallSite::Fiber ? " from a fiber" : "";
}

// From a worker thread every export answers its family's error, having done nothing.
bool IsWrongThreadAnswer(const std::string &answer) {
  return answer == "ERROR: WRONG THREAD" || answer == "ERR_WRONG_THREAD";
}

// Calls the export and checks its answer; a handler's call is reported inside the step's call.
std::string Perform(const ExportEntry &entry, const std::string &argument) {
  const std::string outer = Doing;
  const CallSite site = PickCallSite();
  SetDoing((outer.empty() ? "" : outer + " -> handler calls ") + Describe(entry.Name, argument) + CallSiteText(site));
  ++Calls;
  std::string answer = StandinCallAt(site, entry.Name, argument);
  bool ok = site == CallSite::WorkerThread
                ? IsWrongThreadAnswer(answer)
                : IsAnyOf(answer, entry.Answers) || (entry.Other && entry.Other(argument, answer));
  if (!ok) Fail("answer \"" + Shown(answer) + "\" is none of the export's forms");
  if (Host.GuardFaults != 0) Fail("the answer was written past the data buffer");
  std::pair<long, long> &reach = Reach[entry.Name];
  ++reach.first;
  reach.second += HasPrefix(answer, "OK") ? 1 : 0;
  // A step's own call stays named for the checks that follow it.
  if (!outer.empty()) SetDoing(outer);
  return answer;
}

// ---- What the host may see ----

// The text between prefix and suffix, when text is exactly prefix + inside + suffix.
bool Inside(const std::string &text, const std::string &prefix, const std::string &suffix, std::string &inside) {
  if (text.size() < prefix.size() + suffix.size() || !HasPrefix(text, prefix) ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  inside = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
  return true;
}

bool IsSafeName(const std::string &name) {
  return !name.empty() && name.find(' ') == std::string::npos && IsHostSafe(name);
}

// "WORD W H" with two 32-bit numbers.
bool IsSizeEvent(const std::string &text, std::string &word) {
  size_t last = text.rfind(' ');
  if (last == std::string::npos) return false;
  size_t middle = text.rfind(' ', last - 1);
  if (middle == std::string::npos || last == 0) return false;
  word = text.substr(0, middle);
  return IsInt32(text.substr(middle + 1, last - middle - 1)) && IsInt32(text.substr(last + 1));
}

bool IsPluginEvent(const std::string &event) {
  std::string rest, word;
  if (Inside(event, "DOCKRESIZE ", "", rest)) return IsSizeEvent(rest, word) && IsSafeName(word);
  if (Inside(event, "MIRCRESIZE ", "", rest)) return IsSizeEvent("X " + rest, word);
  if (Inside(event, "UNDOCKED ", "", rest) || Inside(event, "DOCKTAB ", "", rest)) return IsSafeName(rest);
  if (Inside(event, "DOCKSIZED ", "", rest)) {
    const size_t last = rest.rfind(' ');
    return last != std::string::npos && IsSafeName(rest.substr(0, last)) && IsInt32(rest.substr(last + 1));
  }
  if (Inside(event, "SWITCHBAR ", "", rest))
    return rest.empty() || rest == "BOTTOM" || rest == "TOP" || rest == "LEFT" || rest == "RIGHT";
  static const char *const clicks[] = {"LEFTDOWN ", "LEFTUP ", "LEFTDBLCLK ", "RIGHTDOWN ", "RIGHTUP ", "RIGHTDBLCLK "};
  for (const char *click : clicks)
    if (Inside(event, std::string("STATUSBAR ") + click, "", rest)) return IsDecimal(rest, false, 0, 256);
  return false;
}

bool IsPluginCommand(const std::string &text) {
  std::string inside;
  if (text == "//.saveini") return true;
  if (Inside(text, "//.signal TBDLL ", "", inside)) return IsPluginEvent(inside);
  for (const char *close : {"//.window -c ", "//.dialog -x ", "//.!window -c ", "//.!dialog -x "})
    if (Inside(text, close, "", inside)) return IsSafeName(inside);
  if (Inside(text, "//.!hadd -m fonts $replace(", ",$chr(32),~) 1", inside)) return !inside.empty() && IsHostSafe(inside);
  return false;
}

bool IsPluginEval(const std::string &text) {
  std::string inside;
  if (text == "$mircini") return true;
  if (Inside(text, "$window(", ").hwnd", inside) || Inside(text, "$dialog(", ").hwnd", inside))
    return IsHostSafe(inside) && inside.find(' ') == std::string::npos;
  // One or two digits as the script wrote them: a leading zero stays.
  if (Inside(text, "$color(", ")", inside))
    return !inside.empty() && inside.size() <= 2 && inside.find_first_not_of("0123456789") == std::string::npos;
  return false;
}

void CheckTraffic() {
  for (const Traffic &t : Host.Log) {
    bool own = t.Kind == TrafficKind::Eval ? IsPluginEval(t.Text) : IsPluginCommand(t.Text);
    if (!own) Fail("the host was sent \"" + Shown(t.Text) + "\", which is none of the plug-in's own forms");
  }
  StandinClearLog();
}

// The bytes after the mapping's size, to the end of its last page, lie beyond the channel: nothing
// may ever write there.
void CheckChannelTail() {
  const std::string name = StandinChannelName(Host.ChannelIndex);
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (mapping == nullptr) Fail("the channel \"" + name + "\" is not open while the plug-in is loaded");
  const unsigned char *view = static_cast<const unsigned char *>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
  if (view == nullptr) Fail("the channel cannot be mapped");
  MEMORY_BASIC_INFORMATION region = {};
  VirtualQuery(view, &region, sizeof region);
  if (region.RegionSize <= kChannelBytes) Fail("the channel's last page cannot be read beyond its size");
  for (size_t i = kChannelBytes; i < region.RegionSize; ++i)
    if (view[i] != 0) Fail("byte " + std::to_string(i) + " of the channel's page was written");
  UnmapViewOfFile(view);
  CloseHandle(mapping);
}

bool Handlers = false;  // whether the scripts' signal handler calls exports
int HandlerDepth = 0;
// Until its first pass after a load the plug-in leaves the frame as the host laid it out.
bool LaidOutSinceLoad = false;

void OnSignal(const std::string &event) {
  if (HasPrefix(event, "MIRCRESIZE ")) LaidOutSinceLoad = true;
  // A script reacts to the layout's events by docking, resizing or changing the status bar.
  if (!Handlers || HandlerDepth >= 2 || !Random.Chance(15)) return;
  ++HandlerDepth;
  const ExportEntry &entry = PickExport(true);
  Perform(entry, entry.Make());
  --HandlerDepth;
}

// The windows the plug-in places: every script window it has made a child of the main window, the
// MDI client, and the switchbar while it shows.
bool IsChildOfMain(HWND wnd) {
  // A dialog's owner is its parent too, as GetParent sees it.
  return IsWindow(wnd) && (GetWindowLongPtrA(wnd, GWL_STYLE) & WS_CHILD) != 0 && GetParent(wnd) == Host.Main;
}

std::string RectText(const RECT &r);

// A script window docked inside one of the host's panes.
bool IsInPane(HWND wnd) { return IsWindow(wnd) && StandinFindPane(GetParent(wnd)) != nullptr; }

// The host's children of every pane are where the host put them, and the text area lies within the
// rectangle the host gave it: the plug-in only takes room out of it.
void CheckPanesSettled() {
  for (HWND pane : Panes) {
    const StandinPane *p = StandinFindPane(pane);
    if (p == nullptr) continue;
    PaneLayout host = StandinPaneLayout(pane);
    // The window system gives a negative width or height as 0.
    for (RECT *r : {&host.Text, &host.EditBox, &host.NickList}) {
      r->right = std::max(r->right, r->left);
      r->bottom = std::max(r->bottom, r->top);
    }
    const RECT text = StandinRectInParent(p->Text);
    RECT inside;
    UnionRect(&inside, &text, &host.Text);
    if (!EqualRect(&inside, &host.Text) && !IsRectEmpty(&text))
      Fail("a text area lay at " + RectText(text) + ", outside the host's " + RectText(host.Text));
    for (const auto &[child, wanted] : {std::make_pair(p->EditBox, host.EditBox), std::make_pair(p->NickList, host.NickList)}) {
      if (child == nullptr || !IsWindowVisible(child)) continue;
      const RECT now = StandinRectInParent(child);
      if (!EqualRect(&now, &wanted)) Fail("the host's own child lay at " + RectText(now) + ", the host put it at " + RectText(wanted));
    }
  }
}

std::vector<std::pair<HWND, RECT>> PlacedWindows() {
  std::vector<std::pair<HWND, RECT>> placed;
  for (const NamedWindow &w : Host.Windows)
    if (IsChildOfMain(w.Wnd)) placed.push_back({w.Wnd, StandinRectInMain(w.Wnd)});
  if (!LaidOutSinceLoad) return placed;
  placed.push_back({Host.MdiClient, StandinRectInMain(Host.MdiClient)});
  if (IsWindowVisible(Host.SwitchBar)) placed.push_back({Host.SwitchBar, StandinRectInMain(Host.SwitchBar)});
  if (IsWindowVisible(Host.TreeBar)) placed.push_back({Host.TreeBar, StandinRectInMain(Host.TreeBar)});
  return placed;
}

std::string RectText(const RECT &r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right - r.left) +
         ", " + std::to_string(r.bottom - r.top) + ")";
}

std::string WindowLabel(HWND wnd) {
  if (wnd == Host.MdiClient) return "the MDI client";
  if (wnd == Host.SwitchBar) return "the switchbar";
  if (wnd == Host.TreeBar) return "the treebar";
  for (const NamedWindow &w : Host.Windows)
    if (w.Wnd == wnd) return "docked window " + w.Name;
  return "a window";
}

void CheckLayoutSettled() {
  StandinPump();
  std::vector<std::pair<HWND, RECT>> before = PlacedWindows();
  const bool handlers = Handlers;
  Handlers = false;
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  Handlers = handlers;
  for (const auto &[wnd, r] : before) {
    RECT now = StandinRectInMain(wnd);
    if (!EqualRect(&now, &r))
      Fail(WindowLabel(wnd) + " lay at " + RectText(r) + ", a fresh layout puts it at " + RectText(now));
  }
}

void CheckStep() {
  if (Host.GuardFaults != 0) Fail("an answer was written past the data buffer");
  if (Host.StackFaults != 0) Fail("a call left the stack pointer moved by " + std::to_string(Host.StackMoved) + " bytes");
  if (Host.LoadRecordFault) Fail("LoadDll wrote to its record beyond mKeep");
  CheckChannelTail();
  CheckTraffic();
  CheckLayoutSettled();
  CheckPanesSettled();
  CheckTraffic();
}

// ---- What the host and the user do ----

void ResizeFrame() {
  static const int sizes[][2] = {{0, 0}, {1, 1}, {5, 7}, {30, 20}, {120, 60}, {200, 100}, {800, 600}, {1600, 1200}};
  const int *size = Random.Pick(sizes);
  int width = Random.Chance(70) ? size[0] : Random.Between(0, 1200), height = Random.Chance(70) ? size[1] : Random.Between(0, 900);
  SetDoing("the frame resized to " + std::to_string(width) + "x" + std::to_string(height));
  StandinResizeClient(width, height);
}

// The user moves the switchbar in the host's options: the ini says where, then it is shown or
// hidden, which is when the plug-in reads the ini again.
void ToggleSwitchBar() {
  static const int positions[] = {0, 1, 2, 3, 0, 1, 2, 3, -1, 4, 7, 2147483647};
  static const char *const garbage[] = {"", "1,2,3", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x",
                                        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,99999999999",
                                        "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, 2 ,1", ",,,,,,,,,,,,,,,,,,,,,,,,"};
  Host.SwitchBarPos = Random.Pick(positions);
  Host.IniN4 = Random.Chance(20) ? Random.Pick(garbage) : "";
  bool show = !IsWindowVisible(Host.SwitchBar);
  SetDoing(std::string("the switchbar ") + (show ? "shown" : "hidden") + " at position " +
           std::to_string(Host.SwitchBarPos) + (Host.IniN4.empty() ? "" : " with n4 \"" + Host.IniN4 + "\""));
  ShowWindow(Host.SwitchBar, show ? SW_SHOW : SW_HIDE);
}

void ResizeSwitchBar() {
  static const int sizes[] = {0, 1, 3, 24, 120, 700, 5000};
  int size = Random.Pick(sizes);
  SetDoing("the host resizes the switchbar to " + std::to_string(size));
  SetWindowPos(Host.SwitchBar, nullptr, 0, 0, size, size, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The host lays its frame out after changing a bar, which the plug-in's hook takes over.
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
}

// The host changes its bars by its own code, without a WM_SIZE: the person toggles the treebar or
// the toolbar, drags the treebar's edge or moves it to the other side; the host lays its frame out
// its own way, which the plug-in follows with a layout of its own.
void MoveHostBars() {
  static const int widths[] = {0, 1, 40, 150, 600, 3000};
  switch (Random.Below(4)) {
    case 0:
      SetDoing("the host toggles its treebar");
      ShowWindow(Host.TreeBar, IsWindowVisible(Host.TreeBar) ? SW_HIDE : SW_SHOW);
      break;
    case 1:
      SetDoing("the host toggles its toolbar");
      ShowWindow(Host.Toolbar, IsWindowVisible(Host.Toolbar) ? SW_HIDE : SW_SHOW);
      break;
    case 2: {
      const int width = Random.Pick(widths);
      SetDoing("the user drags the treebar's edge to a width of " + std::to_string(width));
      StandinDragTreeBar(width);
      return;
    }
    case 3:
      Host.TreeBarPos = Host.TreeBarPos == 2 ? 3 : 2;
      SetDoing("the host moves its treebar to position " + std::to_string(Host.TreeBarPos));
      break;
  }
  StandinHostLayout();
}

// The host starts answering a resize of its MDI client or of its treebar with its own layout of
// the frame, at once or from a message it posts, or stops. A plug-in that undid the host's moves
// after the fact would chase such a host for ever, which the watchdog reports as a hang.
void ChangeHostReaction() {
  static const HostReaction reactions[] = {HostReaction::None, HostReaction::AtOnce, HostReaction::Posted};
  static const char *const names[] = {"no longer answers", "answers at once", "answers by a posted message"};
  const int reaction = Random.Below(3);
  const bool treeBar = Random.Chance(50);
  Host.Reaction = reactions[reaction];
  Host.ReactsTo = treeBar ? Host.TreeBar : Host.MdiClient;
  SetDoing(std::string("the host ") + names[reaction] + " a resize of its " + (treeBar ? "treebar" : "MDI client") +
           " with its own layout");
}

void DestroyDockedWindow() {
  std::vector<NamedWindow> docked;
  for (const NamedWindow &w : Host.Windows)
    if (IsChildOfMain(w.Wnd) || IsInPane(w.Wnd)) docked.push_back(w);
  if (docked.empty()) return;
  const NamedWindow &w = docked[Random.Below(static_cast<int>(docked.size()))];
  SetDoing("the host destroys docked window " + w.Name);
  DestroyWindow(w.Wnd);
}

// The user drags with the left button from just outside one edge of a docked window (on the strip
// of a sizable window when it is the inner edge), then releases, presses Esc or loses the mouse to
// another window. The signal handlers may act during every pass of the drag.
void DragBesideDockedWindow() {
  std::vector<NamedWindow> docked;
  for (const NamedWindow &w : Host.Windows)
    if (IsChildOfMain(w.Wnd)) docked.push_back(w);
  if (docked.empty()) return;
  const NamedWindow &w = docked[Random.Below(static_cast<int>(docked.size()))];
  const RECT r = StandinRectInMain(w.Wnd);
  const int beyond = Random.Between(0, 5), edge = Random.Below(4);
  const int x = edge == 0 ? r.left - beyond : edge == 1 ? r.right + beyond : Random.Between(r.left, r.right);
  const int y = edge == 2 ? r.top - beyond : edge == 3 ? r.bottom + beyond : Random.Between(r.top, r.bottom);
  const int moves = Random.Between(0, 4), end = Random.Below(3);
  SetDoing("the user drags from (" + std::to_string(x) + ", " + std::to_string(y) + ") beside docked window " +
           w.Name + ", " + std::to_string(moves) + " moves, then " +
           (end == 0 ? "releases" : end == 1 ? "presses Esc" : "loses the mouse"));
  SendMessageA(Host.Main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  int atX = x, atY = y;
  for (int i = 0; i < moves; ++i) {
    atX += Random.Between(-300, 300);
    atY += Random.Between(-300, 300);
    SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(atX, atY));
  }
  if (end == 0) SendMessageA(Host.Main, WM_LBUTTONUP, 0, MAKELPARAM(atX, atY));
  if (end == 1) SendMessageA(Host.Main, WM_KEYDOWN, VK_ESCAPE, 0);
  if (end == 2) SetCapture(Host.Toolbar);
  if (end != 2 && GetCapture() == Host.Main) Fail("the drag left the mouse captured by the frame");
  ReleaseCapture();
}

// The user clicks a tab of a strip, or a button of an auto-hide band, or moves the keyboard focus
// elsewhere (which slides a window back).
void ClickTabOrBand() {
  std::vector<HWND> own;
  for (const char *name : {"SysTabControl32", "tamber: auto-hide band"})
    for (HWND w = FindWindowExA(Host.Main, nullptr, name, nullptr); w != nullptr; w = FindWindowExA(Host.Main, w, name, nullptr))
      own.push_back(w);
  if (own.empty() || Random.Chance(20)) {
    SetDoing("the user moves the keyboard focus to the MDI client");
    SetFocus(Host.MdiClient);
    return;
  }
  HWND target = own[Random.Below(static_cast<int>(own.size()))];
  const int item = Random.Below(8);
  RECT r = {};
  if (GetDlgItem(target, 1) != nullptr || SendMessageA(target, TCM_GETITEMCOUNT, 0, 0) == 0) {
    target = GetDlgItem(target, item + 1);
    if (target == nullptr) return;
    GetClientRect(target, &r);
  } else if (!SendMessageA(target, TCM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r))) {
    return;
  }
  SetDoing("the user clicks " + std::string(GetDlgCtrlID(target) != 0 ? "band button " : "tab ") + std::to_string(item));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(target, WM_LBUTTONUP, 0, at);
  StandinPump();
}

void DestroyStatusBar() {
  HWND bar = FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr);
  if (bar == nullptr) return;
  SetDoing("the host destroys the status bar");
  DestroyWindow(bar);
}

void Reload() {
  SetDoing("UnloadDll(0)");
  if (StandinUnload(0) != 0) Fail("UnloadDll(0) did not answer 0");
  if (FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr) != nullptr) Fail("the status bar outlived the unload");
  for (const char *own : {"SysTabControl32", "tamber: auto-hide band"})
    if (FindWindowExA(Host.Main, nullptr, own, nullptr) != nullptr) Fail(std::string(own) + " outlived the unload");
  for (const NamedWindow &w : Host.Windows)
    if (IsChildOfMain(w.Wnd) || IsInPane(w.Wnd)) Fail("docked window " + w.Name + " outlived the unload");
  CheckTraffic();
  SetDoing("LoadDll");
  LaidOutSinceLoad = false;
  if (StandinLoad() != -1) Fail("LoadDll did not keep the library loaded");
}

void OpenMissingWindows() {
  for (const ScriptWindow &w : kScriptWindows) {
    if (StandinFind(w.Name) != nullptr || !Random.Chance(50)) continue;
    SetDoing(std::string("the scripts open ") + w.Name);
    OpenScriptWindow(w, Random.Between(100, 300), Random.Between(80, 240));
  }
  for (size_t i = 0; i < std::size(kPaneWindows); ++i) {
    if (IsWindow(Panes[i]) || !Random.Chance(50)) continue;
    SetDoing(std::string("the host opens ") + kPaneWindows[i].Name);
    Panes[i] = kPaneWindows[i].Open(kPaneWindows[i].Name, Random.Between(100, 500), Random.Between(80, 400));
  }
}

// The host lays a pane out by its own code, or the person closes it.
void ActOnPane() {
  HWND pane = Random.Pick(Panes);
  if (StandinFindPane(pane) == nullptr) return;
  const int action = Random.Below(6), size = Random.Between(0, 600);
  static const char *const names[] = {"resizes", "shows or hides the nicklist of", "drags the nicklist of",
                                      "grows the editbox of", "maximises and restores", "closes"};
  SetDoing(std::string("the host ") + names[action] + " a pane to " + std::to_string(size));
  switch (action) {
    case 0: SetWindowPos(pane, nullptr, 0, 0, size, size / 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); break;
    case 1: StandinShowNickList(pane, !StandinFindPane(pane)->NickListShown); break;
    case 2: StandinDragNickList(pane, size / 3); break;
    case 3: StandinGrowEditBox(pane, size / 5); break;
    // Left maximised, the MDI client would keep the next active child maximised, and a custom window
    // docked while maximised is still the MDI client's to resize.
    case 4:
      SendMessageW(Host.MdiClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pane), 0);
      SendMessageW(Host.MdiClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pane), 0);
      break;
    default: SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(pane), 0); break;
  }
}

void ToggleHandlers() {
  Handlers = !Handlers;
  SetDoing(std::string("signal handlers ") + (Handlers ? "call exports" : "stay quiet"));
}

struct HostEvent {
  void (*Run)();
  int Weight;
};
const HostEvent kHostEvents[] = {{ResizeFrame, 5},      {ToggleSwitchBar, 4}, {ResizeSwitchBar, 1},
                                 {DestroyDockedWindow, 2}, {DestroyStatusBar, 1}, {Reload, 1},
                                 {OpenMissingWindows, 4}, {ToggleHandlers, 1}, {DragBesideDockedWindow, 3},
                                 {MoveHostBars, 3}, {ActOnPane, 4}, {ChangeHostReaction, 2}, {ClickTabOrBand, 3}};

void RunHostEvent() {
  int total = 0;
  for (const HostEvent &e : kHostEvents) total += e.Weight;
  int n = Random.Below(total);
  for (const HostEvent &e : kHostEvents)
    if ((n -= e.Weight) < 0) return e.Run();
}

void SetEnvironment() {
  const size_t room = StandinDataSize() - 1;
  const std::string values[] = {"short value", Repeat('f', room - 1), Repeat('e', room), Repeat('l', room * 2), ""};
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i)
    SetEnvironmentVariableA(kEnvironment[i], values[i].empty() ? nullptr : values[i].c_str());
}

bool ParseArgument(const char *text, uint64_t &value) {
  char *end = nullptr;
  value = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char **argv) {
  uint64_t calls = 20000, seconds = 600;
  Seed = GetTickCount64();
  if ((argc > 1 && !ParseArgument(argv[1], Seed)) || (argc > 2 && !ParseArgument(argv[2], calls)) ||
      (argc > 3 && !ParseArgument(argv[3], seconds))) {
    std::printf("usage: stress.exe [SEED [CALLS [SECONDS]]]\n");
    return 2;
  }
  Random.State = Seed;
  std::printf("stress: seed %" PRIu64 ", %" PRIu64 " calls, at most %" PRIu64 " s\n", Seed, calls, seconds);
  std::fflush(stdout);
  SetUnhandledExceptionFilter(ReportCrash);
  CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));

  SetDoing("starting the host");
  StandinOptions options;
  options.TreeBarPos = 2;
  if (!StandinStart(options)) Fail("the stand-in host did not start");
  IcoPath = TempFilePath("stress-" + std::to_string(GetCurrentProcessId()) + ".ico");
  if (!WriteIconFile(IcoPath, {16, 32}, RGB(200, 40, 40))) Fail("cannot write " + IcoPath);
  SetEnvironment();
  Host.OnSignal = OnSignal;
  for (const ScriptWindow &w : kScriptWindows) OpenScriptWindow(w, 200, w.Dialog ? 120 : 150);
  for (size_t i = 0; i < std::size(kPaneWindows); ++i) Panes[i] = kPaneWindows[i].Open(kPaneWindows[i].Name, 450, 300);
  SetDoing("LoadDll");
  if (StandinLoad() != -1) Fail("LoadDll did not keep the library loaded");
  CheckTraffic();

  const ULONGLONG start = GetTickCount64();
  uint64_t made = 0, events = 0;
  while (made < calls && GetTickCount64() - start < seconds * 1000) {
    ++Step;
    if (Random.Chance(12)) {
      RunHostEvent();
      ++events;
    } else {
      const ExportEntry &entry = PickExport(false);
      SetDoing("");
      Perform(entry, entry.Make());
      ++made;
    }
    StandinPump();
    CheckStep();
    SetDoing("");
  }
  // A run that the time bound cut short has not shown what its seed and length promise.
  if (made < calls)
    Fail("the time bound of " + std::to_string(seconds) + " s ended the run after " + std::to_string(made) + " of " +
         std::to_string(calls) + " calls");
  SetDoing("UnloadDll(0) at the end");
  StandinUnload(0);
  CheckTraffic();
  StandinStop();
  DeleteFileA(IcoPath.c_str());
  std::printf("stress: seed %" PRIu64 ": %" PRIu64 " calls and %" PRIu64 " host events passed in %.1f s\n", Seed,
              made, events, (GetTickCount64() - start) / 1000.0);
  for (const auto &[name, reach] : Reach) std::printf("  %-18s %6ld calls, %6ld acted\n", name.c_str(), reach.first, reach.second);
  std::fflush(stdout);
  return 0;
}
