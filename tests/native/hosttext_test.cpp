#include "host/hosttext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

uint32_t V(uint32_t major, uint32_t minor) { return major | (minor << 16); }

std::string Word(uint32_t word) { return std::to_string(word & 0xFFFF) + "." + std::to_string(word >> 16); }

// Each release with the version word and mBytes its load record carries, as measured on the
// releases, and what the plug-in makes of it.
TEST(HostVersion, EachReleaseAsItReportsItself) {
  struct Case {
    const char *release;
    uint32_t word, mBytes;
    HostVersion read;
    bool utf8, indexed;
    size_t size;
  } cases[] = {
      {"5.6", V(0, 6), 0, {5, 60}, false, false, 900},
      {"5.82", V(0, 82), 0, {5, 82}, false, false, 900},
      {"5.9", V(0, 9), 0, {5, 90}, false, false, 900},
      {"5.91", V(0, 91), 0, {5, 91}, false, false, 900},
      {"6.0", V(0, 0), 0, {6, 0}, false, false, 900},
      {"6.03", V(0, 3), 0, {6, 3}, false, false, 900},
      {"6.1", V(6, 1), 0, {6, 10}, false, false, 900},
      {"6.17", V(6, 17), 0, {6, 17}, false, false, 900},
      {"6.2", V(6, 2), 0, {6, 20}, false, true, 900},
      {"6.21", V(6, 21), 0, {6, 21}, false, true, 900},
      {"6.31", V(6, 31), 0, {6, 31}, false, true, 900},
      {"6.32", V(6, 32), 0, {6, 32}, false, true, 4150},
      {"6.35", V(6, 35), 9000, {6, 35}, false, true, 4150},  // the record ends before mBytes: what lies there is not read
      {"7.0", V(7, 0), 0, {7, 0}, true, true, 4150},
      {"7.63", V(7, 63), 9000, {7, 63}, true, true, 4150},
      {"7.64", V(7, 64), 8192, {7, 64}, true, true, 4096},   // mBytes in UTF-16 bytes: half of it is ours
      {"7.72", V(7, 72), 8192, {7, 72}, true, true, 4096},
      {"7.83", V(7, 83), 8300, {7, 83}, true, true, 4150},
      {"7.84", V(7, 84), 8192, {7, 84}, true, true, 8192},   // mBytes in bytes
      {"8.0", V(8, 0), 16384, {8, 0}, true, true, 16384},
  };
  for (const Case &c : cases) {
    const HostVersion read = HostRelease(c.word);
    EXPECT_EQ(Word(V(read.Major, read.Minor)), Word(V(c.read.Major, c.read.Minor))) << c.release << " reports " << Word(c.word);
    EXPECT_EQ(HostTextIsUtf8(c.word), c.utf8) << c.release;
    EXPECT_EQ(ChannelIsIndexed(c.word), c.indexed) << c.release;
    EXPECT_EQ(DataSizeFor(c.word, c.mBytes), c.size) << c.release << ", mBytes " << c.mBytes;
  }
}

// Words no release reports, and mBytes that cannot be the buffer's size, are not trusted with what
// a newer host offers.
TEST(HostVersion, WhatNoReleaseReportsCountsAsOld) {
  struct Case {
    uint32_t word, mBytes;
    bool newer;  // UTF-8 text and the indexed channel
    size_t size;
  } cases[] = {
      {V(7, 64), 1798, true, 4150},  // half of it is less than the smallest buffer
      {V(7, 64), 1800, true, 900},
      {V(7, 64), 0, true, 4150},
      {V(7, 84), 899, true, 4150},
      {V(100, 0), 9000, false, 900},
      {V(7, 100), 9000, false, 900},
      {V(0, 100), 9000, false, 900},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(DataSizeFor(c.word, c.mBytes), c.size) << Word(c.word) << ", mBytes " << c.mBytes;
    EXPECT_EQ(HostTextIsUtf8(c.word), c.newer) << Word(c.word);
    EXPECT_EQ(ChannelIsIndexed(c.word), c.newer) << Word(c.word);
  }
}

TEST(Utf8Cut, NeverInsideASequence) {
  const std::string euro = "\xE2\x82\xAC", emoji = "\xF0\x9F\x98\x80", e = "\xC3\xA9";
  struct Case {
    std::string text;
    size_t max, expected;
  } cases[] = {
      {"abc", 5, 3},
      {"abc", 3, 3},
      {"abc", 2, 2},
      {"a" + e, 2, 1},
      {"a" + e, 3, 3},
      {"a" + euro, 2, 1},
      {"a" + euro, 3, 1},
      {"a" + euro, 4, 4},
      {emoji + emoji, 4, 4},
      {emoji + emoji, 5, 4},
      {emoji + emoji, 7, 4},
      {"ab" + emoji, 3, 2},
      {"", 0, 0},
      {e, 0, 0},
      // Bytes that belong to no valid sequence are characters of their own.
      {"a\x80\x80\x80\x80", 3, 3},
      {e + "\xA9\xA9", 3, 3},
      {"a\xE2\x82" "b", 3, 3},   // a truncated sequence ended before the bound stays
      {"a\xFF" "bc", 2, 2},
      {"a\xE2\x82" "b", 2, 2},  // a sequence broken after the bound is no character to keep whole
      {"a\xE2\x82", 2, 2},
  };
  for (const Case &c : cases) {
    std::string shown;
    for (unsigned char ch : c.text) shown += (ch < 0x80 ? std::string(1, static_cast<char>(ch)) : "\\x" + std::to_string(ch));
    EXPECT_EQ(Utf8CutLength(c.text, c.max), c.expected) << "text " << shown << ", bound " << c.max;
  }
}

}  // namespace
