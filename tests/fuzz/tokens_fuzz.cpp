// Tokenizer: every routine ends on any text, and the popped tokens keep their promises.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/tokens.h"

// Aborts when a tokenizer routine breaks a promise. The first input byte serves as a fourth
// separator and the rest as text, which is popped until empty, then counted and read by index.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const char separators[] = {' ', ',', '\t', static_cast<char>(data[0])};
  std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  for (char separator : separators) {
    std::string source = text, token;
    for (;;) {
      size_t before = source.size();
      PopToken(source, separator, token);
      for (char c : token)
        if (c >= 'a' && c <= 'z') std::abort();
      if (!token.empty() && (token.front() == ' ' || token.back() == ' ')) std::abort();
      if (source.empty()) break;
      if (source.size() >= before) std::abort();  // every pop shortens the source
    }
    int32_t count = CountTokens(text, separator);
    // A text of n characters holds at most n separators, hence n + 1 tokens.
    if (count < 0 || count > static_cast<int32_t>(text.size()) + 1) std::abort();
    // Zero and one step past both ends are tried too: count 2 gives -3 to 3.
    for (int32_t n = -count - 1; n <= count + 1; ++n) {
      std::string field = GetToken(text, separator, n);
      if (field.size() > text.size()) std::abort();
    }
    HasWord(text, token, separator);
    HasChar(text, separator);
  }
  return 0;
}
