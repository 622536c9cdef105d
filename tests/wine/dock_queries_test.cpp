// DockInfo and DockList: what the plug-in holds, asked by the scripts, with no change and no host
// round trip beyond DockInfo's lookup.
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

using DockQueries = HostTest;

TEST_F(DockQueries, DockInfoAnswersSideQueueAndSize) {
  StandinCustom("@left");
  StandinCustom("@top");
  StandinCustom("@never");
  StandinCustom("@closed");
  StandinCustom("@undocked");
  StandinDialog("setup");
  ASSERT_EQ(StandinCall("Dock", "@left left -1 180"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@top top 3 40"), "OK");
  ASSERT_EQ(StandinCall("Dock", "setup right -1"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@closed bottom 2 50"), "OK");
  ASSERT_EQ(StandinCall("Dock", "@undocked bottom -1 60"), "OK");
  ASSERT_EQ(StandinCall("Undock", "@undocked"), "OK");
  ASSERT_EQ(StandinCall("DockSize", "@left 200"), "OK");
  // The host closes a docked window behind the plug-in's back.
  SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(StandinFind("@closed")), 0);
  RECT setup = {};
  GetClientRect(StandinFind("setup"), &setup);
  const struct {
    const char *argument, *answer;
  } cases[] = {
      {"@left", "LEFT 0 200"},
      {"@LEFT extra words", "LEFT 0 200"},
      {"@top", "TOP 3 40"},
      {"@never", "ERROR: WINDOW ISN'T DOCKED"},
      {"@undocked", "ERROR: WINDOW ISN'T DOCKED"},
      {"@closed", "ERROR: INVALID WINDOW"},
      {"@nosuch", "ERROR: INVALID WINDOW"},
      {"", "ERROR: INVALID WINDOW"},
      {"@a$me", "ERROR: INVALID WINDOW"},
      {"@a|b", "ERROR: INVALID WINDOW"},
  };
  for (const auto &c : cases) {
    StandinClearLog();
    EXPECT_EQ(StandinCall("DockInfo", c.argument), c.answer) << c.argument;
    EXPECT_TRUE(StandinCommands().empty()) << c.argument;
    EXPECT_TRUE(StandinSignals().empty()) << c.argument;
  }
  // A dialog keeps the width it had as its thickness.
  EXPECT_EQ(StandinCall("DockInfo", "setup"), "RIGHT 0 " + std::to_string(setup.right));
  // Unsafe names never reach the host.
  StandinClearLog();
  StandinCall("DockInfo", "@a$me");
  EXPECT_TRUE(StandinEvals().empty());
}

// Twenty windows, five a side, listed in layout order whatever the order they were docked in.
TEST_F(DockQueries, DockListInLayoutOrderAndWithinTheBuffer) {
  EXPECT_EQ(StandinCall("DockList", "ignored"), "");
  const char *sides[] = {"right", "left", "top", "bottom"};
  std::vector<std::string> expected;
  for (const char *side : {"BOTTOM", "TOP", "LEFT", "RIGHT"})
    for (int queue = 0; queue < 5; ++queue) expected.push_back("@" + std::string(side) + std::to_string(queue));
  for (const char *side : sides) {
    for (int queue = 4; queue >= 0; --queue) {
      std::string name = "@" + std::string(side) + std::to_string(queue);
      StandinCustom(name);
      ASSERT_EQ(StandinCall("Dock", name + " " + side + " " + std::to_string(queue) + " 20"), "OK") << name;
    }
  }
  std::string all;
  for (const std::string &name : expected) all += (all.empty() ? "" : " ") + name;
  StandinClearLog();
  EXPECT_EQ(StandinCall("DockList", ""), all);
  EXPECT_TRUE(Host.Log.empty()) << "DockList asks the host nothing";

  // A window the host closed is not listed.
  SendMessageA(Host.MdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(StandinFind("@top2")), 0);
  std::string without = all;
  without.erase(without.find("@TOP2 "), 6);
  EXPECT_EQ(StandinCall("DockList", ""), without);
}

// An older host's 900-byte buffer cannot hold twenty long names: the list ends at the last whole
// name that fits.
TEST_F(DockQueries, DockListEndsAtTheLastWholeNameThatFits) {
  StandinOptions options;
  options.Version = 6 | (31 << 16);
  Start(options);
  const char *sides[] = {"bottom", "top", "left", "right"};
  std::vector<std::string> names;
  for (int i = 0; i < 20; ++i) {
    names.push_back("@" + std::string(60, static_cast<char>('A' + i)));
    StandinCustom(names.back());
    ASSERT_EQ(StandinCall("Dock", names.back() + " " + sides[i / 5] + " -1 2"), "OK") << names.back();
  }
  // Fourteen names of 61 bytes and thirteen spaces make 867 bytes; a fifteenth would need 929.
  std::string expected;
  for (int i = 0; i < 14; ++i) expected += (i > 0 ? " " : "") + names[i];
  EXPECT_EQ(StandinCall("DockList", ""), expected);
  EXPECT_TRUE(StandinGuardsIntact());
}

}  // namespace
