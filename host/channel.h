// The host command channel: a named mapping and two messages to the main window. A Unicode host
// (7.x) reads and writes the mapping as UTF-16 when the message's method carries kMethodUnicode,
// an older one as bytes of the code page. The mapping is the plug-in's own, "mIRC<N>", and every
// request names it by N in its lParam: other programs and other copies of the host talk to the host
// through mappings of their own, and "mIRC" itself belongs to whoever made it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "host/plugin.h"

constexpr UINT WM_MCOMMAND = WM_USER + 200;
constexpr UINT WM_MEVALUATE = WM_USER + 201;
constexpr WPARAM kMethodCommand = 1, kMethodUnicode = 8;
// A request and its zero fit 1024 characters: "//." leaves 1020 for a command. Characters are
// bytes for an older host and UTF-16 units for a Unicode one.
constexpr size_t kChannelChars = 1024;
constexpr size_t kMaxCommandText = kChannelChars - 4;
// The mapping holds the longest answer the host writes in either form: a data buffer's worth of
// UTF-16 units, and never less than the 4096 bytes the host's documentation asks for.
constexpr size_t kChannelBytes = (kDataSizeNew + 1) * sizeof(wchar_t);
static_assert(kChannelBytes >= 4096, "the host asks for at least 4096 bytes");

// Creates and maps the plug-in's own mapping at load: a name no one held before, the plain "mIRC"
// only for a host too old to open another. Without it the channel stays closed.
void OpenChannel(uint32_t mVersion);
// Unmaps and releases the mapping at unload.
void CloseChannel();

// A text's length in the channel's characters.
size_t ChannelChars(const std::string &text);

// Evaluates a host identifier text; empty when the channel is closed, the text too long or the
// host did not evaluate it.
std::string MircEval(const std::string &text);
// Runs one host command line; nothing is sent when the channel is closed or the text too long.
void MircCommand(const std::string &text);
// Raises the TBDLL signal with an event text.
void MircSignal(const std::string &event);
// The host's custom window, else dialog, of that name; null when there is none.
HWND FindDockable(const std::string &name);
// Rereads the switchbar position from the host's ini into InfoHost.SwitchBarPos.
void ReadSwitchBarPos();
