// The stand-in host: plays the host application's side towards the plug-in. It owns a main
// window with a switchbar, a toolbar, a treebar and an MDI client, creates custom windows and dialogs by
// name, answers the plug-in's command channel and records all traffic in order.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum class TrafficKind { Command, Eval, Signal };

// Texts are logged as the host decoded them: UTF-8 on a Unicode host (7.x), code-page bytes before.
struct Traffic {
  TrafficKind Kind;
  std::string Text;    // as the plug-in left it in the view ("//." included); for a signal, the event
  std::string Answer;  // what an evaluation answered
  WPARAM Method;       // the message's wParam: 1 runs a command, flag 8 marks UTF-16 in the view
};

struct NamedWindow {
  std::string Name;
  HWND Wnd;
  bool Dialog;
};

struct WindowMessage {
  HWND Wnd;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
};

// The record the host hands to LoadDll. The host is a 32-bit program: six 4-byte fields, so every
// field after mHwnd lies where a 32-bit handle ends.
struct StandinLoadInfo {
  DWORD mVersion;  // major version in the low word, minor in the high word
  HWND mHwnd;      // the host's main window
  BOOL mKeep;      // the plug-in sets it to stay loaded after the call
  BOOL mUnicode;   // a plug-in sets it to get UTF-16 text; left FALSE, a 7.x host passes UTF-8
  DWORD mBeta;     // the beta number, 0 for a release
  DWORD mBytes;    // bytes of the data buffer, terminating zero included
};
#if defined(__i386__)
static_assert(offsetof(StandinLoadInfo, mVersion) == 0 && offsetof(StandinLoadInfo, mHwnd) == 4 &&
                  offsetof(StandinLoadInfo, mKeep) == 8 && offsetof(StandinLoadInfo, mUnicode) == 12 &&
                  offsetof(StandinLoadInfo, mBeta) == 16 && offsetof(StandinLoadInfo, mBytes) == 20 &&
                  sizeof(StandinLoadInfo) == 24,
              "the 32-bit host's LOADINFO layout");
#endif

// The host plays a release as it behaves towards a plug-in, as measured on the releases: the
// version word its record carries (5.x and 6.00-6.03 report major 0, 6.1 and 6.2 report 6.01 and
// 6.02), the channel it reads (the plain "mIRC" before 6.2, whatever lParam says), its data buffer
// (900 bytes before 6.32, 4150 from then on, from 7.64 the size mBytes reports: in UTF-16 bytes,
// twice the size, up to 7.83) and its exit (UnloadDll(2) from 6.3 on, 0 before).
struct StandinOptions {
  int Width = 800, Height = 600;                  // the main window's client size
  int SwitchBarPos = 0;                           // written to the ini's n4 field 21 on "saveini"
  DWORD Version = 7 | (71 << 16);                 // the release played, major in the low word; 7.x hosts are Unicode
  DWORD Bytes = 4150;                             // from 7.64 on: the data buffer's size its mBytes tells
  bool FrameChildren = true;                      // mIRC's toolbar, switchbar and MDI client; another
                                                  // client that loads mIRC's plug-ins has none
  int TreeBarPos = -1;                            // 2 LEFT or 3 RIGHT of the MDI area; -1: no treebar
  bool TreeBarShown = true;
  int TreeBarWidth = 150;                         // its outer width, which the person drags
  const char *Dll = "tamber.dll";
  std::string ProfileFolder = "profile";          // the ini's folder name (host text), made in the temp folder
};

// A host that lays its frame out again when one of its windows is resized: on that window's WM_SIZE
// it runs its own layout, at once (inside whatever move resized it) or from a message it posts.
enum class HostReaction { None, AtOnce, Posted };

