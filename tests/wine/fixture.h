// A stand-in host with the plug-in loaded, fresh for every test.
#pragma once
#include <gtest/gtest.h>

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

// A script's call from inside a signal handler gets a buffer of its own.
inline std::string CallFromHandler(const char *name, const std::string &argument) {
  using Export = int(__stdcall *)(HWND, HWND, char *, char *, BOOL, BOOL);
  auto proc = reinterpret_cast<Export>(GetProcAddress(Host.Plugin, name));
  std::vector<char> data(StandinDataSize(), '\0');
  argument.copy(data.data(), data.size() - 1);
  char parms[16] = "";
  proc(Host.Main, Host.Main, data.data(), parms, FALSE, FALSE);
  return data.data();
}
