#include "tests/wine/object_ledger.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

ObjectLedger Ledger;

namespace {

template <typename Set, typename Handle>
void Made(Set &set, Handle h) {
  if (h != nullptr && set.insert(h).second) ++Ledger.Made;
}

template <typename Set, typename Handle>
void Released(Set &set, Handle h) {
  if (set.erase(h) != 0) ++Ledger.Released;
}

HFONT WINAPI LedgerCreateFontIndirectW(const LOGFONTW *font) {
  HFONT h = CreateFontIndirectW(font);
  Made(Ledger.Gdi, static_cast<HGDIOBJ>(h));
  return h;
}

BOOL WINAPI LedgerDeleteObject(HGDIOBJ h) {
  Released(Ledger.Gdi, h);
  return DeleteObject(h);
}

BOOL WINAPI LedgerGetIconInfo(HICON icon, ICONINFO *info) {
  BOOL ok = GetIconInfo(icon, info);
  if (ok) {
    Made(Ledger.Gdi, static_cast<HGDIOBJ>(info->hbmColor));
    Made(Ledger.Gdi, static_cast<HGDIOBJ>(info->hbmMask));
  }
  return ok;
}

BOOL WINAPI LedgerDestroyIcon(HICON icon) {
  Released(Ledger.Icons, icon);
  return DestroyIcon(icon);
}

HWND WINAPI LedgerCreateWindowExW(DWORD exStyle, LPCWSTR cls, LPCWSTR name, DWORD style, int x, int y, int w, int h,
                                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  HWND wnd = CreateWindowExW(exStyle, cls, name, style, x, y, w, h, parent, menu, instance, param);
  Made(Ledger.Windows, wnd);
  return wnd;
}

BOOL WINAPI LedgerDestroyWindow(HWND wnd) {
  Released(Ledger.Windows, wnd);
  return DestroyWindow(wnd);
}

HDC WINAPI LedgerGetDC(HWND wnd) {
  HDC dc = GetDC(wnd);
  Made(Ledger.ScreenDcs, dc);
  return dc;
}

int WINAPI LedgerReleaseDC(HWND wnd, HDC dc) {
  Released(Ledger.ScreenDcs, dc);
  return ReleaseDC(wnd, dc);
}

HIMAGELIST WINAPI LedgerImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
  Made(Ledger.ImageLists, static_cast<void *>(list));
  return list;
}

BOOL WINAPI LedgerImageList_Destroy(HIMAGELIST list) {
  Released(Ledger.ImageLists, static_cast<void *>(list));
  return ImageList_Destroy(list);
}

HICON WINAPI LedgerImageList_GetIcon(HIMAGELIST list, int i, UINT flags) {
  HICON icon = ImageList_GetIcon(list, i, flags);
  Made(Ledger.Icons, icon);
  return icon;
}

UINT WINAPI LedgerExtractIconExW(LPCWSTR file, int index, HICON *large, HICON *small, UINT count) {
  UINT n = ExtractIconExW(file, index, large, small, count);
  if (large != nullptr) Made(Ledger.Icons, *large);
  if (small != nullptr) Made(Ledger.Icons, *small);
  return n;
}

struct Route {
  const char *Name;
  void *Proc;
};

const Route kRoutes[] = {
    {"CreateFontIndirectW", reinterpret_cast<void *>(LedgerCreateFontIndirectW)},
    {"DeleteObject", reinterpret_cast<void *>(LedgerDeleteObject)},
    {"GetIconInfo", reinterpret_cast<void *>(LedgerGetIconInfo)},
    {"DestroyIcon", reinterpret_cast<void *>(LedgerDestroyIcon)},
    {"CreateWindowExW", reinterpret_cast<void *>(LedgerCreateWindowExW)},
    {"DestroyWindow", reinterpret_cast<void *>(LedgerDestroyWindow)},
    {"GetDC", reinterpret_cast<void *>(LedgerGetDC)},
    {"ReleaseDC", reinterpret_cast<void *>(LedgerReleaseDC)},
    {"ImageList_Create", reinterpret_cast<void *>(LedgerImageList_Create)},
    {"ImageList_Destroy", reinterpret_cast<void *>(LedgerImageList_Destroy)},
    {"ImageList_GetIcon", reinterpret_cast<void *>(LedgerImageList_GetIcon)},
    {"ExtractIconExW", reinterpret_cast<void *>(LedgerExtractIconExW)},
};

}  // namespace

void AttachLedger(HMODULE plugin) {
  auto base = reinterpret_cast<BYTE *>(plugin);
  auto dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
  auto nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  auto descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress);
  for (; descriptor->Name != 0; ++descriptor) {
    auto names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->OriginalFirstThunk);
    auto slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      for (const Route &route : kRoutes) {
        if (std::strcmp(reinterpret_cast<const char *>(byName->Name), route.Name) != 0) continue;
        DWORD old;
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
        slots->u1.Function = reinterpret_cast<ULONG_PTR>(route.Proc);
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      }
    }
  }
}

std::string LedgerOpenObjects() {
  std::string open;
  auto line = [&open](const char *kind, size_t n) {
    if (n != 0) open += std::string(kind) + ": " + std::to_string(n) + " open\n";
  };
  line("GDI objects", Ledger.Gdi.size());
  line("icons", Ledger.Icons.size());
  line("windows", Ledger.Windows.size());
  line("image lists", Ledger.ImageLists.size());
  line("screen DCs", Ledger.ScreenDcs.size());
  return open;
}
