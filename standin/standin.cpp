#include "standin/standin.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

StandinHost Host;

namespace {

constexpr UINT kCommandMessage = WM_USER + 200;
constexpr UINT kEvalMessage = WM_USER + 201;
// The host's own layout, posted by a reaction to a resize.
constexpr UINT kReactionMessage = WM_APP + 1;
constexpr int kToolbarHeight = 30, kSwitchBarThickness = 24, kSwitchBarWidth = 120;
constexpr unsigned char kGuardFill = 0xA5;
const char *const kMainClass = "mIRC";
const char *const kClasses[] = {kMainClass, "mIRC_SwitchBar", "mIRC_Toolbar", "mIRC_Custom", "mIRC_TreeBar",
                                "mIRC_TreeList"};
constexpr WPARAM kMethodUnicode = 8;
constexpr size_t kLongestAnswer = 4149;
const DWORD kMainStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The host's types: every export but LoadDll and UnloadDll takes six 4-byte arguments, and the
// callee removes them.
using ExportProc = int(__stdcall *)(HWND, HWND, char *, char *, BOOL, BOOL);
using LoadProc = void(__stdcall *)(StandinLoadInfo *);
using UnloadProc = int(__stdcall *)(int);

#if defined(__i386__)
static_assert(sizeof(HWND) == 4 && sizeof(char *) == 4 && sizeof(BOOL) == 4 && sizeof(int) == 4,
              "the host passes every argument in 4 bytes");

// Calls a stdcall function with count 4-byte arguments and stores in *moved how far the callee
// left the stack pointer from where the caller had it (0 when it removed exactly its arguments,
// as stdcall requires). A wrong count would corrupt the host's stack, so the caller's stack is put
// back in any case and the fault reported instead.
extern "C" uint32_t StandinCallStdcall(const void *proc, const uint32_t *args, int count, int32_t *moved);
asm(R"(
  .text
  .globl _StandinCallStdcall
_StandinCallStdcall:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  movl 12(%ebp), %esi        # args
  movl 16(%ebp), %ecx        # count
  movl %esp, %edi            # the stack pointer before the arguments (edi survives the call)
1:
  testl %ecx, %ecx
  jz 2f
  pushl -4(%esi,%ecx,4)      # the last argument first
  decl %ecx
  jmp 1b
2:
  call *8(%ebp)
  movl %esp, %ecx
  subl %edi, %ecx            # 0 when the callee removed exactly its arguments
  movl 20(%ebp), %edx
  movl %ecx, (%edx)
  movl %edi, %esp            # the caller's stack as it was, whatever the callee removed
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

uint32_t Word(const void *pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }
uint32_t Word(int value) { return static_cast<uint32_t>(value); }

uint32_t CallAsHost(const void *proc, std::initializer_list<uint32_t> args) {
  int32_t moved = 0;
  uint32_t result = StandinCallStdcall(proc, args.begin(), static_cast<int>(args.size()), &moved);
  if (moved != 0) {
    ++Host.StackFaults;
    Host.StackMoved = moved;
  }
  return result;
}
#endif

// The calls as the host makes them; on 32 bits each also checks the stack pointer.
int CallExport(ExportProc proc, HWND mWnd, HWND aWnd, char *data, char *parms, BOOL show, BOOL nopause) {
#if defined(__i386__)
  return static_cast<int>(CallAsHost(reinterpret_cast<const void *>(proc),
                                     {Word(mWnd), Word(aWnd), Word(data), Word(parms), Word(show), Word(nopause)}));
#else
  return proc(mWnd, aWnd, data, parms, show, nopause);
#endif
}

void CallLoad(LoadProc proc, StandinLoadInfo *record) {
#if defined(__i386__)
  CallAsHost(reinterpret_cast<const void *>(proc), {Word(record)});
#else
  proc(record);
#endif
}

int CallUnload(UnloadProc proc, int timeout) {
#if defined(__i386__)
  return static_cast<int>(CallAsHost(reinterpret_cast<const void *>(proc), {Word(timeout)}));
#else
  return proc(timeout);
#endif
}

std::string ConvertWide(UINT codePage, const std::wstring &wide) {
  int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), &narrow[0], n, nullptr, nullptr);
  return narrow;
}

std::string WideToAnsi(const std::wstring &wide) { return ConvertWide(CP_ACP, wide); }

std::wstring AnsiToWide(const std::string &ansi) {
  int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], n);
  return wide;
}

std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool StartsWith(const std::string &s, const std::string &prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string HandleText(HWND wnd) {
  return std::to_string(static_cast<unsigned long>(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd))));
}

