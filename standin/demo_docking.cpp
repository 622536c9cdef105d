// Docking: script windows and a dialog on the four sides of the frame, a thickness changed, a
// sizable window dragged wider by the user, the frame resized, the switchbar hidden and shown, the
// treebar's edge dragged, one window undocked and closed.
#include <cstdio>
#include <string>

#include "standin/demo.h"
#include "standin/standin.h"

#include <commctrl.h>

void DemoDocking() {
  // What the host lists in its treebar.
  for (const char *item : {"Status", "#tamber", "#help", "alice"}) {
    TVINSERTSTRUCTA insert = {};
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char *>(item);
    SendMessageA(Host.TreeView, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  }
  for (const char *name : {"chat", "nicks", "info", "tools"}) DemoLabel(StandinCustom(name), name);
  DemoLabel(StandinDialog("setup"), "setup (a dialog)");
  DemoCall("Dock", "nicks right -1 150 ClientEdge");
  DemoTraffic("nicks docked at the right");
  DemoCall("Dock", "info top 0 60 StaticEdge");
  DemoTraffic("info docked at the top");
  DemoCall("Dock", "setup bottom -1 90 Border");
  DemoTraffic("the dialog docked at the bottom");
  DemoCall("Dock", "tools left 5");
  DemoCall("Dock", "a|b left 0");
  DemoCall("DockSize", "nicks wide");
  DemoTraffic("refused before anything changes");
  DemoCall("Dock", "tools left -1 120 ClientEdge Sizable");
  DemoCall("Dock", "chat right -1 100 ClientEdge");
  DemoTraffic("tools at the left, chat inside nicks at the right");
  DemoCall("DockSize", "nicks 180");
  DemoTraffic("nicks made wider");
  // The strip of a sizable window lies on its inner edge; the user drags it with the mouse.
  const RECT tools = StandinRectInMain(StandinFind("tools"));
  const int stripX = tools.right + 1, y = (tools.top + tools.bottom) / 2;
  std::printf("the user drags the strip of tools from x %d to x %d\n", stripX, stripX + 40);
  SendMessageA(Host.Main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(stripX, y));
  SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(stripX + 20, y));
  SendMessageA(Host.Main, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(stripX + 40, y));
  SendMessageA(Host.Main, WM_LBUTTONUP, 0, MAKELPARAM(stripX + 40, y));
  DemoTraffic("tools dragged wider");
  std::printf("the frame is resized to 900 x 640\n");
  StandinResizeClient(900, 640);
  DemoTraffic("frame resized");
  std::printf("the host hides its switchbar\n");
  ShowWindow(Host.SwitchBar, SW_HIDE);
  StandinPump();
  DemoTraffic("switchbar hidden");
  std::printf("the host shows its switchbar\n");
  ShowWindow(Host.SwitchBar, SW_SHOW);
  StandinPump();
  DemoTraffic("switchbar shown");
  std::printf("the user drags the treebar's edge: the host makes it 130 wide by itself\n");
  StandinDragTreeBar(130);
  StandinPump();
  DemoTraffic("treebar narrower");
  DemoCall("DockInfo", "nicks");
  DemoCall("DockInfo", "chat");
  DemoCall("DockList", "");
  DemoTraffic("what is docked where");
  DemoCall("Undock", "chat close");
  DemoTraffic("chat undocked and closed");
  DemoCall("DockInfo", "chat");
  DemoCall("DockList", "");
}
