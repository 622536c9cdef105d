// A script's call from another thread ($dllcall runs its function on a worker thread of the host's)
// or from a fiber, while code of the plug-in is under way on the host's thread: inside DockSize's
// layout signal, or inside the bar's paint while it asks a colour. The plug-in must still know its
// code is on that stack: a handler that then unloads it and frees the library leaves the library
// mapped, and a bar removed from there stays until its paint has ended.
#include <iterator>

#include "standin/elsewhere.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

struct ElsewhereCase {
  const char *Name;
  bool InPaint;        // the call comes inside the bar's "$color(4)", else inside DockSize's DOCKRESIZE
  CallSite Runs;
  const char *Export;
  const char *Answer;  // what the call from there answers
};
const ElsewhereCase kElsewhereCases[] = {
    {"DockSize's signal, a worker thread calls DockList", false, CallSite::WorkerThread, "DockList", "ERROR: WRONG THREAD"},
    {"DockSize's signal, a fiber calls DockList", false, CallSite::Fiber, "DockList", "PANEL"},
    {"the bar's colour, a worker thread calls RemStatusBar", true, CallSite::WorkerThread, "RemStatusBar", "ERROR: WRONG THREAD"},
    {"the bar's colour, a fiber calls RemStatusBar", true, CallSite::Fiber, "RemStatusBar", "OK"},
};

// Each case in a process of its own: the first unload with code of the plug-in on the stack keeps
// the library mapped for good, and without that the process ends in a fault when the call returns.
class CallsElsewhereChild : public HostTest, public ::testing::WithParamInterface<int> {};

TEST_P(CallsElsewhereChild, DISABLED_ThenTheHandlerUnloads) {
  const ElsewhereCase &c = kElsewhereCases[GetParam()];
  SCOPED_TRACE(c.Name);
  StandinCustom("panel");
  ASSERT_EQ(StandinCall("Dock", "panel bottom 0 80"), "OK");
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "1 +c \x03" "4red"), "OK");
  HWND bar = Bar();
  bool ran = false;
  Host.OnRequest = [&](size_t, const Traffic &request) {
    const bool there = c.InPaint ? request.Text == "$color(4)" : request.Text.find("DOCKRESIZE PANEL") != std::string::npos;
    if (ran || !there) return;
    ran = true;
    EXPECT_EQ(StandinCallAt(c.Runs, c.Export, ""), c.Answer);
    EXPECT_TRUE(IsWindow(bar)) << "the bar was destroyed while it paints";
    EXPECT_EQ(StandinUnload(0), 0);
    EXPECT_NE(GetModuleHandleA(StandinOptions().Dll), nullptr) << "the library was freed with its code on the stack";
  };
  if (c.InPaint) {
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  } else {
    EXPECT_EQ(StandinCall("DockSize", "panel 120"), "OK");
  }
  Host.OnRequest = nullptr;
  ASSERT_TRUE(ran);
  EXPECT_FALSE(IsWindow(bar)) << "the bar outlived the unload";
}

INSTANTIATE_TEST_SUITE_P(Case, CallsElsewhereChild,
                         ::testing::Range(0, static_cast<int>(std::size(kElsewhereCases))));

TEST(CallsElsewhere, WhileTheHostsThreadRunsPluginCodeThenTheHandlerUnloads) {
  for (int i = 0; i < static_cast<int>(std::size(kElsewhereCases)); ++i) {
    const DWORD code = RunTestChild("Case/CallsElsewhereChild.DISABLED_ThenTheHandlerUnloads/" + std::to_string(i), 120000);
    EXPECT_EQ(code, 0u) << kElsewhereCases[i].Name << std::hex << ": the child ended with 0x" << code
                        << " (1: a check failed)";
  }
}

}  // namespace
