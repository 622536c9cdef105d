#include "standin/standin.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

StandinHost Host;

namespace {

constexpr size_t kChannelSize = 1024;
constexpr UINT kCommandMessage = WM_USER + 200;
constexpr UINT kEvalMessage = WM_USER + 201;
constexpr int kToolbarHeight = 30, kSwitchBarThickness = 24, kSwitchBarWidth = 120;
constexpr unsigned char kGuardFill = 0xA5;
const char *const kMainClass = "mIRC";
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

std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool StartsWith(const std::string &s, const std::string &prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

std::string HandleText(HWND wnd) {
  return std::to_string(static_cast<unsigned long>(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd))));
}

// The host's own layout, used while no plug-in has taken the main window over.
void HostLayout() {
  RECT client;
  GetClientRect(Host.Main, &client);
  int cw = client.right, ch = client.bottom;
  int top = IsWindowVisible(Host.Toolbar) ? kToolbarHeight : 0;
  MoveWindow(Host.Toolbar, 0, 0, cw, kToolbarHeight, TRUE);
  RECT mdi = {0, top, cw, ch};
  if (IsWindowVisible(Host.SwitchBar)) {
    switch (Host.SwitchBarPos) {
      case 1: MoveWindow(Host.SwitchBar, 0, top, cw, kSwitchBarThickness, TRUE); mdi.top += kSwitchBarThickness; break;
      case 2: MoveWindow(Host.SwitchBar, 0, top, kSwitchBarWidth, ch - top, TRUE); mdi.left += kSwitchBarWidth; break;
      case 3: MoveWindow(Host.SwitchBar, cw - kSwitchBarWidth, top, kSwitchBarWidth, ch - top, TRUE); mdi.right -= kSwitchBarWidth; break;
      default: MoveWindow(Host.SwitchBar, 0, ch - kSwitchBarThickness, cw, kSwitchBarThickness, TRUE); mdi.bottom -= kSwitchBarThickness; break;
    }
  }
  MoveWindow(Host.MdiClient, mdi.left, mdi.top, mdi.right - mdi.left, mdi.bottom - mdi.top, TRUE);
}

void SaveIni() {
  std::string n4 = Host.IniN4;
  if (n4.empty()) {
    // Field 21 of n4 carries the switchbar position.
    for (int field = 1; field <= 22; ++field)
      n4 += (field > 1 ? "," : "") + std::string(field == 21 ? std::to_string(Host.SwitchBarPos) : "0");
  }
  WritePrivateProfileStringA("options", "n4", n4.c_str(), Host.IniPath.c_str());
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

void RunCommand(const std::string &raw) {
  std::string line = raw;
  if (StartsWith(line, "//")) line.erase(0, 2);
  if (StartsWith(line, ".")) line.erase(0, 1);
  if (StartsWith(line, "!")) line.erase(0, 1);
  if (StartsWith(line, "signal TBDLL ")) {
    Host.Log.push_back({TrafficKind::Signal, raw, std::string()});
    if (Host.OnSignal) Host.OnSignal(line.substr(13));
    return;
  }
  Host.Log.push_back({TrafficKind::Command, raw, std::string()});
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

// The plug-in's mapping, opened at its first request and kept until the plug-in is unloaded:
// opening and mapping it for every request would cost more than the request itself.
HANDLE ChannelMapping = nullptr;
char *ChannelView = nullptr;

void CloseChannel() {
  if (ChannelView != nullptr) UnmapViewOfFile(ChannelView);
  if (ChannelMapping != nullptr) CloseHandle(ChannelMapping);
  ChannelView = nullptr;
  ChannelMapping = nullptr;
}

char *OpenChannel() {
  if (ChannelView != nullptr) return ChannelView;
  ChannelMapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, "mIRC");
  if (ChannelMapping != nullptr)
    ChannelView = static_cast<char *>(MapViewOfFile(ChannelMapping, FILE_MAP_ALL_ACCESS, 0, 0, kChannelSize));
  if (ChannelView == nullptr) CloseChannel();
  return ChannelView;
}

// The plug-in's request lies in the named mapping; the answer of an evaluation goes back there.
void ServeChannel(UINT message) {
  char *view = OpenChannel();
  if (view == nullptr) return;
  std::string text(view, strnlen(view, kChannelSize));
  if (message == kCommandMessage) {
    RunCommand(text);
  } else {
    std::string answer = Evaluate(text);
    Host.Log.push_back({TrafficKind::Eval, text, answer});
    size_t n = answer.size() < kChannelSize - 1 ? answer.size() : kChannelSize - 1;
    std::memcpy(view, answer.data(), n);
    view[n] = '\0';
  }
}

LRESULT CALLBACK HostMainProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.MainMessages.push_back({wnd, message, wParam, lParam});
  switch (message) {
    case kCommandMessage:
    case kEvalMessage:
      ServeChannel(message);
      return 1;
    case WM_SIZE:
      if (Host.MdiClient != nullptr) HostLayout();
      return 0;
    case WM_CLOSE:
      DestroyWindow(wnd);
      return 0;
  }
  return DefFrameProcA(wnd, Host.MdiClient, message, wParam, lParam);
}

