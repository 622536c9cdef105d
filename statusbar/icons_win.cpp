// SBCreateIconList, SBDestroyIconList and SBAddIcon: the image list that panel icons come from.
#include "host/plugin.h"
#include "statusbar/statusbar.h"

#include <shellapi.h>

#include <climits>

void DestroyIconList() {
  if (InfoStatusBar.ImageList != nullptr) ImageList_Destroy(InfoStatusBar.ImageList);
  InfoStatusBar.ImageList = nullptr;
}

namespace {

// The system's small or large icon size at the DPI of the host's main window, so that a DPI-aware
// host gets the icons its own windows show. Systems before Windows 10 have no per-DPI metrics:
// there the host's own awareness decides what GetSystemMetrics answers.
int SystemIconSize(IconListKind kind) {
  const int metric = kind == IconListKind::Large ? SM_CXICON : SM_CXSMICON;
  using MetricsForDpi = int(WINAPI *)(int, UINT);
  auto metricOf =
      reinterpret_cast<MetricsForDpi>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi"));
  const UINT dpi = metricOf != nullptr ? MainWindowDpi() : 0;
  return dpi != 0 ? metricOf(metric, dpi) : GetSystemMetrics(metric);
}

int PanelHeight() {
  RECT r = {};
  SendMessageA(InfoStatusBar.Wnd, SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.bottom - r.top;
}

// A bar whose font alone makes it shorter than its icons grows to hold them, and the frame makes
// room for it. A bar that holds them already keeps its height, and the frame is left alone.
void FitBarToIcons(int iconSize) {
  if (PanelHeight() >= iconSize) return;
  SendMessageA(InfoStatusBar.Wnd, SB_SETMINHEIGHT, iconSize, 0);
  SendMessageA(InfoStatusBar.Wnd, WM_SIZE, 0, 0);
  SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
}

std::string CreateIconList(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  IconListKind kind = IconListWord(arg);
  if (kind == IconListKind::None) return "ERROR: INVALID PARAMETER";
  int size = SystemIconSize(kind);
  // The new list is made first: a list the system refuses leaves the old one in place.
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0);
  if (list == nullptr) return kErrorMessages.Failed;
  DestroyIconList();
  InfoStatusBar.ImageList = list;
  ImageList_SetBkColor(list, CLR_DEFAULT);
  FitBarToIcons(size);
  return "OK";
}

std::string AddIcon(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  IconSource source = ParseIconSource(arg);
  HICON large = nullptr, small = nullptr;
  // Some systems answer UINT_MAX instead of 0 when nothing could be extracted, and leave the
  // handles undefined; index -1 only counts the icons and leaves the handles alone.
  UINT extracted = ExtractIconExW(WideFromHost(source.File).c_str(), source.Index, &large, &small, 1);
  if (extracted == 0 || extracted == UINT_MAX || (large == nullptr && small == nullptr))
    return "ERROR: INVALID ICON";
  HIMAGELIST list = InfoStatusBar.ImageList;
  bool added = true;
  if (list != nullptr) {
    int width = 0, height = 0;
    ImageList_GetIconSize(list, &width, &height);
    added = ImageList_ReplaceIcon(list, -1, width > SystemIconSize(IconListKind::Small) ? large : small) != -1;
  }
  // The list keeps its own copy.
  if (large != nullptr) DestroyIcon(large);
  if (small != nullptr) DestroyIcon(small);
  // An icon the list could not take would shift the numbers of those added after it.
  return added ? "OK" : kErrorMessages.Failed;
}

}  // namespace

TAMBER_EXPORT(SBCreateIconList, kErrorMessages) { return CreateIconList(argument); }

TAMBER_EXPORT(SBDestroyIconList, kErrorMessages) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  DestroyIconList();
  return "OK";
}

TAMBER_EXPORT(SBAddIcon, kErrorMessages) { return AddIcon(argument); }
