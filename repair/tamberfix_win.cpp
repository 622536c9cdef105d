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

// The file whole; false when it cannot be read. No file reads as empty, with `existed` false.
// Opened for writing too, so that a read-only or locked file fails here, before anything changes.
bool ReadWhole(const Wide &path, std::string &content, bool &existed) {
  content.clear();
  HANDLE file = CreateFileW(path.data(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  existed = file != INVALID_HANDLE_VALUE;
  if (!existed) return GetLastError() == ERROR_FILE_NOT_FOUND;
  LARGE_INTEGER size;
  // A gigabyte is far beyond any mirc.ini, and its size fits a DWORD.
  bool read = GetFileSizeEx(file, &size) != 0 && size.QuadPart < 0x40000000;
  if (read) content.resize(static_cast<size_t>(size.QuadPart));
  for (size_t done = 0; read && done < content.size();) {
    DWORD got = 0;
    read = ReadFile(file, &content[done], static_cast<DWORD>(content.size() - done), &got, nullptr) != 0 && got > 0;
    done += got;
  }
  CloseHandle(file);
  return read;
}

// Written whole and flushed to the disk, so that nothing half-written can take the file's place.
bool WriteWhole(const Wide &path, const std::string &content) {
  HANDLE file = CreateFileW(path.data(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  for (size_t done = 0; written && done < content.size();) {
    DWORD put = 0;
    DWORD rest = static_cast<DWORD>(content.size() - done);
    written = WriteFile(file, content.data() + done, rest, &put, nullptr) != 0 && put > 0;
    done += put;
  }
  written = written && FlushFileBuffers(file) != 0;
  return CloseHandle(file) != 0 && written;
}

// mirc.ini replaced as a whole or not at all: the new content goes to a file of its own in the same
// folder, which then takes mirc.ini's place in one step, the old file kept as mirc.ini.bak.
bool Rewrite(const std::string &path) {
  Wide iniPath = WideOf(path);
  std::string old;
  bool existed = false;
  if (!ReadWhole(iniPath, old, existed)) return false;
  // Named after the process, so that two runs at once do not write into one file.
  Wide temporary = WideOf(path + "." + std::to_string(GetCurrentProcessId()) + ".tmp");
  bool swapped = false;
  if (WriteWhole(temporary, RepairedIni(old))) {
    if (!existed) {
      // Nothing to keep: a file made in the meantime is not overwritten.
      swapped = MoveFileExW(temporary.data(), iniPath.data(), MOVEFILE_WRITE_THROUGH) != 0;
    } else {
      Wide backup = WideOf(path + ".bak");
      swapped = ReplaceFileW(iniPath.data(), temporary.data(), backup.data(), 0, nullptr, nullptr) != 0;
      // This failure leaves the old file under the backup's name only: it goes back.
      if (!swapped && GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        MoveFileExW(backup.data(), iniPath.data(), MOVEFILE_WRITE_THROUGH);
    }
  }
  if (!swapped) DeleteFileW(temporary.data());
  return swapped;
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
    if (!Rewrite(iniPath)) return Fail("Unable to write to " + Convert(CP_ACP, WideOf(iniPath)));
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
