// Dock, Undock, DockSize, docktb and docksb in the stand-in host, with real windows.
#include <string>
#include <vector>

#include "tests/wine/fixture.h"
#include "tests/wine/utils_windows.h"

namespace {

using Docking = HostTest;
using Embedding = HostTest;

struct WindowState {
  LONG_PTR Style, ExStyle;
  HWND Parent, Owner;
  RECT Screen, Client;
};

// GA_PARENT gives the true parent, which for a top-level window is the desktop; GetParent would
// return the owner of a popup instead. The owner is therefore read separately.
WindowState StateOf(HWND wnd) {
  WindowState s = {GetWindowLongPtrA(wnd, GWL_STYLE), GetWindowLongPtrA(wnd, GWL_EXSTYLE), GetAncestor(wnd, GA_PARENT),
                   GetWindow(wnd, GW_OWNER), {}, {}};
  GetWindowRect(wnd, &s.Screen);
  GetClientRect(wnd, &s.Client);
  return s;
}

// The tests compare two states through this text, so a field left out here would not be compared
// at all, and a mismatch prints both states in full. A client rectangle starts at 0, 0, so its
// right and bottom are its size.
std::string Describe(const WindowState &s) {
  char text[256];
  snprintf(text, sizeof text, "style %lx, extended %lx, parent %p, owner %p, screen (%ld, %ld, %ld, %ld), client %ldx%ld",
           static_cast<long>(s.Style), static_cast<long>(s.ExStyle), static_cast<void *>(s.Parent),
           static_cast<void *>(s.Owner), s.Screen.left, s.Screen.top, s.Screen.right, s.Screen.bottom,
           s.Client.right, s.Client.bottom);
  return text;
}

TEST_F(Docking, AnswersAndErrorsInTheirOrder) {
  for (const char *name : {"info", "chat", "w3", "w4", "w5", "w6"}) StandinCustom(name);
  StandinDialog("setup");
  // The host gives a real window's handle for BAR, yet Dock must refuse the toolbar: a valid
  // handle alone is not enough.
  Host.Answers["$window(BAR).hwnd"] = HandleText(Host.Toolbar);
  // The rows run in one session, so their order matters. "INFO nowhere x" shows that an already
  // docked window is reported before a bad side or position. On the left, info takes slot 0,
  // chat's -1 gives 1, w3 asks for 3, w4's -1 fills the gap at 2 and w5 gets 4. Slots 0 to 4 are
  // then taken, so w6 finds the side full.
  const struct {
    const char *Export, *Argument, *Answer;
  } calls[] = {
      {"Dock", "nosuch left 0", "ERROR: INVALID WINDOW"},
      {"Dock", "", "ERROR: INVALID WINDOW"},
      {"Dock", "bar left 0", "ERROR: INVALID WINDOW"},
      {"Dock", "info middle 0", "ERROR: INVALID SIDE POSITION"},
      {"Dock", "info left 5", "ERROR: INVALID QUEUE POSITION"},
      {"Dock", "info left -2", "ERROR: INVALID QUEUE POSITION"},
      {"Dock", "info left first", "ERROR: INVALID QUEUE POSITION"},
      {"Dock", "info left", "ERROR: INVALID QUEUE POSITION"},
      {"Dock", "info left -1 150", "OK"},
      {"Dock", "info top 0", "ERROR: WINDOW ALREADY DOCKED"},
      {"Dock", "INFO nowhere x", "ERROR: WINDOW ALREADY DOCKED"},
      {"Dock", "chat LEFT 0", "ERROR: QUEUE POSITION ALREADY IN USE"},
      {"Dock", "chat left -1 20", "OK"},
      {"Dock", "w3 left 3 20", "OK"},
      {"Dock", "w4 left -1 20", "OK"},
      {"Dock", "w5 left -1 20", "OK"},
      {"Dock", "w6 left -1 20", "ERROR: SIDE QUEUE FULL"},
      {"Dock", "w6 right -1 20", "OK"},
      {"Undock", "nosuch", "ERROR: INVALID WINDOW"},
      {"Undock", "setup", "ERROR: WINDOW ISN'T DOCKED"},
      {"DockSize", "nosuch 10", "ERROR: INVALID WINDOW"},
      {"DockSize", "setup wide", "ERROR: WINDOW ISN'T DOCKED"},
      {"DockSize", "info wide", "ERROR: INVALID SIZE"},
      {"DockSize", "info", "ERROR: INVALID SIZE"},
      {"DockSize", "info 200", "OK"},
      {"Undock", "info", "OK"},
      {"Undock", "info", "ERROR: WINDOW ISN'T DOCKED"},
      {"Dock", "setup bottom -1", "OK"},
  };
  for (const auto &c : calls) {
    StandinClearLog();
    std::string call = std::string(c.Export) + "(\"" + c.Argument + "\")";
    EXPECT_EQ(StandinCall(c.Export, c.Argument), c.Answer) << call;
    EXPECT_TRUE(StandinGuardsIntact()) << call;
    // A failure is found before anything changes, so no layout pass runs.
    bool failed = std::string(c.Answer).rfind("ERROR", 0) == 0;
    // This works both ways: an error must raise no signal, and an OK must raise at least one.
    EXPECT_EQ(StandinSignals().empty(), failed) << call;
  }
  // Slots 1 to 4 of the left side, 20 wide each, against each other in slot order.
  const struct {
    // info has left slot 0 by now, so chat in slot 1 starts at x 0. w4 in slot 2 lies before w3 in
    // slot 3 although it was docked later.
    const char *Name;
    int X;
  } left[] = {{"chat", 0}, {"w4", 20}, {"w3", 40}, {"w5", 60}};
  HWND setup = StandinFind("setup");
  RECT client;
  GetClientRect(setup, &client);
  // The docks end at 600 - 24 = 576. setup was docked at the bottom without a size, so its client
  // height is its thickness, and the side docks stop above it.
  int setupTop = 576 - client.bottom;
  for (const auto &w : left)
    EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind(w.Name)), w.X, 30, 20, setupTop - 30)) << w.Name;
  EXPECT_TRUE(RectIs(StandinRectInMain(StandinFind("w6")), 780, 30, 20, setupTop - 30));
}

