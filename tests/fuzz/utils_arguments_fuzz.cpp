// Utility arguments: any text reads without harm, and an argument put together from known parts
// reads back as those parts; key strokes never leave a key down; font commands stay host-safe.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/tokens.h"
#include "utils/utility_arguments.h"

namespace {

// Sends one random text through the utility argument parsers, then arguments assembled from known
// parts, which must come back. Key strokes from both stages go through CheckKeyStrokes, and
// OddKeys stands in for the keyboard layout so that the result depends on the input alone.
// Assembled texts with a second valid reading are skipped. The '~' in front of the word made here
// keeps it from being a number or a keyword.
std::string Junk(FuzzedDataProvider &in) { return "~" + Word(in, 8); }

// A layout on which the characters whose first byte is odd have a key, the byte without its top bit.
bool OddKeys(const std::string &word, uint8_t &key) {
  const uint8_t first = static_cast<uint8_t>(word[0]);
  // ASCII characters therefore have to be resolved by the parser without asking the layout.
  Require(first >= 0x80, "sendkey: the layout is asked only for a character beyond ASCII");
  if ((first & 1) == 0) return false;
  // The top bit is known to be set, so the XOR clears it: 0xC3 gives key 0x43, while 0xC4 was
  // refused above.
  key = first ^ 0x80;
  return true;
}

void CheckKeyStrokes(const KeyStrokes &keys) {
  Require(keys.Answer == "OK_SENT" || keys.Answer == "ERR_UNKNOWN", "sendkey: a known answer");
  Require(keys.Answer == "OK_SENT" || keys.Events.empty(), "sendkey: nothing typed on failure");
  if (keys.Events.empty()) return;
  Require(keys.Events.size() == 4, "sendkey: four events");
  const uint8_t held = keys.Events[0].Key, key = keys.Events[1].Key;
  Require(held == kVkLControl || held == kVkLShift || held == kVkLMenu, "sendkey: the modifier is a left modifier key");
  // The whole sequence is rebuilt from its first two keys. The key goes up before the modifier, so
  // the modifier covers the full stroke and both end released.
  const std::vector<KeyEvent> expected = {{held, 0}, {key, 0}, {key, kKeyUp}, {held, kKeyUp}};
  Require(keys.Events == expected, "sendkey: modifier down, key down, key up, modifier up");
}

void CheckAnyText(FuzzedDataProvider &in, const std::string &text) {
  IconRequest icon = {};
  if (ParseSetIcon(text, icon)) Require(text.find(icon.File) != std::string::npos, "SetIcon: the file is part of the argument");
  ParseSwitchBarWord(text);
  int32_t window;
  bool enable;
  // The search is case-sensitive, so "ENABLE" alone must not set the flag.
  if (ParseDisableWin(text, window, enable) && enable) Require(text.find("enable") != std::string::npos, "disablewin: enable written");
  CheckKeyStrokes(ParseSendKey(text, OddKeys));

  const std::string field = in.ConsumeRandomLengthString(40);
  // The field may end before the string does; the bytes after fieldSize must not get into the
  // face.
  const size_t fieldSize = in.ConsumeIntegralInRange<size_t>(0, field.size());
  const std::string command = FontItemCommand(field.data(), fieldSize);
  // An empty command means that no command was made for this field, so there is no frame to check.
  if (command.empty()) return;
  const std::string prefix = "!hadd -m fonts $replace(", suffix = ",$chr(32),~) 1";
  // The length is checked first, so prefix and suffix cannot share characters and the subtraction
  // for face cannot wrap around.
  Require(command.size() >= prefix.size() + suffix.size() && command.compare(0, prefix.size(), prefix) == 0 &&
              command.compare(command.size() - suffix.size(), suffix.size(), suffix) == 0,
          "getfonts: the command's frame");
  const std::string face = command.substr(prefix.size(), command.size() - prefix.size() - suffix.size());
  Require(face.size() <= fieldSize && face == std::string(field.data(), face.size()), "getfonts: the face is the field's start");
  // A field "Ari", zero, "xx" gives the face "Ari". The size comparison comes first, so field is
  // indexed only inside fieldSize.
  Require(face.find('\0') == std::string::npos && (face.size() == fieldSize || field[face.size()] == '\0'),
          "getfonts: the face ends at the first zero or the field's end");
  Require(IsHostSafe(face), "getfonts: only host-safe faces");
}

void CheckSetIcon(FuzzedDataProvider &in) {
  const int64_t handle = in.ConsumeIntegral<int64_t>();
  const bool hasIndex = in.ConsumeBool();
  const int32_t index = in.ConsumeIntegral<int32_t>();
  std::string file = Word(in, 12);
  while (!file.empty() && (file.back() == ',' || file.back() == ' ')) file.pop_back();
  // The rest keeps its spaces after the one that ends the handle; a comma ends the index.
  const std::string lead(in.ConsumeIntegralInRange(0, 1), ' ');
  std::string text = Margin(in) + IntegerTokenText(in, handle, 64) + " ";
  if (hasIndex) {
    text += IntegerTokenText(in, index, 32) + "," + lead + file;
  } else {
    int32_t number;
    // Without an index, "5,a.ico" would be read as index 5, so such names are skipped, as are
    // empty ones and those starting with a comma.
    if (file.empty() || file[0] == ',' || ParseInt32(TrimBlanks(file.substr(0, file.find(','))), number)) return;
    text += lead + file;
  }
  text += Margin(in);
  IconRequest request = {};
  Require(ParseSetIcon(text, request), "SetIcon: the handle converts");
  // A handle of -1 becomes 0xFFFFFFFF, and 0x100000005 becomes 5.
  Require(request.Window == static_cast<uint32_t>(static_cast<uint64_t>(handle)), "SetIcon: the handle's low 32 bits");
  Require(request.Index == (hasIndex ? index : 0), "SetIcon: the index reads back");
  // With no file name, lead is only trailing space and is trimmed away; before a name it is kept,
  // so "7 3, a" gives " a".
  Require(request.File == (file.empty() ? "" : lead + file), "SetIcon: the file reads back");
}

void CheckSwitchBar(FuzzedDataProvider &in) {
  const int pick = in.ConsumeIntegralInRange(0, 2);
  // The second set shows that the control character 1 is trimmed like a space or a tab.
  const std::string blanks = in.ConsumeBool() ? " \t" : "\x01 ";
  const std::string text = blanks + (pick == 0 ? AnyCase(in, "true") : pick == 1 ? AnyCase(in, "false") : Junk(in)) + blanks;
  const SwitchBarWord word = ParseSwitchBarWord(text);
  Require(word == (pick == 0 ? SwitchBarWord::Show : pick == 1 ? SwitchBarWord::Hide : SwitchBarWord::Invalid),
          "ShowSwitchBar: the word reads back");
}

void CheckDisableWin(FuzzedDataProvider &in) {
  const bool isNumber = in.ConsumeBool();
  const int32_t handle = in.ConsumeIntegral<int32_t>();
  const int second = in.ConsumeIntegralInRange(0, 3);  // none, "enable", any case, another word
  std::string text = Margin(in) + (isNumber ? IntegerTokenText(in, handle, 32) : Junk(in));
  const std::string gap = Gap(in);
  const std::string word = second == 1 ? "enable" : second == 2 ? AnyCase(in, "enable") : Junk(in);
  if (second != 0) text += gap + word;
  text += Margin(in);
  int32_t window = 0;
  // Starts as true so that the parser has to write false itself.
  bool enable = true;
  Require(ParseDisableWin(text, window, enable) == isNumber, "disablewin: the handle converts");
  Require(!isNumber || window == handle, "disablewin: the handle reads back");
  // The word is compared rather than the choice, as AnyCase may happen to give "enable". The flag
  // does not depend on the handle: "~x enable" sets it too.
  Require(enable == (second != 0 && gap == " " && word == "enable"), "disablewin: enable exactly, one space before");
}

void CheckSendKey(FuzzedDataProvider &in) {
  static const char *const modifiers[] = {"ctrl", "shift", "alt", "win"};
  const std::string modifier = AnyCase(in, modifiers[in.ConsumeIntegralInRange(0, 3)]);
  const bool hasKey = in.ConsumeBool();
  const std::string key = Word(in, 4), gap = Gap(in);
  std::string text = Margin(in) + modifier + (hasKey ? gap + key : "") + Margin(in);
  const KeyStrokes keys = ParseSendKey(text, OddKeys);
  CheckKeyStrokes(keys);
  const uint8_t first = static_cast<uint8_t>(key[0]);
  // Two spaces before the key give ERR_UNKNOWN, as does a first byte of 0x80 or more that is even,
  // for which OddKeys has no key.
  const bool typed = hasKey && gap == " " && (first < 0x80 || (first & 1) != 0);
  Require(keys.Answer == (typed ? "OK_SENT" : "ERR_UNKNOWN"), "sendkey: a key after one space is typed");
  if (!typed) return;
  const std::string upper = AsciiUpper(modifier);
  // CTRL and SHIFT are told apart here; "alt" and "win" both expect kVkLMenu.
  Require(keys.Events[0].Key == (upper == "CTRL" ? kVkLControl : upper == "SHIFT" ? kVkLShift : kVkLMenu),
          "sendkey: the modifier's key");
  // Only the first character counts: "abc" expects the code of 'A', and a word starting with 0xC3
  // expects 0x43.
  Require(keys.Events[1].Key == (first < 0x80 ? static_cast<uint8_t>(AsciiUpper(key)[0]) : first ^ 0x80),
          "sendkey: the key word's first character");
}

}  // namespace

// The random text is drawn first and capped at 512 characters, so longer inputs keep bytes for the
// assembled arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider in(data, size);
  CheckAnyText(in, in.ConsumeRandomLengthString(512));
  CheckSetIcon(in);
  CheckSwitchBar(in);
  CheckDisableWin(in);
  CheckSendKey(in);
  return 0;
}
