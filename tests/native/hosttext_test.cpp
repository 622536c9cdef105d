#include "host/hosttext.h"

#include <gtest/gtest.h>

namespace {

uint32_t V(uint32_t major, uint32_t minor) { return major | (minor << 16); }

TEST(HostVersion, TextEncodingAndBufferSize) {
  struct Case {
    uint32_t version, bytes;
    bool utf8;
    size_t size;
  } cases[] = {
      {V(5, 91), 0, false, 900},
      {V(6, 31), 0, false, 900},
      {V(6, 32), 0, false, 4150},
      {V(6, 35), 9000, false, 4150},  // an older record ends before mBytes: whatever lies there is not read
      {V(7, 0), 0, true, 4150},
      {V(7, 63), 9000, true, 4150},
      {V(7, 64), 9000, true, 9000},
      {V(7, 64), 900, true, 900},
      {V(7, 64), 899, true, 4150},    // implausibly small: the size of today
      {V(7, 64), 0, true, 4150},
      {V(8, 0), 16384, true, 16384},
      {V(0, 0), 9000, false, 900},    // versions the host never had count as old
      {V(100, 0), 9000, false, 900},
      {V(7, 100), 9000, false, 900},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(HostTextIsUtf8(c.version), c.utf8) << "version " << (c.version & 0xFFFF) << "." << (c.version >> 16);
    EXPECT_EQ(DataSizeFor(c.version, c.bytes), c.size)
        << "version " << (c.version & 0xFFFF) << "." << (c.version >> 16) << ", mBytes " << c.bytes;
  }
}

// From 6.0 on the host opens the mapping the request names; before, only the plain "mIRC".
TEST(HostVersion, IndexedChannelFromSixOn) {
  const struct {
    uint32_t version;
    bool indexed;
  } cases[] = {{V(5, 91), false}, {V(6, 0), true}, {V(6, 35), true}, {V(7, 71), true},
               {V(0, 0), false},  {V(100, 0), false}, {V(7, 100), false}};
  for (const auto &c : cases)
    EXPECT_EQ(ChannelIsIndexed(c.version), c.indexed) << "version " << (c.version & 0xFFFF) << "." << (c.version >> 16);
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
