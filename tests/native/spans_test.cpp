#include "host/spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Places on a stack that grows downward: a nested span lies below the one around it.
struct Step {
  char Action;        // 'E' enter, 'L' leave (true: the last span ended), 'F' forget (true: some were forgotten)
  uintptr_t Place;
  bool Result;        // what L and F answer
  int Depth;          // spans under way afterwards
};

TEST(NestedSpans, EndWhenTheyReturnOrWhenCodeRunsWhereTheyWere) {
  const struct {
    const char *Name;
    std::vector<Step> Steps;
  } cases[] = {
      {"one span", {{'E', 1000, false, 1}, {'F', 900, false, 1}, {'L', 1000, true, 0}}},
      {"nested spans return in turn",
       {{'E', 1000, false, 1}, {'E', 800, false, 2}, {'L', 800, false, 1}, {'L', 1000, true, 0}}},
      {"a nested span cut short ends with the outermost",
       {{'E', 1000, false, 1}, {'E', 800, false, 2}, {'F', 950, false, 2}, {'L', 1000, true, 0}}},
      {"a span cut short is over once code runs where it was",
       {{'E', 1000, false, 1}, {'F', 999, false, 1}, {'F', 1000, true, 0}, {'E', 1000, false, 1}}},
      {"or above it", {{'E', 800, false, 1}, {'E', 700, false, 2}, {'F', 1200, true, 0}}},
      {"code below a span cut short cannot tell", {{'E', 800, false, 1}, {'F', 500, false, 1}}},
      {"a leave after the spans were forgotten", {{'E', 800, false, 1}, {'F', 900, true, 0}, {'L', 800, false, 0}}},
  };
  for (const auto &c : cases) {
    NestedSpans spans = {};
    for (size_t i = 0; i < c.Steps.size(); ++i) {
      const Step &s = c.Steps[i];
      bool result = false;
      if (s.Action == 'E') EnterSpan(spans, s.Place);
      if (s.Action == 'L') result = LeaveSpan(spans, s.Place);
      if (s.Action == 'F') result = ForgetEndedSpans(spans, s.Place);
      EXPECT_EQ(result, s.Result) << c.Name << ", step " << i << " (" << s.Action << " at " << s.Place << ")";
      EXPECT_EQ(spans.Depth, s.Depth) << c.Name << ", step " << i << " (" << s.Action << " at " << s.Place << ")";
    }
  }
}

}  // namespace
