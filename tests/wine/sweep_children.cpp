#include "tests/wine/sweep_children.h"

#include "standin/standin.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>

namespace {

// Keyed by the exact export name. An empty list means the export has no refusal of its own beyond
// the general one that DocumentedRefusal accepts for every export.
const std::map<std::string, std::vector<std::string>> kDocumentedErrors = {
    {"Dock", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ALREADY DOCKED", "ERROR: INVALID SIDE POSITION",
              "ERROR: INVALID QUEUE POSITION", "ERROR: SIDE QUEUE FULL", "ERROR: QUEUE POSITION ALREADY IN USE"}},
    {"Undock", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}},
    {"DockSize", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED", "ERROR: INVALID SIZE"}},
    {"DockInfo", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}},
    {"DockList", {}},
    {"DockIn", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ALREADY DOCKED", "ERROR: INVALID TARGET",
                "ERROR: INVALID SIDE POSITION", "ERROR: SIDE QUEUE FULL"}},
    {"DockTab", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED"}},
    {"DockAutoHide", {"ERROR: INVALID WINDOW", "ERROR: WINDOW ISN'T DOCKED", "ERROR: INVALID PARAMETER"}},
    {"DockVisible", {"ERROR: INVALID PARAMETER"}},
    {"docktb", {}},
    {"AddStatusBar", {"ERROR: STATUSBAR ALREADY IN USE", "ERROR: CAN'T CREATE THE STATUSBAR"}},
    {"RemStatusBar", {"ERROR: STATUSBAR NOT IN USE"}},
    {"SBSetPanels", {"ERROR: STATUSBAR NOT IN USE", "ERROR: SPECIFIES A NUMBER OF PANELS AMONG 1 AND 256",
                     "ERROR: INVALID PANEL SIZE"}},
    {"SBSetData", {"ERROR: STATUSBAR NOT IN USE", "ERROR: INVALID STATUSBAR PANEL"}},
    {"SBCreateIconList", {"ERROR: STATUSBAR NOT IN USE", "ERROR: INVALID PARAMETER"}},
    {"SBDestroyIconList", {"ERROR: STATUSBAR NOT IN USE"}},
    {"SBAddIcon", {"ERROR: STATUSBAR NOT IN USE", "ERROR: INVALID ICON"}},
    {"SBSetColors", {"ERROR: STATUSBAR NOT IN USE", "ERROR: INVALID COLOR"}},
    {"SetIcon", {"ERROR: INVALID WINDOW HANDLE", "ERROR: INVALID ICON"}},
    {"ShowSwitchBar", {"ERROR: INVALID PARAMETER"}},
    {"disablewin", {}},
    {"activate", {}},
    {"getactivehwnd", {}},
    {"sendkey", {}},
    {"copyselctrl", {}},
    {"mousepos", {}},
    {"getfonts", {}},
    {"getenv", {"ERR_NO_SUCH_VAR", "ERR_VALUE_TOO_LONG"}},
    {"precisetime", {}},
    {"dllinfo", {}},
};

// A pair that stops writing for this long has hung (a pair takes about a second).
constexpr DWORD kPairSeconds = 30;

std::string SelfPath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

}  // namespace

// The answer must match a listed one in full. The export must be in the table, since at() throws
// for a name that is not.
bool DocumentedRefusal(const std::string &exportName, const std::string &answer) {
  // The docking and status bar exports answer messages, the utilities codes.
  const bool messages = std::isupper(static_cast<unsigned char>(exportName[0])) != 0;
  if (answer == (messages ? "ERROR: INTERNAL FAILURE" : "ERR_UNKNOWN")) return true;
  for (const std::string &error : kDocumentedErrors.at(exportName))
    if (answer == error) return true;
  return false;
}

// The whole answer must match, not a part of it. "LEFT 2 150 300 AUTOHIDE" and "TOP 0 -5 TAB 1 3
// SHOWN" pass; "LEFT 5 150" does not, as the second field ends at 4.
bool DockInfoOfADockedWindow(const std::string &answer) {
  return std::regex_match(
      answer, std::regex("(BOTTOM|TOP|LEFT|RIGHT) [0-4] -?[0-9]+( [0-9]+| TAB [0-7] [2-8] (SHOWN|HIDDEN))?( AUTOHIDE)?"));
}

