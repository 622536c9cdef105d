// The fault sweep: every platform call the plug-in makes through the routines the injector knows
// fails once, one call at a time. A clean run of the scenario counts the calls of each routine;
// then for every (routine, call number) pair the scenario runs with that one call failing, to the
// end of the step that made it, and a fresh layout, DockList, every window's DockInfo and a paint
// show that the plug-in goes on as its answers said. Each run must not crash or hang, must get
// only answers the exports document (the answers the expectations below name, where the failure
// is one the plug-in reports), must leave behind nothing the plug-in made and the host's own
// procedures on its windows, and a clean load afterwards must run the whole scenario as if nothing
// had happened.
//
//   fault_sweep.exe                  the whole sweep: counts, then every pair, in child processes
//   fault_sweep.exe ROUTINE N        one pair, in this process, with what it found
//
// A child runs pairs one after another and writes a line for each to a results file. One host
// serves the failing runs of a few pairs in a row; then a clean load and the whole scenario in that
// host show that none of them left anything behind (until a failure fires, each failing run is held
// to the clean answers too, so the pair before it is checked from the load on). When that clean
// load finds something, the sweep runs each of those pairs again in a host of its own, followed by
// its own clean load, to name the culprit. A child that crashes or stops writing for 30 s names
// its culprit: the entry after the last line. The sweep reports it and goes on with a new child.
#include <windows.h>
#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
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

// One step of the scenario: an export call with the answer a clean run gets, or a host event
// (a name beginning with "="). In arguments, {icon} is an icon file and {east} and {tool} window
// handles. Answers "<number>", "<pair>" and "<text>" stand for answers that depend on the machine.
struct Step {
  const char *Export;
  const char *Argument;
  const char *Answer;
};

const Step kScenario[] = {
    {"Dock", "south bottom -1 60 ClientEdge", "OK"},
    {"Dock", "north top 0 40", "OK"},
    {"Dock", "west left -1 120 Border", "OK"},
    {"Dock", "east right 2 100 StaticEdge", "OK"},
    {"DockSize", "south 70", "OK"},
    {"DockInfo", "west", "LEFT 0 120"},
    {"DockList", "", "SOUTH NORTH WEST EAST"},
    {"DockIn", "inbar #tamber bottom 24 ClientEdge", "OK"},
    {"=pane", "", ""},
    {"DockSize", "inbar 30", "OK"},
    {"=resize", "", ""},
    {"Dock", "notes right 2 Tab", "OK"},
    {"Dock", "urls right -1 120 Tab Sizable", "OK"},
    {"DockTab", "east", "OK"},
    {"DockInfo", "urls", "RIGHT 2 120 TAB 2 3 HIDDEN"},
    {"DockList", "", "SOUTH NORTH WEST EAST NOTES URLS INBAR"},
    {"DockAutoHide", "notes on", "OK"},
    {"DockAutoHide", "urls show", "OK"},
    {"DockAutoHide", "east hide", "OK"},
    {"DockVisible", "off", "OK"},
    {"DockVisible", "", "OFF"},
    {"DockVisible", "on", "OK"},
    {"DockAutoHide", "east off", "OK"},
    {"Undock", "notes", "OK"},
    {"Undock", "north", "OK"},
    {"AddStatusBar", "SizeGrip", "OK"},
    {"SBSetPanels", "100 200 -1", "OK"},
    {"SBCreateIconList", "small", "OK"},
    {"SBAddIcon", "{icon}", "OK"},
    {"SBAddIcon", "0,{icon}", "OK"},
    {"SBSetData", "1 1 plain\ttip", "OK"},
    {"SBSetData", "2 +C 2 \x02" "bold\x02 \x03" "4,12shadow", "OK"},
    {"SBSetData", "3 +C 0 \x03" "3green", "OK"},
    {"SBSetColors", "1 15", "OK"},
    {"=paint", "", ""},
    {"SBSetColors", "DEFAULT DEFAULT", "OK"},
    {"SBCreateIconList", "LARGE", "OK"},
    {"SBAddIcon", "{icon}", "OK"},
    {"SBSetData", "1 1 large", "OK"},
    {"SBDestroyIconList", "", "OK"},
    {"SetIcon", "{east} {icon}", "OK"},
    {"ShowSwitchBar", "FALSE", "OK"},
    {"=pump", "", ""},
    {"ShowSwitchBar", "TRUE", "OK"},
    {"=pump", "", ""},
    {"disablewin", "{east}", "OK_DISABLED"},
    {"disablewin", "{east} enable", "OK_ENABLED"},
    {"activate", "{east}", "OK_ACTIVATED"},
    {"getactivehwnd", "", "<number>"},
    {"sendkey", "SHIFT a", "OK_SENT"},
    {"copyselctrl", "", "OK_SENT"},
    {"mousepos", "", "<pair>"},
    {"getfonts", "", "OK_REFRESHED"},
    {"getenv", "TAMBER_SWEEP", "swept"},
    {"precisetime", "", "<number>"},
    {"docktb", "{tool}", "OK_DOCKED"},
    {"Undock", "south close", "OK"},
    {"RemStatusBar", "", "OK"},
    {"AddStatusBar", "Top", "OK"},
    {"dllinfo", "", "<text>"},
};

