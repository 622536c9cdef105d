/*
 * Stands between a plug-in and the platform routines it imports. AttachLedger puts the wrappers
 * listed in kRoutes in place of the plug-in's imports. A call then enters a wrapper, which for a
 * fallible routine first asks CallFails whether to answer a failure, otherwise forwards to the
 * real routine, and for makers and releasers updates the sets in Ledger. Code in this file still
 * reaches the real routines, because the redirection is done on the plug-in's module.
 * FallibleRoutines reads its names from the same table, and LedgerOpenObjects turns what remains
 * in the sets into text.
 */
#include "tests/wine/object_ledger.h"

#include <commctrl.h>
#include <mmsystem.h>
#include <shellapi.h>

#include <cstdlib>

#include "standin/standin.h"

// Globals, because the wrappers must keep the platform's signatures and have no parameter through
// which a context could reach them.
ObjectLedger Ledger;
FaultInjector Faults;

namespace {

template <typename Set, typename Handle>
void Made(Set &set, Handle h) {
  // insert answers false for a handle already in the set, so a value handed out twice while open
  // counts as one object. A null handle, the makers' sign of failure, is left out, which lets the
  // wrappers pass their results on without a test of their own.
  if (h != nullptr && set.insert(h).second) ++Ledger.Made;
}

template <typename Set, typename Handle>
void Released(Set &set, Handle h) {
  // A handle that was not recorded changes nothing: Ledger.Released moves only together with an
  // entry leaving a set.
  if (set.erase(h) != 0) ++Ledger.Released;
}

// Counts the call, and answers whether it is the one to fail; a failing call leaves the error the
// system would.
bool CallFails(const char *routine, DWORD error) {
  // The count is raised before the tests, so Calls covers routines that are not chosen as well.
  // With FailAt 3 the first two calls of FailRoutine pass, the third fails and the fourth passes
  // again; FailAt 0 matches no call, as the count is at least 1 here.
  if (++Faults.Calls[routine] != Faults.FailAt || Faults.FailRoutine != routine) return false;
  Faults.Fired = true;
  SetLastError(error);
  return true;
}

// A class named by an atom has no name to keep.
std::wstring ClassName(LPCWSTR name) { return IS_INTRESOURCE(name) ? std::wstring() : std::wstring(name); }

HFONT WINAPI LedgerCreateFontIndirectW(const LOGFONTW *font) {
  if (CallFails("CreateFontIndirectW", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  HFONT h = CreateFontIndirectW(font);
  Made(Ledger.Gdi, static_cast<HGDIOBJ>(h));
  return h;
}

BOOL WINAPI LedgerDeleteObject(HGDIOBJ h) {
  // Dropped before the real call, while the handle is still taken: once it is freed the system may
  // hand the same value to a new object, and that one must be able to enter the set.
  Released(Ledger.Gdi, h);
  return DeleteObject(h);
}

BOOL WINAPI LedgerGetIconInfo(HICON icon, ICONINFO *info) {
  if (CallFails("GetIconInfo", ERROR_NOT_ENOUGH_MEMORY)) return FALSE;
  BOOL ok = GetIconInfo(icon, info);
  // GetIconInfo creates its bitmaps for the caller, who has to delete them with DeleteObject; that
  // is why a mere query counts as making objects. hbmColor is null for a black-and-white icon, and
  // Made passes over it.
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
  if (CallFails("CreateWindowExW", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  HWND wnd = CreateWindowExW(exStyle, cls, name, style, x, y, w, h, parent, menu, instance, param);
  Made(Ledger.Windows, wnd);
  return wnd;
}

BOOL WINAPI LedgerDestroyWindow(HWND wnd) {
  Released(Ledger.Windows, wnd);
  return DestroyWindow(wnd);
}

HDC WINAPI LedgerGetDC(HWND wnd) {
  if (CallFails("GetDC", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  HDC dc = GetDC(wnd);
  Made(Ledger.ScreenDcs, dc);
  return dc;
}

int WINAPI LedgerReleaseDC(HWND wnd, HDC dc) {
  Released(Ledger.ScreenDcs, dc);
  return ReleaseDC(wnd, dc);
}

HIMAGELIST WINAPI LedgerImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (CallFails("ImageList_Create", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  HIMAGELIST list = ImageList_Create(cx, cy, flags, initial, grow);
  Made(Ledger.ImageLists, static_cast<void *>(list));
  return list;
}

BOOL WINAPI LedgerImageList_Destroy(HIMAGELIST list) {
  Released(Ledger.ImageLists, static_cast<void *>(list));
  return ImageList_Destroy(list);
}

int WINAPI LedgerImageList_ReplaceIcon(HIMAGELIST list, int i, HICON icon) {
  // The failure is -1 because 0 is a valid image index.
  return CallFails("ImageList_ReplaceIcon", ERROR_NOT_ENOUGH_MEMORY) ? -1 : ImageList_ReplaceIcon(list, i, icon);
}

HICON WINAPI LedgerImageList_GetIcon(HIMAGELIST list, int i, UINT flags) {
  if (CallFails("ImageList_GetIcon", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  HICON icon = ImageList_GetIcon(list, i, flags);
  // ImageList_GetIcon builds a new icon that the caller gives back with DestroyIcon, so it goes
  // into the same set as the extracted ones.
  Made(Ledger.Icons, icon);
  return icon;
}

// Nothing extracted: the count is 0 and the handles are left as they were.
UINT WINAPI LedgerExtractIconExW(LPCWSTR file, int index, HICON *large, HICON *small, UINT count) {
  if (CallFails("ExtractIconExW", ERROR_NOT_ENOUGH_MEMORY)) return 0;
  UINT n = ExtractIconExW(file, index, large, small, count);
  if (large != nullptr) Made(Ledger.Icons, *large);
  if (small != nullptr) Made(Ledger.Icons, *small);
  return n;
}

// Another program may hold the name with an object of another kind.
HANDLE WINAPI LedgerCreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES *security, DWORD protect, DWORD high,
                                       DWORD low, LPCSTR name) {
  if (CallFails("CreateFileMappingA", ERROR_INVALID_HANDLE)) return nullptr;
  HANDLE mapping = CreateFileMappingA(file, security, protect, high, low, name);
  // The caller reads ERROR_ALREADY_EXISTS after the call.
  const DWORD error = GetLastError();
  Made(Ledger.Mappings, mapping);
  // Inserting into the set can allocate memory and so disturb the last error; it is put back as
  // the real call left it.
  SetLastError(error);
  return mapping;
}

LPVOID WINAPI LedgerMapViewOfFile(HANDLE mapping, DWORD access, DWORD high, DWORD low, SIZE_T bytes) {
  if (CallFails("MapViewOfFile", ERROR_NOT_ENOUGH_MEMORY)) return nullptr;
  void *view = MapViewOfFile(mapping, access, high, low, bytes);
  Made(Ledger.Views, view);
  return view;
}

BOOL WINAPI LedgerUnmapViewOfFile(LPCVOID view) {
  Released(Ledger.Views, const_cast<void *>(view));
  return UnmapViewOfFile(view);
}

BOOL WINAPI LedgerCloseHandle(HANDLE h) {
  // CloseHandle takes handles of many kinds. Those recorded by LedgerCreateFileMappingA are found
  // in the set; the rest pass through uncounted.
  Released(Ledger.Mappings, h);
  return CloseHandle(h);
}

ATOM WINAPI LedgerRegisterClassExW(const WNDCLASSEXW *wc) {
  if (CallFails("RegisterClassExW", ERROR_NOT_ENOUGH_MEMORY)) return 0;
  ATOM atom = RegisterClassExW(wc);
  if (atom != 0 && Ledger.Classes.insert(ClassName(wc->lpszClassName)).second) ++Ledger.Made;
  return atom;
}

BOOL WINAPI LedgerUnregisterClassW(LPCWSTR name, HINSTANCE instance) {
  BOOL ok = UnregisterClassW(name, instance);
  // Unlike the handle wrappers, this one waits for the result: a class with a window still open
  // cannot be unregistered, and has to stay in the report.
  if (ok && Ledger.Classes.erase(ClassName(name)) != 0) ++Ledger.Released;
  return ok;
}

BOOL WINAPI LedgerGetClassInfoExW(HINSTANCE instance, LPCWSTR name, WNDCLASSEXW *wc) {
  return CallFails("GetClassInfoExW", ERROR_CLASS_DOES_NOT_EXIST) ? FALSE : GetClassInfoExW(instance, name, wc);
}

BOOL WINAPI LedgerSetWindowSubclass(HWND wnd, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
  return CallFails("SetWindowSubclass", ERROR_NOT_ENOUGH_MEMORY) ? FALSE : SetWindowSubclass(wnd, proc, id, data);
}

// A missing file: the default is copied and its length answered.
DWORD WINAPI LedgerGetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR value, DWORD room,
                                            LPCWSTR file) {
  if (!CallFails("GetPrivateProfileStringW", ERROR_FILE_NOT_FOUND))
    return GetPrivateProfileStringW(section, key, fallback, value, room, file);
  if (room == 0) return 0;
  // lstrcpynW counts the terminator in its limit: with room 4 and a default of "abcdef" the buffer
  // receives "abc" and the answer is 3, the length without the terminator.
  lstrcpynW(value, fallback != nullptr ? fallback : L"", static_cast<int>(room));
  SetLastError(ERROR_FILE_NOT_FOUND);
  return static_cast<DWORD>(lstrlenW(value));
}

DWORD WINAPI LedgerGetEnvironmentVariableW(LPCWSTR name, LPWSTR value, DWORD room) {
  return CallFails("GetEnvironmentVariableW", ERROR_NOT_ENOUGH_MEMORY) ? 0 : GetEnvironmentVariableW(name, value, room);
}

LRESULT WINAPI LedgerSendMessageA(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool channel = message == WM_USER + 200 || message == WM_USER + 201;
  // The message is tested first, so other messages do not advance the count: with FailAt 2 the
  // second channel request fails, however many other messages came in between.
  if (channel && CallFails("SendMessageA", ERROR_NOT_ENOUGH_MEMORY)) return 0;
  return SendMessageA(wnd, message, wParam, lParam);
}

MMRESULT WINAPI LedgertimeBeginPeriod(UINT period) {
  if (CallFails("timeBeginPeriod", ERROR_NOT_ENOUGH_MEMORY)) return TIMERR_NOCANDO;
  MMRESULT result = timeBeginPeriod(period);
  // A period is a number and not a handle, so a balance of begins and ends is kept in place of a
  // set. A refused request adds nothing to it.
  if (result == TIMERR_NOERROR) ++Ledger.TimerPeriods;
  return result;
}

MMRESULT WINAPI LedgertimeEndPeriod(UINT period) {
  --Ledger.TimerPeriods;
  return timeEndPeriod(period);
}

BOOL WINAPI LedgerSetWindowPos(HWND wnd, HWND after, int x, int y, int w, int h, UINT flags) {
  return CallFails("SetWindowPos", ERROR_NOT_ENOUGH_MEMORY) ? FALSE : SetWindowPos(wnd, after, x, y, w, h, flags);
}

BOOL WINAPI LedgerMoveWindow(HWND wnd, int x, int y, int w, int h, BOOL repaint) {
  return CallFails("MoveWindow", ERROR_NOT_ENOUGH_MEMORY) ? FALSE : MoveWindow(wnd, x, y, w, h, repaint);
}

// The plug-in's allocations: its operator new calls malloc too.
void *__cdecl Ledgermalloc(size_t size) {
  // Allocations can be made to fail but are not recorded, so LedgerOpenObjects says nothing about
  // memory.
  return CallFails("malloc", ERROR_NOT_ENOUGH_MEMORY) ? nullptr : std::malloc(size);
}

struct Route {
  const char *Name;
  void *Proc;
  // Must agree with the wrapper: true where it consults CallFails. The routines that give
  // something back are false, so a forced failure cannot itself leave an object open.
  bool Fallible;
};

// ROUTE(GetDC, true) becomes the name "GetDC", the address of LedgerGetDC and true. The wrapper
// has to pass the same spelling to CallFails, or a FailRoutine taken from this table would not
// match it.
#define ROUTE(name, fallible) {#name, reinterpret_cast<void *>(Ledger##name), fallible}
const Route kRoutes[] = {
    ROUTE(timeBeginPeriod, true),        ROUTE(timeEndPeriod, false),
    ROUTE(CreateFileMappingA, true),     ROUTE(MapViewOfFile, true),
    ROUTE(UnmapViewOfFile, false),       ROUTE(CloseHandle, false),
    ROUTE(GetPrivateProfileStringW, true),
    ROUTE(SetWindowSubclass, true),      ROUTE(GetClassInfoExW, true),
    ROUTE(RegisterClassExW, true),       ROUTE(UnregisterClassW, false),
    ROUTE(SendMessageA, true),
    ROUTE(CreateWindowExW, true),        ROUTE(DestroyWindow, false),
    ROUTE(ImageList_Create, true),       ROUTE(ImageList_Destroy, false),
    ROUTE(ExtractIconExW, true),         ROUTE(ImageList_ReplaceIcon, true),
    ROUTE(ImageList_GetIcon, true),      ROUTE(DestroyIcon, false),
    ROUTE(GetIconInfo, true),            ROUTE(CreateFontIndirectW, true),
    ROUTE(DeleteObject, false),
    ROUTE(GetDC, true),                  ROUTE(ReleaseDC, false),
    ROUTE(GetEnvironmentVariableW, true),
    ROUTE(SetWindowPos, true),           ROUTE(MoveWindow, true),
    ROUTE(malloc, true),
};
#undef ROUTE

}  // namespace

const std::vector<std::string> &FallibleRoutines() {
  // Built by the lambda at the first call and kept for the life of the program, so the returned
  // reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> fallible;
    for (const Route &route : kRoutes)
      if (route.Fallible) fallible.push_back(route.Name);
    return fallible;
  }();
  return names;
}

void AttachLedger(HMODULE plugin) {
  // The infallible routes go in too: without them releases would pass unseen and the handles would
  // stay in the sets.
  for (const Route &route : kRoutes) StandinRouteImport(plugin, route.Name, route.Proc);
}

std::string LedgerOpenObjects() {
  // A window is gone whoever destroyed it: the host may destroy the plug-in's status bar.
  for (auto it = Ledger.Windows.begin(); it != Ledger.Windows.end();) {
    if (IsWindow(*it)) {
      ++it;
    } else {
      // erase answers the next entry; stepping on from the erased iterator would be invalid.
      it = Ledger.Windows.erase(it);
      ++Ledger.Released;
    }
  }
  std::string open;
  auto line = [&open](const char *kind, size_t n) {
    // A kind with nothing open adds no line, which is what leaves the whole text empty at the end.
    // Two icons left over give "icons: 2 open".
    if (n != 0) open += std::string(kind) + ": " + std::to_string(n) + " open\n";
  };
  line("GDI objects", Ledger.Gdi.size());
  line("icons", Ledger.Icons.size());
  line("windows", Ledger.Windows.size());
  line("image lists", Ledger.ImageLists.size());
  line("screen DCs", Ledger.ScreenDcs.size());
  line("file mappings", Ledger.Mappings.size());
  line("mapped views", Ledger.Views.size());
  line("window classes", Ledger.Classes.size());
  // Tested against 0 and not for being above it, so more ends than begins show up as well, as a
  // negative number.
  if (Ledger.TimerPeriods != 0) open += "timer resolution: " + std::to_string(Ledger.TimerPeriods) + " requests open\n";
  return open;
}