// The host's own layout is under way: its moves set off no reaction.
bool HostLayoutUnderWay = false;
// A reaction's layout waits in the queue: further resizes join it.
bool ReactionPosted = false;
// Where the MDI client was at its last WM_WINDOWPOSCHANGED.
RECT MdiClientAt = {};

// The host's own layout, used while no plug-in has taken the main window over: the toolbar on top,
// the switchbar on its side, the treebar inside it, the MDI client in what is left.
void HostLayout() {
  const bool outer = HostLayoutUnderWay;
  HostLayoutUnderWay = true;
  RECT client;
  GetClientRect(Host.Main, &client);
  int cw = client.right, ch = client.bottom;
  int top = IsWindowVisible(Host.Toolbar) ? kToolbarHeight : 0;
  if (IsWindowVisible(Host.Toolbar)) MoveWindow(Host.Toolbar, 0, 0, cw, kToolbarHeight, TRUE);
  RECT mdi = {0, top, cw, ch};
  if (IsWindowVisible(Host.SwitchBar)) {
    switch (Host.SwitchBarPos) {
      case 1: MoveWindow(Host.SwitchBar, 0, top, cw, kSwitchBarThickness, TRUE); mdi.top += kSwitchBarThickness; break;
      case 2: MoveWindow(Host.SwitchBar, 0, top, kSwitchBarWidth, ch - top, TRUE); mdi.left += kSwitchBarWidth; break;
      case 3: MoveWindow(Host.SwitchBar, cw - kSwitchBarWidth, top, kSwitchBarWidth, ch - top, TRUE); mdi.right -= kSwitchBarWidth; break;
      default: MoveWindow(Host.SwitchBar, 0, ch - kSwitchBarThickness, cw, kSwitchBarThickness, TRUE); mdi.bottom -= kSwitchBarThickness; break;
    }
  }
  if (IsWindowVisible(Host.TreeBar)) {
    const int x = Host.TreeBarPos == 3 ? mdi.right - Host.TreeBarWidth : mdi.left;
    MoveWindow(Host.TreeBar, x, mdi.top, Host.TreeBarWidth, mdi.bottom - mdi.top, TRUE);
    if (Host.TreeBarPos == 3)
      mdi.right = x;
    else
      mdi.left = x + Host.TreeBarWidth;
  }
  MoveWindow(Host.MdiClient, mdi.left, mdi.top, mdi.right - mdi.left, mdi.bottom - mdi.top, TRUE);
  HostLayoutUnderWay = outer;
}

void ReactionLayout() {
  ++Host.Reactions;
  HostLayout();
}

// The window was resized: a reacting host lays its frame out again.
void HostReacts(HWND wnd) {
  if (wnd != Host.ReactsTo || HostLayoutUnderWay) return;
  if (Host.Reaction == HostReaction::AtOnce) ReactionLayout();
  if (Host.Reaction == HostReaction::Posted && !ReactionPosted)
    ReactionPosted = PostMessageW(Host.Main, kReactionMessage, 0, 0) != FALSE;
}

// The host's procedures: the wide ones on a Unicode host, as its windows are.
LRESULT DefaultProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Host.Unicode ? DefWindowProcW(wnd, message, wParam, lParam) : DefWindowProcA(wnd, message, wParam, lParam);
}

void SaveIni() {
  std::string n4 = Host.IniN4;
  if (n4.empty()) {
    // Field 21 of n4 carries the switchbar position.
    for (int field = 1; field <= 22; ++field)
      n4 += (field > 1 ? "," : "") + std::string(field == 21 ? std::to_string(Host.SwitchBarPos) : "0");
  }
  WritePrivateProfileStringW(L"options", L"n4", StandinWide(n4).c_str(), StandinWide(Host.IniPath).c_str());
}

