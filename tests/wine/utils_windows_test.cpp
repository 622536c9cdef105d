// SetIcon, ShowSwitchBar and disablewin on real windows in the host.
#include <cstdio>

#include "tests/wine/fixture.h"
#include "tests/wine/icon_files.h"
#include "tests/wine/utils_windows.h"

namespace {

using WindowUtilities = HostTest;

// SetPixel-exact values matter here: LookAt reads one pixel back from the drawn icon, and the
// tests compare it with these constants for equality.
const COLORREF kIconRed = RGB(200, 0, 0), kIconBlue = RGB(0, 0, 200);

// The second spelling of a handle that the parsers accept, "$" and hexadecimal digits. At most
// "$", eight digits and the closing zero are written, 10 of the 16 bytes, since the cast keeps 32
// bits.
std::string Hex(HWND wnd) {
  char text[16];
  snprintf(text, sizeof text, "$%X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(wnd)));
  return text;
}

// Declared first in a test, so the files outlive every call that reads them and are deleted even
// when an ASSERT leaves the test early.
struct IconFiles {
  std::string Red = TempFilePath("utils red.ico");
  std::string Blue = TempFilePath("utils icons a,b.ico");  // a space and a comma in the name
  IconFiles() {
    WriteIconFile(Red, {16, 32}, kIconRed);
    WriteIconFile(Blue, {16, 32}, kIconBlue);
  }
  ~IconFiles() {
    DeleteFileA(Red.c_str());
    DeleteFileA(Blue.c_str());
  }
};

// Whether an icon was destroyed is seen through LookAt: GetIconInfo fails on a dead handle, and
// Valid stays false.
TEST_F(WindowUtilities, SetIconReplacesBothIconsAndDestroysTheOldOnes) {
  IconFiles files;
  HWND wnd = StandinCustom("@icons", true);
  ASSERT_NE(wnd, nullptr);
  // The expected widths come from the system's metrics, not from the 16 and 32 in the file,
  // because extraction delivers icons in the system's small and large sizes.
  int smallSize = GetSystemMetrics(SM_CXSMICON), bigSize = GetSystemMetrics(SM_CXICON);

  EXPECT_EQ(StandinCall("SetIcon", HandleText(wnd) + " " + files.Red), "OK");
  // These handles are kept past the next SetIcon, which replaces them, so that they can be probed
  // afterwards.
  HICON firstSmall = WindowIcon(wnd, ICON_SMALL), firstBig = WindowIcon(wnd, ICON_BIG);
  IconLook small = LookAt(firstSmall), big = LookAt(firstBig);
  ASSERT_TRUE(small.Valid && big.Valid);
  EXPECT_EQ(small.Width, smallSize);
  EXPECT_EQ(big.Width, bigSize);
  EXPECT_EQ(small.Centre, kIconRed);
  EXPECT_EQ(big.Centre, kIconRed);

  // The file name holds a comma, so an explicit index comes first; the handle is hexadecimal.
  EXPECT_EQ(StandinCall("SetIcon", Hex(wnd) + " 0," + files.Blue), "OK");
  EXPECT_EQ(LookAt(WindowIcon(wnd, ICON_SMALL)).Centre, kIconBlue);
  EXPECT_EQ(LookAt(WindowIcon(wnd, ICON_BIG)).Centre, kIconBlue);
  EXPECT_FALSE(LookAt(firstSmall).Valid) << "the first call's small icon was not destroyed";
  EXPECT_FALSE(LookAt(firstBig).Valid) << "the first call's big icon was not destroyed";

  // Without an index the whole rest is the file name, comma and space included; a handle beyond
  // 32 bits wraps to the window.
  uint64_t wide = static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd)) + (1ull << 32);
  // With a handle of 65602 the text is 4295032898; ParseSetIcon reads it as 64 bits and keeps the
  // low 32, which gives 65602 again.
  EXPECT_EQ(StandinCall("SetIcon", std::to_string(wide) + " " + files.Blue), "OK");
  EXPECT_EQ(LookAt(WindowIcon(wnd, ICON_BIG)).Centre, kIconBlue);
  EXPECT_TRUE(StandinGuardsIntact());
}

// SetIcon sends WM_SETICON only after the handle and the extraction have both succeeded, so a
// failure at either step must leave the window's icons as they were.
TEST_F(WindowUtilities, SetIconFailuresLeaveTheIconsAlone) {
  IconFiles files;
  HWND wnd = StandinCustom("@icons", true);
  ASSERT_EQ(StandinCall("SetIcon", HandleText(wnd) + " " + files.Red), "OK");
  HICON small = WindowIcon(wnd, ICON_SMALL), big = WindowIcon(wnd, ICON_BIG);
  std::string handle = HandleText(wnd);
  // Index 5 lies past the file's single icon, and cutting four characters drops ".ico" and names a
  // file that was not written. A bad or absent handle is answered before the file is looked at.
  const struct {
    std::string argument;
    const char *answer;
  } cases[] = {
      {handle, "ERROR: INVALID ICON"},
      {handle + "   ", "ERROR: INVALID ICON"},
      {handle + " " + TempFilePath("utils-missing.ico"), "ERROR: INVALID ICON"},
      {handle + " 5," + files.Red, "ERROR: INVALID ICON"},
      {handle + " " + files.Red.substr(0, files.Red.size() - 4), "ERROR: INVALID ICON"},
      {"abc " + files.Blue, "ERROR: INVALID WINDOW HANDLE"},
      {"", "ERROR: INVALID WINDOW HANDLE"},
      {"   ", "ERROR: INVALID WINDOW HANDLE"},
      {HandleText(DeadWindow()) + " " + files.Blue, "ERROR: INVALID WINDOW HANDLE"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("SetIcon", c.argument), c.answer) << "'" << c.argument << "'";
    EXPECT_EQ(WindowIcon(wnd, ICON_SMALL), small) << "'" << c.argument << "'";
    EXPECT_EQ(WindowIcon(wnd, ICON_BIG), big) << "'" << c.argument << "'";
    // An equal handle alone would not show that the icon still lives; a destroyed one gives Centre
    // 0 instead of red.
    EXPECT_EQ(LookAt(small).Centre, kIconRed) << "'" << c.argument << "'";
    EXPECT_EQ(LookAt(big).Centre, kIconRed) << "'" << c.argument << "'";
  }
}

