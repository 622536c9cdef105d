// tamberfix: puts the suite's default entries back into the mirc.ini beside this program, after
// the user confirms.
#include <windows.h>
#include <winioctl.h>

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

// The console shows paths in the system's code page, as the program's other texts.
std::string Shown(const std::string &path) { return Convert(CP_ACP, WideOf(ShownPath(path))); }

std::string WriteFailure(const std::string &path) { return "Unable to write to " + Shown(path); }

// What the tool learns of mirc.ini before it writes anything.
struct IniFile {
  std::string content;
  bool existed = false;
  // Where the file really lies: at the end of the links (symbolic links, junctions) on its path.
  std::string path;
  DWORD attributes = 0;
};

// The path of an open file after every link on the way, so that the file is replaced where it
// lies and a link to it stays a link. Unchanged when the system cannot tell.
void FollowToFinalPath(HANDLE file, std::string &path) {
  Wide final(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return;
    // A result as long as the buffer or longer is the size needed, terminator included.
    if (length < final.size()) {
      final.resize(length + 1);
      path = Convert(CP_UTF8, final);
      return;
    }
    final.resize(length);
  }
}

// The system follows at most this many links on one path.
const int kMaxLinks = 63;

// Where the links from path end when the file they lead to does not exist: that file's path; empty
// when path is no link. Each link is read as it is stored, since the system opens nothing behind
// it.
std::string MissingLinkTarget(const std::string &path) {
  std::string at = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    HANDLE link = CreateFileW(WideOf(at).data(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (link == INVALID_HANDLE_VALUE) {
      DWORD error = GetLastError();
      return links > 0 && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) ? at : "";
    }
    std::string data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE, '\0');
    DWORD got = 0;
    bool read = DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, &data[0], static_cast<DWORD>(data.size()),
                                &got, nullptr) != 0;
    CloseHandle(link);
    data.resize(read ? got : 0);
    std::u16string target = SymlinkTarget(data);
    if (target.empty()) return "";
    Wide wide(target.begin(), target.end());
    wide.push_back(L'\0');
    at = LinkTargetPath(at, Convert(CP_UTF8, wide));
  }
  return "";
}