std::string Between(const std::string &text, const std::string &prefix, const std::string &suffix) {
  if (!StartsWith(text, prefix) || text.size() < prefix.size() + suffix.size() ||
      text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::string();
  return text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
}

NamedWindow *FindNamed(const std::string &name, bool dialog) {
  for (NamedWindow &w : Host.Windows)
    if (w.Dialog == dialog && Lower(w.Name) == Lower(name) && IsWindow(w.Wnd)) return &w;
  return nullptr;
}

COLORREF PaletteColour(int n) {
  static const COLORREF palette[16] = {
      RGB(255, 255, 255), RGB(0, 0, 0),     RGB(0, 0, 127),     RGB(0, 147, 0),
      RGB(255, 0, 0),     RGB(127, 0, 0),   RGB(156, 0, 156),   RGB(252, 127, 0),
      RGB(255, 255, 0),   RGB(0, 252, 0),   RGB(0, 147, 147),   RGB(0, 255, 255),
      RGB(0, 0, 252),     RGB(255, 0, 255), RGB(127, 127, 127), RGB(210, 210, 210)};
  return palette[n % 16];
}

std::string Evaluate(const std::string &text) {
  auto preset = Host.Answers.find(text);
  if (preset != Host.Answers.end()) return preset->second;
  if (text == "$mircini") return Host.IniPath;
  for (bool dialog : {false, true}) {
    std::string name = Between(text, dialog ? "$dialog(" : "$window(", ").hwnd");
    if (!name.empty()) {
      NamedWindow *w = FindNamed(name, dialog);
      return w == nullptr ? std::string() : HandleText(w->Wnd);
    }
  }
  std::string colour = Between(text, "$color(", ")");
  if (!colour.empty() && colour.size() <= 2 && colour.find_first_not_of("0123456789") == std::string::npos)
    return std::to_string(PaletteColour(std::stoi(colour)));
  return std::string();
}

void CloseNamed(const std::string &name, bool dialog) {
  NamedWindow *w = FindNamed(name, dialog);
  if (w == nullptr) return;
  if (!dialog && GetParent(w->Wnd) == Host.MdiClient)
    SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(w->Wnd), 0);
  else
    DestroyWindow(w->Wnd);
}

// Logs the request and runs the script the test set for it; answers the entry's index in the log.
// The log grows while the script runs: the entry is kept by index.
size_t LogRequest(const Traffic &request) {
  const size_t entry = Host.Log.size(), index = Host.Requests++;
  Host.Log.push_back(request);
  if (Host.OnRequest) Host.OnRequest(index, Traffic(request));
  return entry;
}

void RunCommand(const std::string &raw, WPARAM method) {
  std::string line = raw;
  if (StartsWith(line, "//")) line.erase(0, 2);
  if (StartsWith(line, ".")) line.erase(0, 1);
  if (StartsWith(line, "!")) line.erase(0, 1);
  if (StartsWith(line, "signal TBDLL ")) {
    LogRequest({TrafficKind::Signal, raw, std::string(), method});
    if (Host.OnSignal) Host.OnSignal(line.substr(13));
    return;
  }
  LogRequest({TrafficKind::Command, raw, std::string(), method});
  if (line == "saveini") {
    SaveIni();
  } else if (StartsWith(line, "window -c ")) {
    CloseNamed(line.substr(10), false);
  } else if (StartsWith(line, "dialog -x ")) {
    CloseNamed(line.substr(10), true);
  } else {
    std::string face = Between(line, "hadd -m fonts $replace(", ",$chr(32),~) 1");
    for (char &c : face)
      if (c == ' ') c = '~';
    if (!face.empty()) Host.Fonts[face] = "1";
  }
}

// The mapping the plug-in's requests name, opened at the first request that names it and kept until
// the plug-in is unloaded or names another: opening and mapping it for every request would cost more
// than the request itself.
HANDLE ChannelMapping = nullptr;
char *ChannelView = nullptr;
size_t ChannelBytes = 0;  // the mapping's size, as far as it is mapped
LPARAM ChannelOpenIndex = 0;

void CloseChannel() {
  if (ChannelView != nullptr) UnmapViewOfFile(ChannelView);
  if (ChannelMapping != nullptr) CloseHandle(ChannelMapping);
  ChannelView = nullptr;
  ChannelMapping = nullptr;
  ChannelBytes = 0;
}

