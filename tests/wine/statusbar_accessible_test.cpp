// The bar as screen readers read it: its accessible object, one child a panel.
#include "tests/wine/accessible.h"
#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

class StatusBarAccessible : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The host's thread runs an apartment: clients get the bar's object through the system.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  }
  void TearDown() override {
    if (object != nullptr) object->Release();
    for (const std::string &path : paths) DeleteFileA(path.c_str());
    HostTest::TearDown();
    CoUninitialize();
  }
  IAccessible *Ask() {
    IAccessible *asked = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(Bar(), OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&asked)), S_OK);
    return asked;
  }
  IAccessible *object = nullptr;
  std::vector<std::string> paths;
};

TEST_F(StatusBarAccessible, EveryPanelIsAChildNamedWithWhatIsSeen) {
  paths.push_back(TempFilePath("accessible-red.ico"));
  ASSERT_TRUE(WriteIconFile(paths.back(), {16, 32}, RGB(220, 0, 0)));
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", paths.back()), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "100 220 260 300 -1"), "OK");
  const struct {
    std::string data;
    std::string name, description;
  } cases[] = {
      {"1 plain words\ttip one", "plain words", "tip one"},
      {"2 +c \x02" "bold\x02 \x03" "04,01colour\x0F \x1Funder\x1F \x16reverse", "bold colour under reverse", ""},
      {"3 +c 1 \x02\x02\ttip for the icon", "", "tip for the icon"},
      {"4 +n 1 icon and text", "icon and text", ""},
      {"5 1", "", ""},
  };
  for (const auto &c : cases) ASSERT_EQ(StandinCall("SBSetData", c.data), "OK") << c.data;
  object = Ask();
  ASSERT_NE(object, nullptr);

  LONG count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(AccessibleRole(object, CHILDID_SELF), ROLE_SYSTEM_STATUSBAR);
  for (LONG id = 1; id <= 5; ++id) {
    const auto &c = cases[id - 1];
    EXPECT_EQ(AccessibleText(&IAccessible::get_accName, object, id), c.name) << c.data;
    EXPECT_EQ(AccessibleText(&IAccessible::get_accDescription, object, id), c.description) << c.data;
    EXPECT_EQ(AccessibleRole(object, id), ROLE_SYSTEM_STATICTEXT) << c.data;
    RECT r = PanelRect(id);
    MapWindowPoints(Bar(), HWND_DESKTOP, reinterpret_cast<POINT *>(&r), 2);
    LONG x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(object->accLocation(&x, &y, &w, &h, AccessibleChild(id)), S_OK) << c.data;
    EXPECT_TRUE(RectIs({x, y, x + w, y + h}, r.left, r.top, r.right - r.left, r.bottom - r.top)) << c.data;
  }
  IDispatch *child = reinterpret_cast<IDispatch *>(1);
  EXPECT_EQ(object->get_accChild(AccessibleChild(2), &child), S_FALSE) << "a panel is a simple child";
  EXPECT_EQ(child, nullptr);
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(AccessibleChild(6), &name), E_INVALIDARG) << "no sixth panel";
}

struct NameChange {
  HWND Wnd;
  LONG Object, Child;
};
std::vector<NameChange> NameChanges;

void CALLBACK RecordNameChange(HWINEVENTHOOK, DWORD, HWND wnd, LONG object, LONG child, DWORD, DWORD) {
  NameChanges.push_back({wnd, object, child});
}

TEST_F(StatusBarAccessible, ANewTextRenamesThePanelAndSaysSo) {
  ASSERT_EQ(StandinCall("SBSetPanels", "100 200 -1"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "2 +c \x03" "4before"), "OK");
  object = Ask();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(AccessibleText(&IAccessible::get_accName, object, 2), "before");
  NameChanges.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, RecordNameChange,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  ASSERT_EQ(StandinCall("SBSetData", "2 +c \x02" "after\x02"), "OK");
  StandinPump();
  UnhookWinEvent(hook);
  EXPECT_EQ(AccessibleText(&IAccessible::get_accName, object, 2), "after");
  bool told = false;
  for (const NameChange &change : NameChanges)
    told = told || (change.Wnd == Bar() && change.Object == OBJID_CLIENT && change.Child == 2);
  EXPECT_TRUE(told) << NameChanges.size() << " name changes seen, none of panel 2 of the bar";
}

