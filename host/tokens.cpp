/*
 * Splits, searches, checks and converts text byte by byte, by ASCII rules alone and with no state
 * kept between calls. The token functions first strip blanks or separators off the ends through
 * the shared drop helpers. GetToken, CountTokens and HasWord then take doubled separators as an
 * empty token between them, while PopToken skips over them. ParseInt32 and ParseInt64 both rest on
 * ParseInteger, which writes its result only on success, so a caller's value survives a failed
 * parse.
 */
#include "host/tokens.h"

#include <cstring>

// Without the cast, bytes from 128 up would be negative where char is signed, and pieces of UTF-8
// characters would count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Changes only a to z, so the bytes of multi-byte characters stay intact.
std::string UpperCase(std::string text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

namespace {

template <typename Pred>
void DropLeading(std::string &s, Pred drop) {
  size_t i = 0;
  while (i < s.size() && drop(s[i])) ++i;
  s.erase(0, i);
}

template <typename Pred>
void DropTrailing(std::string &s, Pred drop) {
  size_t n = s.size();
  while (n > 0 && drop(s[n - 1])) --n;
  s.resize(n);
}

template <typename Pred>
void DropBoth(std::string &s, Pred drop) {
  DropLeading(s, drop);
  DropTrailing(s, drop);
}

auto IsChar(char want) {
  return [want](char c) { return c == want; };
}

}  // namespace

std::string TrimBlanks(const std::string &text) {
  std::string s = text;
  DropBoth(s, IsBlank);
  return s;
}

// Takes the first token off source and returns it in upper case without outer spaces; what stays
// in source keeps its case. An empty source gives an empty token.
void PopToken(std::string &source, char separator, std::string &token) {
  token.clear();
  if (source.empty()) return;
  DropBoth(source, IsChar(' '));
  std::string work = source;
  DropBoth(work, IsChar(separator));
  size_t p = work.find(separator);
  if (p == std::string::npos) {
    source.clear();
    token = work;
  } else {
    // Popping "a,,b" leaves ",b" here; the next call strips that leading comma and yields "B", not
    // an empty token.
    source = work.substr(p + 1);
    token = work.substr(0, p);
  }
  token = UpperCase(token);
  DropBoth(token, IsChar(' '));
}

// A positive n picks one token, a negative n everything from token -n on: for "a,b,c", 2 gives "b"
// and -2 gives "b,c". Zero or a number past the last token gives an empty string.
std::string GetToken(const std::string &text, char separator, int32_t n) {
  bool rest = n < 0;
  // Widened before negating, as the lowest 32-bit value has no positive counterpart in 32 bits.
  int64_t want = n < 0 ? -static_cast<int64_t>(n) : n;
  if (text.empty()) return std::string();
  std::string work = text;
  DropBoth(work, IsChar(separator));
  size_t start = 0;
  for (int64_t number = 1;; ++number) {
    size_t p = work.find(separator, start);
    if (p == std::string::npos)
      return number == want ? work.substr(start) : std::string();
    if (number == want) return rest ? work.substr(start) : work.substr(start, p - start);
    start = p + 1;
  }
}

// One more than the separators left inside, so "a,,b" counts 3.
int32_t CountTokens(const std::string &text, char separator) {
  std::string work = TrimBlanks(text);
  if (work.empty()) return 0;
  DropBoth(work, IsChar(separator));
  int32_t count = 1;
  for (char c : work)
    if (c == separator) ++count;
  return count;
}

// Compares whole tokens regardless of ASCII case. Blanks inside the list stay part of their token:
// with a comma as separator, "a, b" does not contain "b".
bool HasWord(const std::string &text, const std::string &word, char separator) {
  std::string t = UpperCase(TrimBlanks(text));
  std::string w = UpperCase(TrimBlanks(word));
  if (t.empty() || w.empty()) return false;
  DropBoth(t, IsChar(separator));
  DropBoth(w, IsChar(separator));
  size_t start = 0;
  for (;;) {
    size_t p = t.find(separator, start);
    size_t end = p == std::string::npos ? t.size() : p;
    if (t.compare(start, end - start, w) == 0) return true;
    if (p == std::string::npos) return false;
    start = p + 1;
  }
}

bool HasChar(const std::string &text, char c) {
  std::string t = TrimBlanks(text);
  return !t.empty() && c != '\0' && t.find(c) != std::string::npos;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Converts into an unsigned magnitude of `bits` bits: a hexadecimal pattern or a decimal value
// no greater than `decimalLimit` (which depends on the sign).
bool ParseInteger(const std::string &text, int bits, int64_t &value) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before any prefix: "-$10" is -16.
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == n) return false;
  uint64_t magnitude = 0;
  if (hex) {
    int significant = 0;
    for (; i < n; ++i) {
      int d = HexDigit(text[i]);
      if (d < 0) return false;
      if (magnitude != 0 || d != 0) ++significant;
      // Leading zeros are free: 32 bits allow eight digits counted from the first nonzero one.
      if (significant > bits / 4) return false;
      magnitude = magnitude * 16 + static_cast<uint64_t>(d);
    }
    // The digits are a bit pattern of the width: '$FFFFFFFF' is -1 in 32 bits.
    int64_t pattern = bits == 32 ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(magnitude)))
                                 : static_cast<int64_t>(magnitude);
    // Negated as unsigned, since the lowest value would overflow a signed negation.
    value = negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(pattern)) : pattern;
    if (bits == 32) value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    return true;
  }
  uint64_t limit = bits == 32 ? (negative ? 2147483648ull : 2147483647ull)
                              : (negative ? 9223372036854775808ull : 9223372036854775807ull);
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    uint64_t d = static_cast<uint64_t>(text[i] - '0');
    // Tests before multiplying, so magnitude never passes the limit. With limit 2147483647 and
    // magnitude 214748364, a 7 is accepted, but an 8 gives (limit - 8) / 10 = 214748363 and is
    // refused.
    if (magnitude > (limit - d) / 10) return false;
    magnitude = magnitude * 10 + d;
  }
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace

