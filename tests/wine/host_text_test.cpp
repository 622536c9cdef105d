// Texts of every script on both kinds of host: a Unicode host (7.x) passes UTF-8 and gets every
// character back exactly; an older host (6.x) passes bytes of the code page and keeps today's answers.
#include <memory>

#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"
#include "tests/wine/utils_font_files.h"

namespace {

const DWORD kUnicodeHost = 7 | (71 << 16), kAnsiHost = 6 | (35 << 16);

struct Sample {
  const char *Label;
  std::string Utf8;   // what a 7.x host passes
  std::wstring Wide;  // what the system must see
};

const Sample kSamples[] = {
    {"latin", "Café crème", L"Café crème"},
    {"cyrillic", "Привет", L"Привет"},
    {"cjk", "你好", L"你好"},
    {"emoji", "\xF0\x9F\x98\x80 ok", L"\xD83D\xDE00 ok"},
};
// Bytes that are no UTF-8 (scripts can make any byte): decoded as the system does, to U+FFFD.
const Sample kInvalid = {"invalid", "a\xFF" "b\xC3", L"a\xFFFD" L"b\xFFFD"};

std::string Utf8(const std::wstring &wide) {
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &s[0], n, nullptr, nullptr);
  return s;
}

// The text in the code page, or false when the code page cannot hold every character.
bool Ansi(const std::wstring &wide, std::string &ansi) {
  BOOL lost = FALSE;
  int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, &lost);
  ansi.assign(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], n, nullptr, &lost);
  return !lost;
}

// What a host of that kind passes for the text; false when it cannot pass it.
bool HostForm(DWORD version, const std::wstring &wide, std::string &text) {
  if (version == kUnicodeHost) {
    text = Utf8(wide);
    return true;
  }
  return Ansi(wide, text);
}

std::string VersionText(DWORD version) { return std::to_string(LOWORD(version)) + "." + std::to_string(HIWORD(version)); }

std::wstring WindowTextW(HWND wnd) {
  wchar_t text[256] = L"";
  GetWindowTextW(wnd, text, 256);
  return text;
}

class HostText : public HostTest {
 protected:
  void StartHost(DWORD version) {
    StandinOptions options;
    options.Version = version;
    Start(options);
  }
};

TEST_F(HostText, PanelTextsAndTooltipsReachTheControlExactly) {
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "300 -1"), "OK");
  std::vector<Sample> samples(std::begin(kSamples), std::end(kSamples));
  samples.push_back(kInvalid);
  for (const Sample &s : samples) {
    ASSERT_EQ(StandinCall("SBSetData", "1 + 0 " + s.Utf8 + "\t" + s.Utf8 + " tip"), "OK") << s.Label;
    wchar_t text[64] = L"", tip[64] = L"";
    SendMessageW(Bar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(Bar(), SB_GETTIPTEXTW, MAKEWPARAM(0, 64), reinterpret_cast<LPARAM>(tip));
    EXPECT_EQ(std::wstring(text), s.Wide) << s.Label;
    EXPECT_EQ(std::wstring(tip), s.Wide + L" tip") << s.Label;
  }
}

TEST_F(HostText, PanelTextsOfAnOlderHostAreCodePageText) {
  StartHost(kAnsiHost);
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "300 -1"), "OK");
  for (const Sample &s : kSamples) {
    std::string ansi;
    if (!Ansi(s.Wide, ansi)) continue;
    ASSERT_EQ(StandinCall("SBSetData", "1 + 0 " + ansi + "\t" + ansi), "OK") << s.Label;
    EXPECT_EQ(PanelText(1), ansi) << s.Label;
    EXPECT_EQ(PanelTip(1), ansi) << s.Label;
  }
}

