// The host runs scripts inside every request the plug-in makes: a script called from inside a
// request may call any export again, close windows or unload the plug-in. Each case has the
// stand-in run such a script from inside one request and checks what the plug-in holds after it.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/icon_files.h"
#include "tests/wine/object_ledger.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

// The plug-in loaded with its objects counted by the ledger.
class Reentrancy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StandinStart());
    Ledger = ObjectLedger();
    Faults = FaultInjector();
    Host.OnLibraryLoaded = AttachLedger;
    ASSERT_EQ(StandinLoad(), -1);
  }
  void TearDown() override { StandinStop(); }
};

LONG_PTR ProcOf(HWND wnd) { return GetWindowLongPtrW(wnd, GWLP_WNDPROC); }

// What the plug-in made for a bar and still holds: the load's own objects (the channel, the class,
// the timer resolution) stay open while it is loaded.
std::string BarObjectsOpen() {
  LedgerOpenObjects();
  std::string open;
  if (!Ledger.Icons.empty()) open += std::to_string(Ledger.Icons.size()) + " icons ";
  if (!Ledger.ImageLists.empty()) open += std::to_string(Ledger.ImageLists.size()) + " image lists ";
  if (!Ledger.Windows.empty()) open += std::to_string(Ledger.Windows.size()) + " windows ";
  if (!Ledger.Gdi.empty()) open += std::to_string(Ledger.Gdi.size()) + " GDI objects ";
  return open;
}

bool IsCommand(const Traffic &request, const std::string &text) {
  return request.Kind == TrafficKind::Command && request.Text.find(text) != std::string::npos;
}

TEST_F(Reentrancy, ACloseHandlerThatDocksAnotherWindowIntoTheFreedSlotKeepsIt) {
  HWND closing = StandinCustom("closing"), other = StandinCustom("other");
  const LONG_PTR otherProc = ProcOf(other);
  ASSERT_EQ(StandinCall("Dock", "closing left 0 100"), "OK");
  // The window's on CLOSE event undocks it and docks another window in its place.
  std::string undockAnswer, dockAnswer;
  Host.OnRequest = [&](size_t, const Traffic &request) {
    if (!IsCommand(request, "window -c CLOSING")) return;
    undockAnswer = StandinCall("Undock", "closing");
    dockAnswer = StandinCall("Dock", "other left -1 100");
  };
  EXPECT_EQ(StandinCall("Undock", "closing close"), "OK");
  Host.OnRequest = nullptr;
  StandinPump();
  EXPECT_EQ(undockAnswer, "ERROR: WINDOW ISN'T DOCKED") << "the window is undocked before it is closed";
  EXPECT_EQ(dockAnswer, "OK");
  EXPECT_FALSE(IsWindow(closing));
  EXPECT_EQ(StandinCall("DockList", ""), "OTHER");
  EXPECT_EQ(StandinCall("DockInfo", "other"), "LEFT 0 100");
  EXPECT_EQ(GetParent(other), Host.Main);
  EXPECT_EQ(StandinCall("Undock", "other close"), "OK");
  EXPECT_FALSE(IsWindow(other)) << "the other window did not close";
  if (IsWindow(other)) {
    EXPECT_EQ(ProcOf(other), otherProc) << "the plug-in's hook stayed on the other window";
  }
}

// The library may stay mapped after the unload and be loaded again: a script that runs while the
// unload closes the windows docked in panes must not leave the next load with its docks out of
// the way.
TEST_F(Reentrancy, DocksHiddenWhileTheUnloadClosesAPanesWindowAreShownAtTheNextLoad) {
  StandinCustom("closing");
  StandinChannel("#tamber");
  ASSERT_EQ(StandinCall("DockIn", "closing #tamber bottom 24"), "OK");
  // A reference of the process's own keeps the library mapped through the unload.
  wchar_t path[MAX_PATH] = L"";
  ASSERT_NE(GetModuleFileNameW(Host.Plugin, path, MAX_PATH), 0u);
  HMODULE kept = LoadLibraryW(path);
  std::string hideAnswer;
  Host.OnRequest = [&](size_t, const Traffic &request) {
    if (IsCommand(request, "window -c CLOSING")) hideAnswer = StandinCall("DockVisible", "off");
  };
  EXPECT_EQ(StandinUnload(0), 0);
  Host.OnRequest = nullptr;
  EXPECT_FALSE(hideAnswer.empty()) << "the unload did not close the docked window";
  ASSERT_EQ(StandinLoad(), -1);
  EXPECT_EQ(StandinCall("DockVisible", ""), "ON");
  HWND next = StandinCustom("next");
  ASSERT_EQ(StandinCall("Dock", "next left 0 100"), "OK");
  EXPECT_TRUE(IsWindowVisible(next));
  StandinUnload(0);
  FreeLibrary(kept);
}

// The bar with an owner-drawn panel whose colour the host is asked while the bar paints.
void AddPaintedBar(const std::string &text) {
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "300 -1"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 +C 0 " + text), "OK");
}

// Paints the bar as the system does, and into a memory context as a print does.
void PaintBar(bool print) {
  HWND bar = Bar();
  if (!print) {
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return;
  }
  Canvas canvas(800, 30);
  SendMessageW(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc), PRF_CLIENT | PRF_ERASEBKGND);
}

