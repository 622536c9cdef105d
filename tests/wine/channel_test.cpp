// The command channel: the plug-in's own mapping, named in every request, beside other programs
// that use the host's interface and beside a second host with the plug-in.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>

#include "tests/wine/fixture.h"
#include "tests/wine/object_ledger.h"

namespace {

constexpr UINT kCommand = WM_USER + 200, kEvaluate = WM_USER + 201;
constexpr WPARAM kUnicode = 8;

// A mapping that another program made and holds, filled with bytes it would notice changing.
struct ForeignMapping {
  HANDLE Handle;
  unsigned char *View;
  size_t Size;
  ForeignMapping(const std::string &name, size_t size) : Size(size) {
    Handle = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(size), name.c_str());
    View = Handle == nullptr ? nullptr : static_cast<unsigned char *>(MapViewOfFile(Handle, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    for (size_t i = 0; View != nullptr && i < Size; ++i) View[i] = Byte(i);
  }
  ~ForeignMapping() {
    if (View != nullptr) UnmapViewOfFile(View);
    if (Handle != nullptr) CloseHandle(Handle);
  }
  static unsigned char Byte(size_t i) { return static_cast<unsigned char>(i * 7 + 3); }
  // The offset of the first byte that changed, or Size.
  size_t FirstChange() const {
    for (size_t i = 0; i < Size; ++i)
      if (View[i] != Byte(i)) return i;
    return Size;
  }
};

std::string Upper(std::string text) {
  for (char &c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Commands, evaluations and signals: docking, a status bar with colour codes and its paint, a
// switchbar event, an undock that closes through the host.
void ChannelScenario() {
  StandinCustom("@chan");
  StandinDialog("chandialog");
  EXPECT_EQ(StandinCall("Dock", "@chan left -1 120"), "OK");
  EXPECT_EQ(StandinCall("Dock", "chandialog top -1 40"), "OK");
  EXPECT_EQ(StandinCall("DockInfo", "@chan"), "LEFT 0 120");
  EXPECT_EQ(StandinCall("AddStatusBar", ""), "OK");
  EXPECT_EQ(StandinCall("SBSetPanels", "100 -1"), "OK");
  EXPECT_EQ(StandinCall("SBSetData", "1 +C 0 \x03" "4red \x03" "12blue"), "OK");
  RedrawWindow(Host.Main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  ShowWindow(Host.SwitchBar, SW_HIDE);
  StandinPump();
  EXPECT_EQ(StandinCall("Undock", "@chan close"), "OK");
  EXPECT_EQ(StandinFind("@chan"), nullptr) << "the host closed the window";
}

// A program that talks to the host through the documented interface holds "mIRC" (here a smaller
// one than the plug-in's): the plug-in neither writes into it nor has the host read it.
TEST(Channel, AnotherProgramsMappingNamedMircIsLeftAlone) {
  ForeignMapping foreign("mIRC", 4096);
  ASSERT_NE(foreign.View, nullptr);
  ASSERT_TRUE(StandinStart());
  ASSERT_EQ(StandinLoad(), -1);
  ChannelScenario();
  EXPECT_EQ(foreign.FirstChange(), foreign.Size) << "the other program's mapping was written";
  EXPECT_NE(Host.ChannelIndex, 0);
  EXPECT_NE(StandinChannelName(Host.ChannelIndex), "mIRC");
  std::vector<LPARAM> indexes = ChannelRequestIndexes();
  EXPECT_GT(indexes.size(), 10u);
  EXPECT_EQ(std::count(indexes.begin(), indexes.end(), Host.ChannelIndex), static_cast<long>(indexes.size()))
      << "every request names the plug-in's mapping " << StandinChannelName(Host.ChannelIndex);
  EXPECT_TRUE(StandinGuardsIntact());
  ASSERT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(foreign.FirstChange(), foreign.Size);
  StandinStop();
}

// A name that another object holds already is passed over: a mapping is in use by its maker, and
// an object of another kind cannot be made a mapping at all. The first name the plug-in tries is
// the one of its process's id.
TEST(Channel, ANameHeldByAnyObjectIsPassedOver) {
  const std::string name = StandinChannelName(GetCurrentProcessId());
  const struct {
    const char *kind;
    std::function<HANDLE()> make;
  } cases[] = {
      {"event", [&] { return CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }},
      {"mutex", [&] { return CreateMutexA(nullptr, FALSE, name.c_str()); }},
      {"semaphore", [&] { return CreateSemaphoreA(nullptr, 0, 1, name.c_str()); }},
      {"mapping", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " named " + name);
    // Another program's mapping, or an object of another kind.
    std::unique_ptr<ForeignMapping> mapping;
    HANDLE other = nullptr;
    if (c.make)
      other = c.make();
    else
      mapping = std::make_unique<ForeignMapping>(name, 8192);
    ASSERT_TRUE(other != nullptr || (mapping && mapping->View != nullptr));
    ASSERT_TRUE(StandinStart());
    ASSERT_EQ(StandinLoad(), -1);
    ChannelScenario();
    EXPECT_NE(Host.ChannelIndex, 0);
    EXPECT_NE(Host.ChannelIndex, static_cast<LPARAM>(GetCurrentProcessId()));
    if (mapping) {
      EXPECT_EQ(mapping->FirstChange(), mapping->Size);
    }
    EXPECT_TRUE(StandinGuardsIntact());
    StandinStop();
    if (other != nullptr) CloseHandle(other);
  }
}

// A host before 6.2 opens only the plain "mIRC" and reads no lParam: the plug-in uses that name
// with N = 0, and only when no one else holds it.
TEST(Channel, AnOlderHostGetsThePlainNameWhenItIsFree) {
  StandinOptions options;
  options.Version = 6 | (17 << 16);
  ASSERT_TRUE(StandinStart(options));
  ASSERT_EQ(StandinLoad(), -1);
  StandinCustom("@old");
  EXPECT_EQ(StandinCall("Dock", "@old right -1 90"), "OK");
  std::vector<LPARAM> indexes = ChannelRequestIndexes();
  EXPECT_FALSE(indexes.empty());
  EXPECT_EQ(std::count(indexes.begin(), indexes.end(), 0), static_cast<long>(indexes.size()));
  EXPECT_TRUE(StandinGuardsIntact());
  StandinStop();

  ForeignMapping foreign("mIRC", 4096);
  ASSERT_TRUE(StandinStart(options));
  ASSERT_EQ(StandinLoad(), -1);
  StandinCustom("@old");
  EXPECT_EQ(StandinCall("Dock", "@old right -1 90"), "ERROR: INVALID WINDOW") << "no channel: no lookup";
  EXPECT_TRUE(Host.Log.empty());
  EXPECT_EQ(foreign.FirstChange(), foreign.Size);
  StandinStop();
}

// A host that answers 0 has run nothing and left its view as it was, the request still in it: an
// evaluation then fails as a lookup that found nothing.
TEST(Channel, RequestsTheHostDidNotRunAnswerAsFailedLookups) {
  ASSERT_TRUE(StandinStart());
  Host.OnLibraryLoaded = AttachLedger;
  Faults = FaultInjector();
  Host.RefuseRequests = true;
  ASSERT_EQ(StandinLoad(), -1);
  EXPECT_EQ(Faults.Calls["GetPrivateProfileStringW"], 0) << "no ini path: no ini is read";
  StandinCustom("@refused");
  EXPECT_EQ(StandinCall("Dock", "@refused left -1 100"), "ERROR: INVALID WINDOW");
  EXPECT_EQ(StandinCall("Undock", "@refused"), "ERROR: INVALID WINDOW");
  EXPECT_TRUE(Host.Log.empty());

  Host.RefuseRequests = false;
  EXPECT_EQ(StandinCall("Dock", "@refused left -1 100"), "OK") << "the next request the host runs is answered";
  EXPECT_EQ(StandinCall("DockInfo", "@refused"), "LEFT 0 100");
  EXPECT_TRUE(StandinGuardsIntact());
  StandinStop();
}

// The stand-in serves a request the way the host's documentation describes: the mapping
// "mIRC<N>" named by lParam N ("mIRC" for 0), UTF-16 with the flag 8. A request whose N names no
// mapping is not run, answers 0 and counts as a fault: a plug-in that sends the wrong N fails.
TEST(StandinChannel, ServesTheMappingTheRequestNames) {
  ASSERT_TRUE(StandinStart());
  const struct {
    LPARAM index;
    UINT message;
  } cases[] = {{0, kEvaluate}, {7, kEvaluate}, {4242, kEvaluate}, {4242, kCommand}};
  for (const auto &c : cases) {
    const std::string name = StandinChannelName(c.index);
    SCOPED_TRACE(name + (c.message == kEvaluate ? " evaluation" : " command"));
    ForeignMapping mapping(name, 8192);
    ASSERT_NE(mapping.View, nullptr);
    const wchar_t *request = c.message == kEvaluate ? L"$mircini" : L"//.saveini";
    std::memcpy(mapping.View, request, (wcslen(request) + 1) * sizeof(wchar_t));
    StandinClearLog();
    EXPECT_NE(SendMessageA(Host.Main, c.message, c.message == kEvaluate ? kUnicode : 1 | kUnicode, c.index), 0);
    ASSERT_EQ(Host.Log.size(), 1u);
    EXPECT_EQ(Host.ChannelIndex, c.index);
    if (c.message == kEvaluate)
      EXPECT_EQ(StandinHostText(reinterpret_cast<const wchar_t *>(mapping.View)), Host.IniPath);
    else
      EXPECT_EQ(Host.Log[0].Text, "//.saveini");
  }
  EXPECT_EQ(Host.ChannelFaults, 0);

  StandinClearLog();
  EXPECT_EQ(SendMessageA(Host.Main, kEvaluate, kUnicode, 31337), 0);
  EXPECT_EQ(SendMessageA(Host.Main, kCommand, 1 | kUnicode, 0), 0) << "no one holds \"mIRC\" now";
  EXPECT_TRUE(Host.Log.empty());
  EXPECT_EQ(Host.ChannelFaults, 2);
  EXPECT_FALSE(StandinGuardsIntact());
  StandinStop();
}

// One host's part of the two-host test: docking, queries, resizes and paints with windows of its
// own names, every answer checked, and nothing in its traffic that names the other's windows.
// The emulated 32-bit run is several times slower: fewer cycles there.
constexpr int kTwoHostCycles = sizeof(void *) == 4 ? 100 : 200;
const char *const kSideWords[] = {"left", "top", "right", "bottom"};

void DockCycles(const std::string &own, const std::string &other, const std::function<void()> &ready) {
  ASSERT_TRUE(StandinStart());
  ASSERT_EQ(StandinLoad(), -1);
  for (int i = 0; i < 3; ++i) ASSERT_NE(StandinCustom(own + std::to_string(i)), nullptr);
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "80 -1"), "OK");
  ready();
  for (int cycle = 0; cycle < kTwoHostCycles && !::testing::Test::HasFailure(); ++cycle) {
    SCOPED_TRACE(own + " cycle " + std::to_string(cycle));
    const std::string name = own + std::to_string(cycle % 3), side = kSideWords[cycle % 4];
    const int size = 40 + cycle % 50;
    EXPECT_EQ(StandinCall("Dock", name + " " + side + " -1 " + std::to_string(size)), "OK");
    EXPECT_EQ(StandinCall("DockInfo", name), Upper(side) + " 0 " + std::to_string(size));
    EXPECT_EQ(StandinCall("DockSize", name + " " + std::to_string(size + 5)), "OK");
    EXPECT_EQ(StandinCall("DockInfo", name), Upper(side) + " 0 " + std::to_string(size + 5));
    EXPECT_EQ(StandinCall("SBSetData", "1 +C 0 \x03" + std::to_string(cycle % 16) + Upper(own)), "OK");
    StandinResizeClient(800 - cycle % 9, 600 + cycle % 5);
    RedrawWindow(Host.Main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(StandinCall("Undock", name), "OK");
    EXPECT_EQ(StandinCall("DockList", ""), "");
    for (const Traffic &t : Host.Log)
      EXPECT_EQ(Upper(t.Text).find(Upper(other)), std::string::npos) << "the other host's request: " << t.Text;
    StandinClearLog();
    StandinPump();
  }
  EXPECT_EQ(Host.ChannelFaults, 0);
  EXPECT_TRUE(StandinGuardsIntact());
  StandinStop();
}

constexpr const char *kPeerReadyVariable = "TAMBER_PEER_READY";

// The second host: started by the test below in a process of its own.
TEST(ChannelTwoHosts, DISABLED_PeerHost) {
  char eventName[64] = "";
  ASSERT_NE(GetEnvironmentVariableA(kPeerReadyVariable, eventName, sizeof eventName), 0u);
  HANDLE readyEvent = OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName);
  ASSERT_NE(readyEvent, nullptr);
  DockCycles("@peer", "@main", [readyEvent] { SetEvent(readyEvent); });
  CloseHandle(readyEvent);
}

// Two host processes with the plug-in at once in one session, each docking, resizing and painting
// with its own window names: every answer is right in both, and no request reaches the wrong host.
TEST(ChannelTwoHosts, EachHostGetsOnlyItsOwnRequestsAndAnswers) {
  const std::string eventName = "tamber-peer-ready-" + std::to_string(GetCurrentProcessId());
  HANDLE readyEvent = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
  ASSERT_NE(readyEvent, nullptr);
  SetEnvironmentVariableA(kPeerReadyVariable, eventName.c_str());
  PROCESS_INFORMATION peer = {};
  ASSERT_TRUE(StartTestChild("ChannelTwoHosts.DISABLED_PeerHost", peer));
  SetEnvironmentVariableA(kPeerReadyVariable, nullptr);
  DockCycles("@main", "@peer", [&] {
    HANDLE either[] = {readyEvent, peer.hProcess};
    EXPECT_EQ(WaitForMultipleObjects(2, either, FALSE, 120000), WAIT_OBJECT_0) << "the peer host did not start";
  });
  EXPECT_EQ(WaitForSingleObject(peer.hProcess, 240000), WAIT_OBJECT_0);
  DWORD exitCode = 1;
  GetExitCodeProcess(peer.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u) << "the peer host's checks failed (its output is above)";
  TerminateProcess(peer.hProcess, 1);
  CloseHandle(peer.hProcess);
  CloseHandle(peer.hThread);
  CloseHandle(readyEvent);
}

}  // namespace
