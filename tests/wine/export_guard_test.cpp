// What every export shares: a call from another thread, and a body that runs out of memory,
// answer the family's documented error and change nothing.
#include <windows.h>

#include <algorithm>
#include <string>

#include "standin/elsewhere.h"
#include "tests/wine/object_ledger.h"
#include "tests/wine/statusbar_fixture.h"
#include "tests/wine/utils_windows.h"

namespace {

using ExportGuard = HostTest;

struct CallCase {
  const char *Export;
  std::string Argument;
  const char *Answer;
};

// What a call could have changed: a docked or hooked panel, a status bar, a disabled window, host traffic.
void ExpectNothingChanged(HWND panel, const std::string &context) {
  EXPECT_EQ(GetParent(panel), Host.MdiClient) << context << ": the panel was docked";
  EXPECT_EQ(GetWindowLongPtrW(panel, GWLP_WNDPROC), static_cast<LONG_PTR>(GetClassLongPtrW(panel, GCLP_WNDPROC)))
      << context << ": the panel was hooked";
  EXPECT_TRUE(IsWindowEnabled(panel)) << context;
  EXPECT_EQ(Bar(), nullptr) << context << ": a status bar was made";
  EXPECT_TRUE(Host.Log.empty()) << context << ": the host was asked " << Host.Log.front().Text;
  EXPECT_TRUE(StandinGuardsIntact()) << context;
}

TEST_F(ExportGuard, CallsFromAnotherThreadAnswerTheFamilysErrorAndChangeNothing) {
  HWND panel = StandinCustom("panel");
  const std::string handle = HandleText(panel);
  const CallCase cases[] = {
      {"Dock", "panel left 0 100", "ERROR: WRONG THREAD"},
      {"AddStatusBar", "Top", "ERROR: WRONG THREAD"},
      {"ShowSwitchBar", "FALSE", "ERROR: WRONG THREAD"},
      {"disablewin", handle, "ERR_WRONG_THREAD"},
      {"docktb", handle, "ERR_WRONG_THREAD"},
      {"precisetime", "", "ERR_WRONG_THREAD"},
      {"dllinfo", "", "ERR_WRONG_THREAD"},
  };
  for (const CallCase &c : cases) {
    StandinClearLog();
    const std::string context = std::string(c.Export) + "(" + c.Argument + ")";
    EXPECT_EQ(StandinCallAt(CallSite::WorkerThread, c.Export, c.Argument), c.Answer) << context;
    ExpectNothingChanged(panel, context);
  }
  EXPECT_TRUE(IsWindowVisible(Host.SwitchBar));
  // The same calls on the host's thread act.
  EXPECT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
}

// The host may load the library for a $dllcall, on the worker thread that runs the call: LoadDll
// there hooks nothing and asks the host nothing, and has the host free the library after the call.
// A load on the host's thread then loads the plug-in properly.
TEST_F(ExportGuard, LoadDllOnAnotherThreadLeavesTheFrameAndLetsTheHostFreeTheLibrary) {
  StandinStop();
  ASSERT_TRUE(StandinStart());
  const LONG_PTR mainProc = GetWindowLongPtrA(Host.Main, GWLP_WNDPROC);
  const LONG_PTR switchBarProc = GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC);
  BOOL keep = -1;
  StandinOnThread([&] { keep = StandinLoad(); });
  EXPECT_EQ(keep, FALSE);
  EXPECT_TRUE(Host.Log.empty()) << "the host was asked " << Host.Log.front().Text;
  EXPECT_EQ(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC), mainProc) << "the frame was hooked";
  EXPECT_EQ(GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC), switchBarProc) << "the switchbar was hooked";
  EXPECT_EQ(StandinCallAt(CallSite::WorkerThread, "DockList", ""), "ERROR: WRONG THREAD");
  // As the host does after a call whose load did not ask to keep the library.
  ASSERT_TRUE(FreeLibrary(Host.Plugin));
  Host.Plugin = nullptr;
  ASSERT_EQ(StandinLoad(), -1);
  StandinCustom("panel");
  EXPECT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
  EXPECT_EQ(StandinCall("DockList", ""), "PANEL");
}