TEST_F(WindowUtilities, ShowSwitchBarHidesAndShowsTheHostSwitchbar) {
  // The steps build on each other: each starts from the visibility the previous one left, so a
  // repeated word expects no signals. "TRUE FALSE" is compared as a whole and matches neither
  // word.
  const struct {
    const char *argument;
    const char *answer;
    bool visible;
    std::vector<std::string> signals;
  } steps[] = {
      // A change of visibility is announced, then the posted relayout runs.
      {"FALSE", "OK", false, {"SWITCHBAR BOTTOM", "MIRCRESIZE 800 600"}},
      {"false", "OK", false, {}},
      {"yes", "ERROR: INVALID PARAMETER", false, {}},
      {" true ", "OK", true, {"SWITCHBAR BOTTOM", "MIRCRESIZE 800 600"}},
      {"True", "OK", true, {}},
      {"\tFalse\r\n", "OK", false, {"SWITCHBAR BOTTOM", "MIRCRESIZE 800 600"}},
      {"TRUE", "OK", true, {"SWITCHBAR BOTTOM", "MIRCRESIZE 800 600"}},
      {"", "ERROR: INVALID PARAMETER", true, {}},
      {"   ", "ERROR: INVALID PARAMETER", true, {}},
      {"TRUE FALSE", "ERROR: INVALID PARAMETER", true, {}},
  };
  for (const auto &s : steps) {
    // Emptied before each call, so that the signals compared below belong to this step alone.
    StandinClearLog();
    EXPECT_EQ(StandinCall("ShowSwitchBar", s.argument), s.answer) << "'" << s.argument << "'";
    // The relayout is posted, not sent, so its signal is logged only once the messages have been
    // pumped.
    StandinPump();
    EXPECT_EQ(IsWindowVisible(Host.SwitchBar) != FALSE, s.visible) << "'" << s.argument << "'";
    EXPECT_EQ(StandinSignals(), s.signals) << "'" << s.argument << "'";
  }
}

// The answer depends on the word alone: ShowWindow's result is not looked at, so a null switchbar
// still gives "OK", and a wrong word is refused before the window is touched.
TEST_F(WindowUtilities, ShowSwitchBarWithoutASwitchbarStillAnswers) {
  StandinUnload(0);
  DestroyWindow(Host.SwitchBar);
  Host.SwitchBar = nullptr;
  ASSERT_EQ(StandinLoad(), -1);
  EXPECT_EQ(StandinCall("ShowSwitchBar", "FALSE"), "OK");
  EXPECT_EQ(StandinCall("ShowSwitchBar", "maybe"), "ERROR: INVALID PARAMETER");
}

// Any second word other than a lower-case "enable" disables, as does a second blank before it.
// Unlike SetIcon, a number beyond 32 bits is refused, not wrapped.
TEST_F(WindowUtilities, DisableWinEnablesOnlyOnTheExactWord) {
  HWND wnd = StandinCustom("@target");
  std::string h = HandleText(wnd);
  const struct {
    std::string argument;
    const char *answer;
    bool enabled;
  } steps[] = {
      {h, "OK_DISABLED", false},
      {h + " enable", "OK_ENABLED", true},
      {h + " ENABLE", "OK_DISABLED", false},
      {" " + h + " enable ", "OK_ENABLED", true},
      {h + "  enable", "OK_DISABLED", false},
      // Failures change nothing: the window stays disabled.
      {"abc enable", "ERR_UNKNOWN", false},
      {"99999999999 enable", "ERR_UNKNOWN", false},
      {HandleText(DeadWindow()) + " enable", "ERR_UNKNOWN", false},
      {"", "ERR_UNKNOWN", false},
      {"   ", "ERR_UNKNOWN", false},
      {Hex(wnd) + " enable", "OK_ENABLED", true},
  };
  // The order matters: the failing steps follow one that disabled the window, so an "enable" that
  // took effect despite the error would show.
  for (const auto &s : steps) {
    EXPECT_EQ(StandinCall("disablewin", s.argument), s.answer) << "'" << s.argument << "'";
    EXPECT_EQ(IsWindowEnabled(wnd) != FALSE, s.enabled) << "'" << s.argument << "'";
  }
}

}  // namespace
