// What every part of the plug-in shares with the host: the load record, the host-link state and
// the one adapter every export goes through.
//
// The host is a script interpreter, and every request the plug-in sends it (MircCommand, MircEval,
// a signal, any SendMessage that reaches the host's procedures) may run a script before it returns.
// That script may call any export again, close windows, or unload the plug-in. So:
// - an export does all that can fail or allocate first, then changes the plug-in's state with
//   calls that cannot throw, and only then talks to the host;
// - no pointer, reference or iterator into the plug-in's state is held across a request: what is
//   needed afterwards is read again;
// - UnloadDll while a call of the plug-in is on the stack tears down as usual and keeps the library
//   mapped (see PluginCall), so that the frames still on the stack return into code that exists.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/hosttext.h"
#include "host/spans.h"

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
  HWND MainWnd;              // the host's main window
  HWND SwitchBarWnd;         // first "mIRC_SwitchBar" child of the main window
  HWND ToolbarWnd;           // first "mIRC_Toolbar" child
  HWND MdiClientWnd;         // first "MDIClient" child
  HWND TreeBarWnd;           // first "mIRC_TreeBar" child (6.30 on), else "mIRC_TreeList"; null when none
  char *MapView;             // the channel's kChannelBytes (8302), null if it could not be mapped
  HANDLE MapHandle;          // the named file mapping behind MapView
  DWORD MapIndex;            // N of the mapping's name "mIRC<N>", the lParam of every request; 0 names "mIRC"
  int32_t SwitchBarPos;      // a DockSide code as read from the host's ini, not range-checked
  size_t DataSize;           // bytes of the host's data buffer, terminating zero included
  UINT TextCodePage;         // how the host encodes text: CP_UTF8 from 7.0 on, else CP_ACP (0)
  bool TimerPeriodHeld;      // the 1-millisecond timer resolution was granted, and is to be given back
};
extern HostLink InfoHost;

// The size of this host's data buffer (the old size before LoadDll has told).
size_t DataSize();

// The argument, read within the buffer's bound.
std::string ReadArgument(const char *data);
// Writes the answer within the buffer's bound; a longer answer is cut, never inside a character.
void WriteAnswer(char *data, std::string_view answer);

// What an export answers when it cannot run its body: the export families' own forms, "ERROR: "
// messages (docking, status bar, SetIcon, ShowSwitchBar) or "ERR_" codes (the others).
struct FailureAnswers {
  const char *Failed;       // the body ended in an exception (in practice, memory ran out)
  const char *WrongThread;  // called from a thread other than the main window's; nothing was done
};
constexpr FailureAnswers kErrorMessages = {"ERROR: INTERNAL FAILURE", "ERROR: WRONG THREAD"};
constexpr FailureAnswers kErrorCodes = {"ERR_UNKNOWN", "ERR_WRONG_THREAD"};

// An export's own work: from the argument to the answer. mWnd is the host's main window as the
// host passed it.
using ExportBody = std::string (*)(HWND mWnd, const std::string &argument);

// The one way into the plug-in from a script: reads the argument within the buffer's bound, runs
// the body under a guard on the host's user-interface thread, writes the answer within the bound
// and returns 3, on which the host hands the buffer back to the script.
int RunExport(HWND mWnd, char *data, const FailureAnswers &failures, ExportBody body);

// A place in a frame of ours, on the stack it lies on: the thread's own, or the running fiber's.
StackPlace PlaceOnStack(const void *place);

// Whether this thread runs the frame's window: the host's user-interface thread, on which alone the
// plug-in may act. The host calls a $dllcall function on a worker thread of its own.
bool OnFrameThread(HWND frame);

// Marks a call of the plug-in under way for its lifetime: every export, window procedure and timer
// callback of the plug-in holds one on the host's thread, so that UnloadDll can tell that frames of
// ours are on the stack (on the thread's, or a fiber's).
struct PluginCall {
  PluginCall();
  ~PluginCall();
  PluginCall(const PluginCall &) = delete;
  PluginCall &operator=(const PluginCall &) = delete;
};
// Whether a call of the plug-in is under way.
bool PluginBusy();
// Keeps the library mapped until the host process ends, whatever the host frees: code of ours is
// still on the stack, or still in a window's chain.
void KeepLibraryLoaded();

// Defines an export with the host's six-argument signature around a body that follows as
// { ... return answer; }, with mWnd and argument in scope.
#define TAMBER_EXPORT(name, failures)                                                              \
  static std::string name##Body(HWND mWnd, const std::string &argument);                           \
  extern "C" int __stdcall name(HWND mWnd, HWND aWnd, char *data, char *parms, BOOL show, BOOL nopause) { \
    return RunExport(mWnd, data, failures, name##Body);                                            \
  }                                                                                                \
  static std::string name##Body(HWND mWnd, const std::string &argument)

// The plug-in keeps every text in the host's encoding (ASCII codes and separators work on its
// bytes) and converts it where it meets the system. Bytes that are no valid UTF-8 decode to U+FFFD.
bool HostIsUnicode();
// Text for the system's wide functions. Not std::wstring: the runtime's wide string class would
// bring some 35 KB of code into a plug-in that has to stay small.
struct WideText {
  std::vector<wchar_t> Units;  // UTF-16 units and a terminating zero
  const wchar_t *c_str() const { return Units.data(); }
  size_t size() const { return Units.size() - 1; }
  bool empty() const { return size() == 0; }
};
WideText WideFromHost(const std::string &text);
std::string HostFromWide(const wchar_t *text, size_t length);

// Window handles travel as decimal text of their 32-bit value; widen the way the system widens
// 32-bit handle values (sign extension).
HWND WindowFromNumber(int64_t number);
std::string NumberFromWindow(HWND wnd);

// The main window's dots per inch where the system tells it per window (Windows 10 on), else 0.
// Looked up at run time, so that older systems still load the plug-in.
UINT MainWindowDpi();
