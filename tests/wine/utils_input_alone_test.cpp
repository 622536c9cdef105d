// sendkey, copyselctrl, mousepos, activate and getactivehwnd: they type real keys, use the
// clipboard, move the cursor and bring windows to the front, which belong to the whole session, so
// these tests run alone.
#include <cstdio>
#include <cstring>

#include "tests/wine/fixture.h"
#include "tests/wine/utils_key_recorder.h"
#include "tests/wine/utils_windows.h"

namespace {

using SystemUtilities = HostTest;
using WindowUtilities = HostTest;

// Each test calls an export through StandinCall and compares its answer with what the system
// itself then reports. The key tests install a KeyRecorder first, make the call, and then call
// Typed(), which pumps this thread's messages until the recorder's marker key has passed the hook.
// Until that pump has run, neither the recorded keys nor an edit control's text or the clipboard
// can be relied on. EditBox gives the copy and paste tests a focused target, and the window tests
// set the focus or foreground themselves so that a change shows.
bool KeyDown(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Call it after Typed(), when the key-up events have gone through the input stream. Left and right
// keys are asked for separately, so a failure tells which side stayed down; a modifier left down
// would also change the keys of later tests.
void ExpectNoModifierDown(const std::string &context) {
  for (int key : {VK_LCONTROL, VK_RCONTROL, VK_LSHIFT, VK_RSHIFT, VK_LMENU, VK_RMENU})
    EXPECT_FALSE(KeyDown(key)) << "key " << key << " left down after " << context;
}

// The modifier must enclose the key: Chord(VK_LCONTROL, 'V') is Control down, V down, V up,
// Control up. No event carries the extended flag, and RecordedKey compares that flag too.
std::vector<RecordedKey> Chord(DWORD held, DWORD key) {
  return {{held, false, false}, {key, false, false}, {key, true, false}, {held, true, false}};
}

TEST_F(SystemUtilities, SendKeyTypesTheModifierAroundTheKey) {
  KeyRecorder recorder;
  ASSERT_TRUE(recorder.Hooked());
  // Keys are compared as virtual-key codes, and a letter's code is its upper-case ASCII character,
  // so "shift a" expects 'A'. Of "vx" only the first character is typed, a second space before the
  // key is refused, and an empty argument answers OK_SENT without typing anything.
  const struct {
    const char *argument;
    const char *answer;
    std::vector<RecordedKey> typed;
  } cases[] = {
      {"CTRL v", "OK_SENT", Chord(VK_LCONTROL, 'V')},
      {"shift a", "OK_SENT", Chord(VK_LSHIFT, 'A')},
      {"ALT f", "OK_SENT", Chord(VK_LMENU, 'F')},
      {"WIN f", "OK_SENT", Chord(VK_LMENU, 'F')},
      {"CTRL vx", "OK_SENT", Chord(VK_LCONTROL, 'V')},
      {"CTRL .", "OK_SENT", Chord(VK_LCONTROL, 46)},
      {"CTRL", "ERR_UNKNOWN", {}},
      {"CTRL  v", "ERR_UNKNOWN", {}},
      {"", "OK_SENT", {}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(StandinCall("sendkey", c.argument), c.answer) << "'" << c.argument << "'";
    // Typed() also empties the recorder's list, so each case starts afresh, and a refused case
    // must give an empty list: not even the modifier may have been pressed.
    std::vector<RecordedKey> typed = recorder.Typed();
    EXPECT_TRUE(typed == c.typed) << "'" << c.argument << "': " << typed.size() << " key events, expected "
                                  << c.typed.size();
    ExpectNoModifierDown(c.argument);
  }
}

// A key word beyond ASCII is a character of the host's text (UTF-8 on this host): it takes the key
// that types it on the user's layout, or none.
TEST_F(SystemUtilities, SendKeyBeyondAsciiTakesTheLayoutsKey) {
  KeyRecorder recorder;
  ASSERT_TRUE(recorder.Hooked());
  const struct {
    const char *argument;
    DWORD held;
    wchar_t character;
  } cases[] = {
      {"CTRL \xc3\xa9", VK_LCONTROL, L'\xe9'},           // e acute, which the first byte 0xC3 is not
      {"shift \xc3\xa9t\xc3\xa9", VK_LSHIFT, L'\xe9'},  // the word's first character
      {"CTRL \xe2\x98\x83", VK_LCONTROL, L'\x2603'},     // a snowman, which no key types
  };
  for (const auto &c : cases) {
    // VkKeyScanW puts the virtual key in the low byte and the shift state in the high byte, or
    // answers -1 when no key types the character. Only the low byte goes into the expected chord,
    // so shift states the layout would need are not expected as extra keys.
    SHORT scan = VkKeyScanW(c.character);
    std::vector<RecordedKey> typed;
    if (scan != -1) typed = Chord(c.held, LOBYTE(scan));
    else if (c.character == L'\xe9') std::printf("no key of this layout types e acute: only the refusal is checked\n");
    EXPECT_EQ(StandinCall("sendkey", c.argument), scan == -1 ? "ERR_UNKNOWN" : "OK_SENT") << "'" << c.argument << "'";
    std::vector<RecordedKey> seen = recorder.Typed();
    // In a chord event 0 is the modifier, so event 1 is the key that was really chosen; the size
    // check keeps the message from reading past a shorter list.
    EXPECT_TRUE(seen == typed) << "'" << c.argument << "': " << seen.size() << " key events, expected " << typed.size()
                               << (seen.size() > 1 ? ", the key " + std::to_string(seen[1].Key) : std::string());
    ExpectNoModifierDown(c.argument);
  }
  EXPECT_EQ(VkKeyScanW(L'\x2603'), -1) << "the layout types a snowman: the refusal went unchecked";
}

TEST_F(SystemUtilities, CopySelCtrlTypesTheSameTwelveKeysWhateverItIsGiven) {
  KeyRecorder recorder;
  ASSERT_TRUE(recorder.Hooked());
  // Control stays down from the first event to the last. Home goes to the start of the text, Shift
  // with End selects to its end, C copies, and the second Home drops the selection.
  const std::vector<RecordedKey> expected = {
      {VK_LCONTROL, false, true}, {VK_HOME, false, true}, {VK_HOME, true, true},  {VK_LSHIFT, false, true},
      {VK_END, false, true},      {VK_END, true, true},   {VK_LSHIFT, true, true}, {'C', false, false},
      {'C', true, false},         {VK_HOME, false, true}, {VK_HOME, true, true},  {VK_LCONTROL, true, true}};
  for (const char *argument : {"", "anything at all"}) {
    EXPECT_EQ(StandinCall("copyselctrl", argument), "OK_SENT");
    std::vector<RecordedKey> typed = recorder.Typed();
    EXPECT_TRUE(typed == expected) << "'" << argument << "': " << typed.size() << " key events";
    ExpectNoModifierDown(argument);
  }
}

// A focused edit control in a window of its own, as a script's editbox would be.
struct EditBox {
  HWND Frame, Edit;
  // The system may refuse the foreground or the focus, and the constructor does not report it, so
  // a test must compare GetFocus() with Edit before it relies on typed keys.
  explicit EditBox(const char *text) {
    Frame = CreateWindowExA(0, "STATIC", "editbox", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 100, nullptr,
                            nullptr, nullptr, nullptr);
    Edit = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 280, 24, Frame, nullptr,
                           nullptr, nullptr);
    SetForegroundWindow(Frame);
    SetFocus(Edit);
  }
  // Destroying the frame destroys its child edit control as well.
  ~EditBox() { DestroyWindow(Frame); }
  std::string Text() const {
    char text[256] = "";
    GetWindowTextA(Edit, text, sizeof text);
    return text;
  }
};

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard not available>";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // The memory stays the clipboard's own, so it is copied while locked and never freed here.
    // Without CF_TEXT data the answer is an empty string.
    text = static_cast<const char *>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string &text) {
  // A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // SetClipboardData needs movable memory, and the extra byte holds the terminating null. Once the
  // call succeeds the system owns the block, so it is not freed here.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
  GlobalUnlock(data);
  SetClipboardData(CF_TEXT, data);
  CloseClipboard();
}

TEST_F(SystemUtilities, CopySelCtrlCopiesTheFocusedEditControlsText) {
  KeyRecorder recorder;
  EditBox box("copy the whole line");
  if (GetFocus() != box.Edit) GTEST_SKIP() << "the edit control could not be given the focus";
  // A different text goes in first, so a copy that never happened cannot pass.
  SetClipboardText("stale");
  // The caret starts inside the text with nothing selected, so copying the whole line depends on
  // the keys that move and select.
  SendMessageA(box.Edit, EM_SETSEL, 5, 5);
  EXPECT_EQ(StandinCall("copyselctrl", ""), "OK_SENT");
  // The result is not needed; the call is there for its pumping, which lets the edit control
  // handle the keys before the clipboard is read.
  recorder.Typed();
  EXPECT_EQ(ClipboardText(), "copy the whole line");
  // Both start at 1, so the zeros expected below must have been written by the control: the last
  // Control+Home leaves the caret at the start with no selection.
  DWORD start = 1, end = 1;
  SendMessageA(box.Edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  EXPECT_EQ(box.Text(), "copy the whole line");
}

TEST_F(SystemUtilities, SendKeyPastesIntoTheFocusedEditControl) {
  KeyRecorder recorder;
  EditBox box("");
  if (GetFocus() != box.Edit) GTEST_SKIP() << "the edit control could not be given the focus";
  SetClipboardText("pasted");
  EXPECT_EQ(StandinCall("sendkey", "ctrl v"), "OK_SENT");
  // Pumps the typed keys through to the edit control; its text would still be empty without this.
  recorder.Typed();
  EXPECT_EQ(box.Text(), "pasted");
}

TEST_F(SystemUtilities, MousePosAnswersTheCursorInScreenCoordinates) {
  const POINT spots[] = {{123, 45}, {0, 0}, {-200, 300}};
  int covered = 0;
  for (POINT spot : spots) {
    SetCursorPos(spot.x, spot.y);
    // The cursor only reaches places that some monitor covers; elsewhere the system's own reading
    // through another call says where it stopped.
    POINT expected = spot;
    if (MonitorFromPoint(spot, MONITOR_DEFAULTTONULL) != nullptr) {
      ++covered;
    } else {
      CURSORINFO info = {};
      info.cbSize = sizeof info;
      ASSERT_TRUE(GetCursorInfo(&info));
      expected = info.ptScreenPos;
    }
    EXPECT_EQ(StandinCall("mousepos", "ignored"), std::to_string(expected.x) + " " + std::to_string(expected.y))
        << "cursor put at (" << spot.x << ", " << spot.y << ")";
  }
  if (covered == 0) std::printf("note: no monitor covers the test's cursor positions\n");
}

TEST_F(WindowUtilities, ActivateFocusesTheWindow) {
  HWND first = StandinCustom("@first");
  HWND second = StandinCustom("@second");
  SetForegroundWindow(Host.Main);
  // The focus starts on the other window, so the call has to move it. Two handles are passed and
  // only the first may count.
  SetFocus(second);
  ASSERT_EQ(GetFocus(), second);
  EXPECT_EQ(StandinCall("activate", HandleText(first) + " " + HandleText(second)), "OK_ACTIVATED");
  EXPECT_EQ(GetFocus(), first);
  // Refused arguments must leave the focus where it was. 99999999999 is a number, but too large
  // for 32 bits.
  for (const std::string &argument : {std::string("abc"), std::string(""), std::string("   "),
                                      std::string("99999999999"), HandleText(DeadWindow())}) {
    EXPECT_EQ(StandinCall("activate", argument), "ERR_UNKNOWN") << "'" << argument << "'";
    EXPECT_EQ(GetFocus(), first) << "'" << argument << "'";
  }
}

TEST_F(WindowUtilities, ActivateRestoresAMinimisedChild) {
  HWND child = StandinCustom("@small");
  StandinCustom("@other");
  SetForegroundWindow(Host.Main);
  ShowWindow(child, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(child));
  EXPECT_EQ(StandinCall("activate", HandleText(child)), "OK_ACTIVATED");
  EXPECT_FALSE(IsIconic(child));
  EXPECT_EQ(GetFocus(), child);
  // The MDI client keeps its own record of the active child, which is checked besides the keyboard
  // focus.
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(Host.MdiClient, WM_MDIGETACTIVE, 0, 0)), child);
}

TEST_F(WindowUtilities, GetActiveHwndNamesTheActiveChildWhileTheHostIsInFront) {
  SetForegroundWindow(Host.Main);
  if (GetForegroundWindow() != Host.Main) GTEST_SKIP() << "the host's main window could not be brought to the front";
  // No child window has been opened yet, and the answer is "0" rather than an error.
  EXPECT_EQ(StandinCall("getactivehwnd", ""), "0");
  HWND child = StandinCustom("@chat");
  EXPECT_EQ(StandinCall("getactivehwnd", "ignored words"), HandleText(child));

  HWND other = StandinCustom("@apart", true);
  // With another window in front the answer changes to that window, although the child from before
  // still exists.
  SetForegroundWindow(other);
  ASSERT_EQ(GetForegroundWindow(), other);
  EXPECT_EQ(StandinCall("getactivehwnd", ""), HandleText(other));
}

}  // namespace