// What the step that made the failing call must answer. Where no row names the routine and the
// export, the failure must not show in the answer at all: the clean answer.
enum class Expect { Exact, Documented };
struct Expectation {
  const char *Routine;
  const char *Export;  // "*": any step
  Expect Kind;
  const char *Answer;  // for Exact
  const char *Why;
};
const Expectation kExpectations[] = {
    {"CreateWindowExW", "AddStatusBar", Expect::Exact, "ERROR: CAN'T CREATE THE STATUSBAR", "no bar is left"},
    {"SetWindowSubclass", "AddStatusBar", Expect::Exact, "ERROR: CAN'T CREATE THE STATUSBAR",
     "a bar that would raise no events is destroyed again"},
    {"SetWindowSubclass", "Dock", Expect::Exact, "ERROR: INTERNAL FAILURE",
     "a window that would close while docked is not docked"},
    {"SetWindowSubclass", "DockIn", Expect::Exact, "ERROR: INTERNAL FAILURE",
     "a window that would close while docked, or a text area that the host's moves would not trim, is not docked"},
    {"SetWindowSubclass", "LoadDll", Expect::Documented, nullptr,
     "without the frame's hook, Dock, DockSize and AddStatusBar answer ERROR: INTERNAL FAILURE; "
     "without the switchbar's, SWITCHBAR events are not raised"},
    {"CreateWindowExW", "Dock", Expect::Documented, nullptr,
     "no strip for a second window at a position: it stays undocked (a failed measure of a row of tabs "
     "only falls back to its size at 96 dpi)"},
    {"CreateWindowExW", "DockAutoHide", Expect::Documented, nullptr,
     "no band: the position stays as it was (a button refused only leaves the band without it)"},
    {"RegisterClassExW", "DockAutoHide", Expect::Exact, "ERROR: INTERNAL FAILURE", "no band: nothing changes"},
    {"ImageList_Create", "SBCreateIconList", Expect::Exact, "ERROR: INTERNAL FAILURE", "the old list stays"},
    {"ImageList_ReplaceIcon", "SBAddIcon", Expect::Exact, "ERROR: INTERNAL FAILURE", "the list is unchanged"},
    {"ImageList_GetIcon", "SBSetData", Expect::Exact, "ERROR: INTERNAL FAILURE", "the panel is unchanged"},
    {"ExtractIconExW", "SBAddIcon", Expect::Exact, "ERROR: INVALID ICON", "nothing is added"},
    {"ExtractIconExW", "SetIcon", Expect::Exact, "ERROR: INVALID ICON", "the window keeps its icons"},
    {"GetDC", "getfonts", Expect::Exact, "ERR_UNKNOWN", "no font is listed"},
    {"GetEnvironmentVariableW", "getenv", Expect::Exact, "ERR_UNKNOWN", "a failed read is no missing variable"},
    {"SendMessageA", "*", Expect::Documented, nullptr,
     "the host ran or evaluated nothing: a window lookup finds none (ERROR: INVALID WINDOW), a colour is the "
     "default, an event is lost"},
    {"MapViewOfFile", "LoadDll", Expect::Documented, nullptr,
     "no channel: window lookups find nothing (ERROR: INVALID WINDOW), events are lost"},
    {"GetClassInfoExW", "LoadDll", Expect::Documented, nullptr,
     "no class: AddStatusBar answers ERROR: CAN'T CREATE THE STATUSBAR"},
    {"RegisterClassExW", "LoadDll", Expect::Documented, nullptr, "as without the class lookup"},
    {"timeBeginPeriod", "LoadDll", Expect::Documented, nullptr, "the clock keeps the system's resolution"},
    {"malloc", "*", Expect::Documented, nullptr,
     "memory ran out: an export answers its family's internal failure having changed nothing, a window "
     "procedure hands the message on"},
};

