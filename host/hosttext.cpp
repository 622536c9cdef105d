#include "host/hosttext.h"

namespace {

bool AtLeast(uint32_t mVersion, uint32_t major, uint32_t minor) {
  const HostVersion v = HostRelease(mVersion);
  return v.Major > major || (v.Major == major && v.Minor >= minor);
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

HostVersion HostRelease(uint32_t mVersion) {
  const uint32_t major = mVersion & 0xFFFF, minor = mVersion >> 16;
  if (minor > 99) return {0, 0};
  if (major == 0) {
    if (minor <= 3) return {6, minor};
    return {5, minor < 10 ? minor * 10 : minor};
  }
  if (major == 6 && (minor == 1 || minor == 2)) return {6, minor * 10};
  if (major > 99) return {0, 0};
  return {major, minor};
}

bool HostTextIsUtf8(uint32_t mVersion) { return AtLeast(mVersion, 7, 0); }

bool ChannelIsIndexed(uint32_t mVersion) { return AtLeast(mVersion, 6, 20); }

bool LoadRecordHasBytes(uint32_t mVersion) { return AtLeast(mVersion, 7, 64); }

size_t DataSizeFor(uint32_t mVersion, uint32_t mBytes) {
  if (LoadRecordHasBytes(mVersion)) {
    const size_t bytes = AtLeast(mVersion, 7, 84) ? mBytes : mBytes / 2;
    if (bytes >= kDataSizeOld) return bytes;
  }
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
