#include "layout/hooks.h"

#include <vector>

#include "frame/dockside.h"
#include "host/channel.h"
#include "host/plugin.h"
#include "host/subclass.h"
#include "layout/layout.h"
#include "layout/splitterdrag.h"
#include "layout/tabs.h"
#include "statusbar/statusbar.h"

namespace {

// The message that runs a pass the host's own moves asked for; posted, so that it runs once the
// host's code has returned, and before its next input (the queue hands out posted messages first).
// Registered, so that one left in the queue after an unload means nothing to the host.
UINT RelayoutMessage = 0;
// A relayout is in the queue: further moves of the host's join it.
bool RelayoutPosted = false;

// The message that raises the next posted signal; registered as the relayout's.
UINT SignalMessage = 0;
// The posted signals not raised yet, in order: one message each.
std::vector<std::string> PostedSignals;

void RequestFrameLayout() {
  // Off the frame (a close request under way), the host lays its frame out itself.
  if (RelayoutPosted || RelayoutMessage == 0 || !FrameHooked()) return;
  RelayoutPosted = PostMessageW(InfoHost.MainWnd, RelayoutMessage, 0, 0) != FALSE;
}

// Whether the window was shown, hidden, moved or resized: a change of z-order alone moves nothing.
bool Moved(const WINDOWPOS &pos) {
  return (pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 || (pos.flags & SWP_NOMOVE) == 0 ||
         (pos.flags & SWP_NOSIZE) == 0;
}

// What the host does to its bars and MDI client outside the pass leaves the frame as the host's own
// layout would have it: the plug-in lays it out again. The host may well move several in a row.
void NoteHostMove(HWND wnd, const WINDOWPOS &pos) {
  if (OwnMovesUnderWay() || !Moved(pos)) return;
  if (wnd == InfoHost.TreeBarWnd) NoteTreeBarSide();
  RequestFrameLayout();
}

// The thread timer that puts the plug-in back on the frame after a close request; 0 when none
// is pending.
UINT_PTR RehookTimer = 0;

// A timer fires only once the queue holds no posted message, so the host has handled the close
// request posted before it (or is still asking the user, in a modal loop of its own). A frame that
// is still there has been kept open: the plug-in is back on it and lays it out again.
void CALLBACK RehookAfterClose(HWND, UINT, UINT_PTR id, DWORD) {
  PluginCall call;
  KillTimer(nullptr, id);
  RehookTimer = 0;
  if (IsWindow(InfoHost.MainWnd) && HookWindow(InfoHost.MainWnd, MainWndProc))
    SendMessageA(InfoHost.MainWnd, WM_SIZE, 0, 0);
}

}  // namespace

LRESULT CALLBACK MainWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    LRESULT result = 0;
    if (HandleSplitterMessage(message, wParam, lParam, result)) return result;
    if (message == RelayoutMessage) {
      RelayoutPosted = false;
      LayoutFrame();
      return 0;
    }
    if (message == SignalMessage) {
      // Taken off the queue before the host runs the handler, which may post more or unload.
      if (PostedSignals.empty()) return 0;
      const std::string event = std::move(PostedSignals.front());
      PostedSignals.erase(PostedSignals.begin());
      MircSignal(event);
      return 0;
    }
    switch (message) {
      case WM_SIZE:
        // The plug-in lays the frame out; the host's own layout would undo it.
        LayoutFrame();
        return 0;
      case WM_CLOSE:
        // The host closes through its own procedure, which gets the request again from the queue
        // with no code of ours on the stack: it may unload the plug-in on the way.
        UnhookWindow(wnd, MainWndProc);
        // A relayout still queued goes to the host's procedure now, which ignores it.
        RelayoutPosted = false;
        PostMessageA(wnd, WM_CLOSE, wParam, lParam);
        RehookTimer = SetTimer(nullptr, RehookTimer, 0, RehookAfterClose);
        return 0;
      case WM_NOTIFY:
        // The tab strips' notifications are the plug-in's; the host never sees them.
        if (HandleStripNotify(*reinterpret_cast<const NMHDR *>(lParam), result)) return result;
        break;
      case WM_DRAWITEM:
        // The status bar's owner-drawn panels are drawn here; the host sees the message as well.
        DrawStatusBarItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
        break;
      case WM_NCDESTROY:
        UnhookWindow(wnd, MainWndProc);
        break;
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK SwitchBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_SHOWWINDOW) {
      // The position read at load may not have been laid out yet; it must survive a reading that
      // is no side.
      NoteSwitchBarPos();
      ReadSwitchBarPos();
      MircSignal("SWITCHBAR " + std::string(DockSideName(InfoHost.SwitchBarPos)));
      // Posted, so that the pass runs once the switchbar has its new visibility.
      RequestFrameLayout();
    } else if (message == WM_WINDOWPOSCHANGED) {
      NoteHostMove(wnd, *reinterpret_cast<const WINDOWPOS *>(lParam));
    } else if (message == WM_NCDESTROY) {
      UnhookWindow(wnd, SwitchBarWndProc);
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK HostBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_WINDOWPOSCHANGED)
      NoteHostMove(wnd, *reinterpret_cast<const WINDOWPOS *>(lParam));
    else if (message == WM_NCDESTROY)
      UnhookWindow(wnd, HostBarWndProc);
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK DockWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  PluginCall call;
  // A docked window stays open until it is undocked.
  if (message == WM_CLOSE) return 0;
  // The host destroyed the window while it was docked: it leaves its group, or its slot goes stale.
  if (message == WM_NCDESTROY) {
    UnhookWindow(wnd, DockWndProc);
    if (LeaveGroupOfDestroyed(wnd)) RequestFrameLayout();
  }
  if (message != WM_SETTEXT) return PassOn(wnd, message, wParam, lParam);
  // Its tab's or band button's label follows its title.
  const LRESULT result = PassOn(wnd, message, wParam, lParam);
  RetitleDocked(wnd);
  return result;
}

void PostSignal(const std::string &event) {
  if (SignalMessage == 0 || !FrameHooked()) return;
  PostedSignals.push_back(event);
  if (!PostMessageW(InfoHost.MainWnd, SignalMessage, 0, 0)) PostedSignals.pop_back();
}

void HookFrame() {
  RelayoutMessage = RegisterWindowMessageW(L"tamber: lay the frame out");
  SignalMessage = RegisterWindowMessageW(L"tamber: raise a posted signal");
  HookWindow(InfoHost.MainWnd, MainWndProc);
  if (InfoHost.SwitchBarWnd != nullptr) HookWindow(InfoHost.SwitchBarWnd, SwitchBarWndProc);
  for (HWND bar : {InfoHost.ToolbarWnd, InfoHost.MdiClientWnd})
    if (bar != nullptr) HookWindow(bar, HostBarWndProc);
  FindTreeBar();
}

void ResetFrameLayout() {
  if (InfoHost.SwitchBarWnd != nullptr) UnhookWindow(InfoHost.SwitchBarWnd, SwitchBarWndProc);
  for (HWND bar : {InfoHost.ToolbarWnd, InfoHost.MdiClientWnd, InfoHost.TreeBarWnd})
    if (bar != nullptr) UnhookWindow(bar, HostBarWndProc);
  UnhookWindow(InfoHost.MainWnd, MainWndProc);
  RelayoutPosted = false;
  PostedSignals.clear();
  if (RehookTimer != 0) KillTimer(nullptr, RehookTimer);
  RehookTimer = 0;
  ResetSplitterDrag();
  ResetLayoutPass();
}
