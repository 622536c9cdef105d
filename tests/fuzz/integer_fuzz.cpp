// Integer tokens: conversions agree across widths and round-trip through decimal text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  int32_t v32 = 0;
  int64_t v64 = 0;
  bool ok32 = ParseInt32(text, v32);
  bool ok64 = ParseInt64(text, v64);
  if (ok32 && !ok64) std::abort();  // what fits 32 bits fits 64
  if (ok64) {
    int64_t again = 0;
    // Values are compared, not text, as DecimalText need not write a number the way the input did.
    if (!ParseInt64(DecimalText(v64), again) || again != v64) std::abort();
  }
  if (ok32) {
    int32_t again = 0;
    if (!ParseInt32(DecimalText(v32), again) || again != v32) std::abort();
  }
  // ReadWholeDecimal may refuse what ParseInt32 takes, but what it accepts must parse there to the
  // same value.
  int32_t whole = 0;
  if (ReadWholeDecimal(text, whole) && (!ok32 || whole != v32)) std::abort();
  // The results are dropped: these calls only have to survive any text.
  ReadLeadingDecimal(text.c_str());
  IsHostSafe(text);
  return 0;
}
