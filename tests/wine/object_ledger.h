// Counts the GDI and USER objects the plug-in makes and releases. Wine does not report a
// process's object counts (GetGuiResources answers 0), so the ledger sits in the plug-in's
// import table instead: every call that makes or releases an object goes through it, and the
// handles still open are exactly those the plug-in made and did not release.
#pragma once
#include <windows.h>

#include <map>
#include <set>
#include <string>

struct ObjectLedger {
  std::set<HGDIOBJ> Gdi;    // fonts and the bitmaps that icon queries hand out
  std::set<HICON> Icons;
  std::set<HWND> Windows;
  std::set<void *> ImageLists;
  std::set<HDC> ScreenDcs;
  int Made = 0, Released = 0;
};
extern ObjectLedger Ledger;

// The plug-in's calls of the window-placement routines routed below, by name, and a call to make
// fail: the FailAt-th call (from 1) of FailRoutine answers the routine's failure without running.
struct CallLedger {
  std::map<std::string, int> Calls;
  std::string FailRoutine;
  int FailAt = 0;
};
extern CallLedger Calls;

// Routes the loaded plug-in's imports of those functions through the ledgers.
void AttachLedger(HMODULE plugin);
// What is still open, one line an object kind; empty when everything was released. A window
// counts as released once it is gone, whoever destroyed it.
std::string LedgerOpenObjects();