// Names reach the host inside identifiers and commands; the custom window wins over a dialog.
TEST_F(Docking, WindowLookupThroughTheHost) {
  HWND info = StandinCustom("info");
  StandinDialog("setup");
  StandinCustom("both");
  StandinDialog("both");
  // Text after the number is ignored, so this answer still finds info. With a letter in front, as
  // in the next one, no handle is read and the lookup goes on to $dialog.
  Host.Answers["$window(TRAIL).hwnd"] = HandleText(info) + " and more";
  Host.Answers["$window(LETTER).hwnd"] = "x" + HandleText(info);
  const struct {
    const char *Name;
    // Compared as a whole list, so a name already found as a custom window must not cause a
    // $dialog evaluation as well.
    std::vector<std::string> Evals;
    const char *Answer;
  } cases[] = {
      {"info", {"$window(INFO).hwnd"}, "ERROR: WINDOW ISN'T DOCKED"},
      {"setup", {"$window(SETUP).hwnd", "$dialog(SETUP).hwnd"}, "ERROR: WINDOW ISN'T DOCKED"},
      {"both", {"$window(BOTH).hwnd"}, "ERROR: WINDOW ISN'T DOCKED"},
      {"nosuch", {"$window(NOSUCH).hwnd", "$dialog(NOSUCH).hwnd"}, "ERROR: INVALID WINDOW"},
      {"trail", {"$window(TRAIL).hwnd"}, "ERROR: WINDOW ISN'T DOCKED"},
      {"letter", {"$window(LETTER).hwnd", "$dialog(LETTER).hwnd"}, "ERROR: INVALID WINDOW"},
  };
  for (const auto &c : cases) {
    StandinClearLog();
    EXPECT_EQ(StandinCall("Undock", c.Name), c.Answer) << c.Name;
    EXPECT_EQ(StandinEvals(), c.Evals) << c.Name;
  }
  ASSERT_EQ(StandinCall("Dock", "both left 0"), "OK");
  for (const NamedWindow &w : Host.Windows) {
    if (w.Name != "both") continue;
    // Both windows have the same name, so only their parents tell which was docked: the custom
    // window is now a child of the frame, while the dialog is still top-level, with the desktop as
    // its parent.
    EXPECT_EQ(GetAncestor(w.Wnd, GA_PARENT), w.Dialog ? GetDesktopWindow() : Host.Main) << "dialog " << w.Dialog;
  }
}

