// LoadDll, UnloadDll and dllinfo: the plug-in's life inside the host. They sit above the
// subsystems they compose (docking/, layout/, statusbar/); host/ is only the link to the host.
#include <windows.h>
#include <mmsystem.h>

#include "docking/dock.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "layout/hooks.h"
#include "statusbar/statusbar.h"
#include "version.h"

namespace {

// UnloadDll's argument. 1, which the host sends when the plug-in has been unused for ten minutes,
// changes nothing: the plug-in stays.
constexpr int kUnloadNow = 0;     // the scripts unload the plug-in; hosts before 6.3 also at their exit
constexpr int kUnloadAtExit = 2;  // the host exits: it frees the library whatever the answer, its
                                  // windows still alive and receiving messages

// Each subsystem lets go of everything it holds, whatever the host destroyed before, and is left
// as at load: the library may stay mapped and be loaded again. The order of teardown:
// 1. the frame layout: off the main window and the switchbar first, so that no layout pass runs
//    and nothing can be docked or added while the rest goes;
// 2. the dock table: each slot is emptied, then its window unhooked and closed by the host (whose
//    close events run scripts); then the panes' docks, every hook off before the host is asked;
// 3. the status bar, then its window class (a bar removed during its own paint takes the class
//    with it once the paint has ended);
// 4. the channel and the host link; last, the host lays its frame out itself.
// When the host exits it asks nothing more of the plug-in and frees it next: every procedure of
// ours comes off its windows, and the plug-in asks the host nothing (no close command, no layout).
void LetGoOfHost(bool hostExits) {
  ResetFrameLayout();
  if (hostExits) {
    ReleaseDockTable();
    ReleasePaneDocks();
  } else {
    ResetDockTable();
    ResetPaneDocks();
  }
  ResetStatusBar();
  KeepLibraryForAccessibleClients();
  UnregisterClassW(kStatusBarClass, nullptr);
  CloseChannel();
  HWND main = InfoHost.MainWnd;
  const bool timerPeriodHeld = InfoHost.TimerPeriodHeld;
  InfoHost = HostLink();
  if (!hostExits) SendMessageA(main, WM_SIZE, 0, 0);
  if (timerPeriodHeld) timeEndPeriod(1);
}

}  // namespace

extern "C" void __stdcall LoadDll(LOADINFO *info) {
  // The host may load the library for a $dllcall, on a worker thread of its own: no hook can go on
  // the frame from there, and a request to the host would wait for the thread that waits for this
  // call. The plug-in does nothing and lets the host free the library after the call; a load on the
  // frame's thread then loads it properly.
  if (!OnFrameThread(info->mHwnd)) {
    info->mKeep = FALSE;
    return;
  }
  PluginCall call;
  // Loaded again without an unload, for the same frame: the host keeps the plug-in it has, with
  // one channel and one timer period.
  if (InfoHost.MainWnd != nullptr && InfoHost.MainWnd == info->mHwnd && IsWindow(info->mHwnd)) {
    info->mKeep = -1;
    return;
  }
  // For another frame, or one that is gone: what the first load holds goes first, unasked.
  if (InfoHost.MainWnd != nullptr) LetGoOfHost(true);
  InfoHost.TimerPeriodHeld = timeBeginPeriod(1) == TIMERR_NOERROR;
  // An older host's record ends before mBytes: it is read only from a host that has it.
  InfoHost.DataSize = DataSizeFor(info->mVersion, LoadRecordHasBytes(info->mVersion) ? info->mBytes : 0);
  InfoHost.TextCodePage = HostTextIsUtf8(info->mVersion) ? CP_UTF8 : CP_ACP;
  InfoHost.MainWnd = info->mHwnd;
  OpenChannel(info->mVersion);
  InfoHost.SwitchBarWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_SwitchBar", nullptr);
  InfoHost.ToolbarWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_Toolbar", nullptr);
  InfoHost.MdiClientWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "MDIClient", nullptr);
  // Talks to the host through the channel, so it runs after the mapping and before the hooks.
  // Out of memory, the position stays BOTTOM and the load goes on.
  try {
    ReadSwitchBarPos();
  } catch (...) {
  }
  // The host ran scripts for those requests, which may have unloaded the plug-in already.
  if (InfoHost.MainWnd == nullptr) return;
  HookFrame();
  // Registered wide, so that the bar is a Unicode window like the host's.
  WNDCLASSEXW statusClass = {};
  statusClass.cbSize = sizeof statusClass;
  if (GetClassInfoExW(nullptr, STATUSCLASSNAMEW, &statusClass)) {
    statusClass.lpszClassName = kStatusBarClass;
    RegisterClassExW(&statusClass);
  }
  info->mKeep = -1;
}

// The host may unload from inside a script that a request of ours runs, with frames of ours still
// on the stack: the teardown runs as usual, and the library stays mapped until the host exits.
extern "C" int __stdcall UnloadDll(int mTimeout) {
  if (mTimeout != kUnloadNow && mTimeout != kUnloadAtExit) return 0;
  if (PluginBusy()) KeepLibraryLoaded();
  PluginCall call;
  LetGoOfHost(mTimeout == kUnloadAtExit);
  return 0;
}

TAMBER_EXPORT(dllinfo, kErrorCodes) {
  return "tamber " TAMBER_VERSION ": docks script windows on mIRC's frame, adds a status bar and desktop utilities";
}
