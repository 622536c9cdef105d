// The host command channel: a 1024-byte named mapping and two messages to the main window.
#pragma once
#include <windows.h>

#include <string>

constexpr size_t kChannelSize = 1024;
constexpr UINT WM_MCOMMAND = WM_USER + 200;
constexpr UINT WM_MEVALUATE = WM_USER + 201;
// A request and its zero fill the view: "//." leaves 1020 characters for a command.
constexpr size_t kMaxCommandText = kChannelSize - 4;

// Evaluates a host identifier text; empty when the channel is closed or the text too long.
std::string MircEval(const std::string &text);
// Runs one host command line; nothing is sent when the channel is closed or the text too long.
void MircCommand(const std::string &text);
// Raises the TBDLL signal with an event text.
void MircSignal(const std::string &event);
// The host's custom window, else dialog, of that name; null when there is none.
HWND FindDockable(const std::string &name);
// Rereads the switchbar position from the host's ini into InfoHost.SwitchBarPos.
void ReadSwitchBarPos();
