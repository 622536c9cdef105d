#include "host/spans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two stacks that grow downward: the thread's own ('T') and a fiber's ('F'), far apart. On each, a
// nested span lies below the one around it.
uintptr_t StackBase(char stack) { return stack == 'T' ? 0x10000 : 0x80000; }

struct Step {
  char Action;   // on the spans: 'E' enter, 'L' leave, 'F' forget ended, 'O' forget those outside
                 // the waits; on the waits (the other kind): 'W' enter, 'w' leave
  char Stack;    // 'T' or 'F'
  uintptr_t Place;
  bool Result;   // what L, F and O answer: true when no span is left under way by them
  int Depth;     // spans under way on the step's stack afterwards
};

int DepthOn(const NestedSpans &spans, char stack) {
  for (const StackSpans &s : spans.Stacks)
    if (s.Depth > 0 && s.Stack == StackBase(stack)) return s.Depth;
  return 0;
}

TEST(NestedSpans, EndWhenTheyReturnOrWhenCodeOnTheirStackRunsWhereTheyWere) {
  const struct {
    const char *Name;
    std::vector<Step> Steps;
  } cases[] = {
      {"one span", {{'E', 'T', 1000, false, 1}, {'F', 'T', 900, false, 1}, {'L', 'T', 1000, true, 0}}},
      {"nested spans return in turn",
       {{'E', 'T', 1000, false, 1}, {'E', 'T', 800, false, 2}, {'L', 'T', 800, false, 1}, {'L', 'T', 1000, true, 0}}},
      {"a nested span cut short ends with the outermost",
       {{'E', 'T', 1000, false, 1}, {'E', 'T', 800, false, 2}, {'F', 'T', 950, false, 2}, {'L', 'T', 1000, true, 0}}},
      {"a span cut short is over once code runs where it was",
       {{'E', 'T', 1000, false, 1}, {'F', 'T', 999, false, 1}, {'F', 'T', 1000, true, 0}, {'E', 'T', 1000, false, 1}}},
      {"or above it", {{'E', 'T', 800, false, 1}, {'E', 'T', 700, false, 2}, {'F', 'T', 1200, true, 0}}},
      {"code below a span cut short cannot tell", {{'E', 'T', 800, false, 1}, {'F', 'T', 500, false, 1}}},
      {"a leave after the spans were forgotten",
       {{'E', 'T', 800, false, 1}, {'F', 'T', 900, true, 0}, {'L', 'T', 800, false, 0}}},
      // A fiber's stack lies above the thread's here: compared with the thread's places, code on
      // it would seem to run above every span of the thread.
      {"code on another stack tells nothing of this one's",
       {{'E', 'T', 1000, false, 1}, {'F', 'F', 0x7F000, false, 0}, {'E', 'F', 0x7F000, false, 1},
        {'L', 'F', 0x7F000, false, 0}, {'F', 'T', 900, false, 1}, {'L', 'T', 1000, true, 0}}},
      {"a fiber's span inside the thread's nested ones",
       {{'E', 'T', 1000, false, 1}, {'E', 'T', 800, false, 2}, {'E', 'F', 0x7F000, false, 1},
        {'L', 'T', 800, false, 1}, {'L', 'T', 1000, false, 0}, {'L', 'F', 0x7F000, true, 0}}},
      {"each stack forgets only its own",
       {{'E', 'T', 1000, false, 1}, {'E', 'F', 0x7F000, false, 1}, {'F', 'T', 1200, false, 0},
        {'F', 'F', 0x7F800, true, 0}}},
      {"a stack below the thread's is judged on its own too",
       {{'E', 'F', 0x7F000, false, 1}, {'E', 'T', 1000, false, 1}, {'F', 'T', 1000, false, 0},
        {'L', 'F', 0x7F000, true, 0}}},
      // Spans that nest only through those of another kind, as paints of the bar nest only through
      // a paint's colour request, whose script paints the bar again.
      {"a span waiting for the other kind stays",
       {{'E', 'T', 1000, false, 1}, {'W', 'T', 900, false, 1}, {'O', 'T', 0, false, 1}, {'E', 'T', 700, false, 2},
        {'L', 'T', 700, false, 1}, {'w', 'T', 900, false, 1}, {'L', 'T', 1000, true, 0}}},
      {"one that waits for nothing cannot still be running",
       {{'E', 'T', 1000, false, 1}, {'O', 'T', 0, true, 0}, {'E', 'T', 700, false, 1}, {'L', 'T', 700, true, 0}}},
      {"nor one whose stack waits for nothing, whatever other stacks wait for",
       {{'E', 'T', 1000, false, 1}, {'E', 'F', 0x7F000, false, 1}, {'W', 'F', 0x7E000, false, 1},
        {'O', 'T', 0, false, 0}, {'L', 'T', 1000, false, 0}, {'w', 'F', 0x7E000, false, 1},
        {'L', 'F', 0x7F000, true, 0}}},
  };
  for (const auto &c : cases) {
    NestedSpans spans = {}, waits = {};
    for (size_t i = 0; i < c.Steps.size(); ++i) {
      const Step &s = c.Steps[i];
      const StackPlace place = {StackBase(s.Stack), s.Place};
      bool result = false;
      if (s.Action == 'E') EnterSpan(spans, place);
      if (s.Action == 'L') result = LeaveSpan(spans, place);
      if (s.Action == 'F') result = ForgetEndedSpans(spans, place);
      if (s.Action == 'O') result = ForgetSpansOutside(spans, waits);
      if (s.Action == 'W') EnterSpan(waits, place);
      if (s.Action == 'w') LeaveSpan(waits, place);
      const std::string step = std::string(c.Name) + ", step " + std::to_string(i) + " (" + s.Action + " on " +
                               s.Stack + " at " + std::to_string(s.Place) + ")";
      EXPECT_EQ(result, s.Result) << step;
      EXPECT_EQ(DepthOn(spans, s.Stack), s.Depth) << step;
    }
  }
}

// More stacks with spans under way than there are records: the spans on those stacks end only
// when they return, and meanwhile nothing is judged over that could be among them.
TEST(NestedSpans, StacksBeyondTheRecordsEndOnlyByReturning) {
  NestedSpans spans = {}, waits = {};
  const uintptr_t first = 0x100000, apart = 0x100000, extra = first + kSpanStacks * apart;
  for (size_t i = 0; i < kSpanStacks; ++i) EnterSpan(spans, {first + i * apart, first + i * apart - 0x100});
  EnterSpan(spans, {extra, extra - 0x100});
  for (size_t i = 0; i < kSpanStacks; ++i) EXPECT_FALSE(LeaveSpan(spans, {first + i * apart, first + i * apart - 0x100}));
  EXPECT_TRUE(SpansUnderWay(spans)) << "the span beyond the records";
  EXPECT_FALSE(ForgetEndedSpans(spans, {extra, extra}));
  EXPECT_TRUE(SpansUnderWay(spans));
  EXPECT_TRUE(LeaveSpan(spans, {extra, extra - 0x100}));
  EXPECT_FALSE(SpansUnderWay(spans));

  // A wait beyond the records could be on any stack: no span is told over for want of one.
  EnterSpan(spans, {first, first - 0x100});
  for (size_t i = 0; i <= kSpanStacks; ++i) EnterSpan(waits, {extra + i * apart, extra + i * apart - 0x100});
  EXPECT_FALSE(ForgetSpansOutside(spans, waits));
  EXPECT_TRUE(SpansUnderWay(spans));
}

}  // namespace