// An owner-drawn panel gives the same pixels as DrawTextW of the same runs, run after run.
TEST_F(HostText, OwnerDrawnRunsAreDrawnAsWideText) {
  ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
  ASSERT_EQ(StandinCall("SBSetPanels", "300 -1"), "OK");
  RECT client;
  GetClientRect(Bar(), &client);
  Canvas painted(client.right, client.bottom), expected(client.right, client.bottom);
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(Bar(), WM_GETFONT, 0, 0)), sizeof font, &font);
  font.lfItalic = font.lfStrikeOut = 0;
  const std::string B = "\x02";
  struct Case {
    std::string text;
    std::vector<std::pair<std::wstring, bool>> runs;  // text, bold
  };
  std::vector<Case> cases;
  for (const Sample &s : kSamples) cases.push_back({s.Utf8, {{s.Wide, false}}});
  cases.push_back({kInvalid.Utf8, {{kInvalid.Wide, false}}});
  // A character outside the plane of two units stays whole between runs.
  cases.push_back({"Привет" + B + "\xF0\x9F\x98\x80" + B + "你好", {{L"Привет", false}, {L"\xD83D\xDE00", true}, {L"你好", false}}});
  for (const Case &c : cases) {
    ASSERT_EQ(StandinCall("SBSetData", "1 +c 0 " + c.text), "OK");
    RECT panel = PanelRect(1);
    painted.Clear();
    DRAWITEMSTRUCT item = {};
    item.CtlID = 32101;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = Bar();
    item.hDC = painted.Dc;
    item.rcItem = panel;
    SendMessageW(Host.Main, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));

    expected.Clear();
    // Without an icon the text starts one pixel inside the panel and ends one pixel before its edge.
    RECT at = {panel.left + 1, panel.top, panel.right - 1, panel.bottom};
    SetBkMode(expected.Dc, TRANSPARENT);
    SetTextColor(expected.Dc, GetSysColor(COLOR_MENUTEXT));
    for (const auto &run : c.runs) {
      LOGFONTW runFont = font;
      runFont.lfWeight = run.second ? FW_BOLD : 0;
      runFont.lfUnderline = 0;
      HFONT f = CreateFontIndirectW(&runFont);
      HGDIOBJ old = SelectObject(expected.Dc, f);
      DrawTextW(expected.Dc, run.first.c_str(), static_cast<int>(run.first.size()), &at,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      SIZE extent = {};
      GetTextExtentPoint32W(expected.Dc, run.first.c_str(), static_cast<int>(run.first.size()), &extent);
      at.left += extent.cx;
      SelectObject(expected.Dc, old);
      DeleteObject(f);
    }
    std::vector<DWORD> p = painted.Pixels(), e = expected.Pixels();
    size_t differing = 0;
    for (size_t i = 0; i < p.size(); ++i) differing += p[i] != e[i];
    EXPECT_EQ(differing, 0u) << Utf8(c.runs[0].first) << ": pixels that differ from DrawTextW";
    size_t ink = 0;
    for (DWORD px : e) ink += (px & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 0u) << Utf8(c.runs[0].first) << ": nothing was drawn";
  }
}

// The plug-in's procedures must not turn the host's windows into ANSI windows: a Unicode window
// keeps every character of its caption while loaded, docked, after Undock and after unload; an
// older host's ANSI window keeps its code-page text.
TEST_F(HostText, CaptionsKeepEveryCharacter) {
  for (DWORD version : {kUnicodeHost, kAnsiHost}) {
    SCOPED_TRACE("version " + VersionText(version));
    StartHost(version);
    HWND custom = StandinCustom("@captions", false, 200, 150);
    for (const Sample &s : kSamples) {
      std::wstring caption = L"#" + s.Wide;
      std::string ansi;
      if (version == kAnsiHost && !Ansi(caption, ansi)) continue;
      auto check = [&](HWND wnd, const char *when) {
        if (version == kUnicodeHost) {
          SetWindowTextW(wnd, caption.c_str());
          EXPECT_EQ(WindowTextW(wnd), caption) << s.Label << " " << when;
        } else {
          SetWindowTextA(wnd, ansi.c_str());
          char text[256] = "";
          GetWindowTextA(wnd, text, sizeof text);
          EXPECT_EQ(std::string(text), ansi) << s.Label << " " << when;
        }
      };
      check(Host.Main, "while loaded");
      ASSERT_EQ(StandinCall("Dock", "@captions left -1 100"), "OK");
      check(custom, "while docked");
      check(Host.SwitchBar, "on the switchbar");
      ASSERT_EQ(StandinCall("Undock", "@captions"), "OK");
      check(custom, "after Undock");
    }
    StandinUnload(0);
    SetWindowTextW(Host.Main, L"#Канал");
    if (version == kUnicodeHost) {
      EXPECT_EQ(WindowTextW(Host.Main), L"#Канал") << "after unload";
    }
  }
}

