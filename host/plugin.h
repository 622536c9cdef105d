// What every part of the plug-in shares with the host: the load record, the export signature,
// the host-link state and the bounded reading and writing of the data buffer.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "host/hosttext.h"

// The record the host hands to LoadDll. Older hosts' records end earlier: mBytes exists from 7.64 on.
struct LOADINFO {
  DWORD mVersion;  // major version in the low word, minor in the high word
  HWND mHwnd;      // the host's main window
  BOOL mKeep;      // set to keep the library loaded after the call
  BOOL mUnicode;   // left FALSE: the host then passes its text as UTF-8 (7.x) or code-page bytes
  DWORD mBeta;
  DWORD mBytes;    // the data buffer's size
};

// The host-link state, alive from LoadDll to UnloadDll(0).
struct HostLink {
  WNDPROC OldMainProc;       // the main window's own procedure, null if hooking failed
  HWND MainWnd;              // the host's main window
  WNDPROC OldSwitchBarProc;  // the switchbar's own procedure, null if hooking failed
  HWND SwitchBarWnd;         // first "mIRC_SwitchBar" child of the main window
  HWND ToolbarWnd;           // first "mIRC_Toolbar" child
  HWND MdiClientWnd;         // first "MDIClient" child
  char *MapView;             // the channel's 1024 bytes, null if it could not be mapped
  HANDLE MapHandle;          // the named file mapping behind MapView
  int32_t SwitchBarPos;      // a DockSide code as read from the host's ini, not range-checked
  size_t DataSize;           // bytes of the host's data buffer, terminating zero included
  UINT TextCodePage;         // how the host encodes text: CP_UTF8 from 7.0 on, else CP_ACP (0)
};
extern HostLink InfoHost;

// Every export but LoadDll and UnloadDll has the host's six-argument signature and returns this.
constexpr int kReturnData = 3;
#define TAMBER_EXPORT(name) \
  extern "C" int __stdcall name(HWND mWnd, HWND aWnd, char *data, char *parms, BOOL show, BOOL nopause)

// The size of this host's data buffer (the old size before LoadDll has told).
size_t DataSize();

// The argument, read within the buffer's bound; call before writing the answer.
std::string ReadArgument(const char *data);
// Writes the answer within the buffer's bound; a longer answer is cut, never inside a character.
void WriteAnswer(char *data, const std::string &answer);

// The plug-in keeps every text in the host's encoding (ASCII codes and separators work on its
// bytes) and converts it where it meets the system. Bytes that are no valid UTF-8 decode to U+FFFD.
bool HostIsUnicode();
std::wstring WideFromHost(const std::string &text);
std::string HostFromWide(const wchar_t *text, size_t length);
inline std::string HostFromWide(const std::wstring &text) { return HostFromWide(text.data(), text.size()); }

// Window handles travel as decimal text of their 32-bit value; widen the way the system widens
// 32-bit handle values (sign extension).
HWND WindowFromNumber(int64_t number);
std::string NumberFromWindow(HWND wnd);

// Replaces a window's procedure and answers the one it replaced. The procedure is put on with the
// wide function: a Unicode window of the host stays one.
WNDPROC SetWindowProc(HWND wnd, WNDPROC proc);