// A name with a character the host acts on, or too long for its resize event to fit the channel,
// is refused before anything is sent.
TEST_F(Docking, UnsafeNamesNeverReachTheHost) {
  // 972 characters are accepted and 973 refused. Windows of both names exist, so the refusal of
  // the longer one cannot come from a failed lookup.
  const std::string longest(972, 'n');
  StandinCustom(longest);
  StandinCustom(longest + "n");
  const std::string names[] = {"a$b", "%a", "a|b", "a(b", "a)b", "a,b", "a\tb", std::string("a\x01"), longest + "n",
                               std::string(5000, 'm')};
  for (const std::string &name : names) {
    for (const char *exportName : {"Dock", "Undock", "DockSize"}) {
      StandinClearLog();
      EXPECT_EQ(StandinCall(exportName, name + " left 0 10"), "ERROR: INVALID WINDOW")
          << exportName << " of a name of " << name.size() << " characters: " << name.substr(0, 8);
      // Most of these names have no window, so a failed lookup would give the same answer; the
      // empty log is what shows that the host was not asked.
      EXPECT_TRUE(Host.Log.empty()) << exportName << ": " << name.substr(0, 8);
      EXPECT_TRUE(StandinGuardsIntact());
    }
  }
  StandinClearLog();
  EXPECT_EQ(StandinCall("Dock", longest + " left 0 10"), "OK");
  EXPECT_EQ(StandinSignals(), (std::vector<std::string>{"DOCKRESIZE " + std::string(972, 'N') + " 10 546",
                                                        "MIRCRESIZE 800 600"}));
}

// Without a size the client area gives the thickness; a word in its place is an option.
TEST_F(Docking, ThicknessFromTheClientAreaWithoutASize) {
  HWND info = StandinCustom("info", false, 220, 160);
  HWND chat = StandinCustom("chat", false, 260, 140);
  RECT infoClient, chatClient;
  // Measured before docking, because docking takes the frame away and resizes the windows.
  GetClientRect(info, &infoClient);
  GetClientRect(chat, &chatClient);
  StandinClearLog();
  ASSERT_EQ(StandinCall("Dock", "info left 0"), "OK");
  ASSERT_EQ(StandinCall("Dock", "chat top 0 ClientEdge"), "OK");
  EXPECT_TRUE(GetWindowLongPtrA(chat, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  int width = infoClient.right, height = chatClient.bottom;
  EXPECT_TRUE(RectIs(StandinRectInMain(chat), 0, 30, 800, height));
  // The top dock takes the full width first, so the left one starts below it, at 30 + height, and
  // is 546 - height high.
  EXPECT_TRUE(RectIs(StandinRectInMain(info), 0, 30 + height, width, 546 - height));
  EXPECT_EQ(StandinSignals().back(), "MIRCRESIZE 800 600");
}

TEST_F(Docking, DockSizeChangesTheThickness) {
  HWND info = StandinCustom("info");
  HWND chat = StandinCustom("chat");
  ASSERT_EQ(StandinCall("Dock", "info left 0 100"), "OK");
  ASSERT_EQ(StandinCall("Dock", "chat top 0 40"), "OK");
  StandinClearLog();
  ASSERT_EQ(StandinCall("DockSize", "info 180"), "OK");
  ASSERT_EQ(StandinCall("DockSize", "chat 60"), "OK");
  // Each DockSize runs a whole pass that reports both windows, the top one first although it was
  // docked second. Its height comes off the side: info gets 546 - 40 = 506 in the first pass and
  // 546 - 60 = 486 in the second.
  EXPECT_EQ(StandinSignals(),
            (std::vector<std::string>{"DOCKRESIZE CHAT 800 40", "DOCKRESIZE INFO 180 506", "MIRCRESIZE 800 600",
                                      "DOCKRESIZE CHAT 800 60", "DOCKRESIZE INFO 180 486", "MIRCRESIZE 800 600"}));
  EXPECT_TRUE(RectIs(StandinRectInMain(info), 0, 90, 180, 486));
  EXPECT_TRUE(RectIs(StandinRectInMain(chat), 0, 30, 800, 60));
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 180, 90, 620, 486));
}