// The file whole; what went wrong, empty once it is read. No file reads as empty, with `existed`
// false. Opened for writing too, so that a read-only or locked file fails here, before anything
// changes.
std::string ReadIni(const std::string &path, IniFile &ini) {
  ini.path = path;
  HANDLE file = CreateFileW(WideOf(path).data(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ini.existed = file != INVALID_HANDLE_VALUE;
  if (!ini.existed) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return WriteFailure(path);
    // A file made in place of a link would lose where the link points.
    std::string missing = MissingLinkTarget(path);
    if (!missing.empty()) return "mirc.ini points to " + Shown(missing) + ", which does not exist";
    return error == ERROR_FILE_NOT_FOUND ? "" : WriteFailure(path);
  }
  BY_HANDLE_FILE_INFORMATION info;
  // A gigabyte is far beyond any mirc.ini, and its size fits a DWORD.
  bool read = GetFileInformationByHandle(file, &info) != 0 && info.nFileSizeHigh == 0 &&
              info.nFileSizeLow < 0x40000000;
  if (read) {
    ini.attributes = info.dwFileAttributes;
    ini.content.resize(info.nFileSizeLow);
    FollowToFinalPath(file, ini.path);
  }
  for (size_t done = 0; read && done < ini.content.size();) {
    DWORD got = 0;
    read = ReadFile(file, &ini.content[done], static_cast<DWORD>(ini.content.size() - done), &got, nullptr) != 0 &&
           got > 0;
    done += got;
  }
  CloseHandle(file);
  return read ? "" : WriteFailure(path);
}

// Written whole and flushed to the disk, so that nothing half-written can take the file's place;
// removed again when it cannot be. Made as `creation` asks (CREATE_ALWAYS, CREATE_NEW), with the
// given attributes, which the file keeps when it takes mirc.ini's place.
bool WriteWhole(const Wide &path, const std::string &content, DWORD attributes, DWORD creation) {
  HANDLE file = CreateFileW(path.data(), GENERIC_WRITE, 0, nullptr, creation,
                            attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  for (size_t done = 0; written && done < content.size();) {
    DWORD put = 0;
    DWORD rest = static_cast<DWORD>(content.size() - done);
    written = WriteFile(file, content.data() + done, rest, &put, nullptr) != 0 && put > 0;
    done += put;
  }
  written = written && FlushFileBuffers(file) != 0;
  written = CloseHandle(file) != 0 && written;
  if (!written) DeleteFileW(path.data());
  return written;
}

// The attributes that a user gives a file and that the new mirc.ini keeps. A read-only file
// never gets this far: it fails to open for writing.
const DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Whether another program holds the file open without sharing its deletion, so that nothing can
// take its place. A file that is not there is not in use.
bool InUse(const Wide &path) {
  HANDLE file = CreateFileW(path.data(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

// The new file takes mirc.ini's place in one step, the old one kept as mirc.ini.bak. Windows puts
// no file in place of a read-only one: a backup of an earlier run that the user made read-only is
// replaced all the same (it is only a backup), and gets its flag back if the swap fails. A backup
// in use is found before the swap, since the swap's failure does not tell which file stopped it.
std::string Swap(const std::string &path, const Wide &temporary) {
  const std::string backupPath = path + ".bak";
  Wide target = WideOf(path), backup = WideOf(backupPath);
  DWORD backupAttributes = GetFileAttributesW(backup.data());
  if (backupAttributes == INVALID_FILE_ATTRIBUTES) backupAttributes = 0;
  bool readOnly = (backupAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  if ((backupAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (readOnly && !SetFileAttributesW(backup.data(), backupAttributes & ~FILE_ATTRIBUTE_READONLY)))
    return WriteFailure(backupPath);
  bool held = InUse(backup);
  if (!held && ReplaceFileW(target.data(), temporary.data(), backup.data(), 0, nullptr, nullptr)) return "";
  if (!held && GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
    // This failure leaves the old file under the backup's name only: it goes back.
    MoveFileExW(backup.data(), target.data(), MOVEFILE_WRITE_THROUGH);
    return WriteFailure(path);
  }
  if (readOnly) SetFileAttributesW(backup.data(), backupAttributes);
  return WriteFailure(held ? backupPath : path);
}

// mirc.ini replaced as a whole or not at all: the new content goes to a file of its own beside
// it, which then takes its place. What went wrong, for the error output; empty once it is done.
std::string Rewrite(const std::string &iniPath) {
  IniFile ini;
  std::string failure = ReadIni(iniPath, ini);
  if (!failure.empty()) return failure;
  if (const char *encoding = RefusedEncoding(ini.content))
    return "Unable to edit " + Shown(ini.path) + ": it is in " + encoding +
           ", which mIRC does not write; save it as UTF-8 and run this tool again";
  std::string content = RepairedIni(ini.content);
  // Nothing to keep: the file is made only where no name is, so that neither a file made in the
  // meantime nor a link to a missing file that the system did not show is replaced.
  if (!ini.existed) return WriteWhole(WideOf(ini.path), content, 0, CREATE_NEW) ? "" : WriteFailure(ini.path);
  // Named after the process, so that two runs at once do not write into one file.
  Wide temporary = WideOf(ini.path + "." + std::to_string(GetCurrentProcessId()) + ".tmp");
  if (!WriteWhole(temporary, content, ini.attributes & kKeptAttributes, CREATE_ALWAYS)) return WriteFailure(ini.path);
  failure = Swap(ini.path, temporary);
  if (!failure.empty()) DeleteFileW(temporary.data());
  return failure;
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
    std::string failure = Rewrite(iniPath);
    if (!failure.empty()) return Fail(failure);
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
