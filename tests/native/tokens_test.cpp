/*
 * Checks the helpers that split arguments into words and read or write numbers. PopToken takes
 * words off the front of its source and skips repeated separators, while GetToken and CountTokens
 * leave the text alone and count the empty fields between separators. The number readers differ in
 * strictness: some accept hexadecimal and report failure, one takes whatever decimal digits lead
 * the text. Expected values include the ends of the integer ranges, where wrapping would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/tokens.h"

namespace {

struct PopCase {
  std::string source;
  char separator;
  // The steps run on one source, each beginning with what the step before left over.
  std::vector<std::pair<std::string, std::string>> steps;  // token, source after
};

// Tokens come back trimmed and in upper case. Outer spaces go first, then leading separators, then
// the text is cut at the next separator. So " ,b" gives B at once, but ", ,b" loses its first
// comma, is cut at the second and gives an empty token with "b" still left. An empty token
// therefore does not prove that the source is used up.
TEST(PopToken, WorkedExamples) {
  const PopCase cases[] = {
      {"dock  chat   left", ' ', {{"DOCK", " chat   left"}, {"CHAT", "  left"}, {"LEFT", ""}}},
      {"c:\\icons\\a.ico,3", ',', {{"C:\\ICONS\\A.ICO", "3"}, {"3", ""}}},
      {"a,,b", ',', {{"A", ",b"}, {"B", ""}}},
      {"a, ,b", ',', {{"A", " ,b"}, {"B", ""}}},
      {" , x ,y", ',', {{"X", "y"}, {"Y", ""}}},
      {"a b,", ' ', {{"A", "b,"}, {"B,", ""}}},
      {"a,, ,b", ',', {{"A", ", ,b"}, {"", "b"}, {"B", ""}}},
      {"", ',', {{"", ""}}},
      {"   ", ',', {{"", ""}}},
      {",,,", ',', {{"", ""}}},
      {"a  b", ' ', {{"A", " b"}, {"B", ""}, {"", ""}}},
  };
  for (const PopCase &c : cases) {
    // The token starts out as "stale" so that the empty results show it is overwritten even if
    // there is nothing to take.
    std::string source = c.source, token = "stale";
    for (size_t i = 0; i < c.steps.size(); ++i) {
      PopToken(source, c.separator, token);
      EXPECT_EQ(token, c.steps[i].first) << "source '" << c.source << "' step " << i;
      EXPECT_EQ(source, c.steps[i].second) << "source '" << c.source << "' step " << i;
    }
  }
}

// Fields count from 1 once separators at both ends are dropped. A negative n returns everything
// from that field on: -2 on "a,,b" gives ",b". Zero and fields past the end give an empty string.
// The lowest int has no positive counterpart, so it must be handled without being negated.
TEST(GetToken, WorkedExamples) {
  const struct {
    std::string text;
    char separator;
    int n;
    std::string expected;
  } cases[] = {
      {"a,,b", ',', 1, "a"},          {"a,,b", ',', 2, ""},     {"a,,b", ',', 3, "b"},
      {"a,,b", ',', 4, ""},           {"a,,b", ',', -1, "a,,b"}, {"a,,b", ',', -2, ",b"},
      {"a,,b", ',', 0, ""},           {",a,b,", ',', 1, "a"},   {",a,b,", ',', 2, "b"},
      {",a,b,", ',', 3, ""},          {"one two three", ' ', -2, "two three"},
      {"text\ttip", '\t', 1, "text"}, {"text\ttip", '\t', 2, "tip"},
      {"a  b", ' ', 2, ""},           {"a  b", ' ', 3, "b"},    {",,,", ',', 1, ""},
      {",,,", ',', -1, ""},           {"", ',', 1, ""},         {"a,b", ',', -3, ""},
      {"a,b", ',', -2147483647 - 1, ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(GetToken(c.text, c.separator, c.n), c.expected) << "'" << c.text << "' n " << c.n;
}

// Blanks at the ends add no field, but two blanks in a row enclose an empty one, so "a  b" counts
// 3, in step with GetToken.
TEST(CountTokens, WorkedExamples) {
  const struct {
    std::string text;
    int expected;
  } cases[] = {{"", 0}, {"   ", 0}, {"a", 1}, {" a b ", 2}, {"a b c", 3}, {"a  b", 3}, {"\ta b\t", 2}};
  for (const auto &c : cases) EXPECT_EQ(CountTokens(c.text, ' '), c.expected) << "'" << c.text << "'";
}

// HasWord ignores case, trims the word it is given and finds no empty word. HasChar does heed
// case: 'N' is not found in "+n".
TEST(HasWordAndHasChar, WorkedExamples) {
  EXPECT_TRUE(HasWord("ClientEdge border", "BORDER", ' '));
  EXPECT_FALSE(HasWord("ClientEdgeX", "ClientEdge", ' '));
  EXPECT_TRUE(HasWord("SizeGrip Top", " top ", ' '));
  EXPECT_FALSE(HasWord("", "", ' '));
  EXPECT_FALSE(HasWord("SizeGrip,Top", "Top", ' '));
  EXPECT_TRUE(HasWord("a  top", "TOP", ' '));
  EXPECT_FALSE(HasChar("+n", 'N'));
  EXPECT_TRUE(HasChar(" +NP ", 'P'));
  EXPECT_FALSE(HasChar(" x", ' '));
  EXPECT_FALSE(HasChar("abc", '\0'));
}

// Hexadecimal may begin with $, x or 0x and fills the bits of the type, so $FFFFFFFF is -1, while
// a decimal beyond the range is refused and not wrapped. The limit is on the value, not the
// digits: $000000001 is fine. Leading spaces are accepted, trailing ones and tabs are not.
TEST(IntegerToken, Forms) {
  const struct {
    std::string text;
    bool ok;
    int32_t value;
  } cases32[] = {
      {"0", true, 0},
      {"  42", true, 42},
      {"+7", true, 7},
      {"-1", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999", false, 0},
      {"$FFFFFFFF", true, -1},
      {"$4D2", true, 1234},
      {"x1", true, 1},
      {"X1f", true, 31},
      {"0x10", true, 16},
      {"0X10", true, 16},
      {"-$10", true, -16},
      {"$000000001", true, 1},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"12 ", false, 0},
      {"1a", false, 0},
      {"- 5", false, 0},
      {"$G", false, 0},
      {"\t5", false, 0},
  };
  for (const auto &c : cases32) {
    int32_t v = 0;
    EXPECT_EQ(ParseInt32(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
  // The width decides the sign: $FFFFFFFF was -1 in 32 bits and is 4294967295 here.
  const struct {
    std::string text;
    bool ok;
    int64_t value;
  } cases64[] = {
      {"4294968530", true, 4294968530LL},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"$FFFFFFFF", true, 4294967295LL},
      {"$1FFFFFFFFFFFFFFFF", false, 0},
  };
  for (const auto &c : cases64) {
    int64_t v = 0;
    EXPECT_EQ(ParseInt64(c.text, v), c.ok) << "'" << c.text << "'";
    if (c.ok) {
      EXPECT_EQ(v, c.value) << "'" << c.text << "'";
    }
  }
}

TEST(HostNumbers, LeadingAndWholeDecimal) {
  EXPECT_EQ(ReadLeadingDecimal("1234 "), 1234);
  EXPECT_EQ(ReadLeadingDecimal("  -5x"), -5);
  EXPECT_EQ(ReadLeadingDecimal("abc"), 0);
  EXPECT_EQ(ReadLeadingDecimal(""), 0);
  // Only the sign is pinned for a number too long to hold; which value comes back is left open.
  EXPECT_GT(ReadLeadingDecimal("999999999999999999999999999"), 0);
  int32_t v = 0;
  // Unlike the leading form, this one reports failure, so a real 0 can be told from no number. It
  // refuses trailing characters, even a blank, and the hexadecimal forms.
  EXPECT_TRUE(ReadWholeDecimal("7", v));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(ReadWholeDecimal(" -3", v));
  EXPECT_EQ(v, -3);
  for (const char *bad : {"", " ", "3 ", "$3", "x3", "0x3", "3a", "-", "99999999999"})
    EXPECT_FALSE(ReadWholeDecimal(bad, v)) << "'" << bad << "'";
}

TEST(HostNumbers, SafeTextAndDecimal) {
  EXPECT_TRUE(IsHostSafe("CHAT window-1"));
  for (const char *bad : {"a$b", "50%", "a|b", "f(x)", "a,b", "tab\there"})
    EXPECT_FALSE(IsHostSafe(bad)) << bad;
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(-50), "-50");
  // This value cannot be negated within 64 bits, so the digits must be made without doing that.
  EXPECT_EQ(DecimalText(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(DecimalText(4294967295LL), "4294967295");
}

}  // namespace
