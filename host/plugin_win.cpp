#include "host/plugin.h"

#include <cstdlib>
#include <cstring>

#include "host/tokens.h"

HostLink InfoHost;

namespace {
// What every export returns: the host then hands the data buffer back to the script.
constexpr int kReturnData = 3;
}  // namespace

size_t DataSizeForVersion(DWORD mVersion) {
  DWORD major = LOWORD(mVersion), minor = HIWORD(mVersion);
  // Versions the host has never had are not trusted with the larger buffer.
  if (major < 1 || major > 99 || minor > 99) return kDataSizeOld;
  return (major > 6 || (major == 6 && minor >= 32)) ? kDataSizeNew : kDataSizeOld;
}

size_t DataSize() { return InfoHost.DataSize != 0 ? InfoHost.DataSize : kDataSizeOld; }

std::string ReadArgument(const char *data) { return std::string(data, strnlen(data, DataSize() - 1)); }

void WriteAnswer(char *data, std::string_view answer) {
  size_t n = answer.size() < DataSize() - 1 ? answer.size() : DataSize() - 1;
  std::memcpy(data, answer.data(), n);
  data[n] = '\0';
}

HWND WindowFromNumber(int64_t number) {
  return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<int32_t>(static_cast<uint32_t>(number))));
}

std::string NumberFromWindow(HWND wnd) {
  return DecimalText(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd)));
}

int RunExport(HWND mWnd, char *data, const FailureAnswers &failures, ExportBody body) {
  // $dllcall runs an export on a thread of its own, but the plug-in's state and windows belong to
  // the host's user-interface thread.
  if (GetWindowThreadProcessId(InfoHost.MainWnd, nullptr) != GetCurrentThreadId()) {
    WriteAnswer(data, failures.WrongThread);
    return kReturnData;
  }
  // The host has no C++ runtime to catch an exception: it ends here, with the family's answer.
  try {
    WriteAnswer(data, body(mWnd, ReadArgument(data)));
  } catch (...) {
    WriteAnswer(data, failures.Failed);
  }
  return kReturnData;
}

// The runtime's default terminate handler prints a demangled type name, which links the whole
// demangler into the DLL; the plug-in has nowhere to print, so it just aborts.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