struct StandinHost {
  HWND Main, SwitchBar, Toolbar, MdiClient;
  // "mIRC_TreeBar" (before 6.30 "mIRC_TreeList") holding a tree view that fills it; null when the
  // frame has none.
  HWND TreeBar, TreeView;
  int TreeBarPos;                                 // where the host puts it: 2 LEFT, 3 RIGHT
  int TreeBarWidth;
  HMODULE Plugin;
  std::string DllName;
  DWORD Version;                                  // the release played
  DWORD Bytes;
  bool Unicode;                                   // a 7.x host: Unicode windows, UTF-8 data, UTF-16 channel
  std::string IniPath;                            // host text
  int SwitchBarPos;                               // the host's own setting, saved by "saveini"
  std::string IniN4;                              // when set, written verbatim instead
  std::vector<Traffic> Log;
  std::vector<NamedWindow> Windows;
  std::map<std::string, std::string> Fonts;       // the hash table "fonts"
  std::map<std::string, std::string> Answers;     // evaluation text -> answer, overriding the defaults
  std::vector<WindowMessage> MainMessages;        // what reached the host's own main procedure
  std::vector<WindowMessage> ScriptMessages;      // what reached the custom windows' own procedure
  // WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED of the toolbar, switchbar, treebar, MDI client, custom
  // windows and dialogs, in order: every move of the host's windows.
  std::vector<WindowMessage> Placements;
  // The host's answer to a resize of ReactsTo (its MDI client or treebar): its own layout of the
  // frame, which knows nothing of docked windows. Not while its own layout is under way: the host
  // does not answer its own moves.
  HostReaction Reaction;
  HWND ReactsTo;
  int Reactions;                                  // the layouts the reaction ran
  int MdiClientMoves;                             // WM_WINDOWPOSCHANGED that found the MDI client moved or resized
  // Runs inside a custom window's WM_SIZE once its procedure has handled it, as a script's sizing
  // event does; it may call any export, close windows or unload the plug-in.
  std::function<void(HWND)> OnScriptWindowSized;
  std::function<void(const std::string &)> OnSignal;  // runs inside the signal, as a script would
  // Runs inside every request of the command channel (command, evaluation or signal) before the host
  // acts on it, as a script would: an alias standing in for an identifier, a window's on CLOSE
  // event, a signal's handlers. It gets the request's index (from 0, counted in Requests) and a
  // copy of its log entry; it may call any export, close windows or unload the plug-in.
  std::function<void(size_t index, const Traffic &request)> OnRequest;
  size_t Requests;                                // requests of the command channel served so far
  std::function<void(HMODULE)> OnLibraryLoaded;   // runs between loading the library and LoadDll
  int GuardFaults;                                // calls that wrote past their data buffer
  bool DeclineClose;                              // the main window stays open on WM_CLOSE
  int StackFaults;                                // calls that left the caller's stack pointer moved (32-bit)
  int32_t StackMoved;                             // how far the last such call left it, in bytes
  StandinLoadInfo LoadRecord;                     // the record as the last LoadDll left it
  bool LoadRecordFault;                           // LoadDll wrote to the record beyond mKeep
  // The channel: each request names its mapping by N in lParam ("mIRC<N>", 0 the plain "mIRC").
  LPARAM ChannelIndex;                            // N of the last request the host ran
  int ChannelFaults;                              // requests whose N named no mapping: not run, answered 0
  bool RefuseRequests;                            // answer every request 0, unrun, the view untouched
};
extern StandinHost Host;

// The host's text and the system's: UTF-8 on a Unicode host, the code page before.
std::wstring StandinWide(const std::string &hostText);
std::string StandinHostText(const std::wstring &wide);

// The data buffer's size as the release implies it, which is what a plug-in may write, and the
// guard bytes before it. The real buffers are 100 bytes longer, filled as guards too, with a page
// no one may touch right after them: a longer write ends the program.
constexpr size_t kGuardBytes = 64;
constexpr size_t kDataSlackBytes = 100;
size_t StandinDataSize();
// What the record of the release played carries: its version word and mBytes.
DWORD StandinReportedVersion();
DWORD StandinReportedBytes();
// Whether the release played is at least major.minor.
bool StandinAtLeast(DWORD major, DWORD minor);

bool StandinStart(const StandinOptions &options = StandinOptions());
void StandinStop();

HWND StandinCustom(const std::string &name, bool topLevel = false, int width = 200, int height = 150);
HWND StandinDialog(const std::string &name, int width = 200, int height = 120);
HWND StandinFind(const std::string &name);

