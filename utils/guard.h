// The utilities answer a failure instead of letting it unwind into the host, which has no C++
// runtime to catch it.
#pragma once
#include "host/plugin.h"

template <typename Body>
int Guarded(char *data, Body body) {
  try {
    body();
  } catch (...) {
    WriteAnswer(data, "ERR_UNKNOWN");
  }
  return kReturnData;
}
