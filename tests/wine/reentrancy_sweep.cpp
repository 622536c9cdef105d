// The re-entrancy sweep: the host runs scripts inside every request the plug-in makes, and a script
// may call any export again, close windows, or unload the plug-in. A clean run of the scenario
// numbers its host requests; then for every (request index, script call) pair the scenario runs up
// to that request, with the stand-in running that call from inside it, to the end of that step,
// then a fresh layout and DockInfo of every window, then the unload. Of a run of requests of one
// kind in a row (the events of a layout pass, the fonts of getfonts) the first and the last are
// taken. The pairs of a child share one host. Each run must make the request of its index as the
// clean run made it, must not crash or hang and must get only answers the exports document; after
// every step a window is hooked exactly when it is docked and DockList names it; after the unload
// nothing the plug-in made is left, every window runs its own procedure again, and messages to
// every window do not crash, the library freed or not.
//
//   reentrancy_sweep.exe              the whole sweep: the clean run, then every pair, in child processes
//   reentrancy_sweep.exe INDEX CALL   one pair, in this process, with what it found (CALL by its name in kScriptCalls)
#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "standin/standin.h"
#include "tests/wine/icon_files.h"
#include "tests/wine/object_ledger.h"
#include "tests/wine/sweep_children.h"

namespace {

// A step of the scenario: an export call, or a host event (a name beginning with "="). In
// arguments, {icon} is an icon file and {east} a window handle.
struct Step {
  const char *Export;
  const char *Argument;
};

// It makes every kind of request once or a few times, and no more, since every request is swept:
// window lookups, layout events, colours while the bar paints, the close commands of Undock (a
// window and a dialog) and of the unload, the switchbar's ini reading and event, font commands.
const Step kScenario[] = {
    {"Dock", "south bottom -1 60 ClientEdge"},
    {"Dock", "north top 0 40"},
    {"Dock", "west left -1 120 Border"},
    {"Dock", "east right 2 100 StaticEdge"},
    {"DockSize", "south 70"},
    {"DockInfo", "east"},
    {"DockIn", "inbar #tamber bottom 24"},
    {"=pane", ""},
    {"DockSize", "inbar 30"},
    {"DockInfo", "inbar"},
    {"=resize", ""},
    {"Dock", "notes right 2 Tab"},
    {"DockTab", "east"},
    {"DockAutoHide", "notes on"},
    {"DockAutoHide", "notes show"},
    {"DockVisible", "off"},
    {"DockVisible", "on"},
    {"DockAutoHide", "east off"},
    {"AddStatusBar", "SizeGrip"},
    {"SBSetPanels", "100 200 -1"},
    {"SBCreateIconList", "small"},
    {"SBAddIcon", "{icon}"},
    {"SBSetData", "1 1 plain\ttip"},
    {"SBSetData", "2 +C 1 \x02" "bold\x02 \x03" "4,12shadow \x03" "3green"},
    {"SBSetColors", "1 15"},
    {"=paint", ""},
    {"ShowSwitchBar", "FALSE"},
    {"=pump", ""},
    {"getfonts", ""},
    {"getenv", "TAMBER_SWEEP"},
    {"disablewin", "{east}"},
    {"disablewin", "{east} enable"},
    {"precisetime", ""},
    {"dllinfo", ""},
    {"Undock", "south close"},
    {"Undock", "west close"},
    {"RemStatusBar", ""},
    {"AddStatusBar", "Top"},
    // The unload closes north, east, notes (a tab beside east) and inbar, still docked, and removes
    // the bar.
};

// What a script may do from inside a request: undock the window being closed or another, undock
// it and dock another window into the slot just freed, resize, change the bar while it paints, and
// unload. A script makes one call or two.
struct ScriptCall {
  const char *Name;
  const char *Export;  // null: UnloadDll(0), then FreeLibrary at once, as the worst host would
  const char *Argument;
  const char *ThenExport = nullptr;
  const char *ThenArgument = nullptr;
};
const ScriptCall kScriptCalls[] = {
    {"undock-south", "Undock", "south"},
    {"undock-east", "Undock", "east"},
    {"undock-south-dock-spare", "Undock", "south", "Dock", "spare bottom 0 50"},
    {"docksize-east", "DockSize", "east 90"},
    {"undock-notes-dock-spare-tab", "Undock", "notes", "Dock", "spare right 2 Tab"},
    {"docktab-notes", "DockTab", "notes"},
    {"autohide-east-off", "DockAutoHide", "east off"},
    {"docks-hidden", "DockVisible", "off"},
    {"undock-inbar-dockin-spare", "Undock", "inbar", "DockIn", "spare #tamber bottom 20"},
    {"docksize-inbar", "DockSize", "inbar 50"},
    {"close-pane", "=close-pane", ""},
    {"rem-bar", "RemStatusBar", ""},
    {"set-painted-panel", "SBSetData", "2 +C 0 \x03" "9changed during the paint"},
    {"set-panels", "SBSetPanels", "50 -1"},
    {"add-bar", "AddStatusBar", "Top"},
    {"unload", nullptr, ""},
};

const ScriptCall *FindScriptCall(const std::string &name) {
  for (const ScriptCall &call : kScriptCalls)
    if (name == call.Name) return &call;
  return nullptr;
}

struct ScriptWindow {
  const char *Name;
  bool Dialog;
  HWND Wnd = nullptr;
  LONG_PTR Proc = 0;
};

struct Run {
  std::vector<ScriptWindow> Windows;
  std::map<HWND, LONG_PTR> HostProcs;  // the host's own windows and their procedures before the load
  std::string Icon;
  std::vector<std::string> Problems;
  std::string FiredIn;  // the request the script call ran in, and what it answered
};

void Problem(Run &run, const std::string &text) { run.Problems.push_back(text); }

LONG_PTR ProcOf(HWND wnd) { return GetWindowLongPtrW(wnd, GWLP_WNDPROC); }

HWND WindowNamed(const Run &run, const char *name) {
  for (const ScriptWindow &w : run.Windows)
    if (std::strcmp(w.Name, name) == 0) return w.Wnd;
  return nullptr;
}

bool Loaded() { return Host.Plugin != nullptr; }

bool Documented(const std::string &exportName, const std::string &answer) {
  if (answer == "OK" || DocumentedRefusal(exportName, answer)) return true;
  if (exportName == "DockInfo") return DockInfoOfADockedWindow(answer);
  if (exportName == "DockVisible") return answer == "ON" || answer == "OFF";
  if (exportName == "getenv") return answer == "swept";
  if (exportName == "disablewin") return answer == "OK_DISABLED" || answer == "OK_ENABLED";
  if (exportName == "getfonts") return answer == "OK_REFRESHED";
  if (exportName == "precisetime") return std::regex_match(answer, std::regex("[0-9]+"));
  return exportName == "dllinfo" && !answer.empty();
}

// Runs one call of a script from inside a request, and answers what it answered.
std::string RunScriptCall(Run &run, const char *exportName, const char *argument) {
  if (!Loaded()) return "(not loaded)";
  if (exportName == nullptr) return "UnloadDll " + std::to_string(StandinUnload(0));
  // The person closes the channel the windows are docked in.
  if (std::strcmp(exportName, "=close-pane") == 0)
    return std::to_string(SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(StandinFind("#tamber")), 0));
  const std::string answer = StandinCall(exportName, argument);
  if (!Documented(exportName, answer))
    Problem(run, std::string("the script's ") + exportName + " answered " + answer + ", which it does not document");
  return answer;
}