TEST_F(Reentrancy, TheBarRemovedDuringItsOwnPaintGoesWhenThePaintEnds) {
  for (bool print : {false, true}) {
    SCOPED_TRACE(print ? "WM_PRINTCLIENT" : "WM_PAINT");
    AddPaintedBar("\x03" "4red");
    std::string answer;
    HWND bar = Bar();
    Host.OnRequest = [&](size_t, const Traffic &request) {
      if (request.Kind != TrafficKind::Eval || request.Text != "$color(4)" || !answer.empty()) return;
      answer = StandinCall("RemStatusBar", "");
      // The control's paint still runs over its own data: it cannot be destroyed under it.
      EXPECT_TRUE(IsWindow(bar)) << "the bar was destroyed inside its own paint";
      EXPECT_EQ(StandinCall("SBSetData", "1 plain"), "ERROR: STATUSBAR NOT IN USE") << "the removed bar still counts";
    };
    PaintBar(print);
    Host.OnRequest = nullptr;
    StandinPump();
    EXPECT_EQ(answer, "OK");
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_EQ(StandinCall("SBSetData", "1 plain"), "ERROR: STATUSBAR NOT IN USE");
    EXPECT_EQ(BarObjectsOpen(), "");
  }
}

TEST_F(Reentrancy, APanelChangedDuringItsPaintIsDrawnFromTheTextThePaintBeganWith) {
  AddPaintedBar("\x03" "4aaaaaaaaaa");
  bool changed = false;
  // While the host is asked the red of the old text, a script sets a text that turns green early.
  Host.OnRequest = [&](size_t, const Traffic &request) {
    if (request.Kind != TrafficKind::Eval || request.Text != "$color(4)" || changed) return;
    changed = true;
    EXPECT_EQ(StandinCall("SBSetData", "1 +C 0 \x03" "4z\x03" "9zzzzzzzzzzzzzzzzzzzzzzzz"), "OK");
  };
  Canvas canvas(800, 30);
  SendMessageW(Bar(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc), PRF_CLIENT | PRF_ERASEBKGND);
  Host.OnRequest = nullptr;
  ASSERT_TRUE(changed);
  // The print shows the paint that began with the old text: all of it red, nothing green.
  int red = 0, green = 0;
  for (DWORD p : canvas.Pixels()) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r > 150 && g < 100 && b < 100) ++red;
    if (g > 150 && r < 100 && b < 100) ++green;
  }
  EXPECT_GT(red, 0) << "the old text was not drawn";
  EXPECT_EQ(green, 0) << "the paint read the new text from where it had got to in the old";
}

TEST_F(Reentrancy, ABarTheHostDestroyedLeavesNothingToTheNextBar) {
  const std::string icon = TempFilePath("reentrancy-" + std::to_string(GetCurrentProcessId()) + ".ico");
  WriteIconFile(icon, {16, 32}, RGB(200, 0, 0));
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  ASSERT_EQ(StandinCall("SBCreateIconList", "small"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", icon), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "2 1 old"), "OK");
  DestroyWindow(Bar());
  StandinPump();
  EXPECT_EQ(BarObjectsOpen(), "") << "the bar's icons or list outlived it";
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  EXPECT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
  EXPECT_EQ(PanelIcon(1), nullptr) << "the new bar shows an icon of the old bar's list";
  DeleteFileA(icon.c_str());
}

TEST_F(Reentrancy, UnloadFromInsideALayoutPassKeepsTheLibraryUntilTheHostExits) {
  HWND panel = StandinCustom("panel");
  const LONG_PTR mainProc = GetClassLongPtrW(Host.Main, GCLP_WNDPROC);
  ASSERT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  const std::string dll = Host.DllName;
  int unloaded = -1;
  // As "/dll -u" in a signal handler: the host calls UnloadDll(0) and frees the library at once.
  Host.OnRequest = [&](size_t, const Traffic &request) {
    if (request.Kind == TrafficKind::Signal && request.Text.find("DOCKRESIZE") != std::string::npos && unloaded < 0)
      unloaded = StandinUnload(0);
  };
  StandinResizeClient(700, 500);
  Host.OnRequest = nullptr;
  StandinPump();
  ASSERT_EQ(unloaded, 0);
  EXPECT_NE(GetModuleHandleA(dll.c_str()), nullptr) << "the library was freed under the plug-in's own frames";
  EXPECT_EQ(Bar(), nullptr);
  EXPECT_FALSE(IsWindow(panel)) << "the unload closes the docked windows";
  EXPECT_EQ(ProcOf(Host.Main), mainProc);
  EXPECT_EQ(LedgerOpenObjects(), "");
  // The frames that were on the stack returned; the host goes on with messages of every kind.
  for (HWND wnd : {Host.Main, Host.SwitchBar, Host.MdiClient}) SendMessageW(wnd, WM_SIZE, 0, 0);
}

// Another module that puts its procedure over the window's with SetWindowLongPtr.
LONG_PTR OtherSaved = 0;
LRESULT CALLBACK OverwritingWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(reinterpret_cast<WNDPROC>(OtherSaved), wnd, message, wParam, lParam);
}

TEST_F(Reentrancy, APassThroughLeavesOnceTheOtherModuleHasGoneAfterADockAgain) {
  HWND panel = StandinCustom("panel");
  const LONG_PTR own = ProcOf(panel);
  ASSERT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
  OtherSaved = SetWindowLongPtrW(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OverwritingWndProc));
  ASSERT_EQ(StandinCall("Undock", "panel"), "OK");
  ASSERT_EQ(StandinCall("Dock", "panel left 0 100"), "OK");
  // The other module goes, putting back what it found.
  SetWindowLongPtrW(panel, GWLP_WNDPROC, OtherSaved);
  ASSERT_EQ(StandinCall("Undock", "panel"), "OK");
  SendMessageW(panel, WM_NULL, 0, 0);
  EXPECT_EQ(ProcOf(panel), own) << "code of the plug-in stays in the window's chain for good";
}

}  // namespace