const Expectation *FindExpectation(const std::string &routine, const std::string &step) {
  for (const Expectation &e : kExpectations)
    if (routine == e.Routine && (step == e.Export || std::strcmp(e.Export, "*") == 0)) return &e;
  return nullptr;
}

// The scenario's windows: what the plug-in must leave as it found them.
struct ScriptWindow {
  const char *Name;
  bool Dialog;
  bool Dockable;  // tool is embedded in the toolbar, which nothing undoes
  HWND Wnd = nullptr;
  LONG_PTR Proc = 0;
};

struct Run {
  std::vector<ScriptWindow> Windows;
  std::map<HWND, LONG_PTR> HostProcs;  // the host's own windows and their procedures before the load
  HWND Channel = nullptr;
  std::string Icon;
  // What the answers so far say the plug-in holds.
  std::map<std::string, bool> Docked;
  bool BarPresent = false;
  int ListIcons = -1;  // icons in the list; -1 when there is no list
  std::vector<std::string> Problems;
  std::string FiredAt;  // the step during which the failing call was made
};

void Problem(Run &run, const std::string &text) { run.Problems.push_back(text); }

LONG_PTR ProcOf(HWND wnd) { return GetWindowLongPtrW(wnd, GWLP_WNDPROC); }

void OpenWindows(Run &run) {
  run.Windows = {{"south", false, true}, {"north", false, true}, {"west", true, true},  {"east", false, true},
                 {"tool", true, false},   {"inbar", false, true}, {"notes", false, true}, {"urls", false, true}};
  for (ScriptWindow &w : run.Windows) {
    w.Wnd = w.Dialog ? StandinDialog(w.Name) : StandinCustom(w.Name);
    w.Proc = ProcOf(w.Wnd);
  }
  // A channel to dock in: the host's own windows, which get their procedures back.
  run.Channel = StandinChannel("#tamber");
  for (HWND wnd : {run.Channel, StandinFindPane(run.Channel)->Text}) run.HostProcs[wnd] = ProcOf(wnd);
}

void CloseWindows(Run &run) {
  run.HostProcs.erase(StandinFindPane(run.Channel)->Text);
  run.HostProcs.erase(run.Channel);
  SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(run.Channel), 0);
  for (ScriptWindow &w : run.Windows) {
    if (!IsWindow(w.Wnd)) continue;
    if (GetParent(w.Wnd) == Host.MdiClient)
      SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(w.Wnd), 0);
    else
      DestroyWindow(w.Wnd);
  }
  StandinPump();
}

HWND WindowNamed(const Run &run, const char *name) {
  for (const ScriptWindow &w : run.Windows)
    if (std::strcmp(w.Name, name) == 0) return w.Wnd;
  return nullptr;
}

std::string ArgumentOf(const Run &run, const Step &step) {
  std::string argument = Replace(step.Argument, "{icon}", run.Icon);
  argument = Replace(argument, "{east}", HandleText(WindowNamed(run, "east")));
  return Replace(argument, "{tool}", HandleText(WindowNamed(run, "tool")));
}

bool Matches(const std::string &pattern, const std::string &answer) {
  if (pattern == "<number>") return std::regex_match(answer, std::regex("[0-9]+"));
  if (pattern == "<pair>") return std::regex_match(answer, std::regex("-?[0-9]+ -?[0-9]+"));
  if (pattern == "<text>") return !answer.empty();
  return answer == pattern;
}

bool Documented(const std::string &exportName, const std::string &answer, const Step &step) {
  if (Matches(step.Answer, answer)) return true;
  // A query's value depends on what earlier steps did.
  if (exportName == "DockInfo" && DockInfoOfADockedWindow(answer)) return true;
  if (exportName == "DockVisible" && (answer == "ON" || answer == "OFF")) return true;
  if (exportName == "DockList" && std::regex_match(answer, std::regex("([A-Z]+( [A-Z]+)*)?"))) return true;
  return DocumentedRefusal(exportName, answer);
}

// SBSetData's panel and icon number, as the scenario writes them: "panel [+flags] icon text".
void PanelAndIcon(const std::string &argument, int &panel, int &icon) {
  std::istringstream words(argument);
  std::string flags;
  words >> panel;
  words >> std::ws;
  if (words.peek() == '+') words >> flags;
  words >> icon;
}

HICON PanelIcon(int panel) {
  return reinterpret_cast<HICON>(SendMessageW(Bar(), SB_GETICON, static_cast<WPARAM>(panel - 1), 0));
}

