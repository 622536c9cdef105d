#include "host/plugin.h"

#include <cstdlib>
#include <cstring>

#include "host/spans.h"
#include "host/tokens.h"

HostLink InfoHost;

namespace {
// What every export returns: the host then hands the data buffer back to the script.
constexpr int kReturnData = 3;
// Calls of the plug-in on the stacks of the host's thread. One that the system cut short
// (host/spans.h) is over once code runs where it was on its stack.
NestedSpans Calls = {};
}  // namespace

StackPlace PlaceOnStack(const void *place) {
  // The thread's information block holds the running fiber's stack, the thread's own when it runs none.
  const NT_TIB *running = reinterpret_cast<const NT_TIB *>(NtCurrentTeb());
  return {reinterpret_cast<uintptr_t>(running->StackBase), reinterpret_cast<uintptr_t>(place)};
}

PluginCall::PluginCall() {
  ForgetEndedSpans(Calls, PlaceOnStack(this));
  EnterSpan(Calls, PlaceOnStack(this));
}
PluginCall::~PluginCall() { LeaveSpan(Calls, PlaceOnStack(this)); }
bool PluginBusy() {
  const char here = 0;
  ForgetEndedSpans(Calls, PlaceOnStack(&here));
  return SpansUnderWay(Calls);
}

bool OnFrameThread(HWND frame) { return GetWindowThreadProcessId(frame, nullptr) == GetCurrentThreadId(); }

void KeepLibraryLoaded() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCSTR>(&KeepLibraryLoaded), &self);
}

size_t DataSize() { return InfoHost.DataSize != 0 ? InfoHost.DataSize : kDataSizeOld; }

std::string ReadArgument(const char *data) { return std::string(data, strnlen(data, DataSize() - 1)); }

void WriteAnswer(char *data, std::string_view answer) {
  size_t room = DataSize() - 1;
  size_t n = HostIsUnicode() ? Utf8CutLength(answer, room) : (answer.size() < room ? answer.size() : room);
  std::memcpy(data, answer.data(), n);
  data[n] = '\0';
}

bool HostIsUnicode() { return InfoHost.TextCodePage == CP_UTF8; }

WideText WideFromHost(const std::string &text) {
  WideText wide = {std::vector<wchar_t>(1, L'\0')};
  if (text.empty()) return wide;
  // Without MB_ERR_INVALID_CHARS the system decodes what is no valid UTF-8 to U+FFFD.
  int length = MultiByteToWideChar(InfoHost.TextCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return wide;
  wide.Units.resize(static_cast<size_t>(length) + 1, L'\0');
  MultiByteToWideChar(InfoHost.TextCodePage, 0, text.data(), static_cast<int>(text.size()), wide.Units.data(), length);
  return wide;
}

std::string HostFromWide(const wchar_t *text, size_t length) {
  if (length == 0) return std::string();
  int size = WideCharToMultiByte(InfoHost.TextCodePage, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(InfoHost.TextCodePage, 0, text, static_cast<int>(length), &narrow[0], size, nullptr, nullptr);
  return narrow;
}

HWND WindowFromNumber(int64_t number) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(static_cast<uint32_t>(number))));
}

std::string NumberFromWindow(HWND wnd) {
  return DecimalText(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd)));
}

int RunExport(HWND mWnd, char *data, const FailureAnswers &failures, ExportBody body) {
  // $dllcall runs an export on a thread of its own, but the plug-in's state and windows belong to
  // the host's user-interface thread: its record of the calls under way too, which such a call
  // leaves alone.
  if (!OnFrameThread(InfoHost.MainWnd)) {
    WriteAnswer(data, failures.WrongThread);
    return kReturnData;
  }
  PluginCall call;
  // The host has no C++ runtime to catch an exception: it ends here, with the family's answer.
  try {
    WriteAnswer(data, body(mWnd, ReadArgument(data)));
  } catch (...) {
    WriteAnswer(data, failures.Failed);
  }
  return kReturnData;
}

UINT MainWindowDpi() {
  using DpiForWindow = UINT(WINAPI *)(HWND);
  const auto dpiForWindow =
      reinterpret_cast<DpiForWindow>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow"));
  return dpiForWindow != nullptr ? dpiForWindow(InfoHost.MainWnd) : 0;
}

// The runtime's default terminate handler prints a demangled type name, which links the whole
// demangler into the DLL; the plug-in has nowhere to print, so it just aborts.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
