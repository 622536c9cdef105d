// The host's releases as they behave, not as they are documented: the version word each reports,
// the channel it reads, the data buffer it really has (with a page no one may touch after it), and
// its exit, which frees the library with the host's windows still alive.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "tests/wine/fixture.h"

namespace {

DWORD V(DWORD major, DWORD minor) { return major | (minor << 16); }

// Each release: a dock with its lookup and its signals through the channel the release reads, and
// answers of a value just under and just over the buffer the release has. The value as long as
// mBytes reports (7.64 to 7.83: twice the buffer) would be written past the host's buffer if the
// plug-in believed it, and end the test at the page after it.
TEST(HostReleases, EachReleaseGetsItsChannelAndItsBuffer) {
  const struct {
    const char *release;
    DWORD version, bytes;  // bytes: the buffer's size from 7.64 on, as the release implies it
    size_t size;           // what the plug-in may write
    bool indexed;          // the release reads the plug-in's own mapping "mIRC<N>"
  } cases[] = {
      {"5.91", V(5, 91), 0, 900, false},     {"6.03", V(6, 3), 0, 900, false},
      {"6.1", V(6, 10), 0, 900, false},      {"6.17", V(6, 17), 0, 900, false},
      {"6.2", V(6, 20), 0, 900, true},       {"6.35", V(6, 35), 0, 4150, true},
      {"7.63", V(7, 63), 0, 4150, true},     {"7.72", V(7, 72), 4096, 4096, true},
      {"7.84", V(7, 84), 8192, 8192, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string("release ") + c.release);
    StandinOptions options;
    options.Version = c.version;
    options.Bytes = c.bytes;
    ASSERT_TRUE(StandinStart(options));
    ASSERT_EQ(StandinLoad(), -1);
    ASSERT_EQ(StandinDataSize(), c.size);
    StandinCustom("@rel");
    StandinClearLog();
    EXPECT_EQ(StandinCall("Dock", "@rel left -1 120"), "OK");
    EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE @REL 120 546", "MIRCRESIZE 800 600"}));
    const std::vector<LPARAM> indexes = ChannelRequestIndexes();
    EXPECT_FALSE(indexes.empty());
    for (LPARAM index : indexes) EXPECT_EQ(index != 0, c.indexed) << "the request named mapping " << index;

    const std::string fits(c.size - 1, 'v'), over(c.size, 'v'), reported(std::max<size_t>(StandinReportedBytes(), 1) - 1, 'v');
    SetEnvironmentVariableA("TAMBER_RELEASE_VALUE", fits.c_str());
    EXPECT_EQ(StandinCall("getenv", "TAMBER_RELEASE_VALUE"), fits);
    for (const std::string *tooLong : {&over, &reported}) {
      if (tooLong->size() < c.size) continue;
      SetEnvironmentVariableA("TAMBER_RELEASE_VALUE", tooLong->c_str());
      EXPECT_EQ(StandinCall("getenv", "TAMBER_RELEASE_VALUE"), "ERR_VALUE_TOO_LONG") << tooLong->size() << " bytes";
    }
    EXPECT_TRUE(StandinGuardsIntact()) << Host.ChannelFaults << " requests reached no mapping, "
                                       << Host.GuardFaults << " answers were written past the buffer";
    StandinStop();
  }
  SetEnvironmentVariableA("TAMBER_RELEASE_VALUE", nullptr);
}

// Named callbacks: on 32 bits a lambda converts only to a cdecl pointer, not to CALLBACK.
BOOL CALLBACK AddWindow(HWND wnd, LPARAM list) {
  reinterpret_cast<std::vector<HWND> *>(list)->push_back(wnd);
  return TRUE;
}

BOOL CALLBACK AddWindowAndChildren(HWND wnd, LPARAM list) {
  AddWindow(wnd, list);
  EnumChildWindows(wnd, AddWindow, list);
  return TRUE;
}

// Every window of the host's thread, children included.
std::vector<HWND> ThreadWindows() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), AddWindowAndChildren, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Run by ExitLeavesNoCodeOfOursOnTheHostsWindows in a process of its own: a window procedure left
// on a window after the library is freed ends the process at the next message. The exit code says
// which check failed.
TEST(HostReleases, DISABLED_ExitChild) {
  char release[16] = "";
  GetEnvironmentVariableA("TAMBER_EXIT_RELEASE", release, sizeof release);
  StandinOptions options;
  options.Version = V(static_cast<DWORD>(atoi(release)), static_cast<DWORD>(atoi(strchr(release, '.') + 1)));
  options.Bytes = 8192;
  options.TreeBarPos = 2;
  ASSERT_TRUE(StandinStart(options));
  ASSERT_EQ(StandinLoad(), -1);
  HWND left = StandinCustom("@left"), top = StandinDialog("topdialog");
  ASSERT_EQ(StandinCall("Dock", "@left left -1 100 Sizable"), "OK");
  ASSERT_EQ(StandinCall("Dock", "topdialog top -1 40"), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 +C 0 \x03" "4red"), "OK");
  RedrawWindow(Host.Main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The user presses the strip of the sizable window (4 pixels inward of it) and moves: a drag.
  const RECT strip = StandinRectInMain(left);
  SendMessageA(Host.Main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(strip.right + 1, strip.top + 50));
  SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(strip.right + 20, strip.top + 50));
  ASSERT_EQ(GetCapture(), Host.Main) << "the drag is under way";
  const RECT leftBefore = StandinRectInMain(left), topBefore = StandinRectInMain(top);
  StandinClearLog();
  Host.MainMessages.clear();

  EXPECT_EQ(StandinExit(), 0);
  EXPECT_TRUE(Host.Log.empty()) << "the exit asked the host " << Host.Log.size() << " things, first "
                                << (Host.Log.empty() ? "" : Host.Log[0].Text);
  EXPECT_EQ(std::count_if(Host.MainMessages.begin(), Host.MainMessages.end(),
                          [](const WindowMessage &m) { return m.Message == WM_SIZE; }),
            0)
      << "the exit laid the frame out";
  EXPECT_NE(GetCapture(), Host.Main) << "the drag is over";
  EXPECT_TRUE(IsWindow(left) && IsWindow(top)) << "the host closes its windows itself";
  EXPECT_TRUE(RectIs(StandinRectInMain(left), leftBefore.left, leftBefore.top, leftBefore.right - leftBefore.left,
                     leftBefore.bottom - leftBefore.top));
  EXPECT_TRUE(RectIs(StandinRectInMain(top), topBefore.left, topBefore.top, topBefore.right - topBefore.left,
                     topBefore.bottom - topBefore.top));
  // The host's windows go on receiving messages while it exits, the library already freed; it
  // moves its own bars.
  StandinDragTreeBar(200);
  ShowWindow(Host.Toolbar, SW_HIDE);
  for (HWND wnd : ThreadWindows()) {
    for (UINT message : {WM_SIZE, WM_MOUSEMOVE, WM_LBUTTONUP, WM_SETCURSOR, WM_NCHITTEST, WM_GETOBJECT})
      SendMessageW(wnd, message, 0, 0);
    SendMessageW(wnd, WM_KEYDOWN, VK_ESCAPE, 0);
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  StandinPump();
  DestroyWindow(Host.Main);
  StandinPump();
  StandinStop();
}

// From 6.3 on the host exits with UnloadDll(2) and frees the library whatever it answers, its
// windows still alive. The plug-in takes its procedures off every window and asks the host
// nothing: no close command, no evaluation, no signal, no layout.
TEST(HostReleases, ExitLeavesNoCodeOfOursOnTheHostsWindows) {
  for (const char *release : {"6.35", "7.72"}) {
    SCOPED_TRACE(std::string("release ") + release);
    SetEnvironmentVariableA("TAMBER_EXIT_RELEASE", release);
    const DWORD code = RunTestChild("HostReleases.DISABLED_ExitChild", 60000);
    EXPECT_EQ(code, 0u) << std::hex << "the host's exit ended with 0x" << code
                        << " (0xC0000005: code of ours ran after the library was freed; 1: a check above failed)";
  }
  SetEnvironmentVariableA("TAMBER_EXIT_RELEASE", nullptr);
}

}  // namespace
