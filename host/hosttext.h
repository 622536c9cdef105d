// What the host's version says about its text and its data buffer. Pure code, no Windows header.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The data buffer: hosts before 6.32 give 900 bytes, later ones at least 4150 (zero included).
constexpr size_t kDataSizeOld = 900;
constexpr size_t kDataSizeNew = 4150;

// From 7.0 on the host is a Unicode program and passes its text as UTF-8; before, it passes the
// bytes of the system's code page. A version the host has never had counts as old.
bool HostTextIsUtf8(uint32_t mVersion);
// From 7.64 on the load record carries mBytes, the data buffer's size; older records end before it.
bool LoadRecordHasBytes(uint32_t mVersion);
// From 6.0 on the host opens the channel's mapping by the number the request's lParam names
// ("mIRC<N>"), so every plug-in can have its own; an older host knows only the plain "mIRC".
bool ChannelIsIndexed(uint32_t mVersion);
// The data buffer's size in bytes, the zero included. mBytes is only used when the record has it
// and it is plausible.
size_t DataSizeFor(uint32_t mVersion, uint32_t mBytes);

// The longest prefix of text of at most maxBytes bytes that does not end inside a UTF-8 sequence.
// Bytes that are no part of a valid sequence count as whole characters.
size_t Utf8CutLength(std::string_view text, size_t maxBytes);
