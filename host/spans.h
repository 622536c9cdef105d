// Nested spans of the plug-in's code that the system can cut short: calls of the plug-in, paints of
// the status bar. The system swallows a fault inside a window procedure that it calls (Windows in its
// callbacks from the kernel, Wine in every one) and unwinds past the frames between, ours included,
// without running their ends. Pure: no Windows header.
#pragma once
#include <cstddef>
#include <cstdint>

// A place in a frame of the plug-in's, with the stack it lies on: the thread's own, or a fiber's
// (a thread runs each fiber on a stack of the fiber's own). Places compare only within one stack.
struct StackPlace {
  uintptr_t Stack;  // the stack's base, its upper end, which tells it from every other
  uintptr_t Place;
};

// The spans under way on one stack. The stack grows downward, so a span under way lies above the
// code running now: once code runs at or above the outermost span's place, every span on that
// stack has ended, however it ended.
struct StackSpans {
  uintptr_t Stack;
  int Depth;            // spans entered and not yet known ended; the record is free at 0
  uintptr_t Outermost;  // the outermost one's place, while Depth > 0
};

// The stacks of the host's thread with spans under way: its own and those of fibers whose code
// called the plug-in and has not yet returned.
constexpr size_t kSpanStacks = 8;
struct NestedSpans {
  StackSpans Stacks[kSpanStacks];
  int Unjudged;  // spans begun on yet another stack: they end only when they return
};

// Whether any span is under way, on any stack.
bool SpansUnderWay(const NestedSpans &spans);
// Forgets the spans of the stack that code running at this place shows to be over; true when that
// leaves no span under way.
bool ForgetEndedSpans(NestedSpans &spans, StackPlace here);
// A span begins at this place, inside those still under way on its stack.
void EnterSpan(NestedSpans &spans, StackPlace place);
// The span at this place returns, and every span within it on its stack; true when that leaves no
// span under way.
bool LeaveSpan(NestedSpans &spans, StackPlace place);
// Spans that begin inside one another only through a span of another kind (a paint of the bar
// inside a paint's colour request): forgets those on every stack where none of the other kind is
// under way, as they cannot still be running. True when that leaves no span under way.
bool ForgetSpansOutside(NestedSpans &spans, const NestedSpans &through);
