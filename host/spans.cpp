#include "host/spans.h"

bool ForgetEndedSpans(NestedSpans &spans, uintptr_t place) {
  if (spans.Depth == 0 || spans.Outermost > place) return false;
  spans = NestedSpans();
  return true;
}

void EnterSpan(NestedSpans &spans, uintptr_t place) {
  if (spans.Depth++ == 0) spans.Outermost = place;
}

bool LeaveSpan(NestedSpans &spans, uintptr_t place) {
  if (spans.Depth == 0) return false;
  if (place != spans.Outermost) {
    --spans.Depth;
    return false;
  }
  spans = NestedSpans();
  return true;
}
