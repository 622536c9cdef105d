#include "host/hosttext.h"

namespace {

struct Version {
  uint32_t Major, Minor;
};

// Major version in the low word, minor in the high word; versions the host has never had are not
// trusted with anything a newer host offers.
bool ReadVersion(uint32_t mVersion, Version &version) {
  version = {mVersion & 0xFFFF, mVersion >> 16};
  return version.Major >= 1 && version.Major <= 99 && version.Minor <= 99;
}

bool AtLeast(uint32_t mVersion, uint32_t major, uint32_t minor) {
  Version v;
  return ReadVersion(mVersion, v) && (v.Major > major || (v.Major == major && v.Minor >= minor));
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a lead byte announces; 1 for a byte that leads nothing.
size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

bool HostTextIsUtf8(uint32_t mVersion) { return AtLeast(mVersion, 7, 0); }

bool ChannelIsIndexed(uint32_t mVersion) { return AtLeast(mVersion, 6, 0); }

bool LoadRecordHasBytes(uint32_t mVersion) { return AtLeast(mVersion, 7, 64); }

size_t DataSizeFor(uint32_t mVersion, uint32_t mBytes) {
  if (LoadRecordHasBytes(mVersion) && mBytes >= kDataSizeOld) return mBytes;
  return AtLeast(mVersion, 6, 32) ? kDataSizeNew : kDataSizeOld;
}

size_t Utf8CutLength(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  // Find where the character holding the first byte left out begins: at most three bytes back.
  size_t start = maxBytes;
  while (start > 0 && maxBytes - start < 3 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
  const size_t length = SequenceLength(static_cast<unsigned char>(text[start]));
  if (start == maxBytes || start + length <= maxBytes || start + length > text.size()) return maxBytes;
  // Only a whole character that would run past the bound is left out; a broken one is bytes.
  for (size_t i = maxBytes; i < start + length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return maxBytes;
  return start;
}