bool ParseInt32(const std::string &text, int32_t &value) {
  int64_t v;
  if (!ParseInteger(text, 32, v)) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ParseInt64(const std::string &text, int64_t &value) { return ParseInteger(text, 64, value); }

// Stops at the first character that is no digit and ignores the rest; without digits the result is
// 0. The text must end in a zero.
int64_t ReadLeadingDecimal(const char *text) {
  size_t i = 0;
  while (text[i] == ' ') ++i;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  uint64_t magnitude = 0;
  // Saturate rather than overflow: such a number names no window anyway.
  for (; text[i] >= '0' && text[i] <= '9'; ++i)
    if (magnitude < 100000000000000000ull) magnitude = magnitude * 10 + static_cast<uint64_t>(text[i] - '0');
  // The magnitude stays below 10^18, so neither cast nor negation can overflow.
  return negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
}

bool ReadWholeDecimal(const std::string &text, int32_t &value) {
  // Only digits may follow the sign: the integer token's hexadecimal forms are not accepted here.
  size_t i = text.find_first_not_of(' ');
  if (i != std::string::npos && (text[i] == '-' || text[i] == '+')) ++i;
  if (i == std::string::npos || i >= text.size()) return false;
  if (text.find_first_not_of("0123456789", i) != std::string::npos) return false;
  // Only the range is still open here: "2147483648" passes the digit check and fails now.
  return ParseInt32(text, value);
}

// A single control character or listed character refuses the whole text; an empty text passes.
bool IsHostSafe(const std::string &text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || std::strchr("$%|(),", c) != nullptr) return false;
  return true;
}

std::string DecimalText(int64_t value) {
  char digits[24];
  // Unsigned negation also gives the lowest 64-bit value its magnitude.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  size_t n = 0;
  // Digits come out lowest first and are appended in reverse below; the body runs once even for
  // zero, giving "0".
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::string text = value < 0 ? "-" : "";
  while (n > 0) text += digits[--n];
  return text;
}

// "3,a.ico" gives index 3 and file "a.ico". When the first token is no integer, the whole text,
// commas included, is the file and the index is 0.
IconSource SplitIconSource(const std::string &text) {
  std::string rest = text, token;
  PopToken(rest, ',', token);
  IconSource source = {0, std::string()};
  if (ParseInt32(token, source.Index)) {
    source.File = rest;
  } else {
    source.Index = 0;
    source.File = text;
  }
  return source;
}
