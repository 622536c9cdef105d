// The answer's cut at the buffer's bound: never past it, never inside a character, and never
// more than a character short of it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/hosttext.h"

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
size_t ValidSequence(const std::string &text, size_t at) {
  const unsigned char c = static_cast<unsigned char>(text[at]);
  size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string text(reinterpret_cast<const char *>(data), size);
  for (size_t bound = 0; bound <= size + 1; ++bound) {
    const size_t cut = Utf8CutLength(text, bound);
    if (cut > bound || cut > size) std::abort();
    if (bound >= size && cut != size) std::abort();
    if (cut < bound && cut < size) {
      // Only a whole valid character that would cross the bound is left out.
      size_t length = ValidSequence(text, cut);
      if (length < 2 || cut + length <= bound) std::abort();
    }
  }
  return 0;
}