char *OpenChannel(LPARAM index) {
  if (ChannelView != nullptr && ChannelOpenIndex == index) return ChannelView;
  CloseChannel();
  ChannelMapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, StandinChannelName(index).c_str());
  if (ChannelMapping != nullptr)
    ChannelView = static_cast<char *>(MapViewOfFile(ChannelMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  MEMORY_BASIC_INFORMATION region = {};
  if (ChannelView != nullptr && VirtualQuery(ChannelView, &region, sizeof region) != 0) ChannelBytes = region.RegionSize;
  if (ChannelView == nullptr || ChannelBytes == 0) CloseChannel();
  ChannelOpenIndex = index;
  return ChannelView;
}

// The plug-in's request lies in the named mapping; the answer of an evaluation goes back there, in
// the form the request came in: UTF-16 when a Unicode host sees the flag 8, else code-page bytes.
// A request whose N names no mapping is not run: the host answers 0.
LRESULT ServeChannel(UINT message, WPARAM method, LPARAM index) {
  if (Host.RefuseRequests) return 0;
  // A host before 6.2 reads no lParam: it knows only the plain "mIRC".
  if (!StandinAtLeast(6, 20)) index = 0;
  char *view = OpenChannel(index);
  if (view == nullptr) {
    ++Host.ChannelFaults;
    return 0;
  }
  Host.ChannelIndex = index;
  const bool wide = Host.Unicode && (method & kMethodUnicode) != 0;
  const wchar_t *wideView = reinterpret_cast<const wchar_t *>(view);
  std::string text;
  if (wide)
    text = StandinHostText(std::wstring(wideView, wcsnlen(wideView, ChannelBytes / sizeof(wchar_t))));
  else if (Host.Unicode)
    text = StandinHostText(AnsiToWide(std::string(view, strnlen(view, ChannelBytes))));
  else
    text = std::string(view, strnlen(view, ChannelBytes));
  if (message == kCommandMessage) {
    RunCommand(text, method);
    return 1;
  }
  const size_t entry = LogRequest({TrafficKind::Eval, text, std::string(), method});
  // The script may have unloaded the plug-in, and its mapping with it: there is no one to answer.
  view = OpenChannel(index);
  if (view == nullptr) return 0;
  std::string answer = Evaluate(text);
  Host.Log[entry].Answer = answer;
  // The host's answers are lines of at most 4149 characters.
  const size_t room = std::min<size_t>(kLongestAnswer, ChannelBytes / (wide ? sizeof(wchar_t) : 1) - 1);
  if (wide) {
    std::wstring w = StandinWide(answer);
    size_t n = std::min(w.size(), room);
    std::memcpy(view, w.data(), n * sizeof(wchar_t));
    reinterpret_cast<wchar_t *>(view)[n] = L'\0';
  } else {
    std::string bytes = Host.Unicode ? WideToAnsi(StandinWide(answer)) : answer;
    size_t n = std::min(bytes.size(), room);
    std::memcpy(view, bytes.data(), n);
    view[n] = '\0';
  }
  return 1;
}

LRESULT CALLBACK HostMainProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.MainMessages.push_back({wnd, message, wParam, lParam});
  switch (message) {
    case kCommandMessage:
    case kEvalMessage:
      return ServeChannel(message, wParam, lParam);
    case WM_SIZE:
      if (Host.MdiClient != nullptr) HostLayout();
      return 0;
    case kReactionMessage:
      ReactionPosted = false;
      ReactionLayout();
      return 0;
    case WM_CLOSE:
      // The user answered "No" to "Are you sure you want to exit?".
      if (!Host.DeclineClose) DestroyWindow(wnd);
      return 0;
  }
  return Host.Unicode ? DefFrameProcW(wnd, Host.MdiClient, message, wParam, lParam)
                      : DefFrameProcA(wnd, Host.MdiClient, message, wParam, lParam);
}

void NotePlacement(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING || message == WM_WINDOWPOSCHANGED)
    Host.Placements.push_back({wnd, message, wParam, lParam});
}

// The system's MDI client procedure, under the host's own. The host's is put in place through the
// window's procedure, not as a subclass: under Wine every message to a subclassed window looks its
// chain up in the window's properties, a wineserver request, and the MDI client gets many.
WNDPROC SystemMdiClientProc = nullptr;

LRESULT CALLBACK MdiClientProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NotePlacement(wnd, message, wParam, lParam);
  if (message == WM_WINDOWPOSCHANGED) {
    const RECT now = StandinRectInMain(wnd);
    if (!EqualRect(&now, &MdiClientAt)) ++Host.MdiClientMoves;
    MdiClientAt = now;
  }
  const LRESULT result = Host.Unicode ? CallWindowProcW(SystemMdiClientProc, wnd, message, wParam, lParam)
                                      : CallWindowProcA(SystemMdiClientProc, wnd, message, wParam, lParam);
  if (message == WM_SIZE) HostReacts(wnd);
  return result;
}

LRESULT CALLBACK BarProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NotePlacement(wnd, message, wParam, lParam);
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(wnd, &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return DefaultProc(wnd, message, wParam, lParam);
}

// The treebar's tree fills it, laid out by the treebar itself.
LRESULT CALLBACK TreeBarProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  NotePlacement(wnd, message, wParam, lParam);
  if (message != WM_SIZE) return DefaultProc(wnd, message, wParam, lParam);
  if (Host.TreeView != nullptr) MoveWindow(Host.TreeView, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  HostReacts(wnd);
  return 0;
}