// Docked, a window loses its frame and becomes a child of the main window; undocked, it gets
// its frame, parent or owner, position and client size back, or is closed through the host.
TEST_F(Docking, DockAndUndockRestoreOrCloseTheWindow) {
  const struct {
    const char *Name;
    bool Dialog, TopLevel, Close;
    std::string Upper, CloseCommand;
  } cases[] = {
      {"info", false, false, false, "INFO", ""},
      {"info", false, false, true, "INFO", "//.!window -c INFO"},
      {"setup", true, false, false, "SETUP", ""},
      {"setup", true, false, true, "SETUP", "//.!dialog -x SETUP"},
      {"float", false, true, false, "FLOAT", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.Name) + (c.Close ? " with CLOSE" : ""));
    // The rows use the same names with and without CLOSE, so each starts over.
    Start(StandinOptions());
    HWND wnd = c.Dialog ? StandinDialog(c.Name) : StandinCustom(c.Name, c.TopLevel);
    // Somewhere other than where the window system put it.
    SetWindowPos(wnd, nullptr, 37, 41, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Recorded after the move, so that a return to this place cannot be mistaken for landing at a
    // default position.
    WindowState before = StateOf(wnd);

    StandinClearLog();
    // Emptied so that a WM_SETFOCUS found further down was caused by this Dock.
    Host.MainMessages.clear();
    ASSERT_EQ(StandinCall("Dock", std::string(c.Name) + " right 0 150 ClientEdge Border"), "OK");
    EXPECT_EQ(StandinSignals(),
              (std::vector<std::string>{"DOCKRESIZE " + c.Upper + " 150 546", "MIRCRESIZE 800 600"}));
    WindowState docked = StateOf(wnd);
    EXPECT_EQ(docked.Style & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE | WS_BORDER) << Describe(docked);
    // A caption is WS_BORDER and WS_DLGFRAME together. The Border option keeps the first, so the
    // absence of WS_DLGFRAME is what shows that the title bar is gone.
    EXPECT_EQ(docked.Style & (WS_POPUP | WS_DLGFRAME | WS_THICKFRAME), 0) << Describe(docked);
    EXPECT_EQ(docked.ExStyle & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE),
              WS_EX_CLIENTEDGE) << Describe(docked);
    EXPECT_EQ(docked.Parent, Host.Main);
    EXPECT_TRUE(RectIs(StandinRectInMain(wnd), 650, 30, 150, 546));
    // The main window is given the focus (and the host hands it on to its MDI client).
    bool focused = false;
    for (const WindowMessage &m : Host.MainMessages) focused = focused || m.Message == WM_SETFOCUS;
    EXPECT_TRUE(focused);

    StandinClearLog();
    ASSERT_EQ(StandinCall("Undock", std::string(c.Name) + (c.Close ? " close" : "")), "OK");
    // No dock is left to resize, so only the frame's own event is raised.
    EXPECT_EQ(StandinSignals(), std::vector<std::string>{"MIRCRESIZE 800 600"});
    EXPECT_TRUE(RectIs(StandinRectInMain(Host.MdiClient), 0, 30, 800, 546));
    if (c.Close) {
      EXPECT_EQ(StandinCommands(), std::vector<std::string>{c.CloseCommand});
      EXPECT_FALSE(IsWindow(wnd));
      // The window is destroyed at this point, so the comparison below has nothing to read.
      continue;
    }
    EXPECT_TRUE(StandinCommands().empty());
    WindowState after = StateOf(wnd);
    EXPECT_EQ(Describe(after), Describe(before));
  }
}

TEST_F(Docking, CloseRequestRefusedWhileDockedHonouredAfterUndock) {
  HWND info = StandinCustom("info");
  HWND setup = StandinDialog("setup");
  ASSERT_EQ(StandinCall("Dock", "info left 0 100"), "OK");
  ASSERT_EQ(StandinCall("Dock", "setup right 0 100"), "OK");
  for (HWND wnd : {info, setup}) {
    Host.ScriptMessages.clear();
    // The request is tried both ways: sent, it goes straight to the window procedure; posted, it
    // passes through the queue and the message loop first.
    EXPECT_EQ(SendMessageA(wnd, WM_CLOSE, 0, 0), 0);
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    StandinPump();
    EXPECT_TRUE(IsWindow(wnd));
    // Everything else reaches the window's own procedure unchanged.
    SendMessageA(wnd, WM_USER + 9, 5, 6);
    ASSERT_FALSE(Host.ScriptMessages.empty());
    const WindowMessage &last = Host.ScriptMessages.back();
    EXPECT_EQ(last.Wnd, wnd);
    EXPECT_EQ(last.Message, static_cast<UINT>(WM_USER + 9));
    EXPECT_EQ(last.WParam, 5u);
    EXPECT_EQ(last.LParam, 6);
    // The list was emptied for this window, so it shows that WM_CLOSE was stopped before the
    // window's own procedure and not merely turned down by it.
    for (const WindowMessage &m : Host.ScriptMessages) EXPECT_NE(m.Message, static_cast<UINT>(WM_CLOSE));
  }
  ASSERT_EQ(StandinCall("Undock", "info"), "OK");
  ASSERT_EQ(StandinCall("Undock", "setup"), "OK");
  for (HWND wnd : {info, setup}) {
    SendMessageA(wnd, WM_CLOSE, 0, 0);
    StandinPump();
    EXPECT_FALSE(IsWindow(wnd));
  }
}