// Makes the plug-in's allocation number n (from 1) fail through the ledger, which its imports of
// malloc (and so its operator new) go through: one failure, as when memory runs short for a moment.
void FailAllocation(int n) {
  Faults = FaultInjector();
  Faults.FailRoutine = "malloc";
  Faults.FailAt = n;
}

struct MemoryCase {
  const char *Export;
  std::string Argument;
  const char *Answer;   // when an allocation fails
  const char *Undo;     // the export that takes back what the call did once it could allocate
  std::string UndoArgument;
};

TEST_F(ExportGuard, AnExportOutOfMemoryAtAnyAllocationAnswersTheFamilysErrorAndChangesNothing) {
  AttachLedger(Host.Plugin);
  // A name and arguments longer than a string keeps inline, so that copying them needs memory.
  HWND panel = StandinCustom("panel_with_a_long_name");
  const std::string handle = HandleText(panel) + "                ";
  const MemoryCase cases[] = {
      {"Dock", "panel_with_a_long_name left 0 100 ClientEdge", "ERROR: INTERNAL FAILURE", "Undock", "panel_with_a_long_name"},
      {"AddStatusBar", "SizeGrip Top SizeGrip", "ERROR: INTERNAL FAILURE", "RemStatusBar", ""},
      {"SetIcon", handle + "0,shell32.dll", "ERROR: INTERNAL FAILURE", nullptr, ""},
      {"disablewin", handle, "ERR_UNKNOWN", "disablewin", HandleText(panel) + " enable"},
      {"getenv", "TAMBER_ANY_VARIABLE_NAME", "ERR_UNKNOWN", nullptr, ""},
  };
  for (const MemoryCase &c : cases) {
    // Every allocation of the call fails in turn, until the call has what it needs.
    int n = 1;
    for (;; ++n) {
      ASSERT_LT(n, 500) << c.Export;
      StandinClearLog();
      const std::string context = std::string(c.Export) + "(" + c.Argument + "), allocation " + std::to_string(n);
      FailAllocation(n);
      const std::string answer = StandinCall(c.Export, c.Argument);
      const bool failed = Faults.Fired;
      Faults = FaultInjector();
      if (!failed) break;
      // The failure may have hit the host's own work that the call asked for (a layout pass): the
      // call succeeded, and is taken back.
      if (answer != c.Answer && c.Undo != nullptr) {
        EXPECT_EQ(StandinCall(c.Undo, c.UndoArgument).substr(0, 2), "OK") << context;
        continue;
      }
      EXPECT_EQ(answer, c.Answer) << context;
      // A call that fails after its lookups has asked the host, but told it nothing.
      for (const Traffic &t : Host.Log)
        EXPECT_EQ(t.Kind, TrafficKind::Eval) << context << ": the host was told " << t.Text;
      Host.Log.clear();
      ExpectNothingChanged(panel, context);
    }
    EXPECT_GT(n, 1) << c.Export << ": the plug-in allocated nothing";
    if (c.Undo != nullptr) {
      EXPECT_EQ(StandinCall(c.Undo, c.UndoArgument).substr(0, 2), "OK") << c.Export;
    }
  }
  EXPECT_EQ(StandinCall("Dock", "panel_with_a_long_name left 0 100 ClientEdge"), "OK");

  // A window procedure that runs out of memory hands the message on as unhandled: the layout
  // pass fails at its first event, and the host lays its frame out itself.
  Host.MainMessages.clear();
  FailAllocation(1);
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  EXPECT_TRUE(Faults.Fired);
  Faults = FaultInjector();
  EXPECT_TRUE(std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                          [](const WindowMessage &m) { return m.Message == WM_SIZE; }));
  EXPECT_EQ(StandinCall("Undock", "panel_with_a_long_name"), "OK");
}

}  // namespace
