// What the sweeps share: the answers the exports document, and the child processes that run the
// pairs of a sweep one after another, so that a pair that crashes or hangs its host is named and
// the sweep goes on.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/utils_windows.h"

// Whether the answer is one of the export's documented refusals, or its family's answer for a body
// that failed inside ("ERROR: INTERNAL FAILURE" or "ERR_UNKNOWN").
bool DocumentedRefusal(const std::string &exportName, const std::string &answer);
// What DockInfo answers for a docked window: its side, queue and size, its pane's handle (docked
// in a pane) or its tab group, and whether it hides.
bool DockInfoOfADockedWindow(const std::string &answer);

std::vector<std::string> ReadLines(const std::string &path);

// Runs this program with the arguments until it ends, or until the results file has not grown for
// 30 s (a pair has hung; the child is ended). Answers false when it did not end by itself with status 0.
bool RunChild(const std::string &args, const std::string &results);

// Runs the pairs of pairsFile (one a line) in children "--pairs PAIRS FIRST RESULTS" that write a line
// each, one child after another, until every pair has its line in resultsFile. A pair that ended or
// hung its child gets the line "PAIR ?<TAB>crashed or hung its process", and a new child goes on
// after it. Answers how many children ran.
int RunPairsInChildren(const std::string &pairsFile, const std::string &resultsFile);

// A part of a sweep's pairs, "--part K/N": the pairs whose position in the sweep's list is K-1
// modulo N. ctest runs the parts side by side, each in a Wine prefix with a wineserver of its own:
// one wineserver serves its clients one request at a time, so children side by side in one prefix
// would mostly wait for each other.
struct SweepPart {
  size_t Number = 1, Of = 1;
  bool Holds(size_t position) const { return position % Of == Number - 1; }
};

// A sweep program's modes, which SweepProgramMain picks by the arguments: a child ("--count ..." or
// "--pairs ..."), one pair by hand (two arguments), the sweep or a part of it ("--part K/N").
struct SweepProgram {
  const char *Usage;
  int (*Child)(const std::vector<std::string> &args);
  int (*OnePair)(const std::string &first, const std::string &second);
  int (*Sweep)(const SweepPart &part);
};
int SweepProgramMain(int argc, char **argv, const SweepProgram &program);

std::string Replace(std::string text, const std::string &from, const std::string &to);
// Control characters shown as ^B, ^I ...: a result line separates its findings with TABs.
std::string Printable(const std::string &text);
// Whether the window is docked: a child of the frame, or of one of the host's panes.
bool DockedInHost(HWND wnd);
// The plug-in's status bar on the stand-in's frame, if there is one.
HWND Bar();
// A host event of a scenario's step: "=resize" the frame, "=paint" the bar into a memory context,
// "=pane" the channel #tamber laid out by the host's own code.
void HostEvent(const std::string &name);