// Whatever happened, a window is hooked exactly when it is docked, and DockList names exactly the
// docked windows.
void CheckDocking(Run &run, const std::string &where) {
  if (!Loaded()) return;
  const std::string listed = " " + StandinCall("DockList", "") + " ";
  for (const ScriptWindow &w : run.Windows) {
    if (!IsWindow(w.Wnd)) continue;
    const bool docked = DockedInHost(w.Wnd), hooked = ProcOf(w.Wnd) != w.Proc;
    std::string upper = w.Name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool named = listed.find(" " + upper + " ") != std::string::npos;
    if (docked != hooked || docked != named)
      Problem(run, where + "window " + w.Name + (docked ? " is" : " is not") + " docked," +
                       (hooked ? " is" : " is not") + " hooked and" + (named ? " is" : " is not") +
                       " in DockList (" + Printable(listed) + ")");
  }
}

// After the script call has run, the plug-in is in a state scripts can reach: the rest of the
// scenario would only repeat what the clean run and the other pairs cover. What the call may have
// left wrong shows in a fresh layout pass, in every window's DockInfo and in the unload.
void CheckRecovered(Run &run) {
  HostEvent("=layout");
  CheckDocking(run, "a fresh layout after the script's call: ");
  for (const ScriptWindow &w : run.Windows) {
    if (!Loaded()) return;
    const std::string answer = StandinCall("DockInfo", w.Name);
    if (!Documented("DockInfo", answer)) Problem(run, std::string("DockInfo ") + w.Name + " answered " + answer + ", which it does not document");
  }
}

