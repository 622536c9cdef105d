// Nested spans of the plug-in's code that the system can cut short: calls of the plug-in, paints of
// the status bar. The system swallows a fault inside a window procedure that it calls (Windows in its
// callbacks from the kernel, Wine in every one) and unwinds past the frames between, ours included,
// without running their ends. Pure: no Windows header.
#pragma once
#include <cstdint>

// Each span is known by a place in its own stack frame. The stack grows downward, so a span under
// way lies above the code running now: once code runs at or above the outermost span's place, every
// span has ended, however it ended.
struct NestedSpans {
  int Depth;            // spans entered and not yet known ended
  uintptr_t Outermost;  // the outermost one's place, while Depth > 0
};

// Forgets spans that code running at this place shows to be over; true when it forgot any.
bool ForgetEndedSpans(NestedSpans &spans, uintptr_t place);
// A span begins at this place, inside those still under way.
void EnterSpan(NestedSpans &spans, uintptr_t place);
// The span at this place returns; true when it was the outermost, which ends every span within it.
bool LeaveSpan(NestedSpans &spans, uintptr_t place);
