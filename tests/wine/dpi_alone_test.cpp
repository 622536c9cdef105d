// Icon lists and the bar's height at the DPI of a DPI-aware host. Wine reads the screen's DPI
// (LogPixels) when a process starts: the test at 144 DPI sets it, runs itself as a child process
// that reads it, and puts the value back at once; processes started meanwhile would see it too, so
// this file's tests run alone.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

constexpr const char *kChildVariable = "TAMBER_DPI_CHILD";
// The strip's height the parent measured at 96 DPI, for the child to compare.
constexpr const char *kStripVariable = "TAMBER_DPI_STRIP_AT_96";
const wchar_t *const kDesktopKey = L"Control Panel\\Desktop";

int BarHeight() {
  RECT r = {};
  GetClientRect(Bar(), &r);
  return r.bottom;
}

// SMALL and LARGE take the system's icon sizes at the host's DPI; the bar grows to hold icons taller
// than its panels, and only then is the frame laid out again. At 96 DPI a SMALL list changes nothing
// scripts see.
void CheckIconLists(int dpi, int small, int large) {
  SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
  ASSERT_TRUE(StandinStart());
  ASSERT_EQ(StandinLoad(), -1);
  const std::string path = TempFilePath("dpi-" + std::to_string(dpi) + ".ico");
  ASSERT_TRUE(WriteIconFile(path, {16, 24, 32, 48}, RGB(0, 0, 220)));
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "200 -1"), "OK");
  const int before = BarHeight();
  const int panelBefore = PanelRect(1).bottom - PanelRect(1).top;
  const struct {
    const char *list;
    int size;
  } cases[] = {{"SMALL", small}, {"LARGE", large}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.list);
    const int height = BarHeight();
    StandinClearLog();
    ASSERT_EQ(StandinCall("SBCreateIconList", c.list), "OK");
    const bool grown = BarHeight() != height;
    EXPECT_EQ(StandinSignals().empty(), !grown) << "the frame is laid out again exactly when the bar grows";
    ASSERT_EQ(StandinCall("SBAddIcon", path), "OK");
    ASSERT_EQ(StandinCall("SBSetData", "1 1 text"), "OK");
    HICON icon = PanelIcon(1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconWidth(icon), c.size);
    const RECT panel = PanelRect(1);
    EXPECT_GE(panel.bottom - panel.top, c.size) << "the panel is lower than its icon";
    // The frame gives the bar the room it has now.
    EXPECT_EQ(StandinRectInMain(Host.SwitchBar).bottom, StandinRectInMain(Bar()).top);
  }
  if (dpi == 96 && panelBefore >= small) {
    // A bar that holds small icons already: nothing changed for the scripts.
    StandinClearLog();
    StandinStop();
    ASSERT_TRUE(StandinStart());
    ASSERT_EQ(StandinLoad(), -1);
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    StandinClearLog();
    ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
    EXPECT_EQ(BarHeight(), before);
    EXPECT_EQ(StandinSignals(), std::vector<std::string>());
  }
  StandinStop();
  DeleteFileA(path.c_str());
}

// The height of a tab strip, one row of tabs, and the thickness of an auto-hide band in a fresh host:
// the two are the same, H.
int TabStripHeightHere() {
  EXPECT_TRUE(StandinStart());
  EXPECT_EQ(StandinLoad(), -1);
  for (const char *name : {"@a", "@b", "@c"}) StandinCustom(name);
  EXPECT_EQ(StandinCall("Dock", "@a left 0 150"), "OK");
  EXPECT_EQ(StandinCall("Dock", "@b left 0 Tab"), "OK");
  EXPECT_EQ(StandinCall("Dock", "@c right 0 90"), "OK");
  EXPECT_EQ(StandinCall("DockAutoHide", "@c on"), "OK");
  HWND strip = FindWindowExA(Host.Main, nullptr, "SysTabControl32", nullptr);
  HWND band = FindWindowExA(Host.Main, nullptr, "tamber: auto-hide band", nullptr);
  const RECT s = StandinRectInMain(strip), b = StandinRectInMain(band);
  EXPECT_EQ(b.right - b.left, s.bottom - s.top) << "the band is as thick as a strip is high";
  StandinStop();
  return s.bottom - s.top;
}

// The prefix's LogPixels while a child is being started at another DPI; the old value (or its
// absence) comes back when this goes, whatever the test found.
struct LogPixelsSetting {
  DWORD Old = 0;
  bool HadOld = false, Set = false;
  explicit LogPixelsSetting(DWORD dpi) {
    DWORD size = sizeof Old;
    HadOld = RegGetValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", RRF_RT_REG_DWORD, nullptr, &Old, &size) ==
             ERROR_SUCCESS;
    Set = RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &dpi, sizeof dpi) == ERROR_SUCCESS;
  }
  void Restore() {
    if (!Set) return;
    if (HadOld)
      RegSetKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels", REG_DWORD, &Old, sizeof Old);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
    Set = false;
  }
  ~LogPixelsSetting() { Restore(); }
};

TEST(DpiAwareHost, IconListsAt96) {
  if (GetDpiForSystem() != 96) GTEST_SKIP() << "the prefix runs at " << GetDpiForSystem() << " DPI";
  CheckIconLists(96, 16, 32);
}

TEST(DpiAwareHost, IconListsAt144) {
  if (const char *ready = std::getenv(kChildVariable)) {
    // The child: a DPI-aware host, as mIRC is. Once it has read the DPI the parent may put the
    // setting back.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const UINT dpi = GetDpiForSystem();
    HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, ready);
    if (event != nullptr) {
      SetEvent(event);
      CloseHandle(event);
    }
    ASSERT_EQ(dpi, 144u) << "the child did not start at the DPI set for it";
    CheckIconLists(144, 24, 48);
    // A row of tabs at the frame's DPI: higher than the parent's at 96.
    const char *at96 = std::getenv(kStripVariable);
    ASSERT_NE(at96, nullptr);
    EXPECT_GT(TabStripHeightHere(), std::atoi(at96)) << "H at 144 DPI against " << at96 << " at 96";
    return;
  }
  if (GetDpiForSystem() != 96) GTEST_SKIP() << "the prefix runs at " << GetDpiForSystem() << " DPI";
  SetEnvironmentVariableA(kStripVariable, std::to_string(TabStripHeightHere()).c_str());
  const std::string eventName = "tamber-dpi-child-" + std::to_string(GetCurrentProcessId());
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  ASSERT_NE(ready, nullptr);
  SetEnvironmentVariableA(kChildVariable, eventName.c_str());
  PROCESS_INFORMATION child = {};
  bool started;
  {
    LogPixelsSetting setting(144);
    ASSERT_TRUE(setting.Set) << "LogPixels could not be set";
    started = StartTestChild("DpiAwareHost.IconListsAt144", child);
    if (started) {
      HANDLE waits[] = {ready, child.hProcess};
      WaitForMultipleObjects(2, waits, FALSE, 120000);
    }
  }
  SetEnvironmentVariableA(kChildVariable, nullptr);
  SetEnvironmentVariableA(kStripVariable, nullptr);
  CloseHandle(ready);
  ASSERT_TRUE(started) << "the child did not start";
  WaitForSingleObject(child.hProcess, 300000);
  DWORD code = 1;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_EQ(code, 0u) << "the child at 144 DPI failed: its output is above";
}

}  // namespace