TEST_F(Docking, UnloadClosesDockedWindowsThroughTheHost) {
  HWND info = StandinCustom("info");
  HWND setup = StandinDialog("setup");
  ASSERT_EQ(StandinCall("Dock", "setup bottom 0 80"), "OK");
  ASSERT_EQ(StandinCall("Dock", "info left 0 100"), "OK");
  StandinClearLog();
  ASSERT_EQ(StandinUnload(0), 0);
  EXPECT_EQ(StandinCommands(), (std::vector<std::string>{"//.!dialog -x SETUP", "//.!window -c INFO"}));
  EXPECT_FALSE(IsWindow(info));
  EXPECT_FALSE(IsWindow(setup));
}

TEST_F(Embedding, DocktbLaysADialogOverTheToolbar) {
  HWND setup = StandinDialog("setup");
  // The second round finds the dialog already lying in the toolbar and must answer the same.
  for (int round = 0; round < 2; ++round) EXPECT_EQ(StandinCall("docktb", HandleText(setup)), "OK_DOCKED");
  LONG_PTR style = GetWindowLongPtrA(setup, GWL_STYLE), exStyle = GetWindowLongPtrA(setup, GWL_EXSTYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME), 0);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT), 0);
  EXPECT_EQ(GetAncestor(setup, GA_PARENT), Host.Toolbar);
  RECT inBar;
  GetWindowRect(setup, &inBar);
  // A RECT is two points in a row, so mapping 2 points turns both corners into toolbar
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, Host.Toolbar, reinterpret_cast<POINT *>(&inBar), 2);
  EXPECT_TRUE(RectIs(inBar, 0, 0, 800, 30));
  // The layout moves the bar, not what lies in it.
  StandinResizeClient(700, 600);
  EXPECT_TRUE(RectIs(StandinRectInMain(Host.Toolbar), 0, 0, 700, 30));
  GetWindowRect(setup, &inBar);
  // The bar is now 700 wide, but the dialog keeps the 800 it was given when it was laid in.
  EXPECT_EQ(inBar.right - inBar.left, 800);
}

TEST_F(Embedding, DocksbLaysAWindowOverTheSwitchbar) {
  HWND info = StandinCustom("info", true);
  // The switchbar covers y 576 to 600, and the window has to fill it entirely.
  EXPECT_EQ(StandinCall("docksb", HandleText(info)), "OK_DOCKED");
  EXPECT_EQ(GetAncestor(info, GA_PARENT), Host.SwitchBar);
  EXPECT_TRUE(RectIs(StandinRectInMain(info), 0, 576, 800, 24));
}

// Nothing is touched when the argument is no whole number or the bar is missing.
TEST_F(Embedding, FailuresLeaveTheWindowAlone) {
  HWND setup = StandinDialog("setup");
  const std::string handle = HandleText(setup);
  WindowState before = StateOf(setup);
  // Even a correct handle is refused when anything follows it, if only a space. That is stricter
  // than the reading of the host's answers, where text after the number is ignored.
  for (const std::string &argument : {std::string("abc"), std::string(""), handle + " ", handle + " 2"}) {
    EXPECT_EQ(StandinCall("docktb", argument), "ERR_UNKNOWN") << "'" << argument << "'";
    EXPECT_EQ(Describe(StateOf(setup)), Describe(before)) << "'" << argument << "'";
  }
  // Only the bar is missing now and the argument is a valid handle, so the error can only come
  // from the bar.
  DestroyWindow(Host.Toolbar);
  EXPECT_EQ(StandinCall("docktb", handle), "ERR_UNKNOWN");
  EXPECT_EQ(Describe(StateOf(setup)), Describe(before));
}

}  // namespace
