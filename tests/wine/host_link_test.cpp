// The plug-in's life in the host and its command channel, observed from the host's side.
#include <algorithm>

#include "tests/wine/fixture.h"

namespace {

using HostLink = HostTest;

// What LoadDll says to the host, message by message: a Unicode host (7.x) is asked in UTF-16 with
// the flag 8 (commands 1 | 8, evaluations 8), an older one in bytes with the method 1.
TEST(HostLinkLoad, SavesTheIniAndAsksForItsPathThroughTheChannel) {
  const struct {
    DWORD version;
    WPARAM command, eval;
  } cases[] = {{6 | (35 << 16), 1, 1}, {7 | (0 << 16), 9, 8}, {7 | (71 << 16), 9, 8}};
  for (const auto &c : cases) {
    SCOPED_TRACE("version " + std::to_string(LOWORD(c.version)) + "." + std::to_string(HIWORD(c.version)));
    StandinOptions options;
    options.Version = c.version;
    ASSERT_TRUE(StandinStart(options));
    Host.MainMessages.clear();
    ASSERT_EQ(StandinLoad(), -1);
    ASSERT_EQ(Host.Log.size(), 2u);
    EXPECT_EQ(Host.Log[0].Kind, TrafficKind::Command);
    EXPECT_EQ(Host.Log[0].Text, "//.saveini");
    EXPECT_EQ(Host.Log[1].Kind, TrafficKind::Eval);
    EXPECT_EQ(Host.Log[1].Text, "$mircini");
    EXPECT_EQ(Host.Log[1].Answer, Host.IniPath);
    // Every request names the plug-in's own mapping, never the plain "mIRC" that any program may hold.
    EXPECT_NE(Host.ChannelIndex, 0);
    std::vector<std::pair<UINT, WPARAM>> channel;
    for (const WindowMessage &m : Host.MainMessages) {
      if (m.Message != WM_USER + 200 && m.Message != WM_USER + 201) continue;
      channel.push_back({m.Message, m.WParam});
      EXPECT_EQ(m.LParam, Host.ChannelIndex);
    }
    EXPECT_EQ(channel, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER + 200, c.command}, {WM_USER + 201, c.eval}}));
    StandinStop();
  }
}

TEST_F(HostLink, SignalCarriesThePrefixAndTheEvent) {
  StandinClearLog();
  ShowWindow(Host.SwitchBar, SW_HIDE);
  ASSERT_FALSE(Host.Log.empty());
  const Traffic &signal = Host.Log.back();
  EXPECT_EQ(signal.Kind, TrafficKind::Signal);
  EXPECT_EQ(signal.Text, "//.signal TBDLL SWITCHBAR BOTTOM");
}

// The switchbar position is field 21 of n4; hiding the switchbar rereads it and names it.
TEST_F(HostLink, SwitchBarPositionFromTheIni) {
  const struct {
    const char *n4;
    const char *name;
  } cases[] = {
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,1", "LEFT"},
      {",,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3", "RIGHT"},
      {"0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1", "TOP"},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,7", ""},
      // No whole number in field 21: the position read before (RIGHT) stays.
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3", "RIGHT"},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,x2", "RIGHT"},
      {"0,0,0", "RIGHT"},
      {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0, -0", "BOTTOM"},
  };
  bool shown = true;
  for (const auto &c : cases) {
    Host.IniN4 = c.n4;
    StandinClearLog();
    shown = !shown;
    ShowWindow(Host.SwitchBar, shown ? SW_SHOW : SW_HIDE);
    EXPECT_EQ(StandinSignals(), std::vector<std::string>{"SWITCHBAR " + std::string(c.name)}) << "n4 '" << c.n4 << "'";
  }
}

TEST_F(HostLink, UnloadWithNonzeroTimeoutChangesNothing) {
  WNDPROC hooked = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC));
  StandinClearLog();
  EXPECT_EQ(StandinUnload(1), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC)), hooked);
  EXPECT_TRUE(Host.Log.empty());
  EXPECT_TRUE(StatusBarClassExists());
  HANDLE mapping = OpenFileMappingA(FILE_MAP_READ, FALSE, StandinChannelName(Host.ChannelIndex).c_str());
  EXPECT_NE(mapping, nullptr);
  CloseHandle(mapping);
}

