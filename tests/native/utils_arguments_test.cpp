/*
 * Checks the argument parsing and the key and command lists behind some small window utilities.
 * Nothing is sent to a window or keyboard: the parsers fill in values, and the key functions
 * return events that are compared as lists. Results are preset to something unlike the expected
 * value, so a field the parser forgot to write shows up. Where a keyboard layout would be asked
 * for a key, a lambda answers and notes the question.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/tokens.h"
#include "utils/utility_arguments.h"

namespace {

// The first word is the window, and the text after the one space that ends it is read as an index
// and file. A number alone is an index without a file. 99999999999 does not fit in 32 bits, so it
// is no index and stays in the file name with its comma. Commas at both ends are dropped, while
// blanks left over before the file name are kept.
TEST(SetIconArgument, HandleIndexAndFile) {
  const struct {
    std::string argument;
    bool ok;
    uint32_t window;
    int32_t index;
    std::string file;
  } cases[] = {
      {"1234 C:\\icons\\app.ico", true, 1234, 0, "C:\\icons\\app.ico"},
      {"1234 3,C:\\tools\\set.dll", true, 1234, 3, "C:\\tools\\set.dll"},
      // No number before the comma: the whole rest is the file, spaces and commas included.
      {"1234 C:\\My Icons\\a,b.ico", true, 1234, 0, "C:\\My Icons\\a,b.ico"},
      {"1234 2, C:\\x.ico", true, 1234, 2, " C:\\x.ico"},
      {"1234 -1,shell.dll", true, 1234, -1, "shell.dll"},
      {"1234 $FFFFFFFF,a.ico", true, 1234, -1, "a.ico"},
      {"1234 99999999999,a.ico", true, 1234, 0, "99999999999,a.ico"},
      {"1234 ,3,a.ico,", true, 1234, 3, "a.ico"},
      {"  1234   a.ico  ", true, 1234, 0, "  a.ico"},
      {"1234", true, 1234, 0, ""},
      {"1234 5", true, 1234, 5, ""},
      {"$4d2 a.ico", true, 1234, 0, "a.ico"},
      // Only the low 32 bits name the window: 1234 plus 2 to the 32nd is 1234.
      {"4294968530 a.ico", true, 1234, 0, "a.ico"},
      {"-1 a.ico", true, 0xFFFFFFFFu, 0, "a.ico"},
      {"abc C:\\x.ico", false, 0, 0, ""},
      {"1234\ta.ico", false, 0, 0, ""},
      {"", false, 0, 0, ""},
      {"   ", false, 0, 0, ""},
  };
  for (const auto &c : cases) {
    // Rows that expect index 0 or an empty file rely on this: without stale values, a field that
    // was never written would pass.
    IconRequest request = {7, 7, "stale"};
    bool ok = ParseSetIcon(c.argument, request);
    EXPECT_EQ(ok, c.ok) << "'" << c.argument << "'";
    if (!ok || !c.ok) continue;
    EXPECT_EQ(request.Window, c.window) << "'" << c.argument << "'";
    EXPECT_EQ(request.Index, c.index) << "'" << c.argument << "'";
    EXPECT_EQ(request.File, c.file) << "'" << c.argument << "'";
  }
}

// White space around the word, line ends included, is ignored; what remains must be exactly one of
// the two words, so "TRUE FALSE" and "1" are invalid.
TEST(SwitchBarArgument, TrueOrFalseInAnyCase) {
  const std::map<std::string, SwitchBarWord> cases = {
      {" true ", SwitchBarWord::Show},      {"True", SwitchBarWord::Show},
      {"TRUE", SwitchBarWord::Show},        {"\tfalse\r\n", SwitchBarWord::Hide},
      {"yes", SwitchBarWord::Invalid},      {"", SwitchBarWord::Invalid},
      {"   ", SwitchBarWord::Invalid},      {"TRUE FALSE", SwitchBarWord::Invalid},
      {"tru e", SwitchBarWord::Invalid},    {"1", SwitchBarWord::Invalid},
  };
  for (const auto &c : cases)
    EXPECT_EQ(static_cast<int>(ParseSwitchBarWord(c.first)), static_cast<int>(c.second)) << "'" << c.first << "'";
}

// Only a second word that is exactly "enable" turns the flag on; "enabled" does not. The flag is
// set even if the window number is refused, as "abc enable" shows.
TEST(WindowArguments, DisableWinAndActivate) {
  const struct {
    std::string argument;
    bool ok;
    int32_t window;
    bool enable;
  } cases[] = {
      {"1234", true, 1234, false},
      {"1234 ENABLE", true, 1234, false},
      {"1234 enable", true, 1234, true},
      {" 1234 enable ", true, 1234, true},
      {"1234 enable more words", true, 1234, true},
      // Two spaces enclose an empty second word.
      {"1234  enable", true, 1234, false},
      {"1234 enabled", true, 1234, false},
      {"$FFFFFFFF enable", true, -1, true},
      {"abc enable", false, 0, true},
      {"99999999999 enable", false, 0, true},
      {"1234\tenable", false, 0, false},
      {"", false, 0, false},
      {"   ", false, 0, false},
  };
  for (const auto &c : cases) {
    int32_t window = 7;
    // Preset to the opposite of the expected flag, so that each row proves it was written, refused
    // arguments included.
    bool enable = !c.enable;
    EXPECT_EQ(ParseDisableWin(c.argument, window, enable), c.ok) << "'" << c.argument << "'";
    EXPECT_EQ(enable, c.enable) << "'" << c.argument << "'";
    int32_t activated = 7;
    // Both parsers must agree on the first word. The added text shows that ParseWindowWord ignores
    // what follows, and that blanks alone do not turn into a window number.
    EXPECT_EQ(ParseWindowWord(c.argument + " anything", activated), c.ok) << "'" << c.argument << " anything'";
    if (c.ok) {
      EXPECT_EQ(window, c.window) << "'" << c.argument << "'";
      EXPECT_EQ(activated, c.window) << "'" << c.argument << " anything'";
    }
  }
}

// The held key goes down first and comes up last, so that it encloses the other key. The order
// matters, since the lists are compared event by event.
std::vector<KeyEvent> Chord(uint8_t held, uint8_t key) {
  return {{held, 0}, {key, 0}, {key, kKeyUp}, {held, kKeyUp}};
}

// The first character of the second word decides the key, so "vx" sends V, and an ASCII letter is
// sent as its upper-case code: v is 86. A modifier without a second word is an error, and so is
// "CTRL  v", where two spaces enclose an empty one. An empty argument is answered as sent, with no
// events.
TEST(SendKeyArgument, ModifierAndKey) {
  const struct {
    std::string argument;
    std::string answer;
    std::vector<KeyEvent> events;
  } cases[] = {
      {"CTRL v", "OK_SENT", Chord(kVkLControl, 86)},
      {"shift a", "OK_SENT", Chord(kVkLShift, 65)},
      {"Ctrl 1", "OK_SENT", Chord(kVkLControl, 49)},
      {"ALT f", "OK_SENT", Chord(kVkLMenu, 70)},
      {"WIN f", "OK_SENT", Chord(kVkLMenu, 70)},
      {"CTRL vx more", "OK_SENT", Chord(kVkLControl, 86)},
      {"CTRL .", "OK_SENT", Chord(kVkLControl, 46)},
      {"CTRL \xc3\xa9t\xc3\xa9", "OK_SENT", Chord(kVkLControl, 0x32)},
      {"alt \xc3\xa9", "OK_SENT", Chord(kVkLMenu, 0x32)},
      {"CTRL \xe2\x98\x83", "ERR_UNKNOWN", {}},
      {"CTRL \x80", "ERR_UNKNOWN", {}},
      {" shift  ", "ERR_UNKNOWN", {}},
      {"CTRL", "ERR_UNKNOWN", {}},
      {"CTRL  v", "ERR_UNKNOWN", {}},
      {"", "OK_SENT", {}},
      {"   ", "OK_SENT", {}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> asked;
    // A layout on which one key types e acute, the French one's 2.
    auto keyOf = [&asked](const std::string &word, uint8_t &key) {
      asked.push_back(word);
      // Compares the two UTF-8 bytes of the first character only, so a longer word that begins
      // with it is accepted as well.
      if (word.compare(0, 2, "\xc3\xa9") != 0) return false;
      key = 0x32;
      return true;
    };
    KeyStrokes strokes = ParseSendKey(c.argument, keyOf);
    // The cast keeps a byte such as 0xC3 from being negative where char is signed, which would
    // make it look like ASCII. Without a second word the index reads the string's terminating
    // zero, so no question to the layout is expected.
    const bool ascii = static_cast<unsigned char>(GetToken(c.argument, ' ', 2)[0]) < 0x80;
    EXPECT_EQ(asked.size(), ascii ? 0u : 1u) << "'" << c.argument << "': the layout asked for an ASCII key";
    EXPECT_EQ(strokes.Answer, c.answer) << "'" << c.argument << "'";
    EXPECT_TRUE(strokes.Events == c.events) << "'" << c.argument << "': " << strokes.Events.size() << " events";
  }
}

// Every key that goes down comes up again, and Ctrl is held around everything else.
TEST(CopySelectionKeys, CtrlHeldThroughoutAndNothingLeftDown) {
  std::vector<KeyEvent> events = CopySelectionKeys();
  // Ends the test on a wrong count, since front and back below must not be called on an empty
  // list.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_TRUE((events.front() == KeyEvent{kVkLControl, kExtendedKey}));
  EXPECT_TRUE((events.back() == KeyEvent{kVkLControl, kExtendedKey | kKeyUp}));
  std::map<uint8_t, int> down;
  // Adds one for each press and takes one off for each release. A sum of zero shows that the
  // numbers match, not that they came in the right order.
  for (const KeyEvent &e : events) down[e.Key] += (e.Flags & kKeyUp) ? -1 : 1;
  for (const auto &key : down) EXPECT_EQ(key.second, 0) << "key " << int(key.first);
}

// The name ends at the first zero byte, or fills the field if there is none, as with the 32
// letters W. It is placed inside the $replace call, where a comma or bracket of its own would
// break up the arguments, so such names give an empty command. What follows the zero byte does not
// count: "$junk" does no harm to Tahoma.
TEST(FontItemCommand, SafeFacesOnly) {
  const struct {
    // Built with an explicit length, since a plain literal would be cut at its first zero byte:
    // "Arial Black" is 11 characters and the zero makes 12.
    std::string field;  // the fixed field's bytes
    std::string command;
  } cases[] = {
      {std::string("Arial Black\0", 12), "!hadd -m fonts $replace(Arial Black,$chr(32),~) 1"},
      {std::string("Tahoma\0$junk", 12), "!hadd -m fonts $replace(Tahoma,$chr(32),~) 1"},
      {std::string(32, 'W'), "!hadd -m fonts $replace(" + std::string(32, 'W') + ",$chr(32),~) 1"},
      {std::string("Odd$Face\0", 9), ""},
      {std::string("Comma,Face\0", 11), ""},
      {std::string("Per%cent\0", 9), ""},
      {std::string("Pipe|Face\0", 10), ""},
      {std::string("Paren(s)\0", 9), ""},
      {std::string("Tab\tFace\0", 9), ""},
  };
  for (const auto &c : cases) {
    // Exactly the field's bytes, so that a read past its end is caught.
    std::vector<char> field(c.field.begin(), c.field.end());
    EXPECT_EQ(FontItemCommand(field.data(), field.size()), c.command) << "'" << c.field << "'";
  }
}

}  // namespace