// A file that cannot be opened reads as no lines, which the callers take as nothing done yet.
std::vector<std::string> ReadLines(const std::string &path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// True only if the child ended by itself with status 0. The results file is the sign of life: the
// time limit applies to the silence between lines, not to the whole run.
bool RunChild(const std::string &args, const std::string &results) {
  std::string command = "\"" + SelfPath() + "\" " + args;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  // CreateProcess wants a command line it may write to, hence the address of the string's own
  // buffer.
  if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  size_t lines = ReadLines(results).size();
  DWORD quiet = 0;
  bool ended = false;
  while (!ended) {
    ended = WaitForSingleObject(process.hProcess, 1000) == WAIT_OBJECT_0;
    const size_t now = ReadLines(results).size();
    // Each wait lasts up to a second, so this counts the seconds without a new line. A child that
    // writes a line every 20 seconds runs on; one silent for 30 polls is ended.
    quiet = now != lines ? 0 : quiet + 1;
    lines = now;
    if (!ended && quiet >= kPairSeconds) {
      TerminateProcess(process.hProcess, 3);
      // TerminateProcess returns before the process is gone. Waiting makes sure the child no
      // longer writes to the results when the caller reads and extends them.
      WaitForSingleObject(process.hProcess, INFINITE);
      break;
    }
  }
  // Stays a failure if the exit code cannot be read.
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended && status == 0;
}

// Returns how many children it took, 0 for an empty list. One child is enough if no pair ends it.
int RunPairsInChildren(const std::string &pairsFile, const std::string &resultsFile) {
  const std::vector<std::string> pairs = ReadLines(pairsFile);
  // Emptied first, because the line count serves as the index of the next pair: old lines would
  // make the sweep skip pairs.
  std::ofstream(resultsFile, std::ios::trunc);
  int processes = 0;
  size_t done = 0;
  while (done < pairs.size()) {
    ++processes;
    RunChild("--pairs \"" + pairsFile + "\" " + std::to_string(done) + " \"" + resultsFile + "\"", resultsFile);
    done = ReadLines(resultsFile).size();
    if (done < pairs.size()) {
      // The child ended before the last pair, whatever its status (a library freed under its own
      // frames may end the process quietly): the pair after the last line written ended it.
      std::ofstream(resultsFile, std::ios::app) << pairs[done] << " ?\tcrashed or hung its process\n";
      // Keeps the index equal to the line count. If a child writes 4 lines and dies, pairs[4] gets
      // the crash line and the next child starts at 5. Each round thus moves on by at least one
      // pair, and the loop ends.
      ++done;
    }
  }
  return processes;
}

int SweepProgramMain(int argc, char **argv, const SweepProgram &program) {
  // Without buffering, what was printed before a crash is not lost with the process.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // The children inherit this, as RunChild gives them no environment of their own.
  SetEnvironmentVariableA("TAMBER_SWEEP", "swept");
  // A crash ends the child at once, without the system's error dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  std::vector<std::string> args(argv, argv + argc);
  if (args.size() >= 3 && (args[1] == "--count" || args[1] == "--pairs")) return program.Child(args);
  SweepPart part;
  if (args.size() == 3 && args[1] == "--part") {
    char slash = 0, rest = 0;
    // The fourth conversion catches trailing characters: "2/4" yields 3 and passes, "2/4x" yields
    // 4 and "2/" yields 2. The range check refuses "0/4" and "5/4".
    if (std::sscanf(args[2].c_str(), "%zu%c%zu%c", &part.Number, &slash, &part.Of, &rest) == 3 && slash == '/' &&
        part.Number >= 1 && part.Number <= part.Of)
      return program.Sweep(part);
    std::printf("usage: %s\n", program.Usage);
    return 2;
  }
  // Comes after the --part branch, which returns in every case, so a malformed part is never run
  // as a pair.
  if (args.size() == 3) return program.OnePair(args[1], args[2]);
  return program.Sweep(part);
}

// The search goes on behind the inserted text, so replacing "a" by "aa" ends. The text to replace
// must not be empty, as it would be found again without end.
std::string Replace(std::string text, const std::string &from, const std::string &to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Printable(const std::string &text) {
  std::string shown;
  for (char c : text) shown += static_cast<unsigned char>(c) < 32 ? std::string{'^', static_cast<char>(c + 64)} : std::string(1, c);
  return shown;
}

bool DockedInHost(HWND wnd) {
  // A dialog's GetParent is its owner, the frame: a docked window is the frame's child.
  HWND parent = GetAncestor(wnd, GA_PARENT);
  return parent == Host.Main || StandinFindPane(parent) != nullptr;
}

// Looked up afresh among the frame's direct children; null while there is no bar.
HWND Bar() { return FindWindowExW(Host.Main, nullptr, L"mIRC_TB_StatusBar", nullptr); }

// A name that is not listed does no more than pump the messages.
void HostEvent(const std::string &name) {
  if (name == "=resize") {
    StandinResizeClient(700, 500);
  } else if (name == "=paint") {
    // The control paints its panels into a memory context, the owner-drawn ones through the plug-in.
    if (HWND bar = Bar()) {
      const DWORD *bits;
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, StandinPixelBitmap(700, 30, &bits));
      SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
      // A bitmap cannot be deleted while a context holds it. Selecting the old one back returns
      // ours, which is then free to delete.
      DeleteObject(SelectObject(dc, old));
      DeleteDC(dc);
    }
  } else if (name == "=layout") {
    // A fresh pass over the frame as it is: what a stale record would misplace moves.
    SendMessageW(Host.Main, WM_SIZE, 0, 0);
  } else if (name == "=pane") {
    // The host lays the channel out by its own code: its editbox grows to two lines.
    if (HWND channel = StandinFind("#tamber")) StandinGrowEditBox(channel, 40);
  }
  // Lets messages the event posted take effect before the caller looks at the windows.
  StandinPump();
}