LRESULT CALLBACK ScriptWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.ScriptMessages.push_back({wnd, message, wParam, lParam});
  NotePlacement(wnd, message, wParam, lParam);
  const LRESULT result =
      (GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD) == 0 ? DefaultProc(wnd, message, wParam, lParam)
      : Host.Unicode ? DefMDIChildProcW(wnd, message, wParam, lParam)
                     : DefMDIChildProcA(wnd, message, wParam, lParam);
  // A copy: the script may set another.
  if (message == WM_SIZE && Host.OnScriptWindowSized) std::function<void(HWND)>(Host.OnScriptWindowSized)(wnd);
  return result;
}

INT_PTR CALLBACK DialogProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.ScriptMessages.push_back({wnd, message, wParam, lParam});
  NotePlacement(wnd, message, wParam, lParam);
  if (message == WM_CLOSE) {
    DestroyWindow(wnd);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

// A Unicode host registers its classes with the wide function, so that its windows are Unicode
// windows; an older host's are ANSI windows.
void RegisterClasses() {
  const WNDPROC procs[] = {HostMainProc, BarProc, BarProc, ScriptWindowProc, TreeBarProc, TreeBarProc};
  // The frame's own background shows only between the windows laid on it, as in the strips of
  // sizable docked windows.
  const int brushes[] = {COLOR_BTNFACE, COLOR_APPWORKSPACE, COLOR_APPWORKSPACE, COLOR_WINDOW, COLOR_BTNFACE,
                         COLOR_BTNFACE};
  static_assert(std::size(procs) == std::size(kClasses) && std::size(brushes) == std::size(kClasses));
  for (size_t i = 0; i < std::size(kClasses); ++i) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpfnWndProc = procs[i];
    wc.hbrBackground = GetSysColorBrush(brushes[i]);
    std::wstring name = AnsiToWide(kClasses[i]);
    wc.lpszClassName = name.c_str();
    if (Host.Unicode) {
      RegisterClassExW(&wc);
    } else {
      WNDCLASSEXA wca = {sizeof wca, wc.style, wc.lpfnWndProc, 0, 0, wc.hInstance, nullptr, wc.hCursor,
                         wc.hbrBackground, nullptr, kClasses[i], nullptr};
      RegisterClassExA(&wca);
    }
  }
}

void UnregisterClasses() {
  for (const char *name : kClasses) UnregisterClassA(name, GetModuleHandleA(nullptr));
}

std::string NewIniPath(const std::string &profileFolder) {
  static int counter = 0;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::string dir = StandinHostText(temp) + "standin-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(++counter) + "-" + profileFolder;
  CreateDirectoryW(StandinWide(dir).c_str(), nullptr);
  return dir + "\\mirc.ini";
}

HWND CreateHostWindow(DWORD exStyle, const char *className, const std::string &title, DWORD style, int x, int y,
                      int width, int height, HWND parent, LPVOID param) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!Host.Unicode)
    return CreateWindowExA(exStyle, className, title.c_str(), style, x, y, width, height, parent, nullptr, instance,
                           param);
  return CreateWindowExW(exStyle, AnsiToWide(className).c_str(), StandinWide(title).c_str(), style, x, y, width, height,
                         parent, nullptr, instance, param);
}

// A fault that nothing handles ends the process at once, with the fault's code as its exit code:
// no debugger is started (Wine's takes minutes with the tests' symbols, and shows nothing here).
LONG WINAPI EndAtOnce(EXCEPTION_POINTERS *) { return EXCEPTION_EXECUTE_HANDLER; }

}  // namespace

bool StandinAtLeast(DWORD major, DWORD minor) {
  const DWORD playedMajor = LOWORD(Host.Version), playedMinor = HIWORD(Host.Version);
  return playedMajor > major || (playedMajor == major && playedMinor >= minor);
}

size_t StandinDataSize() {
  if (StandinAtLeast(7, 64)) return Host.Bytes;
  return StandinAtLeast(6, 32) ? 4150 : 900;
}

DWORD StandinReportedVersion() {
  const DWORD major = LOWORD(Host.Version), minor = HIWORD(Host.Version);
  if (major == 5) return (minor == 80 || minor == 90 ? minor / 10 : minor) << 16;
  if (major == 6 && minor <= 3) return minor << 16;
  if (major == 6 && (minor == 10 || minor == 20)) return 6 | ((minor / 10) << 16);
  return Host.Version;
}