// What the plug-in holds must be what its answers said; an export that failed changed nothing.
void CheckStep(Run &run, const Step &step, const std::string &argument, const std::string &answer,
               const std::map<HWND, std::pair<LONG_PTR, LONG_PTR>> &stylesBefore, HICON panelIconBefore) {
  const std::string name = step.Export, where = name + " " + Printable(argument) + ": ";
  const bool ok = answer == "OK";
  std::string window = argument.substr(0, argument.find(' '));
  if ((name == "Dock" || name == "DockIn") && ok) run.Docked[window] = true;
  if (name == "Undock" && ok) run.Docked[window] = false;
  if (name == "AddStatusBar" && ok) run.BarPresent = true;
  if ((name == "RemStatusBar" && ok)) run.BarPresent = false;
  if ((name == "RemStatusBar" && ok) || (name == "SBDestroyIconList" && ok)) run.ListIcons = -1;
  if (name == "SBCreateIconList" && ok) run.ListIcons = 0;
  if (name == "SBAddIcon" && ok && run.ListIcons >= 0) ++run.ListIcons;

  for (const ScriptWindow &w : run.Windows) {
    if (!w.Dockable || !IsWindow(w.Wnd)) continue;
    const bool docked = DockedInHost(w.Wnd), hooked = ProcOf(w.Wnd) != w.Proc;
    if (docked != run.Docked[w.Name] || hooked != run.Docked[w.Name])
      Problem(run, where + "window " + w.Name + (docked ? " is" : " is not") + " a child of the frame or a pane and" +
                       (hooked ? " is" : " is not") + " hooked, but the answers say it is " +
                       (run.Docked[w.Name] ? "docked" : "not docked"));
    if ((name == "Dock" || name == "DockIn") && !ok && window == w.Name &&
        stylesBefore.at(w.Wnd) != std::make_pair(GetWindowLongPtrW(w.Wnd, GWL_STYLE), GetWindowLongPtrW(w.Wnd, GWL_EXSTYLE)))
      Problem(run, where + "answered " + answer + " but changed the window's frame");
    if (run.Docked[w.Name] && ProcOf(Host.Main) == run.HostProcs[Host.Main])
      Problem(run, where + "window " + w.Name + " is docked on a frame the plug-in does not lay out");
  }
  HWND bar = Bar();
  if (bar != nullptr && ProcOf(Host.Main) == run.HostProcs[Host.Main])
    Problem(run, where + "the bar is on a frame the plug-in does not lay out");
  if ((bar != nullptr) != run.BarPresent)
    Problem(run, where + (bar != nullptr ? "a bar exists" : "no bar exists") + " after the answers say otherwise");
  if (bar != nullptr && ProcOf(bar) == static_cast<LONG_PTR>(GetClassLongPtrW(bar, GCLP_WNDPROC)))
    Problem(run, where + "the bar raises no events: its procedure is the control's own");
  if (name == "SBSetData" && bar != nullptr) {
    int panel = 0, icon = 0;
    PanelAndIcon(argument, panel, icon);
    const bool shown = PanelIcon(panel) != nullptr, expected = icon >= 1 && icon <= run.ListIcons;
    if (ok && shown != expected)
      Problem(run, where + (shown ? "shows an icon" : "shows no icon") + " where the list's answers say " +
                       (expected ? "it has one" : "it has none"));
    if (!ok && PanelIcon(panel) != panelIconBefore) Problem(run, where + "answered " + answer + " but changed the icon");
  }
}