TEST_F(HostText, WindowsAreDockedAndUndockedByTheirNames) {
  for (DWORD version : {kUnicodeHost, kAnsiHost}) {
    SCOPED_TRACE("version " + VersionText(version));
    StartHost(version);
    for (const Sample &s : kSamples) {
      // Window names hold no spaces.
      std::wstring wide = s.Wide;
      for (wchar_t &ch : wide)
        if (ch == L' ') ch = L'_';
      std::string name;
      if (!HostForm(version, L"@" + wide, name)) continue;
      ASSERT_NE(StandinCustom(name), nullptr) << s.Label;
      StandinClearLog();
      EXPECT_EQ(StandinCall("Dock", name + " top -1 40"), "OK") << s.Label;
      std::vector<std::string> signals = StandinSignals();
      ASSERT_FALSE(signals.empty()) << s.Label;
      // Only a to z are upper-cased: every other byte reaches the scripts as it was.
      std::string upper = name;
      for (char &ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      EXPECT_EQ(signals[0].rfind("DOCKRESIZE " + upper + " ", 0), 0u) << s.Label << ": " << signals[0];
      EXPECT_EQ(StandinCall("Undock", name + " close"), "OK") << s.Label;
      EXPECT_EQ(StandinFind(name), nullptr) << s.Label << ": closed through the host by its name";
    }
  }
}

TEST_F(HostText, GetEnvAnswersInHostText) {
  for (DWORD version : {kUnicodeHost, kAnsiHost}) {
    SCOPED_TRACE("version " + VersionText(version));
    StartHost(version);
    for (const Sample &s : kSamples) {
      std::string expected;
      if (!HostForm(version, s.Wide, expected)) continue;
      SetEnvironmentVariableW(L"TAMBER_TEXT", s.Wide.c_str());
      EXPECT_EQ(StandinCall("getenv", "TAMBER_TEXT"), expected) << s.Label;
      // The variable's name is host text as well.
      SetEnvironmentVariableW((L"TAMBER_" + s.Wide).c_str(), L"named");
      std::string name;
      ASSERT_TRUE(HostForm(version, s.Wide, name));
      EXPECT_EQ(StandinCall("getenv", "TAMBER_" + name), "named") << s.Label;
      SetEnvironmentVariableW((L"TAMBER_" + s.Wide).c_str(), nullptr);
    }
  }
  SetEnvironmentVariableW(L"TAMBER_TEXT", nullptr);
}

// The too-long rule counts the answer's bytes: a UTF-8 value that just fits the 4150-byte buffer
// is answered whole; one byte more is reported, never cut inside a character.
TEST_F(HostText, GetEnvCountsHostBytes) {
  const struct {
    std::wstring value;
    bool fits;
  } cases[] = {
      {std::wstring(2074, L'é') + L"a", true},  // 4149 bytes
      {std::wstring(2074, L'é') + L"ab", false},  // 4150
      {std::wstring(1383, L'€'), true},
      {std::wstring(1383, L'€') + L"a", false},
      {[] { std::wstring v; for (int i = 0; i < 1037; ++i) v += L"\xD83D\xDE00"; return v + L"a"; }(), true},
      {[] { std::wstring v; for (int i = 0; i < 1037; ++i) v += L"\xD83D\xDE00"; return v + L"ab"; }(), false},
  };
  for (const auto &c : cases) {
    SetEnvironmentVariableW(L"TAMBER_LONG", c.value.c_str());
    EXPECT_EQ(StandinCall("getenv", "TAMBER_LONG"), c.fits ? Utf8(c.value) : "ERR_VALUE_TOO_LONG")
        << Utf8(c.value).size() << " bytes";
    EXPECT_TRUE(StandinGuardsIntact());
  }
  SetEnvironmentVariableW(L"TAMBER_LONG", nullptr);
}

// A profile folder whose name has letters outside ASCII: the ini is read (the switchbar at the
// left) and icon files in it are found.
TEST_F(HostText, ProfileFolderWithAnyLetters) {
  const struct {
    DWORD version;
    std::wstring folder;
  } cases[] = {{kUnicodeHost, L"José Профиль 你好"}, {kAnsiHost, L"José"}};
  for (const auto &c : cases) {
    SCOPED_TRACE("version " + VersionText(c.version));
    StandinOptions options;
    options.Version = c.version;
    options.SwitchBarPos = 2;
    std::string folder, iconName;
    if (!HostForm(c.version, c.folder, folder) || !HostForm(c.version, L"icône.ico", iconName)) continue;
    options.ProfileFolder = folder;
    Start(options);
    StandinClearLog();
    ShowWindow(Host.SwitchBar, SW_HIDE);
    StandinPump();
    std::vector<std::string> signals = StandinSignals();
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(signals[0], "SWITCHBAR LEFT");
    ShowWindow(Host.SwitchBar, SW_SHOW);
    StandinPump();

    // An icon file in the profile folder, written under a plain name and moved there.
    const std::string dir = Host.IniPath.substr(0, Host.IniPath.rfind('\\') + 1);
    const std::string plain = TempFilePath("host-text-icon.ico");
    ASSERT_TRUE(WriteIconFile(plain, {16, 32}, RGB(0, 0, 255)));
    const std::string icon = dir + iconName;
    ASSERT_TRUE(MoveFileExW(StandinWide(plain).c_str(), StandinWide(icon).c_str(), MOVEFILE_REPLACE_EXISTING));
    HWND custom = StandinCustom("@icon");
    EXPECT_EQ(StandinCall("SetIcon", std::to_string(reinterpret_cast<UINT_PTR>(custom)) + " 0," + icon), "OK");
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    ASSERT_EQ(StandinCall("SBCreateIconList", "small"), "OK");
    EXPECT_EQ(StandinCall("SBAddIcon", "0," + icon), "OK");
    DeleteFileW(StandinWide(icon).c_str());
  }
}

TEST_F(HostText, GetFontsNamesFamiliesInHostText) {
  const struct {
    DWORD version;
    std::wstring family;
  } cases[] = {{kUnicodeHost, L"Тамбер Шрифт"}, {kUnicodeHost, L"ＭＳ ゴシック Tamber"}, {kAnsiHost, L"Tamber Çédille"}};
  for (const auto &c : cases) {
    SCOPED_TRACE("version " + VersionText(c.version));
    StartHost(c.version);
    std::string family;
    if (!HostForm(c.version, c.family, family)) continue;
    const std::wstring file = StandinWide(TempFilePath("host-text-font.ttf"));
    if (!WriteRenamedFont(TempFilePath("host-text-font.ttf"), c.family)) GTEST_SKIP() << "no TrueType font to copy";
    ASSERT_GT(AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr), 0);
    EXPECT_EQ(StandinCall("getfonts", ""), "OK_REFRESHED");
    std::string key = family;
    for (char &ch : key)
      if (ch == ' ') ch = '~';
    EXPECT_EQ(Host.Fonts.count(key), 1u) << key;
    RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
    DeleteFileW(file.c_str());
  }
}

}  // namespace
