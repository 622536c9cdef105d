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

std::string CreateIconList(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  int size = IconListSize(arg);
  if (size == 0) return "ERROR: INVALID PARAMETER";
  // The new list is made first: a list the system refuses leaves the old one in place.
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0);
  if (list == nullptr) return kErrorMessages.Failed;
  DestroyIconList();
  InfoStatusBar.ImageList = list;
  ImageList_SetBkColor(list, CLR_DEFAULT);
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
    added = ImageList_ReplaceIcon(list, -1, width == 32 ? large : small) != -1;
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
