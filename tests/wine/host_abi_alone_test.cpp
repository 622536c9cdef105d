// Window handles above 2^31 in the host's decimal text, which only a 32-bit host shows. Handle
// slots belong to the whole wineserver: the test cycles one until its high word passes 0x8000, and
// another process making windows meanwhile would take the slot (or get a high handle itself), so
// the test runs alone.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"
#include "tests/wine/icon_files.h"
#include "tests/wine/utils_windows.h"

namespace {

using HostAbi = HostTest;

uint32_t HandleValue(const void *handle) { return static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(handle)); }

// A top-level custom window whose handle is above 2^31, or null where the platform gives none.
// A freed handle slot is handed out again with its high word counted up, so a slot cycled through
// menus (cheap to make) until its high word passes 0x8000 goes to the next window.
HWND HighHandleWindow(const std::string &name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (int i = 0; i < 0x10000; ++i) {
      HMENU menu = CreateMenu();
      uint32_t value = HandleValue(menu);
      DestroyMenu(menu);
      if (value >= 0x80000000u && (value >> 16) < 0xFF00) break;
    }
    HWND wnd = StandinCustom(name, true);
    if (HandleValue(wnd) >= 0x80000000u) return wnd;
    DestroyWindow(wnd);
  }
  return nullptr;
}

// Gives the window's handle slot back with its high word counted on past 0xFFFF, so that the
// windows of later tests, which share this wineserver, get ordinary handles again: 64-bit Wine
// gives a handle above 2^31 sign-extended from some calls and zero-extended from others, so
// handles of one window taken from two calls would not compare equal.
void ReturnHighHandle(HWND wnd) {
  DestroyWindow(wnd);
  for (int i = 0; i < 0x10000; ++i) {
    HMENU menu = CreateMenu();
    uint32_t value = HandleValue(menu);
    DestroyMenu(menu);
    if (value < 0x80000000u) break;
  }
}

// The host writes handles as unsigned decimal text. Lookups through the host and SetIcon's 64-bit
// reading take that text; disablewin and activate read 32-bit signed numbers, so for them the
// handle is written signed or as a hexadecimal pattern, and the unsigned text does not convert.
TEST_F(HostAbi, WindowHandlesAboveTwoToThe31st) {
  HWND wnd = HighHandleWindow("high");
  if (wnd == nullptr) GTEST_SKIP() << "note: this platform handed out no window handle above 2^31";
  const uint32_t value = HandleValue(wnd);
  const std::string unsignedText = std::to_string(value);
  const std::string signedText = std::to_string(static_cast<int32_t>(value));
  char hex[16];
  std::snprintf(hex, sizeof hex, "$%08X", value);
  SCOPED_TRACE("window handle " + unsignedText);

  StandinClearLog();
  EXPECT_EQ(StandinCall("Dock", "high left 0 100"), "OK");
  EXPECT_EQ(StandinEvals(), std::vector<std::string>{"$window(HIGH).hwnd"});
  EXPECT_EQ(GetParent(wnd), Host.Main);
  EXPECT_EQ(StandinCall("Undock", "high"), "OK");
  EXPECT_EQ(GetParent(wnd), nullptr);

  const std::string icon = TempFilePath("high handle.ico");
  ASSERT_TRUE(WriteIconFile(icon, {16, 32}, RGB(0, 120, 0)));
  EXPECT_EQ(StandinCall("SetIcon", unsignedText + " " + icon), "OK");
  EXPECT_EQ(LookAt(WindowIcon(wnd, ICON_BIG)).Centre, RGB(0, 120, 0));
  DeleteFileA(icon.c_str());

  const struct {
    std::string argument, answer;
    bool enabled;
  } steps[] = {
      {signedText, "OK_DISABLED", false},
      {std::string(hex) + " enable", "OK_ENABLED", true},
      {signedText, "OK_DISABLED", false},
      {unsignedText + " enable", "ERR_UNKNOWN", false},
  };
  for (const auto &s : steps) {
    EXPECT_EQ(StandinCall("disablewin", s.argument), s.answer) << "'" << s.argument << "'";
    EXPECT_EQ(IsWindowEnabled(wnd) != FALSE, s.enabled) << "'" << s.argument << "'";
  }
  EnableWindow(wnd, TRUE);

  SetForegroundWindow(wnd);
  if (GetForegroundWindow() == wnd)
    EXPECT_EQ(StandinCall("getactivehwnd", ""), unsignedText);
  else
    std::printf("note: the window could not be brought to the front; getactivehwnd not checked\n");
  EXPECT_TRUE(StandinGuardsIntact());
  ReturnHighHandle(wnd);
}

}  // namespace