// Loads the plug-in and calls LoadDll; answers the mKeep it set. The record lies between guard
// words; a write anywhere but mKeep sets LoadRecordFault.
BOOL StandinLoad();
// Calls an export with the argument in a host-sized data buffer; answers the buffer's text.
std::string StandinCall(const char *exportName, const std::string &argument);
// Calls UnloadDll; on 0 the library is freed, as the host does.
int StandinUnload(int timeout);
// The host exits as the release does: from 6.3 on UnloadDll(2), then the library is freed whatever
// it answered, its windows still alive; before, UnloadDll(0). Answers what UnloadDll answered.
int StandinExit();
// True while no call has written past its data buffer (guard bytes on either side) or beyond
// mKeep in the load record, nor left the caller's stack pointer moved, and every request named an
// existing mapping.
bool StandinGuardsIntact();

// Runs queued messages (posted relayouts, painting).
void StandinPump();
// Resizes the main window so that its client area has this size.
void StandinResizeClient(int width, int height);
// The host lays its frame out by its own code, without WM_SIZE to the main window: it moves each
// visible bar and the MDI client where its own layout puts them, as it does when the person toggles
// a bar, moves one to another side or drags the treebar's edge.
void StandinHostLayout();
// The person drags the treebar's edge: the host gives it this width and lays its frame out.
void StandinDragTreeBar(int width);

// The name of the channel mapping N: "mIRC" followed by N, the plain "mIRC" for 0.
std::string StandinChannelName(LPARAM index);

std::vector<std::string> StandinSignals();
std::vector<std::string> StandinCommands();
std::vector<std::string> StandinEvals();
void StandinClearLog();

// A 32-bit bitmap with top-down rows whose pixels (0x00RRGGBB) can be read through bits.
HBITMAP StandinPixelBitmap(int width, int height, const DWORD **bits);

// Points the module's imports of the named routine at proc instead; false when it imports none.
bool StandinRouteImport(HMODULE module, const char *routine, void *proc);

// A window's rectangle in the main window's client coordinates.
RECT StandinRectInMain(HWND wnd);

// Paints the main window's client area with every visible window in it into a PNG file.
bool StandinScreenshot(const std::string &pngPath);

// The host's panes (panes.cpp): channel, query and status windows, MDI children of the classes
// "mIRC_Channel", "mIRC_Query" and "mIRC_Status" holding a text area ("Static", ID 32918), an
// editbox ("RichEdit20W", ID 32921) and, in a channel, a nicklist (an owner-drawn "ListBox"); and
// custom windows with a text area. Each lays its children out itself: on WM_SIZE (in one batch), and
// directly when the nicklist is shown, hidden or dragged, or the editbox grows. $window(NAME).hwnd
// finds them by name.
enum class PaneArrangement {
  NickListToBottom,  // the nicklist runs to the bottom, beside a short editbox
  EditBoxAcross,     // the editbox runs across the whole width, below the nicklist
};
struct StandinPane {
  HWND Wnd, Text, NickList, EditBox;  // null where the pane has none
  bool NickListShown;
  int NickListWidth, EditBoxHeight;
};
// How the panes made from now on lay themselves out; NickListToBottom at the host's start.
void StandinArrangePanes(PaneArrangement arrangement);
HWND StandinChannel(const std::string &name, int width = 450, int height = 300);
HWND StandinQuery(const std::string &name, int width = 400, int height = 250);
HWND StandinStatus(const std::string &name, int width = 400, int height = 250);
HWND StandinCustomWithText(const std::string &name, int width = 300, int height = 200);
// The pane's record; null for a window that is none.
const StandinPane *StandinFindPane(HWND pane);
// Where the host's own layout puts the pane's children at its present size, in its client
// coordinates: what the host asks of each child's WM_WINDOWPOSCHANGING.
struct PaneLayout {
  RECT Text, NickList, EditBox;
};
PaneLayout StandinPaneLayout(HWND pane);
// The person toggles the nicklist, drags its edge, or types until the editbox grows: the pane lays
// its children out by its own code, without WM_SIZE.
void StandinShowNickList(HWND pane, bool shown);
void StandinDragNickList(HWND pane, int width);
void StandinGrowEditBox(HWND pane, int height);
// A window's rectangle in its parent's client coordinates.
RECT StandinRectInParent(HWND wnd);
// Registers the panes' classes at the host's start (wide on a Unicode host) and forgets them at its
// stop.
void StandinStartPanes();
void StandinStopPanes();