// An older record ends before mBytes: what lies there is whatever the host had in memory.
DWORD StandinReportedBytes() {
  return StandinAtLeast(7, 64) && !StandinAtLeast(7, 84) ? 2 * Host.Bytes : Host.Bytes;
}

std::wstring StandinWide(const std::string &hostText) {
  UINT codePage = Host.Unicode ? CP_UTF8 : CP_ACP;
  int n = MultiByteToWideChar(codePage, 0, hostText.data(), static_cast<int>(hostText.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, hostText.data(), static_cast<int>(hostText.size()), &wide[0], n);
  return wide;
}

std::string StandinHostText(const std::wstring &wide) {
  return Host.Unicode ? ConvertWide(CP_UTF8, wide) : WideToAnsi(wide);
}

bool StandinStart(const StandinOptions &options) {
  SetUnhandledExceptionFilter(EndAtOnce);
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  Host = StandinHost();
  Host.Version = options.Version;
  Host.Bytes = options.Bytes;
  Host.Unicode = StandinAtLeast(7, 0) && LOWORD(options.Version) <= 99 && HIWORD(options.Version) <= 99;
  HostLayoutUnderWay = ReactionPosted = false;
  MdiClientAt = RECT();
  RegisterClasses();
  StandinStartPanes();
  Host.DllName = options.Dll;
  Host.SwitchBarPos = options.SwitchBarPos;
  Host.IniPath = NewIniPath(options.ProfileFolder);
  SaveIni();
  RECT outer = {0, 0, options.Width, options.Height};
  AdjustWindowRectEx(&outer, kMainStyle, FALSE, 0);
  Host.Main = CreateHostWindow(0, kMainClass, "stand-in host", kMainStyle, 0, 0, outer.right - outer.left,
                               outer.bottom - outer.top, nullptr, nullptr);
  if (Host.Main == nullptr) return false;
  if (!options.FrameChildren) {
    ShowWindow(Host.Main, SW_SHOW);
    StandinPump();
    return true;
  }
  const DWORD barStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  Host.SwitchBar = CreateHostWindow(0, "mIRC_SwitchBar", "", barStyle, 0, 0, 0, 0, Host.Main, nullptr);
  Host.Toolbar = CreateHostWindow(0, "mIRC_Toolbar", "", barStyle, 0, 0, 0, 0, Host.Main, nullptr);
  CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
  Host.MdiClient = CreateHostWindow(WS_EX_CLIENTEDGE, "MDIClient", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                    0, 0, 0, 0, Host.Main, &ccs);
  const LONG_PTR ownProc = reinterpret_cast<LONG_PTR>(MdiClientProc);
  SystemMdiClientProc = reinterpret_cast<WNDPROC>(Host.Unicode ? SetWindowLongPtrW(Host.MdiClient, GWLP_WNDPROC, ownProc)
                                                               : SetWindowLongPtrA(Host.MdiClient, GWLP_WNDPROC, ownProc));
  if (options.TreeBarPos >= 0) {
    Host.TreeBarPos = options.TreeBarPos;
    Host.TreeBarWidth = options.TreeBarWidth;
    // At its width on its side from the start: a hidden treebar keeps the size the host gave it.
    Host.TreeBar = CreateHostWindow(0, StandinAtLeast(6, 30) ? "mIRC_TreeBar" : "mIRC_TreeList", "",
                                    options.TreeBarShown ? barStyle : barStyle & ~WS_VISIBLE,
                                    options.TreeBarPos == 3 ? options.Width - options.TreeBarWidth : 0, 0,
                                    options.TreeBarWidth, options.Height, Host.Main, nullptr);
    Host.TreeView = CreateHostWindow(0, "SysTreeView32", "", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 0, 0, 0, 0,
                                     Host.TreeBar, nullptr);
  }
  ShowWindow(Host.Main, SW_SHOW);
  HostLayout();
  StandinPump();
  return Host.SwitchBar && Host.Toolbar && Host.MdiClient && (options.TreeBarPos < 0 || Host.TreeView != nullptr);
}

void StandinStop() {
  if (Host.Plugin != nullptr) StandinUnload(0);
  // A top-level script window outlives the frame; left alive, it would keep its class registered
  // for the next host, whose windows would then be of the wrong kind (Unicode or ANSI).
  for (NamedWindow &w : Host.Windows)
    if (IsWindow(w.Wnd)) DestroyWindow(w.Wnd);
  if (IsWindow(Host.Main)) DestroyWindow(Host.Main);
  StandinPump();
  CloseChannel();
  UnregisterClasses();
  StandinStopPanes();
  DeleteFileW(StandinWide(Host.IniPath).c_str());
  RemoveDirectoryW(StandinWide(Host.IniPath.substr(0, Host.IniPath.rfind('\\'))).c_str());
  Host = StandinHost();
}

HWND StandinCustom(const std::string &name, bool topLevel, int width, int height) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  // A frame without an MDI client has only top-level windows.
  topLevel = topLevel || Host.MdiClient == nullptr;
  HWND wnd = topLevel        ? CreateHostWindow(0, "mIRC_Custom", name, style, 100, 100, width, height, nullptr, nullptr)
             : Host.Unicode ? CreateMDIWindowW(L"mIRC_Custom", StandinWide(name).c_str(), style, 10, 10, width, height,
                                               Host.MdiClient, instance, 0)
                            : CreateMDIWindowA("mIRC_Custom", name.c_str(), style, 10, 10, width, height,
                                               Host.MdiClient, instance, 0);
  if (wnd != nullptr) Host.Windows.push_back({name, wnd, false});
  return wnd;
}

