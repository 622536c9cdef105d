// tamberfix: puts the suite's default entries back into the mirc.ini beside this program, after
// the user confirms.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "repair/repair.h"

namespace {

const char *const kOpening =
    "This will try to repair your Tamberlin\r\n"
    "installation by inserting a few default\r\n"
    "values in your mirc.ini file.\r\n"
    "\r\n"
    "Only use this with Tamberlin 4.01!\r\n"
    "Only use this if you are having problems!\r\n"
    "\r\n"
    "Instructions:\r\n"
    " 1. Close mIRC\r\n"
    " 2. Run this recovery tool\r\n"
    " 3. Restart mIRC\r\n"
    "\r\n";
const char *const kConfirmPrompt = "Enter Y to continue: ";
const char *const kAborted = "\r\nRecovery aborted.\r\n";
const char *const kWriting = "\r\nWriting to mirc.ini file...\r\n";
const char *const kDone =
    "Done! You can restart mIRC now.\r\n"
    "If the script still doesn't work, you'll\r\n"
    "have to reinstall.\r\n";
const char *const kClosingPrompt = "Press any key to quit.";

const char *const kOutputFailure = "Unable to write to standard output";
const char *const kInputFailure = "Unable to read from standard input";

// Flushed at once, so that a closed output stops the program before it reads or writes more.
bool Say(const char *text) { return fputs(text, stdout) >= 0 && fflush(stdout) == 0; }

int Fail(const std::string &report) {
  fflush(stdout);
  fputs((report + "\r\n").c_str(), stderr);
  fflush(stderr);
  return 1;
}

enum class LineRead { kLine, kEnd, kError };

// Reads a whole line of any length, without its LF; a last line without one still counts.
LineRead ReadLine(std::string &line) {
  line.clear();
  int c;
  while ((c = getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  if (ferror(stdin)) return LineRead::kError;
  if (c == EOF && line.empty()) return LineRead::kEnd;
  return LineRead::kLine;
}

// Paths are kept as UTF-8 between the wide system calls: the program's folder may hold any letter.
// Wide texts are zero-terminated vectors: the runtime's wide string class would add some 35 KB.
using Wide = std::vector<wchar_t>;

std::string Convert(UINT codePage, const Wide &wide) {
  int length = static_cast<int>(wide.size() - 1);
  int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(codePage, 0, wide.data(), length, &narrow[0], size, nullptr, nullptr);
  return narrow;
}

Wide WideOf(const std::string &utf8) {
  int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  Wide wide(static_cast<size_t>(size > 0 ? size : 0) + 1, L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string ProgramPath() {
  Wide path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result as long as the buffer means the path was cut short.
    if (length < path.size()) {
      path.resize(length + 1);
      path[length] = L'\0';
      return Convert(CP_UTF8, path);
    }
    path.resize(path.size() * 2);
  }
}

bool Apply(const IniOperation &operation, const Wide &iniPath) {
  bool erase = operation.action == IniAction::kEraseSection;
  Wide section = WideOf(operation.section), key = WideOf(operation.key), value = WideOf(operation.value);
  return WritePrivateProfileStringW(section.data(), erase ? nullptr : key.data(), erase ? nullptr : value.data(),
                                    iniPath.data()) != 0;
}

int RepairMain() {
  // Binary streams: the line ends are written as given, and input CRs reach the answer check.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);

  std::string iniPath = IniPathBeside(ProgramPath());
  if (iniPath.empty()) return Fail("Unable to find the folder of this program");

  if (!Say(kOpening) || !Say(kConfirmPrompt)) return Fail(kOutputFailure);
  std::string line;
  if (ReadLine(line) != LineRead::kLine) return Fail(kInputFailure);

  if (ConfirmsRepair(line)) {
    if (!Say(kWriting)) return Fail(kOutputFailure);
    // The console shows the path in the system's code page, as the program's other texts.
    for (const IniOperation &operation : RepairPlan())
      if (!Apply(operation, WideOf(iniPath))) return Fail("Unable to write to " + Convert(CP_ACP, WideOf(iniPath)));
    if (!Say(kDone)) return Fail(kOutputFailure);
  } else if (!Say(kAborted)) {
    return Fail(kOutputFailure);
  }

  if (!Say(kClosingPrompt)) return Fail(kOutputFailure);
  // The closing line only holds the window open; when input has ended the work is done anyway.
  if (ReadLine(line) == LineRead::kError) return Fail(kInputFailure);
  return 0;
}

}  // namespace

// The runtime's default terminate handler prints a demangled type name, which links the whole
// demangler into the program; nothing here throws, so it just aborts.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

int main() { return RepairMain(); }
