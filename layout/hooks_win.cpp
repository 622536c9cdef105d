#include "layout/hooks.h"

#include <algorithm>
#include <utility>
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
// Registered, so that one left in the queue after an unload means nothing to the host. Its wParam
// is the pass count when it was posted: a pass run since has laid out the frame as it is.
UINT RelayoutMessage = 0;
// A relayout posted at RelayoutPostedAt waits in the queue: further moves of the host's join it.
bool RelayoutPosted = false;
unsigned RelayoutPostedAt = 0;

// Passes that the host's moves asked for, in a row with no WM_SIZE or input between them. A host
// that answers every pass with moves of its own (a layout of its frame on the MDI client's size)
// is ridden without a real move, so it falls silent; this bound ends the exchange whatever the
// host does. The next WM_SIZE or input starts the count again.
constexpr int kHostPassesInARow = 4;
int HostPassesInARow = 0;
DWORD InputTimeSeen = 0;

// The message that raises the posted signals; at most one waits in the queue.
UINT SignalMessage = 0;
bool SignalPosted = false;
struct PostedEvent {
  std::string Window, Event;
};
// The posted signals not raised yet, in order.
std::vector<PostedEvent> PostedSignals;

bool IsDockResize(const std::string &event) { return event.rfind("DOCKRESIZE ", 0) == 0; }

void RequestFrameLayout() {
  // Off the frame (a close request under way), the host lays its frame out itself.
  const unsigned passes = LayoutPassCount();
  if ((RelayoutPosted && RelayoutPostedAt == passes) || RelayoutMessage == 0 || !FrameHooked()) return;
  if (!PostMessageW(InfoHost.MainWnd, RelayoutMessage, passes, 0)) return;
  RelayoutPosted = true;
  RelayoutPostedAt = passes;
}

void RunRequestedLayout(WPARAM postedAt) {
  if (RelayoutPosted && postedAt == RelayoutPostedAt) RelayoutPosted = false;
  if (postedAt != LayoutPassCount()) return;
  LASTINPUTINFO input = {sizeof input, 0};
  if (GetLastInputInfo(&input) && input.dwTime != InputTimeSeen) {
    InputTimeSeen = input.dwTime;
    HostPassesInARow = 0;
  }
  if (HostPassesInARow >= kHostPassesInARow) return;
  ++HostPassesInARow;
  LayoutFrame();
}

// Raises the signals that waited when the message came; those their handlers post wait for the
// next one. Each is taken off the list before the host runs its handlers, which may post more or
// unload.
void RaisePostedSignals() {
  SignalPosted = false;
  for (size_t waiting = PostedSignals.size(); waiting > 0 && !PostedSignals.empty(); --waiting) {
    const std::string event = std::move(PostedSignals.front().Event);
    PostedSignals.erase(PostedSignals.begin());
    MircSignal(event);
  }
  if (!PostedSignals.empty() && !SignalPosted && FrameHooked())
    SignalPosted = PostMessageW(InfoHost.MainWnd, SignalMessage, 0, 0) != FALSE;
}

// Whether the window was shown, hidden, moved or resized: a change of z-order alone moves nothing,
// nor does a host move that the ride left where the window was.
bool Moved(const WINDOWPOS &pos) {
  return (pos.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0 || (pos.flags & SWP_NOMOVE) == 0 ||
         (pos.flags & SWP_NOSIZE) == 0;
}

// A host move inside a pass, to be followed up once the pass has ended.
bool HostMovedInPass = false;

// A host move of its bars may change what the docked windows have room for (a bar shown, hidden or
// resized, the treebar put on the other side): once the host's code has returned the plug-in lays
// them out again, unless the frame is as a pass would place it. The host may well move several in a
// row. Inside a pass, which may not have placed everything yet, the question waits for the pass's
// end.
void FollowHostChange() {
  if (LayoutUnderWay())
    HostMovedInPass = true;
  else if (!FrameAsPlanned())
    RequestFrameLayout();
}

// The procedure of every host window the pass places: rides the host's moves, follows what they
// changed. A side change is followed as the ride sees it: the move may leave the bar where it lay,
// and the window system then reports no change.
void HandleHostBarMessage(HWND wnd, UINT message, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING) {
    if (RideHostMove(wnd, *reinterpret_cast<WINDOWPOS *>(lParam))) FollowHostChange();
  } else if (message == WM_WINDOWPOSCHANGED && !OwnMoveOf(wnd) && Moved(*reinterpret_cast<const WINDOWPOS *>(lParam))) {
    FollowHostChange();
  }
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
      RunRequestedLayout(wParam);
      return 0;
    }
    if (message == SignalMessage) {
      RaisePostedSignals();
      return 0;
    }
    switch (message) {
      case WM_SIZE:
        // The plug-in lays the frame out; the host's own layout would undo it.
        HostPassesInARow = 0;
        LayoutFrame();
        return 0;
      case WM_CLOSE:
        // The host closes through its own procedure, which gets the request again from the queue
        // with no code of ours on the stack: it may unload the plug-in on the way.
        UnhookWindow(wnd, MainWndProc);
        // A relayout or signal still queued goes to the host's procedure now, which ignores it.
        RelayoutPosted = false;
        SignalPosted = false;
        PostedSignals.clear();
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
    } else if (message == WM_NCDESTROY) {
      UnhookWindow(wnd, SwitchBarWndProc);
    } else {
      HandleHostBarMessage(wnd, message, lParam);
    }
    return PassOn(wnd, message, wParam, lParam);
  });
}

LRESULT CALLBACK HostBarWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  return GuardedWndProc(wnd, message, wParam, lParam, [&]() -> LRESULT {
    if (message == WM_NCDESTROY)
      UnhookWindow(wnd, HostBarWndProc);
    else
      HandleHostBarMessage(wnd, message, lParam);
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

void PostSignal(const std::string &window, const std::string &event) {
  if (SignalMessage == 0 || !FrameHooked()) return;
  const auto latest = std::find_if(PostedSignals.rbegin(), PostedSignals.rend(),
                                   [&window](const PostedEvent &p) { return p.Window == window; });
  if (IsDockResize(event) && latest != PostedSignals.rend() && IsDockResize(latest->Event)) {
    latest->Event = event;
    return;
  }
  PostedSignals.push_back({window, event});
  if (SignalPosted) return;
  SignalPosted = PostMessageW(InfoHost.MainWnd, SignalMessage, 0, 0) != FALSE;
  if (!SignalPosted) PostedSignals.pop_back();
}

void PassEnded() {
  if (std::exchange(HostMovedInPass, false) && !FrameAsPlanned()) RequestFrameLayout();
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
  HostPassesInARow = 0;
  HostMovedInPass = false;
  SignalPosted = false;
  PostedSignals.clear();
  if (RehookTimer != 0) KillTimer(nullptr, RehookTimer);
  RehookTimer = 0;
  ResetSplitterDrag();
  ResetLayoutPass();
}
