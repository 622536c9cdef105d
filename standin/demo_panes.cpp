// Docking inside the host's panes: an editbar between a channel's text and its editbox, and a
// toolbar above a custom window's text, kept in place while the host lays the windows out.
#include <cstdio>
#include <initializer_list>
#include <string>

#include "standin/demo.h"
#include "standin/standin.h"

namespace {

std::string Handle(HWND wnd) { return std::to_string(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd))); }

void PrintRect(const char *what, HWND wnd) {
  const RECT r = StandinRectInParent(wnd);
  std::printf("   %-9s (%ld, %ld) %ld x %ld\n", what, r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Buttons along a script's bar, so that the screenshot shows where the bar lies.
void Buttons(HWND bar, std::initializer_list<const char *> captions) {
  int x = 4;
  for (const char *caption : captions) {
    CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 2, 70, 22, bar, nullptr,
                    GetModuleHandleA(nullptr), nullptr);
    x += 74;
  }
}

void PrintChannel(HWND channel) {
  const StandinPane *p = StandinFindPane(channel);
  PrintRect("text", p->Text);
  PrintRect("editbar", StandinFind("@editbar"));
  PrintRect("nicklist", p->NickList);
  PrintRect("editbox", p->EditBox);
}

}  // namespace

void DemoPanes() {
  // The frame's own docks make room for the MDI area.
  for (const char *name : {"info", "nicks", "tools", "setup"}) DemoCall("Undock", std::string(name) + " close");
  DemoTraffic("the frame's docks closed");
  HWND channel = StandinChannel("#tamber", 520, 330);
  const StandinPane *p = StandinFindPane(channel);
  SetWindowTextW(p->Text, L"[12:00] * Now talking in #tamber\r\n[12:00] * Topic is 'docking where people read'\r\n"
                          L"[12:01] <alice> the bar below sits between the text and the editbox\r\n"
                          L"[12:01] <bob> and it stays there when the nicklist moves");
  SetWindowTextW(p->EditBox, L"the editbox: type here");
  Buttons(StandinCustom("@editbar"), {"Bold", "Colour", "Smiley", "Send"});
  HWND log = StandinCustomWithText("@log", 300, 180);
  SetWindowPos(log, nullptr, 540, 10, 300, 180, SWP_NOZORDER);
  SetWindowTextW(StandinFindPane(log)->Text, L"the custom window's own text, below its toolbar");
  Buttons(StandinCustom("@tools"), {"Clear", "Save", "Find"});
  DemoTraffic("the host opens #tamber and @log; the scripts open @editbar and @tools");
  DemoCall("DockIn", "@editbar " + Handle(channel) + " bottom 26 StaticEdge");
  DemoCall("DockIn", "@tools @log top 28 StaticEdge");
  DemoCall("DockIn", "@log @tools top");
  DemoCall("DockInfo", "@editbar");
  DemoCall("DockList", "");
  StandinPump();
  DemoTraffic("docked in #tamber and @log; DOCKRESIZE posted, raised once the calls have returned");
  PrintChannel(channel);
  std::printf("the host grows the editbox of #tamber to two lines and drags its nicklist wider\n");
  StandinGrowEditBox(channel, 40);
  StandinDragNickList(channel, 140);
  PrintChannel(channel);
  StandinPump();
  DemoTraffic("laid out by the host");
}
