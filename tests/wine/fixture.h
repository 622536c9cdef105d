// A stand-in host with the plug-in loaded, fresh for every test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/standin.h"

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(StandinOptions()); }
  // A request that named no mapping reached the host unrun: the plug-in sent the wrong N.
  void TearDown() override {
    EXPECT_EQ(Host.ChannelFaults, 0) << "requests that named no mapping";
    StandinStop();
  }

  void Start(const StandinOptions &options) {
    StandinStop();
    ASSERT_TRUE(StandinStart(options));
    ASSERT_EQ(StandinLoad(), -1);
  }
};

// The layout passes whose signals the host got since its log was cleared: each ends with MIRCRESIZE.
inline int Passes() {
  const std::vector<std::string> signals = StandinSignals();
  return static_cast<int>(std::count_if(signals.begin(), signals.end(), [](const std::string &s) {
    return s.rfind("MIRCRESIZE ", 0) == 0;
  }));
}

// Runs the queue for this long, however busy it stays: a host and a plug-in that chase each other
// never leave it empty, and StandinPump would not come back.
inline void PumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  while (GetTickCount64() < end) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The screen's dots an inch; the tests' figures of the strips are for 96.
inline int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

inline ::testing::AssertionResult RectIs(const RECT &r, int x, int y, int w, int h) {
  if (r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == h)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << r.left << ", " << r.top << ", " << r.right - r.left << ", "
                                       << r.bottom - r.top << "), expected (" << x << ", " << y << ", " << w << ", "
                                       << h << ")";
}

// A window at (x, y, width, height) in the main window's client area, as the layout wants it. The
// window system cannot give a window a negative size: it makes it 0.
inline ::testing::AssertionResult PlacedAt(HWND wnd, const RECT &expected) {
  return RectIs(StandinRectInMain(wnd), expected.left, expected.top, expected.right > 0 ? expected.right : 0,
                expected.bottom > 0 ? expected.bottom : 0);
}

// Starts this test program again to run the one test named (disabled or not) in a process of its
// own. The shard of the ctest run that started this one is not passed on, so the child runs it.
inline bool StartTestChild(const std::string &test, PROCESS_INFORMATION &child) {
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command = "\"" + std::string(program) + "\" --gtest_filter=" + test + " --gtest_also_run_disabled_tests";
  SetEnvironmentVariableA("GTEST_TOTAL_SHARDS", nullptr);
  SetEnvironmentVariableA("GTEST_SHARD_INDEX", nullptr);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  return CreateProcessA(program, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child) != FALSE;
}

// Runs the one test named in a process of its own and answers its exit code: 0 when its checks
// passed, 1 when one failed, the fault's code when it faulted, STILL_ACTIVE when it was still running
// at the timeout (it is ended then), and -1 when it could not be started.
inline DWORD RunTestChild(const std::string &test, DWORD timeoutMs) {
  PROCESS_INFORMATION child = {};
  if (!StartTestChild(test, child)) return static_cast<DWORD>(-1);
  DWORD code = STILL_ACTIVE;
  if (WaitForSingleObject(child.hProcess, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(child.hProcess, &code);
  else
    TerminateProcess(child.hProcess, 1);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  return code;
}

// Whether the window has the visible style, whatever its parents show.
inline bool Shown(HWND wnd) { return (GetWindowLongPtrA(wnd, GWL_STYLE) & WS_VISIBLE) != 0; }

// Whether the plug-in's status bar class is registered in the process.
inline bool StatusBarClassExists() {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  return GetClassInfoExA(nullptr, "mIRC_TB_StatusBar", &wc) != FALSE;
}

// The lParam of every channel request the host received: the mapping each one named.
inline std::vector<LPARAM> ChannelRequestIndexes() {
  std::vector<LPARAM> indexes;
  for (const WindowMessage &m : Host.MainMessages)
    if (m.Message == WM_USER + 200 || m.Message == WM_USER + 201) indexes.push_back(m.LParam);
  return indexes;
}

// A script's call from inside a signal handler: the stand-in gives every call a buffer of its own.
inline std::string CallFromHandler(const char *name, const std::string &argument) {
  return StandinCall(name, argument);
}
