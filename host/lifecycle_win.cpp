// LoadDll, UnloadDll and dllinfo: the plug-in's life inside the host.
#include <windows.h>
#include <mmsystem.h>

#include "host/channel.h"
#include "host/plugin.h"
#include "layout/docktable.h"
#include "layout/hooks.h"
#include "statusbar/statusbar.h"
#include "version.h"

extern "C" void __stdcall LoadDll(LOADINFO *info) {
  timeBeginPeriod(1);
  InfoHost.DataSize = DataSizeForVersion(info->mVersion);
  InfoHost.MainWnd = info->mHwnd;
  InfoHost.MapHandle = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                          static_cast<DWORD>(kChannelSize), "mIRC");
  InfoHost.MapView = InfoHost.MapHandle == nullptr
                         ? nullptr
                         : static_cast<char *>(MapViewOfFile(InfoHost.MapHandle, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  InfoHost.SwitchBarWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_SwitchBar", nullptr);
  InfoHost.ToolbarWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "mIRC_Toolbar", nullptr);
  InfoHost.MdiClientWnd = FindWindowExA(InfoHost.MainWnd, nullptr, "MDIClient", nullptr);
  // Talks to the host through the channel, so it runs after the mapping and before the hooks.
  ReadSwitchBarPos();
  InfoHost.OldMainProc = SetWindowProc(InfoHost.MainWnd, MainWndProc);
  InfoHost.OldSwitchBarProc =
      InfoHost.SwitchBarWnd == nullptr ? nullptr : SetWindowProc(InfoHost.SwitchBarWnd, SwitchBarWndProc);
  WNDCLASSEXA statusClass = {};
  statusClass.cbSize = sizeof statusClass;
  if (GetClassInfoExA(nullptr, STATUSCLASSNAMEA, &statusClass)) {
    statusClass.lpszClassName = kStatusBarClass;
    RegisterClassExA(&statusClass);
  }
  info->mKeep = -1;
}

namespace {

// Gives every live docked window its own procedure back and has the host close it. The procedure
// goes back first: the docked-window hook refuses close requests.
void CloseDockedWindows() {
  for (InfoSide &side : DockTable) {
    for (InfoDock &slot : side.Slots) {
      if (!IsWindow(slot.Wnd)) continue;
      if (slot.OldProc != nullptr) SetWindowProc(slot.Wnd, slot.OldProc);
      char className[16] = "";
      GetClassNameA(slot.Wnd, className, sizeof className);
      MircCommand((lstrcmpA(className, "mIRC_Custom") == 0 ? "!window -c " : "!dialog -x ") + slot.Name);
      slot = InfoDock();
    }
  }
}

}  // namespace

extern "C" int __stdcall UnloadDll(int mTimeout) {
  if (mTimeout != 0) return 0;
  if (InfoHost.OldSwitchBarProc != nullptr) SetWindowProc(InfoHost.SwitchBarWnd, InfoHost.OldSwitchBarProc);
  if (InfoHost.OldMainProc != nullptr) SetWindowProc(InfoHost.MainWnd, InfoHost.OldMainProc);
  CloseDockedWindows();
  ClearStatusBar();
  UnregisterClassA(kStatusBarClass, nullptr);
  if (InfoHost.MapView != nullptr) UnmapViewOfFile(InfoHost.MapView);
  if (InfoHost.MapHandle != nullptr) CloseHandle(InfoHost.MapHandle);
  HWND main = InfoHost.MainWnd;
  // Nothing of this load may leak into a later one.
  InfoHost = HostLink();
  SendMessageA(main, WM_SIZE, 0, 0);
  timeEndPeriod(1);
  return 0;
}

TAMBER_EXPORT(dllinfo) {
  WriteAnswer(data, "tamber " TAMBER_VERSION ": docks script windows on mIRC's frame, adds a status bar and desktop utilities");
  return kReturnData;
}