LRESULT CALLBACK BarProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT r;
    GetClientRect(wnd, &r);
    FillRect(reinterpret_cast<HDC>(wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return DefWindowProcA(wnd, message, wParam, lParam);
}

LRESULT CALLBACK ScriptWindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.ScriptMessages.push_back({wnd, message, wParam, lParam});
  if (GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD) return DefMDIChildProcA(wnd, message, wParam, lParam);
  return DefWindowProcA(wnd, message, wParam, lParam);
}

INT_PTR CALLBACK DialogProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host.ScriptMessages.push_back({wnd, message, wParam, lParam});
  if (message == WM_CLOSE) {
    DestroyWindow(wnd);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

void RegisterClasses() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpfnWndProc = HostMainProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  wc.lpszClassName = kMainClass;
  RegisterClassExA(&wc);
  wc.lpfnWndProc = BarProc;
  for (const char *name : {"mIRC_SwitchBar", "mIRC_Toolbar"}) {
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
  }
  wc.lpfnWndProc = ScriptWindowProc;
  wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  wc.lpszClassName = "mIRC_Custom";
  RegisterClassExA(&wc);
}

std::string NewIniPath() {
  static int counter = 0;
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string dir = std::string(temp) + "standin-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir + "\\mirc.ini";
}

}  // namespace

size_t StandinDataSize() {
  DWORD major = LOWORD(Host.Version), minor = HIWORD(Host.Version);
  return (major > 6 || (major == 6 && minor >= 32)) ? 4150 : 900;
}

bool StandinStart(const StandinOptions &options) {
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  RegisterClasses();
  Host = StandinHost();
  Host.Version = options.Version;
  Host.DllName = options.Dll;
  Host.SwitchBarPos = options.SwitchBarPos;
  Host.IniPath = NewIniPath();
  SaveIni();
  RECT outer = {0, 0, options.Width, options.Height};
  AdjustWindowRectEx(&outer, kMainStyle, FALSE, 0);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  Host.Main = CreateWindowExA(0, kMainClass, "stand-in host", kMainStyle, 0, 0, outer.right - outer.left,
                              outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (Host.Main == nullptr) return false;
  const DWORD barStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  Host.SwitchBar = CreateWindowExA(0, "mIRC_SwitchBar", "", barStyle, 0, 0, 0, 0, Host.Main, nullptr, instance, nullptr);
  Host.Toolbar = CreateWindowExA(0, "mIRC_Toolbar", "", barStyle, 0, 0, 0, 0, Host.Main, nullptr, instance, nullptr);
  CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
  Host.MdiClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                   0, 0, 0, 0, Host.Main, nullptr, instance, &ccs);
  ShowWindow(Host.Main, SW_SHOW);
  HostLayout();
  StandinPump();
  return Host.SwitchBar && Host.Toolbar && Host.MdiClient;
}

