#include "host/spans.h"

namespace {

// The record of the stack's spans; kSpanStacks when none is under way on it.
size_t RecordOf(const NestedSpans &spans, uintptr_t stack) {
  size_t i = 0;
  while (i < kSpanStacks && (spans.Stacks[i].Depth == 0 || spans.Stacks[i].Stack != stack)) ++i;
  return i;
}

}  // namespace

bool SpansUnderWay(const NestedSpans &spans) {
  for (const StackSpans &s : spans.Stacks)
    if (s.Depth > 0) return true;
  return spans.Unjudged > 0;
}

bool ForgetEndedSpans(NestedSpans &spans, StackPlace here) {
  const size_t record = RecordOf(spans, here.Stack);
  if (record == kSpanStacks || spans.Stacks[record].Outermost > here.Place) return false;
  spans.Stacks[record] = StackSpans();
  return !SpansUnderWay(spans);
}

void EnterSpan(NestedSpans &spans, StackPlace place) {
  size_t record = RecordOf(spans, place.Stack);
  if (record < kSpanStacks) {
    ++spans.Stacks[record].Depth;
    return;
  }
  for (StackSpans &s : spans.Stacks) {
    if (s.Depth > 0) continue;
    s = {place.Stack, 1, place.Place};
    return;
  }
  ++spans.Unjudged;
}

bool LeaveSpan(NestedSpans &spans, StackPlace place) {
  const size_t record = RecordOf(spans, place.Stack);
  if (record == kSpanStacks) {
    // Begun while every record held another stack; or forgotten already.
    if (spans.Unjudged == 0) return false;
    --spans.Unjudged;
  } else if (place.Place < spans.Stacks[record].Outermost) {
    // A span within the outermost returns; the outermost still runs.
    if (spans.Stacks[record].Depth > 1) --spans.Stacks[record].Depth;
    return false;
  } else {
    // The outermost returns: every span within it has ended, however it ended.
    spans.Stacks[record] = StackSpans();
  }
  return !SpansUnderWay(spans);
}

bool ForgetSpansOutside(NestedSpans &spans, const NestedSpans &through) {
  // One of the other kind on a stack without a record could be anywhere: nothing can be told over.
  if (through.Unjudged > 0) return false;
  bool forgot = false;
  for (StackSpans &s : spans.Stacks) {
    if (s.Depth == 0 || RecordOf(through, s.Stack) < kSpanStacks) continue;
    s = StackSpans();
    forgot = true;
  }
  return forgot && !SpansUnderWay(spans);
}
