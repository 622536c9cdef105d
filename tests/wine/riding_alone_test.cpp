// The bound on the passes that the host's own moves set off, which input starts again: the last
// input is the session's, and a test beside this one moving the cursor would restart the count, so
// it runs alone.
#include <commctrl.h>

#include "tests/wine/fixture.h"

namespace {

using RidingAlone = HostTest;

// The host drags its treebar's edge to the other of two widths and lays its frame out.
LRESULT CALLBACK DragOnRequest(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message != WM_APP) return DefSubclassProc(wnd, message, wParam, lParam);
  StandinDragTreeBar(Host.TreeBarWidth == 150 ? 170 : 150);
  return 0;
}

// Whatever the host does, the passes its moves set off stop after a few in a row; the next WM_SIZE
// sets them going again. This host drags its treebar's edge, from a message it posts, whenever the
// top window is resized, which every pass after such a drag does.
TEST_F(RidingAlone, HostTriggeredPassesInARowAreBounded) {
  StandinOptions options;
  options.TreeBarPos = 2;
  Start(options);
  StandinCustom("north");
  StandinCustom("west");
  ASSERT_EQ(StandinCall("Dock", "north top -1 50"), "OK");
  ASSERT_EQ(StandinCall("Dock", "west left -1 100"), "OK");
  StandinPump();
  HWND north = StandinFind("north");
  HWND drags = CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(drags, nullptr);
  SetWindowSubclass(drags, DragOnRequest, 1, 0);
  Host.OnScriptWindowSized = [&](HWND wnd) {
    if (wnd == north) PostMessageW(drags, WM_APP, 0, 0);
  };
  StandinClearLog();

  StandinDragTreeBar(170);
  PumpFor(1000);
  EXPECT_GE(Passes(), 2) << "the host did not answer the passes";
  EXPECT_LE(Passes(), 4) << "passes in 1 s after one host action";
  StandinClearLog();
  PumpFor(500);
  EXPECT_EQ(Passes(), 0) << "passes in a further 0.5 s";
  SendMessageW(Host.Main, WM_SIZE, 0, 0);
  PumpFor(1000);
  EXPECT_GE(Passes(), 2) << "WM_SIZE's pass and the host's again";
  EXPECT_LE(Passes(), 5) << "WM_SIZE's pass and at most 4 of the host's";
  Host.OnScriptWindowSized = nullptr;
  RemoveWindowSubclass(drags, DragOnRequest, 1);
  DestroyWindow(drags);
}

}  // namespace
