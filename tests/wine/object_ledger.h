// Counts the objects the plug-in makes and releases, and makes its platform calls fail on demand.
// Wine does not report a process's object counts (GetGuiResources answers 0), so the ledger sits
// in the plug-in's import table instead: every call that makes or releases an object goes through
// it, and the handles still open are exactly those the plug-in made and did not release.
#pragma once
#include <windows.h>

#include <map>
#include <set>
#include <string>
#include <vector>

struct ObjectLedger {
  std::set<HGDIOBJ> Gdi;    // fonts and the bitmaps that icon queries hand out
  std::set<HICON> Icons;
  std::set<HWND> Windows;
  std::set<void *> ImageLists;
  std::set<HDC> ScreenDcs;
  std::set<HANDLE> Mappings;
  std::set<void *> Views;
  std::set<std::wstring> Classes;  // window classes registered
  int TimerPeriods = 0;            // timer resolutions requested and not yet given up
  int Made = 0, Released = 0;
};
extern ObjectLedger Ledger;

// Every routed routine below counts its calls by name; the FailAt-th call (from 1) of FailRoutine
// answers the routine's documented failure (a null handle, FALSE, 0 or -1, with SetLastError)
// without running. SendMessageA counts only the requests of the command channel, whose failure is
// the host answering 0 without having run or evaluated anything.
struct FaultInjector {
  std::map<std::string, int> Calls;
  std::string FailRoutine;
  int FailAt = 0;
  bool Fired = false;  // the chosen call was made, and failed
};
extern FaultInjector Faults;

// The routines whose calls can be made to fail, in the order the sweep goes through them.
const std::vector<std::string> &FallibleRoutines();

// Routes the loaded plug-in's imports of those functions through the ledger and the injector.
// The loader fills a fresh import table at every load: route again after each.
void AttachLedger(HMODULE plugin);
// What is still open, one line an object kind; empty when everything was released. A window
// counts as released once it is gone, whoever destroyed it.
std::string LedgerOpenObjects();