// After the failure the plug-in goes on as its answers said: a fresh layout pass, DockList naming
// exactly the windows docked, every window's DockInfo telling whether it is docked, and the bar
// painting. The unload and the clean load after it show the rest.
void CheckRecovered(Run &run) {
  HostEvent("=layout");
  const char *const where = "after the failure: ";
  std::string listed = " " + StandinCall("DockList", "") + " ", docked;
  for (const ScriptWindow &w : run.Windows) {
    if (!w.Dockable || !IsWindow(w.Wnd)) continue;
    std::string upper = w.Name;
    for (char &c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const bool named = listed.find(" " + upper + " ") != std::string::npos;
    if (named != run.Docked[w.Name])
      Problem(run, std::string(where) + "DockList (" + Printable(listed) + ") " + (named ? "names " : "leaves out ") + w.Name +
                       ", which the answers say is " + (run.Docked[w.Name] ? "docked" : "not docked"));
    const Step info = {"DockInfo", w.Name, ""};
    const std::string answer = StandinCall("DockInfo", w.Name);
    if (!Documented("DockInfo", answer, info) || (answer.compare(0, 6, "ERROR:") != 0) != run.Docked[w.Name])
      Problem(run, std::string(where) + "DockInfo " + w.Name + " answered " + answer + ", and the answers say it is " +
                       (run.Docked[w.Name] ? "docked" : "not docked"));
  }
  HostEvent("=paint");
}

// Runs the scenario once; with checkClean, every answer must be the clean one. A run with a failure
// stops after the step that made the failing call, with the check that the plug-in recovered.
void RunScenario(Run &run, bool checkClean) {
  run.Docked.clear();
  run.BarPresent = false;
  run.ListIcons = -1;
  for (const Step &step : kScenario) {
    if (!checkClean && Faults.Fired) break;
    const bool firedBefore = Faults.Fired;
    const std::string name = step.Export;
    if (name[0] == '=') {
      HostEvent(name);
      if (!firedBefore && Faults.Fired) run.FiredAt = name;
      continue;
    }
    const std::string argument = ArgumentOf(run, step);
    std::map<HWND, std::pair<LONG_PTR, LONG_PTR>> styles;
    for (const ScriptWindow &w : run.Windows)
      styles[w.Wnd] = {GetWindowLongPtrW(w.Wnd, GWL_STYLE), GetWindowLongPtrW(w.Wnd, GWL_EXSTYLE)};
    HICON panelIcon = nullptr;
    if (name == "SBSetData" && Bar() != nullptr) {
      int panel = 0, icon = 0;
      PanelAndIcon(argument, panel, icon);
      panelIcon = PanelIcon(panel);
    }
    const std::string answer = StandinCall(step.Export, argument);
    StandinPump();
    // The icons SetIcon puts on a window are the window's from then on, not the plug-in's.
    if (name == "SetIcon")
      for (WPARAM which : {ICON_SMALL, ICON_BIG})
        Ledger.Icons.erase(reinterpret_cast<HICON>(SendMessageW(WindowNamed(run, "east"), WM_GETICON, which, 0)));
    const std::string where = name + " " + Printable(argument) + ": ";
    // Until the failing call is made, a run is a clean one.
    if ((checkClean || !Faults.Fired) && !Matches(step.Answer, answer)) {
      Problem(run, where + "answered " + answer + ", a clean run answers " + step.Answer);
    } else if (!Documented(name, answer, step)) {
      Problem(run, where + "answered " + answer + ", which it does not document");
    }
    if (!firedBefore && Faults.Fired) {
      run.FiredAt = name;
      const Expectation *e = FindExpectation(Faults.FailRoutine, name);
      if (e == nullptr && !Matches(step.Answer, answer))
        Problem(run, where + "answered " + answer + " where the failure should not show: " + step.Answer);
      if (e != nullptr && e->Kind == Expect::Exact && answer != e->Answer)
        Problem(run, where + "answered " + answer + ", expected " + e->Answer + " (" + e->Why + ")");
    }
    CheckStep(run, step, argument, answer, styles, panelIcon);
  }
  if (!checkClean && Faults.Fired) CheckRecovered(run);
}

// After UnloadDll(0): nothing the plug-in made is left, and every window runs its own procedure.
void CheckUnloaded(Run &run, const char *when) {
  const std::string open = LedgerOpenObjects();
  if (!open.empty()) Problem(run, std::string(when) + ": still open after unload: " + Replace(open, "\n", "; "));
  for (const auto &host : run.HostProcs)
    if (ProcOf(host.first) != host.second) Problem(run, std::string(when) + ": a host window's procedure was not given back");
  for (const ScriptWindow &w : run.Windows)
    if (IsWindow(w.Wnd) && ProcOf(w.Wnd) != w.Proc)
      Problem(run, std::string(when) + ": window " + w.Name + " did not get its procedure back");
  if (Bar() != nullptr) Problem(run, std::string(when) + ": the status bar outlived the unload");
}

// Loads, runs the scenario and unloads. A failing load step is reported as the step "LoadDll".
void LoadRunUnload(Run &run, bool clean, const char *when) {
  // Every run finds the frame as the host started it, as the run that counted the calls did.
  // A failing run stops early: it may leave the switchbar hidden, which the clean run shows again.
  const StandinOptions start;
  StandinResizeClient(start.Width, start.Height);
  ShowWindow(Host.SwitchBar, SW_SHOW);
  OpenWindows(run);
  Ledger = ObjectLedger();
  const BOOL keep = StandinLoad();
  if (keep != -1) Problem(run, std::string(when) + ": LoadDll left mKeep " + std::to_string(keep));
  if (Faults.Fired && run.FiredAt.empty()) run.FiredAt = "LoadDll";
  RunScenario(run, clean);
  const bool firedBefore = Faults.Fired;
  if (StandinUnload(0) != 0) Problem(run, std::string(when) + ": UnloadDll did not answer 0");
  if (!firedBefore && Faults.Fired) run.FiredAt = "UnloadDll";
  CheckUnloaded(run, when);
  if (!StandinGuardsIntact()) Problem(run, std::string(when) + ": a call wrote past its buffer or moved the stack");
  CloseWindows(run);
}

// The host the runs share, with its own windows' procedures from before any load.
bool StartHost(std::map<HWND, LONG_PTR> &hostProcs) {
  if (!StandinStart()) return false;
  Host.OnLibraryLoaded = AttachLedger;
  hostProcs.clear();
  for (HWND wnd : {Host.Main, Host.SwitchBar, Host.Toolbar, Host.MdiClient}) hostProcs[wnd] = ProcOf(wnd);
  return true;
}

// The scenario with that call failing, in the running host.
Run FailingRun(const std::string &routine, int callNumber, const std::string &icon,
               const std::map<HWND, LONG_PTR> &hostProcs) {
  Run run;
  run.Icon = icon;
  run.HostProcs = hostProcs;
  Faults = FaultInjector();
  Faults.FailRoutine = routine;
  Faults.FailAt = callNumber;
  LoadRunUnload(run, false, "with the failure");
  if (!Faults.Fired) Problem(run, "call " + std::to_string(callNumber) + " of " + routine + " was never made");
  return run;
}

// A clean load and the whole scenario in the running host. With counts, it must make exactly the
// calls the run that counted them made: else the pairs would fail other calls than those counted.
Run CleanRun(const std::string &icon, const std::map<HWND, LONG_PTR> &hostProcs, const char *when,
             const std::map<std::string, int> *counts = nullptr) {
  Run run;
  run.Icon = icon;
  run.HostProcs = hostProcs;
  Faults = FaultInjector();
  LoadRunUnload(run, true, when);
  if (counts != nullptr)
    for (const auto &[routine, count] : *counts)
      if (Faults.Calls[routine] != count)
        Problem(run, std::string(when) + ": made " + std::to_string(Faults.Calls[routine]) + " calls of " + routine +
                         ", the run that counted them " + std::to_string(count));
  return run;
}

// One pair in a host of its own: the scenario with that call failing, then a clean load and the
// whole scenario again, in the same host.
Run RunPair(const std::string &routine, int callNumber, const std::string &icon) {
  std::map<HWND, LONG_PTR> hostProcs;
  if (!StartHost(hostProcs)) {
    Run run;
    Problem(run, "the stand-in host did not start");
    return run;
  }
  Run run = FailingRun(routine, callNumber, icon, hostProcs);
  const Run clean = CleanRun(icon, hostProcs, "the clean load after it");
  run.Problems.insert(run.Problems.end(), clean.Problems.begin(), clean.Problems.end());
  StandinStop();
  return run;
}

std::string IconFile() {
  const std::string path = TempFilePath("fault-sweep-" + std::to_string(GetCurrentProcessId()) + ".ico");
  WriteIconFile(path, {16, 32}, RGB(200, 0, 0));
  return path;
}

std::string ResultLine(const std::string &routine, int callNumber, const Run &run) {
  std::string line = routine + " " + std::to_string(callNumber) + " " + (run.FiredAt.empty() ? "-" : run.FiredAt);
  for (const std::string &p : run.Problems) line += "\t" + p;
  return line;
}

// An entry of a pairs file: a pair, or kCleanLoad: the clean load after the pairs before it.
struct Pair {
  std::string Routine;
  int Call;
};
const char *const kCleanLoad = "-";
// The pairs whose failing runs one host serves before its clean load.
constexpr size_t kPairsAHost = 16;

std::vector<Pair> ReadPairs(const std::string &path) {
  std::vector<Pair> pairs;
  std::ifstream in(path);
  for (Pair p; in >> p.Routine >> p.Call;) pairs.push_back(p);
  return pairs;
}

// The clean run's count of each routine, as the count child wrote them.
std::map<std::string, int> ReadCounts(const std::string &path) {
  std::map<std::string, int> counts;
  for (const std::string &line : ReadLines(path)) {
    std::istringstream words(line);
    std::string routine;
    int count = 0;
    if (line.compare(0, 8, "problem\t") != 0 && words >> routine >> count) counts[routine] = count;
  }
  return counts;
}

// The environment variable through which the sweep tells its children where the counts are.
const char *const kCountsVariable = "TAMBER_FAULT_COUNTS";

// Writes the pairs, each run of kPairsAHost (or fewer, at the end) followed by its clean load.
void WritePairs(const std::string &path, const std::vector<Pair> &pairs, size_t pairsAHost) {
  std::ofstream out(path);
  for (size_t i = 0; i < pairs.size(); ++i) {
    out << pairs[i].Routine << " " << pairs[i].Call << "\n";
    if ((i + 1) % pairsAHost == 0 || i + 1 == pairs.size()) out << kCleanLoad << " 0\n";
  }
}

// Child: "--count FILE" runs the scenario clean and writes each routine's calls; "--pairs FILE
// FIRST RESULTS" runs the entries of FILE from FIRST on, a line of RESULTS each.
int ChildMain(const std::vector<std::string> &args) {
  const std::string icon = IconFile();
  std::map<HWND, LONG_PTR> hostProcs;
  if (args[1] == "--count") {
    Run run;
    if (StartHost(hostProcs)) {
      run = CleanRun(icon, hostProcs, "the clean run");
      StandinStop();
    } else {
      Problem(run, "the stand-in host did not start");
    }
    std::ofstream out(args[2]);
    for (const std::string &problem : run.Problems) out << "problem\t" << problem << "\n";
    for (const std::string &routine : FallibleRoutines()) out << routine << " " << Faults.Calls[routine] << "\n";
  } else {
    char countsPath[MAX_PATH] = "";
    GetEnvironmentVariableA(kCountsVariable, countsPath, MAX_PATH);
    const std::map<std::string, int> counts = ReadCounts(countsPath);
    const std::vector<Pair> pairs = ReadPairs(args[2]);
    FILE *out = std::fopen(args[4].c_str(), "a");
    bool hostRunning = false;
    for (size_t i = std::stoul(args[3]); i < pairs.size(); ++i) {
      const bool cleanLoad = pairs[i].Routine == kCleanLoad;
      Run run;
      if (!hostRunning && !StartHost(hostProcs)) {
        Problem(run, "the stand-in host did not start");
      } else {
        hostRunning = true;
        run = cleanLoad ? CleanRun(icon, hostProcs, "the clean load after them", &counts)
                        : FailingRun(pairs[i].Routine, pairs[i].Call, icon, hostProcs);
      }
      if (cleanLoad && hostRunning) {
        StandinStop();
        hostRunning = false;
      }
      std::fprintf(out, "%s\n", ResultLine(pairs[i].Routine, pairs[i].Call, run).c_str());
      std::fflush(out);
    }
    if (hostRunning) StandinStop();
    std::fclose(out);
  }
  DeleteFileA(icon.c_str());
  return 0;
}

// Prints the result of entry i if it found something, and answers whether it did. A clean load's
// findings are named after the pair before it.
bool Failed(const std::vector<Pair> &entries, const std::vector<std::string> &results, size_t i, const char *lead) {
  const size_t tab = results[i].find('\t');
  if (tab == std::string::npos) return false;
  const std::string entry = entries[i].Routine != kCleanLoad ? results[i].substr(0, tab)
                            : i == 0 ? "the clean load"
                                     : "the clean load after " + entries[i - 1].Routine + " " + std::to_string(entries[i - 1].Call);
  std::printf("%s%s\n", lead, Replace(entry + results[i].substr(tab), "\t", "\n    ").c_str());
  return true;
}

std::string TempPath(const std::string &name) {
  return TempFilePath("fault-sweep-" + std::to_string(GetCurrentProcessId()) + "-" + name);
}

int SweepMain(const SweepPart &part) {
  const DWORD start = GetTickCount();
  const std::string countsFile = TempPath("counts.txt"), pairsFile = TempPath("pairs.txt"),
                    resultsFile = TempPath("results.txt"), aloneFile = TempPath("alone.txt"),
                    aloneResultsFile = TempPath("alone-results.txt");
  DeleteFileA(resultsFile.c_str());
  int failures = 0, processes = 1;
  if (!RunChild("--count \"" + countsFile + "\"", countsFile)) {
    std::printf("fault sweep: the clean run did not finish\n");
    return 1;
  }
  // The counts, and the clean run's own problems.
  std::vector<Pair> pairs;
  std::vector<std::string> covered, uncalled;
  for (const std::string &line : ReadLines(countsFile)) {
    if (line.compare(0, 8, "problem\t") == 0) {
      std::printf("clean run: %s\n", line.substr(8).c_str());
      ++failures;
      continue;
    }
    std::istringstream words(line);
    Pair p;
    int count = 0;
    words >> p.Routine >> count;
    (count > 0 ? covered : uncalled).push_back(p.Routine);
    // The scenario allocates some nine hundred times; every allocation of every export fails in turn
    // in the ExportGuard test, so here a routine called more often than this is failed at evenly
    // spread calls, the first and the last among them, to keep the sweep to a few minutes.
    constexpr int kMostPairsARoutine = 150;
    const int stride = (count + kMostPairsARoutine - 1) / kMostPairsARoutine;
    std::printf("  %-26s %4d calls%s\n", p.Routine.c_str(), count,
                stride > 1 ? (", every " + std::to_string(stride) + "th failed").c_str() : "");
    for (p.Call = 1; p.Call <= count; p.Call += stride) pairs.push_back(p);
    if (count > 1 && (count - 1) % stride != 0) pairs.push_back(Pair{p.Routine, count});
  }
  std::vector<Pair> partPairs;
  for (size_t i = 0; i < pairs.size(); ++i)
    if (part.Holds(i)) partPairs.push_back(pairs[i]);
  WritePairs(pairsFile, partPairs, kPairsAHost);
  SetEnvironmentVariableA(kCountsVariable, countsFile.c_str());

  processes += RunPairsInChildren(pairsFile, resultsFile);
  const std::vector<Pair> entries = ReadPairs(pairsFile);
  const std::vector<std::string> results = ReadLines(resultsFile);
  size_t hostFirst = 0, cleanLoads = 0;
  for (size_t i = 0; i < results.size() && i < entries.size(); ++i) {
    const bool cleanLoad = entries[i].Routine == kCleanLoad;
    cleanLoads += cleanLoad ? 1 : 0;
    if (Failed(entries, results, i, "FAILED ")) {
      ++failures;
      if (cleanLoad) {
        // Which of the pairs that host served left something behind: each again, in a host of its own.
        const std::vector<Pair> alone(entries.begin() + static_cast<std::ptrdiff_t>(hostFirst),
                                      entries.begin() + static_cast<std::ptrdiff_t>(i));
        WritePairs(aloneFile, alone, 1);
        processes += RunPairsInChildren(aloneFile, aloneResultsFile);
        const std::vector<Pair> aloneEntries = ReadPairs(aloneFile);
        const std::vector<std::string> aloneResults = ReadLines(aloneResultsFile);
        for (size_t j = 0; j < aloneResults.size() && j < aloneEntries.size(); ++j)
          Failed(aloneEntries, aloneResults, j, "  in a host of its own: ");
      }
    }
    if (cleanLoad) hostFirst = i + 1;
  }
  std::printf("fault sweep, part %zu/%zu: %zu pairs run of %zu, %zu routines covered of %zu", part.Number, part.Of,
              partPairs.size(), pairs.size(), covered.size(), FallibleRoutines().size());
  if (!uncalled.empty()) {
    std::printf(" (never called in the scenario:");
    for (const std::string &r : uncalled) std::printf(" %s", r.c_str());
    std::printf(")");
  }
  std::printf(", %zu clean loads after them, %d host processes, %lu s; %d failed\n", cleanLoads, processes,
              (GetTickCount() - start) / 1000, failures);
  for (const std::string &path : {countsFile, pairsFile, resultsFile, aloneFile, aloneResultsFile}) DeleteFileA(path.c_str());
  return failures == 0 ? 0 : 1;
}

// One pair in this process, with everything it found.
int OnePairMain(const std::string &routine, int callNumber) {
  const std::string icon = IconFile();
  Run run = RunPair(routine, callNumber, icon);
  DeleteFileA(icon.c_str());
  std::printf("%s %d: the failing call was made during %s\n", routine.c_str(), callNumber,
              run.FiredAt.empty() ? "no step" : run.FiredAt.c_str());
  for (const std::string &p : run.Problems) std::printf("  %s\n", p.c_str());
  std::printf("%s\n", run.Problems.empty() ? "passed" : "FAILED");
  return run.Problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  const auto onePair = [](const std::string &routine, const std::string &call) {
    return OnePairMain(routine, std::atoi(call.c_str()));
  };
  return SweepProgramMain(argc, argv, {"fault_sweep.exe [--part K/N | ROUTINE CALL]", ChildMain, onePair, SweepMain});
}
