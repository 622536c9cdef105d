// What the fuzz targets share: the failure stop and the pieces of a script's argument.
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run with the broken rule on stderr; the fuzzer keeps the input that broke it.
inline void Require(bool holds, const char *rule) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", rule);
  std::abort();
}

inline std::string AsciiUpper(std::string text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The letters a to z, each in a case the fuzzer picks.
inline std::string AnyCase(FuzzedDataProvider &in, std::string text) {
  for (char &c : text) {
    char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'z') c = in.ConsumeBool() ? lower : static_cast<char>(c & ~0x20);
  }
  return text;
}

// A value written as a script may write an integer token: decimal, or its bit pattern of the
// given width in hexadecimal after one of the prefixes.
inline std::string IntegerTokenText(FuzzedDataProvider &in, int64_t value, int bits) {
  uint64_t pattern = bits == 32 ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return std::to_string(value);
    case 1:
      return value >= 0 ? "+" + std::to_string(value) : std::to_string(value);
    default: {
      static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
      static const char digits[] = "0123456789abcdef";
      std::string hex;
      do {
        hex.insert(hex.begin(), digits[pattern % 16]);
        pattern /= 16;
      } while (pattern != 0);
      return prefixes[in.ConsumeIntegralInRange(0, 4)] + AnyCase(in, hex);
    }
  }
}

// A word without spaces, never empty: the fuzzer's bytes with each space made an underscore.
inline std::string Word(FuzzedDataProvider &in, size_t maxLength) {
  std::string word = in.ConsumeRandomLengthString(maxLength);
  for (char &c : word)
    if (c == ' ') c = '_';
  return word.empty() ? "w" : word;
}

// One or more spaces, as scripts put between words.
inline std::string Gap(FuzzedDataProvider &in) { return std::string(in.ConsumeIntegralInRange(1, 3), ' '); }
// No space or a few, as scripts leave at the ends of an argument.
inline std::string Margin(FuzzedDataProvider &in) { return std::string(in.ConsumeIntegralInRange(0, 2), ' '); }