HWND StandinDialog(const std::string &name, int width, int height) {
  // An in-memory template: no menu, the default class, the name as title, no font.
  alignas(4) WORD words[128] = {};
  auto *tmpl = reinterpret_cast<DLGTEMPLATE *>(words);
  tmpl->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  tmpl->cdit = 0;
  tmpl->x = 20;
  tmpl->y = 20;
  tmpl->cx = static_cast<short>(width / 2);
  tmpl->cy = static_cast<short>(height / 2);
  WORD *p = words + sizeof(DLGTEMPLATE) / sizeof(WORD);
  *p++ = 0;
  *p++ = 0;
  // The template's title is UTF-16 for both kinds of host.
  std::wstring title = StandinWide(name);
  for (size_t i = 0; i < title.size() && i < 60; ++i) *p++ = title[i];
  *p++ = 0;
  HWND wnd = Host.Unicode ? CreateDialogIndirectParamW(GetModuleHandleA(nullptr), tmpl, Host.Main, DialogProc, 0)
                          : CreateDialogIndirectParamA(GetModuleHandleA(nullptr), tmpl, Host.Main, DialogProc, 0);
  if (wnd != nullptr) Host.Windows.push_back({name, wnd, true});
  return wnd;
}

HWND StandinFind(const std::string &name) {
  for (bool dialog : {false, true})
    if (NamedWindow *w = FindNamed(name, dialog)) return w->Wnd;
  return nullptr;
}

BOOL StandinLoad() {
  // The record between guard words; padding (on 64 bits) keeps the guard fill too.
  struct {
    unsigned char Before[16];
    StandinLoadInfo Info;
    unsigned char After[16];
  } block, expected;
  std::memset(&block, kGuardFill, sizeof block);
  block.Info.mVersion = StandinReportedVersion();
  block.Info.mHwnd = Host.Main;
  block.Info.mKeep = FALSE;
  block.Info.mUnicode = FALSE;
  block.Info.mBeta = 0;
  block.Info.mBytes = StandinReportedBytes();
  CloseChannel();
  Host.Plugin = LoadLibraryA(Host.DllName.c_str());
  if (Host.Plugin == nullptr) return FALSE;
  if (Host.OnLibraryLoaded) Host.OnLibraryLoaded(Host.Plugin);
  auto load = reinterpret_cast<LoadProc>(GetProcAddress(Host.Plugin, "LoadDll"));
  if (load == nullptr) return FALSE;
  std::memcpy(&expected, &block, sizeof block);
  CallLoad(load, &block.Info);
  expected.Info.mKeep = block.Info.mKeep;
  Host.LoadRecord = block.Info;
  if (std::memcmp(&expected, &block, sizeof block) != 0) Host.LoadRecordFault = true;
  return block.Info.mKeep;
}

