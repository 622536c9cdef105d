// SBSetPanels and SBSetData: the bar's panels, their texts, tooltips, styles and icons.
#include "host/plugin.h"
#include "statusbar/statusbar.h"

#include <utility>

static_assert(kPanelNoBorders == SBT_NOBORDERS && kPanelPopOut == SBT_POPOUT && kPanelOwnerDraw == SBT_OWNERDRAW,
              "panel text flags");

namespace {

std::string SetPanels(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  PanelEdges parsed = ParsePanelEdges(arg);
  if (!parsed.Error.empty()) return parsed.Error;
  int32_t count = static_cast<int32_t>(parsed.Edges.size());
  const std::vector<int32_t> drawn = DrawnEdges(parsed.Edges);
  // Panels that go take their icons and texts with them, as the control forgets its own: one that
  // comes back is empty, to a screen reader too.
  const int32_t previous = PanelCount();
  ReleasePanelIcons(count, previous);
  for (int32_t i = count; i < previous && i < kMaxPanels; ++i) InfoStatusBar.PanelText[i].clear();
  InfoStatusBar.PanelEdges = std::move(parsed.Edges);
  SendMessageA(InfoStatusBar.Wnd, SB_SETPARTS, count, reinterpret_cast<LPARAM>(drawn.data()));
  SendMessageA(InfoStatusBar.Wnd, WM_SIZE, 0, 0);
  return "OK";
}

// Whether the number names an icon of the list; 0, a number beyond the list, or no list name none.
bool IsListIcon(int32_t number) {
  HIMAGELIST list = InfoStatusBar.ImageList;
  return list != nullptr && number >= 1 && number <= ImageList_GetImageCount(list);
}

std::string SetData(const std::string &arg) {
  if (!StatusBarExists()) return kStatusBarNotInUse;
  PanelData parsed = ParsePanelData(arg, PanelCount());
  if (!parsed.Valid) return "ERROR: INVALID STATUSBAR PANEL";
  int32_t part = parsed.Panel - 1;
  // What can fail is made before anything changes: the texts in the system's form, then the
  // panel's own icon. One the system refuses leaves the panel as it was.
  WideText wideText = WideFromHost(parsed.Text), wideTip = WideFromHost(parsed.Tooltip);
  HICON icon = nullptr;
  if (IsListIcon(parsed.Icon) && (icon = ImageList_GetIcon(InfoStatusBar.ImageList, parsed.Icon - 1, ILD_NORMAL)) == nullptr)
    return kErrorMessages.Failed;
  ReleasePanelIcons(part, part + 1);
  SendMessageA(InfoStatusBar.Wnd, SB_SETICON, part, reinterpret_cast<LPARAM>(icon));
  InfoStatusBar.PanelIcon[part] = icon;
  std::string &text = InfoStatusBar.PanelText[part];
  text = std::move(parsed.Text);
  // An owner-drawn panel keeps only a pointer as item data; it is painted from the stored copy.
  LPARAM shown = (parsed.Flags & SBT_OWNERDRAW) != 0 ? reinterpret_cast<LPARAM>(text.c_str())
                                                    : reinterpret_cast<LPARAM>(wideText.c_str());
  SendMessageW(InfoStatusBar.Wnd, SB_SETTEXTW, static_cast<WPARAM>(part) | parsed.Flags, shown);
  SendMessageW(InfoStatusBar.Wnd, SB_SETTIPTEXTW, part, reinterpret_cast<LPARAM>(wideTip.c_str()));
  NotifyPanelNameChange(part);
  return "OK";
}

}  // namespace

LRESULT GivenPanelEdges(WPARAM count, LPARAM edges) {
  const std::vector<int32_t> &given = InfoStatusBar.PanelEdges;
  int *out = reinterpret_cast<int *>(edges);
  for (size_t i = 0; out != nullptr && i < given.size() && i < count; ++i) out[i] = given[i];
  return static_cast<LRESULT>(given.size());
}

TAMBER_EXPORT(SBSetPanels, kErrorMessages) { return SetPanels(argument); }

TAMBER_EXPORT(SBSetData, kErrorMessages) { return SetData(argument); }
