#include "host/subclass.h"

namespace {

// One subclass of ours a procedure and window.
constexpr UINT_PTR kHookId = 1;

struct Hook {
  HWND Wnd;                // null when the record is free
  SUBCLASSPROC Proc;
  LONG_PTR ProcAfterHook;  // the chain's dispatcher, as it was when the window was first hooked
};
// The main window, the host's four frame children (switchbar, toolbar, treebar, MDI client), the
// status bar and twenty docked windows, and room for the pass-throughs left under other modules'
// procedures; the seven more windows each of the twenty positions takes as tabs; then the windows
// docked in panes, with their panes and the panes' contents.
constexpr size_t kMaxHooks = 32 + 7 * 20 + 3 * kMaxPaneDocks;
Hook Hooks[kMaxHooks];

Hook *FindHook(HWND wnd, SUBCLASSPROC proc) {
  for (Hook &hook : Hooks)
    if (hook.Wnd == wnd && hook.Proc == proc) return &hook;
  return nullptr;
}

// The window's procedure as the window itself sees it: read in its own character set, the value
// is the procedure's address, the same at every reading.
LONG_PTR CurrentProc(HWND wnd) {
  return IsWindowUnicode(wnd) ? GetWindowLongPtrW(wnd, GWLP_WNDPROC) : GetWindowLongPtrA(wnd, GWLP_WNDPROC);
}

// Left in a chain under another module's procedure: it only hands messages on. Once that module
// has put back what it found (the chain's own dispatcher again), or the window goes, it leaves.
LRESULT CALLBACK PassThroughWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR procAfterHook) {
  if (message == WM_NCDESTROY || CurrentProc(wnd) == static_cast<LONG_PTR>(procAfterHook)) {
    RemoveWindowSubclass(wnd, PassThroughWndProc, id);
    if (Hook *record = FindHook(wnd, PassThroughWndProc)) *record = Hook();
  }
  return DefSubclassProc(wnd, message, wParam, lParam);
}

// The chain's dispatcher, recorded once per window. Read afresh while another module's procedure
// sits over the chain, it would be that module's: a record of ours for the window (a hook, or a
// pass-through left in the chain) knows the dispatcher from before.
LONG_PTR ChainDispatcher(HWND wnd) {
  for (const Hook &hook : Hooks)
    if (hook.Wnd == wnd) return hook.ProcAfterHook;
  return CurrentProc(wnd);
}

}  // namespace

bool HookWindow(HWND wnd, SUBCLASSPROC proc) {
  if (wnd == nullptr || FindHook(wnd, proc) != nullptr) return false;
  Hook *free = FindHook(nullptr, nullptr);
  if (free == nullptr || !SetWindowSubclass(wnd, proc, kHookId, 0)) return false;
  // Another module that hooks the window later with SetWindowLongPtr replaces this procedure.
  *free = Hook{wnd, proc, ChainDispatcher(wnd)};
  return true;
}

void UnhookWindow(HWND wnd, SUBCLASSPROC proc) {
  Hook *hook = FindHook(wnd, proc);
  if (wnd == nullptr || hook == nullptr) return;
  if (CurrentProc(wnd) != hook->ProcAfterHook) {
    // Windows leaves a chain alone whose dispatcher another module has hooked; Wine writes the
    // window's first procedure back when the last subclass goes, cutting that module out, and
    // its own restore later brings back a dispatcher with no chain. A pass-through keeps the chain.
    // Code of ours stays in a chain the host may run after UnloadDll: the library must outlive it.
    SetWindowSubclass(wnd, PassThroughWndProc, kHookId, static_cast<DWORD_PTR>(hook->ProcAfterHook));
    KeepLibraryLoaded();
    RemoveWindowSubclass(wnd, proc, kHookId);
    // The record stays with the pass-through, until it leaves.
    *hook = FindHook(wnd, PassThroughWndProc) == nullptr ? Hook{wnd, PassThroughWndProc, hook->ProcAfterHook} : Hook();
    return;
  }
  RemoveWindowSubclass(wnd, proc, kHookId);
  *hook = Hook();
}

bool FrameHooked() {
  if (InfoHost.MainWnd == nullptr) return false;
  for (const Hook &hook : Hooks)
    if (hook.Wnd == InfoHost.MainWnd && hook.Proc != PassThroughWndProc) return true;
  return false;
}

LRESULT PassOn(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(wnd, message, wParam, lParam);
}
