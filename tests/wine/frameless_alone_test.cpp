// Another client that loads mIRC's plug-ins and reports itself as 7.64 has a main window without
// mIRC's toolbar, switchbar or MDI client. Every export, the load and the unload answer there and
// never fault. The scenario activates windows and types keys, so the file's tests run alone.
#include <string>
#include <vector>

#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"
#include "tests/wine/utils_windows.h"

namespace {

TEST(FramelessHost, EveryExportAnswersOnAFrameWithoutMircsChildren) {
  StandinOptions options;
  options.Version = 7 | (64 << 16);
  options.FrameChildren = false;
  ASSERT_TRUE(StandinStart(options));
  ASSERT_EQ(Host.SwitchBar, nullptr);
  ASSERT_EQ(StandinLoad(), -1);
  const std::string icon = TempFilePath("frameless-" + std::to_string(GetCurrentProcessId()) + ".ico");
  ASSERT_TRUE(WriteIconFile(icon, {16, 32}, RGB(0, 120, 200)));
  HWND custom = StandinCustom("@free"), dialog = StandinDialog("freedialog"), embedded = StandinDialog("embedded");
  ASSERT_NE(custom, nullptr);
  const std::string customNumber = HandleText(custom), embeddedNumber = HandleText(embedded);
  SetEnvironmentVariableA("TAMBER_FRAMELESS", "here");

  // "*" stands for an answer that depends on the machine.
  const struct {
    const char *name;
    std::string argument, answer;
  } calls[] = {
      {"Dock", "@free left -1 120 Sizable", "OK"},
      {"Dock", "freedialog top -1 40", "OK"},
      {"DockSize", "@free 150", "OK"},
      {"DockInfo", "@free", "LEFT 0 150"},
      {"DockList", "", "FREEDIALOG @FREE"},
      {"AddStatusBar", "SizeGrip", "OK"},
      {"SBSetPanels", "100 -1", "OK"},
      {"SBCreateIconList", "small", "OK"},
      {"SBAddIcon", icon, "OK"},
      {"SBSetData", "1 1 plain\ttip", "OK"},
      {"SBSetData", "2 +C 0 \x03" "4red", "OK"},
      {"SBDestroyIconList", "", "OK"},
      {"SetIcon", customNumber + " " + icon, "OK"},
      {"ShowSwitchBar", "FALSE", "OK"},
      {"ShowSwitchBar", "TRUE", "OK"},
      {"disablewin", customNumber, "OK_DISABLED"},
      {"disablewin", customNumber + " enable", "OK_ENABLED"},
      {"activate", customNumber, "OK_ACTIVATED"},
      {"getactivehwnd", "", "*"},
      {"sendkey", "SHIFT a", "OK_SENT"},
      {"copyselctrl", "", "OK_SENT"},
      {"mousepos", "", "*"},
      {"getfonts", "", "OK_REFRESHED"},
      {"getenv", "TAMBER_FRAMELESS", "here"},
      {"precisetime", "", "*"},
      {"docktb", embeddedNumber, "ERR_UNKNOWN"},
      {"docksb", embeddedNumber, "ERR_UNKNOWN"},
      {"dllinfo", "", "*"},
      {"Undock", "@free", "OK"},
      {"RemStatusBar", "", "OK"},
      {"AddStatusBar", "Top", "OK"},
  };
  for (const auto &c : calls) {
    const std::string answer = StandinCall(c.name, c.argument);
    if (c.answer == "*")
      EXPECT_FALSE(answer.empty() || answer.compare(0, 3, "ERR") == 0) << c.name << " " << c.argument << ": " << answer;
    else
      EXPECT_EQ(answer, c.answer) << c.name << " " << c.argument;
    StandinPump();
  }
  // The dialog lies under the bar at the top, on a frame that has nothing else.
  ASSERT_NE(Bar(), nullptr);
  const RECT barRect = StandinRectInMain(Bar());
  EXPECT_TRUE(RectIs(StandinRectInMain(dialog), 0, barRect.bottom - barRect.top, 800, 40));
  EXPECT_EQ(StandinUnload(0), 0);
  EXPECT_TRUE(StandinGuardsIntact());
  StandinStop();
  DeleteFileA(icon.c_str());
  SetEnvironmentVariableA("TAMBER_FRAMELESS", nullptr);
}

}  // namespace
