#include "utils/utility_arguments.h"

#include <algorithm>

#include "host/tokens.h"

bool ParseSetIcon(const std::string &argument, IconRequest &request) {
  std::string rest = argument, word;
  PopToken(rest, ' ', word);
  int64_t handle;
  if (!ParseInt64(word, handle)) return false;
  request.Window = static_cast<uint32_t>(static_cast<uint64_t>(handle));
  IconSource source = SplitIconSource(rest);
  request.Index = source.Index;
  request.File = source.File;
  return true;
}

SwitchBarWord ParseSwitchBarWord(const std::string &argument) {
  std::string word = TrimBlanks(UpperCase(argument));
  if (word == "TRUE") return SwitchBarWord::Show;
  if (word == "FALSE") return SwitchBarWord::Hide;
  return SwitchBarWord::Invalid;
}

bool ParseWindowWord(const std::string &argument, int32_t &window) {
  return ParseInt32(GetToken(argument, ' ', 1), window);
}

bool ParseDisableWin(const std::string &argument, int32_t &window, bool &enable) {
  enable = GetToken(argument, ' ', 2) == "enable";
  return ParseWindowWord(argument, window);
}

KeyStrokes ParseSendKey(const std::string &argument, const KeyLookup &keyOf) {
  std::string modifier = UpperCase(GetToken(argument, ' ', 1));
  std::string key = UpperCase(GetToken(argument, ' ', 2));
  if (modifier.empty()) return {"OK_SENT", {}};
  // A modifier without a key sends nothing at all, so that no modifier is left down.
  if (key.empty()) return {"ERR_UNKNOWN", {}};
  uint8_t held = modifier == "CTRL" ? kVkLControl : modifier == "SHIFT" ? kVkLShift : kVkLMenu;
  uint8_t code = static_cast<uint8_t>(key[0]);
  // A byte above ASCII is only the start of a character of the host's text, no key code.
  if (code >= 0x80 && !keyOf(key, code)) return {"ERR_UNKNOWN", {}};
  return {"OK_SENT", {{held, 0}, {code, 0}, {code, kKeyUp}, {held, kKeyUp}}};
}

std::vector<KeyEvent> CopySelectionKeys() {
  constexpr uint32_t kExtendedUp = kExtendedKey | kKeyUp;
  return {{kVkLControl, kExtendedKey}, {kVkHome, kExtendedKey}, {kVkHome, kExtendedUp},
          {kVkLShift, kExtendedKey},   {kVkEnd, kExtendedKey},  {kVkEnd, kExtendedUp},
          {kVkLShift, kExtendedUp},    {kVkC, 0},               {kVkC, kKeyUp},
          {kVkHome, kExtendedKey},     {kVkHome, kExtendedUp},  {kVkLControl, kExtendedUp}};
}

std::string FontItemCommand(const char *faceField, size_t fieldSize) {
  std::string face(faceField, std::find(faceField, faceField + fieldSize, '\0'));
  // The host evaluates the line: a face with "$", "%", "|", ",", parentheses or a control
  // character would run or break it.
  if (!IsHostSafe(face)) return std::string();
  return "!hadd -m fonts $replace(" + face + ",$chr(32),~) 1";
}