// The scenario up to the request the script call runs in, then the check that the plug-in took it.
void RunScenario(Run &run) {
  for (const Step &step : kScenario) {
    if (!Loaded()) return;
    if (!run.FiredIn.empty()) {
      CheckRecovered(run);
      return;
    }
    const std::string name = step.Export;
    if (name[0] == '=') {
      HostEvent(name);
      CheckDocking(run, name + ": ");
      continue;
    }
    std::string argument = Replace(step.Argument, "{icon}", run.Icon);
    argument = Replace(argument, "{east}", HandleText(WindowNamed(run, "east")));
    const std::string answer = StandinCall(step.Export, argument);
    StandinPump();
    const std::string where = name + " " + Printable(argument) + ": ";
    if (!Documented(name, answer)) Problem(run, where + "answered " + answer + ", which it does not document");
    CheckDocking(run, where);
  }
}

// After UnloadDll(0) and FreeLibrary: nothing the plug-in made is left, every window runs its own
// procedure, and the host's messages to every window find code that exists.
void CheckUnloaded(Run &run) {
  const std::string open = LedgerOpenObjects();
  if (!open.empty()) Problem(run, "still open after unload: " + Replace(open, "\n", "; "));
  for (const auto &host : run.HostProcs)
    if (IsWindow(host.first) && ProcOf(host.first) != host.second)
      Problem(run, "a host window's procedure was not given back");
  for (const ScriptWindow &w : run.Windows)
    if (IsWindow(w.Wnd) && ProcOf(w.Wnd) != w.Proc) Problem(run, std::string("window ") + w.Name + " did not get its procedure back");
  if (Bar() != nullptr) Problem(run, "the status bar outlived the unload");
  for (const auto &host : run.HostProcs)
    for (UINT message : {WM_NULL, WM_SIZE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) SendMessageW(host.first, message, 0, 0);
  // The script windows last of all get the close request, and close.
  for (const ScriptWindow &w : run.Windows)
    for (UINT message : {WM_NULL, WM_SIZE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CLOSE})
      if (IsWindow(w.Wnd)) SendMessageW(w.Wnd, message, 0, 0);
  StandinPump();
}

// One pair, in the running host: the scenario with the script call run inside the request of that
// index, which must be the request the clean run made there, then the unload. An empty call runs
// clean and records the requests.
Run RunPair(size_t index, const ScriptCall *call, const std::string &request, const std::string &icon,
            std::vector<Traffic> *requests = nullptr) {
  Run run;
  run.Icon = icon;
  // Every run finds the frame as the host started it, and numbers its requests from the load.
  const StandinOptions start;
  StandinResizeClient(start.Width, start.Height);
  ShowWindow(Host.SwitchBar, SW_SHOW);
  StandinPump();
  Host.Requests = 0;
  Ledger = ObjectLedger();
  Faults = FaultInjector();
  Host.OnLibraryLoaded = AttachLedger;
  for (HWND wnd : {Host.Main, Host.SwitchBar, Host.Toolbar, Host.MdiClient}) run.HostProcs[wnd] = ProcOf(wnd);
  run.Windows = {{"south", false}, {"north", false}, {"west", true},  {"east", false},
                 {"spare", false}, {"inbar", false}, {"notes", false}};
  for (ScriptWindow &w : run.Windows) {
    w.Wnd = w.Dialog ? StandinDialog(w.Name) : StandinCustom(w.Name);
    w.Proc = ProcOf(w.Wnd);
  }
  // A channel to dock in; a script may close it.
  HWND channel = StandinChannel("#tamber");
  for (HWND wnd : {channel, StandinFindPane(channel)->Text}) run.HostProcs[wnd] = ProcOf(wnd);
  // From the load on: LoadDll asks the host too.
  Host.OnRequest = [&](size_t at, const Traffic &made) {
    if (requests != nullptr) requests->push_back(made);
    if (call == nullptr || at != index) return;
    if (Printable(made.Text) != request)
      Problem(run, "request " + std::to_string(at) + " was " + Printable(made.Text) + ", the clean run's " + request);
    run.FiredIn = Printable(made.Text) + " -> " + RunScriptCall(run, call->Export, call->Argument);
    if (call->ThenExport != nullptr) run.FiredIn += ", " + RunScriptCall(run, call->ThenExport, call->ThenArgument);
  };
  const BOOL keep = StandinLoad();
  if (keep != -1 && Loaded()) Problem(run, "LoadDll left mKeep " + std::to_string(keep));
  RunScenario(run);
  if (Loaded() && StandinUnload(0) != 0) Problem(run, "UnloadDll did not answer 0");
  Host.OnRequest = nullptr;
  CheckUnloaded(run);
  if (!StandinGuardsIntact()) Problem(run, "a call wrote past its buffer or moved the stack");
  if (IsWindow(channel)) SendMessageW(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(channel), 0);
  StandinPump();
  return run;
}

// The pairs of a child run one after another in one host. After a run that found something the
// next gets a new host, so that nothing it left behind is blamed on another pair.
bool HostRunning = false;

Run RunPairInSharedHost(size_t index, const ScriptCall *call, const std::string &request, const std::string &icon,
                        std::vector<Traffic> *requests = nullptr) {
  if (!HostRunning && !StandinStart()) {
    Run run;
    Problem(run, "the stand-in host did not start");
    return run;
  }
  HostRunning = true;
  Run run = RunPair(index, call, request, icon, requests);
  if (!run.Problems.empty()) {
    StandinStop();
    HostRunning = false;
  }
  return run;
}

void StopSharedHost() {
  if (HostRunning) StandinStop();
  HostRunning = false;
}

std::string IconFile() {
  const std::string path = TempFilePath("reentrancy-sweep-" + std::to_string(GetCurrentProcessId()) + ".ico");
  WriteIconFile(path, {16, 32}, RGB(200, 0, 0));
  return path;
}

std::string TempPath(const std::string &name) {
  return TempFilePath("reentrancy-sweep-" + std::to_string(GetCurrentProcessId()) + "-" + name);
}

// The request indexes the sweep takes: every request, but of a run of requests of one kind in a
// row only the first and the last.
std::vector<size_t> ChosenIndexes(const std::vector<Traffic> &requests) {
  auto kind = [&requests](size_t i) {
    const std::string &text = requests[i].Text;
    return std::to_string(static_cast<int>(requests[i].Kind)) + text.substr(0, text.find_first_of(" ("));
  };
  std::vector<size_t> chosen;
  for (size_t i = 0; i < requests.size(); ++i) {
    const bool first = i == 0 || kind(i - 1) != kind(i), last = i + 1 == requests.size() || kind(i + 1) != kind(i);
    if (first || last) chosen.push_back(i);
  }
  return chosen;
}

// Child: "--count FILE" runs the scenario clean and writes the chosen request indexes; "--pairs
// FILE FIRST RESULTS" runs the pairs of FILE from FIRST on, a line of RESULTS each.
int ChildMain(const std::vector<std::string> &args) {
  const std::string icon = IconFile();
  if (args[1] == "--count") {
    std::vector<Traffic> requests;
    Run run = RunPairInSharedHost(0, nullptr, "", icon, &requests);
    std::ofstream out(args[2]);
    for (const std::string &problem : run.Problems) out << "problem\t" << problem << "\n";
    for (size_t i : ChosenIndexes(requests)) out << i << "\t" << Printable(requests[i].Text) << "\n";
  } else {
    const std::vector<std::string> pairs = ReadLines(args[2]);
    FILE *out = std::fopen(args[4].c_str(), "a");
    for (size_t i = std::stoul(args[3]); i < pairs.size(); ++i) {
      std::istringstream words(pairs[i]);
      size_t index = 0;
      std::string name, request;
      words >> index >> name;
      std::getline(words >> std::ws, request);
      Run run = RunPairInSharedHost(index, FindScriptCall(name), request, icon);
      std::string line = pairs[i] + " " + (run.FiredIn.empty() ? "-" : "fired");
      for (const std::string &p : run.Problems) line += "\t" + p + " (in " + run.FiredIn + ")";
      std::fprintf(out, "%s\n", line.c_str());
      std::fflush(out);
    }
    std::fclose(out);
  }
  StopSharedHost();
  DeleteFileA(icon.c_str());
  return 0;
}

int SweepMain(const SweepPart &part) {
  const DWORD start = GetTickCount();
  const std::string countsFile = TempPath("requests.txt"), pairsFile = TempPath("pairs.txt"),
                    resultsFile = TempPath("results.txt");
  DeleteFileA(resultsFile.c_str());
  int failures = 0;
  if (!RunChild("--count \"" + countsFile + "\"", countsFile)) {
    std::printf("re-entrancy sweep: the clean run did not finish\n");
    return 1;
  }
  size_t indexes = 0, pairCount = 0;
  {
    std::ofstream pairs(pairsFile);
    for (const std::string &line : ReadLines(countsFile)) {
      if (line.compare(0, 8, "problem\t") == 0) {
        std::printf("clean run: %s\n", line.substr(8).c_str());
        ++failures;
        continue;
      }
      ++indexes;
      const size_t tab = line.find('\t');
      for (const ScriptCall &call : kScriptCalls)
        if (part.Holds(pairCount++)) pairs << line.substr(0, tab) << " " << call.Name << " " << line.substr(tab + 1) << "\n";
    }
  }
  const int processes = 1 + RunPairsInChildren(pairsFile, resultsFile);
  size_t runs = 0, fired = 0;
  for (const std::string &line : ReadLines(resultsFile)) {
    ++runs;
    if (line.find(" fired") != std::string::npos) {
      ++fired;
    } else if (line.find('\t') == std::string::npos) {
      // The run made fewer requests than the clean one: what an earlier run left changed it.
      ++failures;
      std::printf("FAILED %s\n    the request was never made, so the script call never ran\n", line.c_str());
    }
    if (line.find('\t') == std::string::npos) continue;
    ++failures;
    std::printf("FAILED %s\n", Replace(line, "\t", "\n    ").c_str());
  }
  std::printf("re-entrant calls swept, part %zu/%zu: %zu runs of %zu, %zu request indexes x %zu script calls (%zu "
              "ran inside their request), %d host processes, %lu s; %d failed\n",
              part.Number, part.Of, runs, pairCount, indexes, sizeof kScriptCalls / sizeof kScriptCalls[0], fired,
              processes, (GetTickCount() - start) / 1000, failures);
  for (const std::string &path : {countsFile, pairsFile, resultsFile}) DeleteFileA(path.c_str());
  return failures == 0 ? 0 : 1;
}

// One pair in this process, with everything it found.
int OnePairMain(size_t index, const std::string &name) {
  const ScriptCall *call = FindScriptCall(name);
  if (call == nullptr) {
    std::printf("no script call %s\n", name.c_str());
    return 2;
  }
  // The clean run says which request the pair's must be; the pair then gets a host of its own.
  const std::string icon = IconFile();
  std::vector<Traffic> requests;
  const Run clean = RunPairInSharedHost(0, nullptr, "", icon, &requests);
  StopSharedHost();
  const std::string request = index < requests.size() ? Printable(requests[index].Text) : "(none)";
  Run run = RunPairInSharedHost(index, call, request, icon);
  StopSharedHost();
  run.Problems.insert(run.Problems.begin(), clean.Problems.begin(), clean.Problems.end());
  DeleteFileA(icon.c_str());
  std::printf("%s inside request %zu: %s\n", name.c_str(), index, run.FiredIn.empty() ? "never ran" : run.FiredIn.c_str());
  for (const std::string &p : run.Problems) std::printf("  %s\n", p.c_str());
  std::printf("%s\n", run.Problems.empty() ? "passed" : "FAILED");
  return run.Problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  const auto onePair = [](const std::string &index, const std::string &call) {
    return OnePairMain(std::stoul(index), call);
  };
  return SweepProgramMain(argc, argv, {"reentrancy_sweep.exe [--part K/N | INDEX CALL]", ChildMain, onePair, SweepMain});
}
