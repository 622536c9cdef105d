// What the desktop utilities read from their argument and the key strokes they type.
// Pure: no Windows header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// SetIcon: "handle [index,]file".
struct IconRequest {
  uint32_t Window;  // the low 32 bits of the handle token, which may be wider
  int32_t Index;
  std::string File;
};
// False when the first word is no integer token.
bool ParseSetIcon(const std::string &argument, IconRequest &request);

// ShowSwitchBar: TRUE or FALSE in any case, blanks around it allowed.
enum class SwitchBarWord { Show, Hide, Invalid };
SwitchBarWord ParseSwitchBarWord(const std::string &argument);

// activate and disablewin: the window is the first word, a 32-bit integer token.
bool ParseWindowWord(const std::string &argument, int32_t &window);
// disablewin: enables only when the second word is exactly "enable".
bool ParseDisableWin(const std::string &argument, int32_t &window, bool &enable);

// Key codes and event flags, as the system's keyboard input defines them.
constexpr uint8_t kVkLControl = 0xA2, kVkLShift = 0xA0, kVkLMenu = 0xA4;
constexpr uint8_t kVkHome = 0x24, kVkEnd = 0x23, kVkC = 0x43;
constexpr uint32_t kExtendedKey = 1, kKeyUp = 2;

struct KeyEvent {
  uint8_t Key;
  uint32_t Flags;
};
inline bool operator==(const KeyEvent &a, const KeyEvent &b) { return a.Key == b.Key && a.Flags == b.Flags; }

// sendkey: "modifier key". The answer, and the events to type (none when nothing is sent).
struct KeyStrokes {
  std::string Answer;
  std::vector<KeyEvent> Events;
};
// The key that types the first character of a key word that does not start with an ASCII
// character (the word in the host's text); false when no key of the user's layout types it.
using KeyLookup = std::function<bool(const std::string &keyWord, uint8_t &key)>;
// An ASCII key word's first character is the key code itself, upper-cased; any other character
// takes the key keyOf answers.
KeyStrokes ParseSendKey(const std::string &argument, const KeyLookup &keyOf);

// copyselctrl: with Ctrl held, select from the start to the end, copy, and go back to the start.
std::vector<KeyEvent> CopySelectionKeys();

// getfonts: the host command that records one face in the table "fonts", the face read from its
// fixed field up to the first zero. Empty when the face holds a character the host would evaluate.
std::string FontItemCommand(const char *faceField, size_t fieldSize);
