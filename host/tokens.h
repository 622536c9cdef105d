// Argument tokens: how every export reads the one text the script gives it.
// Pure code, no Windows header. A space is the character 32 alone; a blank is any character
// from 0 to 32. Upper-casing touches the ASCII letters a to z only; comparisons are byte for byte.
#pragma once
#include <cstdint>
#include <string>

bool IsBlank(char c);
std::string UpperCase(std::string text);
std::string TrimBlanks(const std::string &text);

// Splits the next token off source (which is shortened), upper-cased, spaces around it dropped.
void PopToken(std::string &source, char separator, std::string &token);
// The n-th field (from 1); a negative n gives the rest of the text from field |n| on.
std::string GetToken(const std::string &text, char separator, int32_t n);
int32_t CountTokens(const std::string &text, char separator);
bool HasWord(const std::string &text, const std::string &word, char separator);
bool HasChar(const std::string &text, char c);

// Integer tokens: the whole text must convert. Leading spaces, an optional sign, then hexadecimal
// digits after "$", "x", "X", "0x" or "0X", or decimal digits. Decimal values must fit the width;
// hexadecimal digits are a bit pattern of the width (at most 8, or 16, significant digits).
bool ParseInt32(const std::string &text, int32_t &value);
bool ParseInt64(const std::string &text, int64_t &value);

// Reads a number the way the host's window lookups are read: leading spaces, an optional sign,
// digits up to the first other character; no digits read as 0. Never fails.
int64_t ReadLeadingDecimal(const char *text);
// A whole decimal number: leading spaces, an optional sign, digits and nothing after them.
bool ReadWholeDecimal(const std::string &text, int32_t &value);

// The host evaluates identifiers and splits commands on these characters; a text that holds one
// of them, or a control character, must never be put into a host command or identifier.
bool IsHostSafe(const std::string &text);

std::string DecimalText(int64_t value);

// An optional icon index and comma, then a file name. Only a number before the first comma is an
// index, and then the name is everything after that comma as it stands; otherwise the index is 0
// and the whole text is the name, commas and spaces included.
struct IconSource {
  int32_t Index;
  std::string File;
};
IconSource SplitIconSource(const std::string &text);
