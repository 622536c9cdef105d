// High contrast gives the bar the system's colours whatever SBSetColors chose, and the chosen
// colours come back when it ends. High contrast is the session's setting: the test runs alone.
#include "tests/wine/statusbar_fixture.h"

namespace {

bool SetHighContrast(bool on) {
  HIGHCONTRASTW contrast = {sizeof contrast, on ? static_cast<DWORD>(HCF_HIGHCONTRASTON) : 0u, nullptr};
  return SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE;
}

using StatusBarContrast = HostTest;

TEST_F(StatusBarContrast, HighContrastShowsTheSystemsColours) {
  ASSERT_EQ(StandinCall("AddStatusBar", "SizeGrip"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 Plain words"), "OK");
  RECT client;
  GetClientRect(Bar(), &client);
  Canvas canvas(client.right, client.bottom);
  auto print = [&canvas]() {
    canvas.Clear();
    SendMessageA(Bar(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc), PRF_CLIENT);
    return canvas.Pixels();
  };
  const std::vector<DWORD> system = print();
  ASSERT_EQ(StandinCall("SBSetColors", "2 8"), "OK");
  const std::vector<DWORD> chosen = print();
  ASSERT_FALSE(chosen == system);
  if (!SetHighContrast(true)) {
    GTEST_SKIP() << "Wine cannot set high contrast (SPI_SETHIGHCONTRAST fails, error " << GetLastError()
                 << "): the decision is tested natively (ColoursInEffect)";
  }
  const std::vector<DWORD> contrast = print();
  SetHighContrast(false);
  EXPECT_TRUE(contrast == system) << "under high contrast the bar differs from the system's bar";
  EXPECT_TRUE(print() == chosen) << "the chosen colours did not come back after high contrast";
}

}  // namespace