TEST(HostLinkLifecycle, UnloadRestoresTheHostExactly) {
  ASSERT_TRUE(StandinStart());
  WNDPROC mainProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC));
  WNDPROC barProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC));
  ASSERT_EQ(StandinLoad(), -1);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC)), mainProc);
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC)), barProc);
  EXPECT_TRUE(StatusBarClassExists());

  Host.MainMessages.clear();
  EXPECT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC)), mainProc);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.SwitchBar, GWLP_WNDPROC)), barProc);
  EXPECT_FALSE(StatusBarClassExists());
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, StandinChannelName(Host.ChannelIndex).c_str()), nullptr);
  auto sizes = std::count_if(Host.MainMessages.begin(), Host.MainMessages.end(), [](const WindowMessage &m) {
    return m.Message == WM_SIZE && m.WParam == 0 && m.LParam == 0;
  });
  EXPECT_EQ(sizes, 1);
  StandinStop();
}

TEST(HostLinkLifecycle, NoSwitchBarStillLoadsAndUnloads) {
  ASSERT_TRUE(StandinStart());
  DestroyWindow(Host.SwitchBar);
  Host.SwitchBar = nullptr;
  WNDPROC mainProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC));
  ASSERT_EQ(StandinLoad(), -1);
  EXPECT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(Host.Main, GWLP_WNDPROC)), mainProc);
  StandinStop();
}

TEST_F(HostLink, DllinfoAnswersTheSameLineWhateverTheBufferHeld) {
  std::string first = StandinCall("dllinfo", "");
  EXPECT_EQ(first.rfind("tamber ", 0), 0u) << first;
  for (const std::string &held : {std::string("anything at all"), std::string(4000, 'x'), std::string(" ")})
    EXPECT_EQ(StandinCall("dllinfo", held), first);
  EXPECT_TRUE(StandinGuardsIntact());
}

}  // namespace

namespace {

// The host's data buffer holds 900 bytes before version 6.32 and 4150 from then on; from 7.64 on
// the load record tells its size (mBytes), which an older record does not hold: whatever lies
// there is never read. A version the host never had is not trusted with the larger buffer. An
// answer one byte short of the buffer fits; one as long as the buffer is reported, never cut.
TEST(HostLinkDataBuffer, AnswersFitTheBufferOfTheHostVersion) {
  const struct {
    DWORD version, bytes;
    size_t size;
  } cases[] = {
      {6 | (31 << 16), 9000, 900},  {6 | (32 << 16), 9000, 4150}, {7 | (63 << 16), 9000, 4150},
      {7 | (64 << 16), 9000, 9000}, {7 | (64 << 16), 4150, 4150}, {8 | (1 << 16), 6000, 6000},
      {0, 9000, 900},               {100 | (0 << 16), 9000, 900}, {7 | (100 << 16), 9000, 900},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("version " + std::to_string(LOWORD(c.version)) + "." + std::to_string(HIWORD(c.version)) +
                 ", mBytes " + std::to_string(c.bytes));
    StandinOptions options;
    options.Version = c.version;
    options.Bytes = c.bytes;
    ASSERT_TRUE(StandinStart(options));
    ASSERT_EQ(StandinLoad(), -1);
    const std::string fits(c.size - 1, 'v'), over(c.size, 'v');
    SetEnvironmentVariableA("TAMBER_LONG_VALUE", fits.c_str());
    EXPECT_EQ(StandinCall("getenv", "TAMBER_LONG_VALUE"), fits);
    SetEnvironmentVariableA("TAMBER_LONG_VALUE", over.c_str());
    EXPECT_EQ(StandinCall("getenv", "TAMBER_LONG_VALUE"), "ERR_VALUE_TOO_LONG");
    EXPECT_TRUE(StandinGuardsIntact());
    StandinStop();
  }
  SetEnvironmentVariableA("TAMBER_LONG_VALUE", nullptr);
}

}  // namespace
