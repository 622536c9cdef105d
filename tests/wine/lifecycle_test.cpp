// A hundred loads and unloads, each with windows docked on every side and a status bar with icons
// and owner-drawn panels painted: afterwards the host is as it was before the first load, and the
// plug-in has released every object it made.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/wine/icon_files.h"
#include "tests/wine/object_ledger.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

constexpr int kCycles = 100;
const char *const kSideNames[] = {"BOTTOM", "TOP", "LEFT", "RIGHT"};

// A named callback: on 32 bits a lambda converts only to a cdecl pointer, not to CALLBACK.
BOOL CALLBACK FindPluginWindow(HWND wnd, LPARAM found) {
  char name[32] = "";
  GetClassNameA(wnd, name, sizeof name);
  if (lstrcmpA(name, "mIRC_TB_StatusBar") != 0) return TRUE;
  *reinterpret_cast<bool *>(found) = true;
  return FALSE;
}

bool HasPluginWindow(HWND parent) {
  bool found = false;
  EnumChildWindows(parent, FindPluginWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Paints the bar as the system would, then has the main window draw an owner-drawn panel into a
// memory context: each run makes a font, the panel's icon hands out its bitmaps.
void Paint() {
  HWND bar = Bar();
  RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  UpdateWindow(bar);
  Canvas canvas(400, 30);
  DRAWITEMSTRUCT item = {};
  item.CtlID = GetDlgCtrlID(bar);
  item.itemID = 1;
  item.hwndItem = bar;
  item.hDC = canvas.Dc;
  item.rcItem = PanelRect(2);
  const int made = Ledger.Made;
  SendMessageA(Host.Main, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  EXPECT_GE(Ledger.Made - made, 4) << "a font for each run and the bitmaps of the panel's icon";
}

void Cycle(int cycle, const std::string &red, const std::string &blue) {
  ASSERT_EQ(StandinLoad(), -1);

  std::vector<HWND> docked;
  for (int side = 0; side < 4; ++side) {
    const std::string custom = std::string("custom") + kSideNames[side], dialog = std::string("dialog") + kSideNames[side];
    docked.push_back(StandinCustom(custom));
    docked.push_back(StandinDialog(dialog));
    ASSERT_EQ(StandinCall("Dock", custom + " " + kSideNames[side] + " -1 40 ClientEdge"), "OK") << custom;
    ASSERT_EQ(StandinCall("Dock", dialog + " " + kSideNames[side] + " -1 30 Border"), "OK") << dialog;
  }

  ASSERT_EQ(StandinCall("AddStatusBar", cycle % 2 == 0 ? "SizeGrip" : "Top"), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 200 300 -1"), "OK");
  // A second list takes the place of the first.
  ASSERT_EQ(StandinCall("SBCreateIconList", "LARGE"), "OK");
  ASSERT_EQ(StandinCall("SBCreateIconList", cycle % 2 == 0 ? "SMALL" : "LARGE"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", red), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", "0," + blue), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 plain\ttip"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "2 +C 2 \x02" "bold\x02 \x03" "4,12shadow \x1funderlined"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "3 +NC 1 \x03" "3green"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "4 +P 2 raised"), "OK");
  // A new icon on a panel destroys the one it replaces.
  ASSERT_EQ(StandinCall("SBSetData", "1 2 plain again"), "OK");
  ASSERT_NO_FATAL_FAILURE(Paint());

  ASSERT_EQ(StandinUnload(0), 0);
  for (HWND wnd : docked) EXPECT_FALSE(IsWindow(wnd)) << "cycle " << cycle << ": the host closes what was docked";
  ASSERT_EQ(LedgerOpenObjects(), "") << "cycle " << cycle;
}

TEST(Lifecycle, HundredLoadsLeaveTheHostAsItWas) {
  const std::string red = TempFilePath("lifecycle-red.ico"), blue = TempFilePath("lifecycle-blue.ico");
  ASSERT_TRUE(WriteIconFile(red, {16, 32}, RGB(200, 0, 0)));
  ASSERT_TRUE(WriteIconFile(blue, {16, 32}, RGB(0, 0, 200)));
  ASSERT_TRUE(StandinStart());
  // Each load maps the library afresh, with its import table as the loader left it.
  Host.OnLibraryLoaded = AttachLedger;
  const LONG_PTR mainProc = GetWindowLongPtrA(Host.Main, GWLP_WNDPROC);
  const LONG_PTR switchBarProc = GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC);
  Ledger = ObjectLedger();

  for (int cycle = 0; cycle < kCycles && !HasFatalFailure(); ++cycle) Cycle(cycle, red, blue);

  EXPECT_EQ(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC), mainProc);
  EXPECT_EQ(GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC), switchBarProc);
  EXPECT_FALSE(HasPluginWindow(Host.Main));
  EXPECT_FALSE(StatusBarClassExists());
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, StandinChannelName(Host.ChannelIndex).c_str());
  EXPECT_EQ(mapping, nullptr);
  if (mapping != nullptr) CloseHandle(mapping);
  EXPECT_EQ(LedgerOpenObjects(), "");
  EXPECT_EQ(Ledger.Made, Ledger.Released);
  EXPECT_GT(Ledger.Made, kCycles * 10) << "the ledger saw the plug-in's objects";

  StandinStop();
  DeleteFileA(red.c_str());
  DeleteFileA(blue.c_str());
}

// The host destroys the status bar (and a docked window) behind the plug-in's back, then the
// plug-in is unloaded: nothing it made stays open. The test holds the library, so that the next
// load finds the globals of the first, as when a plug-in stays pinned in the process: it must
// start fresh all the same.
TEST(Lifecycle, WhatTheHostDestroyedFirstIsReleasedAndAReloadStartsFresh) {
  const std::string red = TempFilePath("lifecycle-destroyed.ico");
  ASSERT_TRUE(WriteIconFile(red, {16, 32}, RGB(200, 0, 0)));
  ASSERT_TRUE(StandinStart());
  Host.OnLibraryLoaded = AttachLedger;
  Ledger = ObjectLedger();
  ASSERT_EQ(StandinLoad(), -1);
  HMODULE held = LoadLibraryA(Host.DllName.c_str());

  HWND gone = StandinCustom("gone");
  ASSERT_EQ(StandinCall("Dock", "gone bottom 0 90"), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", red), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 \x02" "bold"), "OK");
  ASSERT_TRUE(DestroyWindow(Bar()));
  SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(gone), 0);
  StandinPump();
  ASSERT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(LedgerOpenObjects(), "");

  ASSERT_EQ(StandinLoad(), -1);
  ASSERT_EQ(Host.Plugin, held) << "the library stayed mapped";
  // No room is kept for the window the host destroyed while it was docked.
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_EQ(StandinRectInMain(Host.MdiClient).bottom, StandinRectInMain(Host.SwitchBar).top);
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  EXPECT_EQ(Parts().size(), 1u);
  // No icon list is left over from the first load.
  ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr);
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", red), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_NE(PanelIcon(1), nullptr);
  StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel bottom 0 60"), "OK");
  EXPECT_EQ(StandinRectInMain(Host.MdiClient).bottom, StandinRectInMain(Host.SwitchBar).top - 60);
  ASSERT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(LedgerOpenObjects(), "");

  FreeLibrary(held);
  StandinStop();
  DeleteFileA(red.c_str());
}