// A panel that SBSetPanels removes and a later one brings back is empty: on the screen, in its
// drawing flags and tooltip, and to a screen reader. The panels that stay keep theirs.
TEST_F(StatusBarAccessible, APanelThatComesBackIsEmpty) {
  const struct {
    const char *Data, *Fewer, *More;
    int Panel;
  } cases[] = {
      {"3 +c \x02old\x02 \x03" "4red\ttip", "100 -1", "100 200 300 -1", 3},
      {"4 plain old\tplain tip", "100 200 -1", "100 200 300 -1", 4},
      {"2 +np framed", "100", "100 200 -1", 2},
      {"4 +c 1 \x1Funder", "-1", "10 20 30 40 -1", 4},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Data);
    ASSERT_EQ(StandinCall("SBSetPanels", "100 200 300 -1"), "OK");
    ASSERT_EQ(StandinCall("SBSetData", "1 stays\tits tip"), "OK");
    ASSERT_EQ(StandinCall("SBSetData", c.Data), "OK");
    ASSERT_EQ(StandinCall("SBSetPanels", c.Fewer), "OK");
    ASSERT_EQ(StandinCall("SBSetPanels", c.More), "OK");
    if (object != nullptr) object->Release();
    object = Ask();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(AccessibleText(&IAccessible::get_accName, object, c.Panel), "");
    EXPECT_EQ(AccessibleText(&IAccessible::get_accDescription, object, c.Panel), "");
    EXPECT_EQ(PanelText(c.Panel), "");
    EXPECT_EQ(PanelFlags(c.Panel), 0u);
    EXPECT_EQ(PanelTip(c.Panel), "");
    EXPECT_EQ(AccessibleText(&IAccessible::get_accName, object, 1), "stays");
    EXPECT_EQ(PanelTip(1), "its tip");
  }
}

// The library goes with the unload once no client holds an object of the plug-in's, whether it let
// go of it while the bar stood or after the bar was gone. In a process of its own: other tests leave
// the library pinned on purpose (an object held past the unload, an unload from inside a pass).
TEST(StatusBarAccessibleUnload, ObjectsReleasedBeforeTheUnloadLetTheLibraryGo) {
  EXPECT_EQ(RunTestChild("StatusBarAccessible.DISABLED_ObjectsReleasedBeforeTheUnloadLetTheLibraryGoChild", 120000), 0u);
}

TEST_F(StatusBarAccessible, DISABLED_ObjectsReleasedBeforeTheUnloadLetTheLibraryGoChild) {
  const struct {
    const char *Name;
    void (*BeforeRelease)();
  } cases[] = {
      {"released while the bar stands", [] {}},
      {"held across RemStatusBar", [] { ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK"); }},
      {"held while the host destroys the bar", [] { DestroyWindow(Bar()); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.Name);
    Start(StandinOptions());
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    object = Ask();
    ASSERT_NE(object, nullptr);
    LONG count = 0;
    EXPECT_EQ(object->get_accChildCount(&count), S_OK);
    c.BeforeRelease();
    EXPECT_EQ(object->Release(), 0u);
    object = nullptr;
    EXPECT_EQ(StandinUnload(0), 0);
    EXPECT_EQ(GetModuleHandleA(Host.DllName.c_str()), nullptr);
  }
}

// A client may hold the object after the bar is gone, and past the plug-in's unload: every call then
// answers that the object is disconnected, and releasing it is safe. (Last of the file: the library
// stays in this process from here on.)
TEST_F(StatusBarAccessible, AnObjectOutlivingItsBarIsDisconnected) {
  ASSERT_EQ(StandinCall("SBSetData", "1 text"), "OK");
  object = Ask();
  ASSERT_NE(object, nullptr);
  ASSERT_EQ(StandinCall("RemStatusBar", ""), "OK");
  LONG count = 0;
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(AccessibleChild(1), &name), RPC_E_DISCONNECTED);
  // A new bar is not the old object's.
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  EXPECT_EQ(object->get_accChildCount(&count), RPC_E_DISCONNECTED);

  // The library stays in memory while the object is held past the unload.
  HMODULE plugin = Host.Plugin;
  IAccessible *held = Ask();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(GetModuleHandleA(Host.DllName.c_str()), plugin) << "the library went with an object still held";
  EXPECT_EQ(held->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(held->Release(), 0u);
}

}  // namespace