namespace {
// A data buffer as the host has it: guard bytes, the size the release implies, the 100 bytes the
// real buffers have beyond it (guards too), and right after them a page no one may touch.
struct DataBuffer {
  char *Data = nullptr;
  size_t Size = 0;
  unsigned char *Base = nullptr;
  explicit DataBuffer(size_t size) : Size(size) {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize, used = kGuardBytes + size + kDataSlackBytes;
    const size_t pages = (used + page - 1) / page * page;
    Base = static_cast<unsigned char *>(VirtualAlloc(nullptr, pages + page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old;
    VirtualProtect(Base + pages, page, PAGE_NOACCESS, &old);
    std::memset(Base, kGuardFill, pages);
    Data = reinterpret_cast<char *>(Base + pages - kDataSlackBytes - size);
    std::memset(Data, 0, size);
  }
  ~DataBuffer() { VirtualFree(Base, 0, MEM_RELEASE); }
  DataBuffer(const DataBuffer &) = delete;
  DataBuffer &operator=(const DataBuffer &) = delete;
  bool GuardsIntact() const {
    const auto *data = reinterpret_cast<const unsigned char *>(Data);
    for (size_t i = 1; i <= kGuardBytes; ++i)
      if (data[-static_cast<ptrdiff_t>(i)] != kGuardFill) return false;
    for (size_t i = 0; i < kDataSlackBytes; ++i)
      if (data[Size + i] != kGuardFill) return false;
    return true;
  }
};
}  // namespace

std::string StandinCall(const char *exportName, const std::string &argument) {
  auto proc = reinterpret_cast<ExportProc>(GetProcAddress(Host.Plugin, exportName));
  if (proc == nullptr) return "<no export " + std::string(exportName) + ">";
  // A buffer of its own for every call: a script's signal handler may call while a call runs.
  DataBuffer buffer(StandinDataSize());
  std::memcpy(buffer.Data, argument.data(), std::min(argument.size(), buffer.Size - 1));
  char parms[16] = "";
  CallExport(proc, Host.Main, Host.Main, buffer.Data, parms, FALSE, FALSE);
  if (!buffer.GuardsIntact()) ++Host.GuardFaults;
  return std::string(buffer.Data, strnlen(buffer.Data, buffer.Size));
}

bool StandinGuardsIntact() {
  return Host.GuardFaults == 0 && Host.StackFaults == 0 && !Host.LoadRecordFault && Host.ChannelFaults == 0;
}

namespace {
int CallUnloadDll(int timeout) {
  auto unload = reinterpret_cast<UnloadProc>(GetProcAddress(Host.Plugin, "UnloadDll"));
  return unload == nullptr ? -1 : CallUnload(unload, timeout);
}

void FreePlugin() {
  CloseChannel();
  FreeLibrary(Host.Plugin);
  Host.Plugin = nullptr;
}
}  // namespace

int StandinUnload(int timeout) {
  const int result = CallUnloadDll(timeout);
  if (timeout == 0 && result == 0) FreePlugin();
  return result;
}

int StandinExit() {
  const int result = CallUnloadDll(StandinAtLeast(6, 30) ? 2 : 0);
  FreePlugin();
  return result;
}

void StandinPump() {
  MSG msg;
  while (Host.Unicode ? PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) : PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    if (Host.Unicode)
      DispatchMessageW(&msg);
    else
      DispatchMessageA(&msg);
  }
}

void StandinHostLayout() { HostLayout(); }

void StandinDragTreeBar(int width) {
  Host.TreeBarWidth = width;
  HostLayout();
}

void StandinResizeClient(int width, int height) {
  RECT outer = {0, 0, width, height};
  AdjustWindowRectEx(&outer, kMainStyle, FALSE, 0);
  SetWindowPos(Host.Main, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {
std::vector<std::string> Texts(TrafficKind kind, size_t skip) {
  std::vector<std::string> texts;
  for (const Traffic &t : Host.Log)
    if (t.Kind == kind) texts.push_back(t.Text.substr(skip < t.Text.size() ? skip : t.Text.size()));
  return texts;
}
}  // namespace

std::string StandinChannelName(LPARAM index) { return index == 0 ? "mIRC" : "mIRC" + std::to_string(index); }

std::vector<std::string> StandinSignals() { return Texts(TrafficKind::Signal, std::string("//.signal TBDLL ").size()); }
std::vector<std::string> StandinCommands() { return Texts(TrafficKind::Command, 0); }
std::vector<std::string> StandinEvals() { return Texts(TrafficKind::Eval, 0); }
void StandinClearLog() { Host.Log.clear(); }

bool StandinRouteImport(HMODULE module, const char *routine, void *proc) {
  auto base = reinterpret_cast<BYTE *>(module);
  auto dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
  auto nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  bool routed = false;
  for (auto descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress);
       descriptor->Name != 0; ++descriptor) {
    auto names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->OriginalFirstThunk);
    auto slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char *>(byName->Name), routine) != 0) continue;
      DWORD old;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(proc);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      routed = true;
    }
  }
  return routed;
}

RECT StandinRectInMain(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  MapWindowPoints(HWND_DESKTOP, Host.Main, reinterpret_cast<POINT *>(&r), 2);
  return r;
}
