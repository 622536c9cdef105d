#include "tests/wine/object_ledger.h"

#include <commctrl.h>
#include <shellapi.h>

#include "standin/standin.h"

ObjectLedger Ledger;
CallLedger Calls;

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

// Counts the call, and answers whether it is the one to fail.
bool CallFails(const char *routine) {
  return ++Calls.Calls[routine] == Calls.FailAt && Calls.FailRoutine == routine;
}

HDWP WINAPI LedgerBeginDeferWindowPos(int count) {
  return CallFails("BeginDeferWindowPos") ? nullptr : BeginDeferWindowPos(count);
}

// A failing call leaves the batch unreleased, where Windows releases it: a test's host leaks one.
HDWP WINAPI LedgerDeferWindowPos(HDWP batch, HWND wnd, HWND after, int x, int y, int w, int h, UINT flags) {
  return CallFails("DeferWindowPos") ? nullptr : DeferWindowPos(batch, wnd, after, x, y, w, h, flags);
}

BOOL WINAPI LedgerEndDeferWindowPos(HDWP batch) {
  return CallFails("EndDeferWindowPos") ? FALSE : EndDeferWindowPos(batch);
}

BOOL WINAPI LedgerMoveWindow(HWND wnd, int x, int y, int w, int h, BOOL repaint) {
  return CallFails("MoveWindow") ? FALSE : MoveWindow(wnd, x, y, w, h, repaint);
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
    {"BeginDeferWindowPos", reinterpret_cast<void *>(LedgerBeginDeferWindowPos)},
    {"DeferWindowPos", reinterpret_cast<void *>(LedgerDeferWindowPos)},
    {"EndDeferWindowPos", reinterpret_cast<void *>(LedgerEndDeferWindowPos)},
    {"MoveWindow", reinterpret_cast<void *>(LedgerMoveWindow)},
};

}  // namespace

void AttachLedger(HMODULE plugin) {
  for (const Route &route : kRoutes) StandinRouteImport(plugin, route.Name, route.Proc);
}

std::string LedgerOpenObjects() {
  // A window is gone whoever destroyed it: the host may destroy the plug-in's status bar.
  for (auto it = Ledger.Windows.begin(); it != Ledger.Windows.end();) {
    if (IsWindow(*it)) {
      ++it;
    } else {
      it = Ledger.Windows.erase(it);
      ++Ledger.Released;
    }
  }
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
