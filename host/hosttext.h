// What the host's release says about its text, its data buffer and its channel. The releases
// misreport their version word in places, so every decision reads the word through HostRelease.
// Pure code, no Windows header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The data buffer: hosts before 6.32 give 900 bytes, later ones at least 4150 (zero included).
constexpr size_t kDataSizeOld = 900;
constexpr size_t kDataSizeNew = 4150;

// The release a host is, as against the version word its load record carries.
struct HostVersion {
  uint32_t Major, Minor;  // 7 and 72 for 7.72; 0 and 0 for a word no release reports
};
// The word carries the major version in its low half and the minor in its high half, but the
// releases before 6.04 report major 0 (5.8 and 5.9 also minor 8 and 9, for 80 and 90), 6.1
// reports 6.01 and 6.2 reports 6.02. A word no release has reads as 0.0, which is older than all.
HostVersion HostRelease(uint32_t mVersion);

// From 7.0 on the host is a Unicode program and passes its text as UTF-8; before, it passes the
// bytes of the system's code page.
bool HostTextIsUtf8(uint32_t mVersion);
// From 7.64 on the load record carries mBytes; older records end before it.
bool LoadRecordHasBytes(uint32_t mVersion);
// From 6.2 on the host opens the channel's mapping by the number the request's lParam names
// ("mIRC<N>"), so every plug-in can have its own; an older host reads only the plain "mIRC".
bool ChannelIsIndexed(uint32_t mVersion);
// The data buffer's size in bytes, the zero included. 7.64 to 7.83 report in mBytes the size in
// UTF-16 bytes, twice what a plug-in that answers UTF-8 may write; 7.84 reports the bytes. mBytes
// is only used when the record has it and what it says is plausible.
size_t DataSizeFor(uint32_t mVersion, uint32_t mBytes);

// The longest prefix of text of at most maxBytes bytes that does not end inside a UTF-8 sequence.
// Bytes that are no part of a valid sequence count as whole characters.
size_t Utf8CutLength(std::string_view text, size_t maxBytes);