void StandinStop() {
  if (Host.Plugin != nullptr) StandinUnload(0);
  for (NamedWindow &w : Host.Windows)
    if (IsWindow(w.Wnd) && w.Dialog) DestroyWindow(w.Wnd);
  if (IsWindow(Host.Main)) DestroyWindow(Host.Main);
  StandinPump();
  CloseChannel();
  DeleteFileA(Host.IniPath.c_str());
  RemoveDirectoryA(Host.IniPath.substr(0, Host.IniPath.rfind('\\')).c_str());
  Host = StandinHost();
}

HWND StandinCustom(const std::string &name, bool topLevel, int width, int height) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND wnd = topLevel ? CreateWindowExA(0, "mIRC_Custom", name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                        width, height, nullptr, nullptr, instance, nullptr)
                      : CreateMDIWindowA("mIRC_Custom", name.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, width,
                                         height, Host.MdiClient, instance, 0);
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
  for (size_t i = 0; i < name.size() && i < 60; ++i) *p++ = static_cast<unsigned char>(name[i]);
  *p++ = 0;
  HWND wnd = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), tmpl, Host.Main, DialogProc, 0);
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
  block.Info.mVersion = Host.Version;
  block.Info.mHwnd = Host.Main;
  block.Info.mKeep = FALSE;
  block.Info.mUnicode = FALSE;
  block.Info.mBeta = 0;
  block.Info.mBytes = static_cast<DWORD>(StandinDataSize());
  CloseChannel();
  Host.Plugin = LoadLibraryA(Host.DllName.c_str());
  if (Host.Plugin == nullptr) return FALSE;
  auto load = reinterpret_cast<LoadProc>(GetProcAddress(Host.Plugin, "LoadDll"));
  if (load == nullptr) return FALSE;
  std::memcpy(&expected, &block, sizeof block);
  CallLoad(load, &block.Info);
  expected.Info.mKeep = block.Info.mKeep;
  Host.LoadRecord = block.Info;
  if (std::memcmp(&expected, &block, sizeof block) != 0) Host.LoadRecordFault = true;
  return block.Info.mKeep;
}

std::string StandinCall(const char *exportName, const std::string &argument) {
  auto proc = reinterpret_cast<ExportProc>(GetProcAddress(Host.Plugin, exportName));
  if (proc == nullptr) return "<no export " + std::string(exportName) + ">";
  // A buffer of its own for every call: a script's signal handler may call while a call runs.
  size_t size = StandinDataSize();
  std::vector<unsigned char> buffer(size + 2 * kGuardBytes, kGuardFill);
  char *data = reinterpret_cast<char *>(buffer.data() + kGuardBytes);
  std::memset(data, 0, size);
  std::memcpy(data, argument.data(), argument.size() < size - 1 ? argument.size() : size - 1);
  char parms[16] = "";
  CallExport(proc, Host.Main, Host.Main, data, parms, FALSE, FALSE);
  for (size_t i = 0; i < kGuardBytes; ++i)
    if (buffer[i] != kGuardFill || buffer[buffer.size() - 1 - i] != kGuardFill) {
      ++Host.GuardFaults;
      break;
    }
  return std::string(data, strnlen(data, size));
}

bool StandinGuardsIntact() { return Host.GuardFaults == 0 && Host.StackFaults == 0 && !Host.LoadRecordFault; }

int StandinUnload(int timeout) {
  auto unload = reinterpret_cast<UnloadProc>(GetProcAddress(Host.Plugin, "UnloadDll"));
  int result = unload == nullptr ? -1 : CallUnload(unload, timeout);
  if (timeout == 0 && result == 0) {
    CloseChannel();
    FreeLibrary(Host.Plugin);
    Host.Plugin = nullptr;
  }
  return result;
}

void StandinPump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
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

std::vector<std::string> StandinSignals() { return Texts(TrafficKind::Signal, std::string("//.signal TBDLL ").size()); }
std::vector<std::string> StandinCommands() { return Texts(TrafficKind::Command, 0); }
std::vector<std::string> StandinEvals() { return Texts(TrafficKind::Eval, 0); }
void StandinClearLog() { Host.Log.clear(); }

RECT StandinRectInMain(HWND wnd) {
  RECT r;
  GetWindowRect(wnd, &r);
  MapWindowPoints(HWND_DESKTOP, Host.Main, reinterpret_cast<POINT *>(&r), 2);
  return r;
}