// A host that calls LoadDll again without an unload gets one plug-in, never two halves: for its own
// frame it keeps the plug-in it has (the windows docked before stay docked), for another frame the
// first load's hold goes first, asking the first frame nothing. Either way there is one channel and
// one timer period, and the unload leaves nothing behind.
TEST(Lifecycle, ASecondLoadWithoutAnUnloadHoldsOneChannelAndOnePeriod) {
  using LoadProc = void(__stdcall *)(StandinLoadInfo *);
  for (const bool otherFrame : {false, true}) {
    SCOPED_TRACE(otherFrame ? "loaded again for another frame" : "loaded again for the same frame");
    ASSERT_TRUE(StandinStart());
    Host.OnLibraryLoaded = AttachLedger;
    Ledger = ObjectLedger();
    ASSERT_EQ(StandinLoad(), -1);
    StandinCustom("@first");
    ASSERT_EQ(StandinCall("Dock", "@first left -1 100"), "OK");
    HWND other = otherFrame ? CreateWindowExA(0, "STATIC", "another frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                              nullptr, nullptr, nullptr, nullptr)
                            : nullptr;
    StandinLoadInfo again = Host.LoadRecord;
    again.mHwnd = otherFrame ? other : Host.Main;
    again.mKeep = FALSE;
    StandinClearLog();
    reinterpret_cast<LoadProc>(GetProcAddress(Host.Plugin, "LoadDll"))(&again);
    EXPECT_EQ(again.mKeep, -1);
    EXPECT_EQ(Ledger.Mappings.size(), 1u);
    EXPECT_EQ(Ledger.TimerPeriods, 1);
    if (otherFrame) {
      EXPECT_TRUE(Host.Log.empty()) << "the first frame was asked: " << Host.Log[0].Text;
      EXPECT_EQ(GetParent(StandinFind("@first")), Host.Main) << "left where it was, as at the host's exit";
    } else {
      EXPECT_EQ(StandinCall("DockList", ""), "@FIRST");
    }
    ASSERT_EQ(StandinUnload(0), 0);
    EXPECT_EQ(LedgerOpenObjects(), "");
    EXPECT_EQ(Ledger.TimerPeriods, 0);
    if (other != nullptr) DestroyWindow(other);
    StandinStop();
  }
}

}  // namespace
