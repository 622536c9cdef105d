// Owner-drawn panels painted into a bitmap: where the text and its shadow go, in which colours,
// and what the host is asked on the way.
#include <algorithm>
#include <functional>
#include <memory>

#include "tests/wine/icon_files.h"
#include "tests/wine/statusbar_fixture.h"

namespace {

// Bold and underline codes. Each one toggles: the font test below expects a doubled code to look
// the same as none.
const std::string B = "\x02", U = "\x1F";
const COLORREF kBlue = RGB(0, 0, 252);

// Draws owner-drawn panels into a white bitmap and judges them by its pixels and by the `$color`
// lookups logged on the way. Most tests hand the main window a WM_DRAWITEM of their own, so no
// other part of the bar paints into the canvas; a few let the control paint itself and send that
// request. A lookup log is only meaningful when it was cleared after the last SBSetData and before
// the paint.
class StatusBarDraw : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_EQ(StandinCall("AddStatusBar", ""), "OK");
    ASSERT_EQ(StandinCall("SBSetPanels", "300 -1"), "OK");
    // Comes last because the canvas takes its size from the bar's client area, so the bar must
    // exist by then.
    canvas = BarSizedCanvas();
  }
  void TearDown() override {
    canvas.reset();
    HostTest::TearDown();
  }

  // Paints panel 1 the way the control asks its parent to, into the canvas.
  void Paint(const std::string &text) {
    // The 0 selects no icon; the icon test passes 1. A failed assertion here leaves only this
    // helper, and the test goes on with the old pixels.
    ASSERT_EQ(StandinCall("SBSetData", "1 +c 0 " + text), "OK");
    canvas->Clear();
    StandinClearLog();
    SendDrawItem(Bar(), 0, PanelRect(1));
  }
  // itemID counts panels from 0 while PanelRect counts from 1, so panel 2 is sent as item 1.
  void SendDrawItem(HWND from, UINT itemID, RECT rect) {
    DRAWITEMSTRUCT item = {};
    item.CtlID = 32101;
    item.itemID = itemID;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = from;
    item.hDC = canvas->Dc;
    item.rcItem = rect;
    SendMessageA(Host.Main, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    // GDI may batch its drawing, and the tests read the bitmap's memory directly, so it must be
    // flushed first.
    GdiFlush();
  }

  // Counts exact matches only; a blended shade at a glyph's edge does not count.
  int Count(COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < canvas->Height; ++y)
      for (int x = 0; x < canvas->Width; ++x) n += canvas->At(x, y) == colour;
    return n;
  }
  // Leftmost and rightmost columns that hold anything but the white background; -1 for none.
  std::pair<int, int> InkColumns() const {
    // Columns are scanned from left to right, so the first hit fixes left and the last one stays
    // in right. Both are inclusive: ink in columns 3 to 40 gives {3, 40}.
    int left = -1, right = -1;
    for (int x = 0; x < canvas->Width; ++x)
      for (int y = 0; y < canvas->Height; ++y)
        if (canvas->At(x, y) != RGB(255, 255, 255)) {
          if (left < 0) left = x;
          right = x;
        }
    return {left, right};
  }

  std::unique_ptr<Canvas> canvas;
};

// The host answers with the colour as a decimal number: kGreen, 252 * 256, becomes "64512".
std::string ColourAnswer(COLORREF colour) { return std::to_string(static_cast<unsigned long>(colour)); }

TEST_F(StatusBarDraw, TextOverItsShadowInsideThePanel) {
  Paint(K + "4,12Shadowed" + B + " and bold");
  // The text colour is asked before the shadow colour, and the bold code asks nothing.
  EXPECT_EQ(StandinEvals(), (std::vector<std::string>{"$color(4)", "$color(12)"}));
  EXPECT_GT(Count(kRed), 20);
  EXPECT_GT(Count(kBlue), 20);
  // The shadow is the text moved one pixel right and one down, drawn first and covered by it.
  for (int y = 1; y < canvas->Height; ++y)
    for (int x = 1; x < canvas->Width; ++x)
      if (canvas->At(x, y) == kBlue) {
        // Text is drawn last, so a shadow pixel still visible must have its text pixel up and to
        // the left. The loops start at 1 to keep that neighbour inside the bitmap.
        ASSERT_EQ(canvas->At(x - 1, y - 1), kRed) << "shadow pixel " << x << ", " << y;
      }
  RECT panel = PanelRect(1);
  auto ink = InkColumns();
  EXPECT_GE(ink.first, panel.left + 1);
  // ink.second is inclusive and panel.right exclusive: the panel's last column is right - 1, so
  // this keeps one column free.
  EXPECT_LE(ink.second, panel.right - 2);
}

TEST_F(StatusBarDraw, PlainTextStartsOnePixelInOrPastTheIcon) {
  const COLORREF menuText = GetSysColor(COLOR_MENUTEXT);
  Paint("Plain text");
  // Text without colour codes takes the menu text colour, which needs no answer from the host.
  EXPECT_TRUE(StandinEvals().empty());
  EXPECT_GT(Count(menuText), 20);
  int plainLeft = InkColumns().first;
  EXPECT_GE(plainLeft, PanelRect(1).left + 1);

  std::string icon = TempFilePath("statusbar-draw.ico");
  ASSERT_TRUE(WriteIconFile(icon, {16, 32}, RGB(0, 0, 200)));
  ASSERT_EQ(StandinCall("SBCreateIconList", "SMALL"), "OK");
  ASSERT_EQ(StandinCall("SBAddIcon", icon), "OK");
  // Deleted before the paint, so the drawing cannot depend on the file.
  DeleteFileA(icon.c_str());
  ASSERT_EQ(StandinCall("SBSetData", "1 +c 1 Plain text"), "OK");
  canvas->Clear();
  // This request draws only the text, not the icon, so the leftmost ink is still the first letter.
  // It moves by 16 + 5 - 1 = 20 pixels.
  SendDrawItem(Bar(), 0, PanelRect(1));
  // 16 pixels of icon and 5 of gap instead of the 1 pixel without an icon.
  EXPECT_EQ(InkColumns().first, plainLeft + 20);
}

TEST_F(StatusBarDraw, ColoursAreAskedAtEveryPaint) {
  const std::string text = K + "4a" + K + "05,12b" + K + ",3c";
  // Numbers are asked as written, so 05 keeps its zero, and a code with only a shadow, ",3", asks
  // just that one.
  const std::vector<std::string> asked = {"$color(4)", "$color(05)", "$color(12)", "$color(3)"};
  Paint(text);
  EXPECT_EQ(StandinEvals(), asked);
  EXPECT_GT(Count(kRed), 0);
  // The panel's text is not set again, so the new colour can only come from asking during the
  // paint.
  Host.Answers["$color(4)"] = ColourAnswer(kGreen);
  canvas->Clear();
  StandinClearLog();
  SendDrawItem(Bar(), 0, PanelRect(1));
  EXPECT_EQ(StandinEvals(), asked);
  EXPECT_EQ(Count(kRed), 0);
  EXPECT_GT(Count(kGreen), 0);
}

// Within one paint of the bar each colour number, as written, is asked once; the next paint asks
// again. Panels drawn outside a paint of the bar ask at every colour code.
TEST_F(StatusBarDraw, WithinOnePaintOfTheBarEachColourIsAskedOnce) {
  ASSERT_EQ(StandinCall("SBSetData", "1 +c 0 " + K + "4a" + K + "4,12b" + K + "12c"), "OK");
  ASSERT_EQ(StandinCall("SBSetData", "2 +c 0 " + K + "12,4d" + K + "04e"), "OK");
  // Both panels share one paint's answers, in order of first use. "04" is asked besides "4"
  // because the lookup goes by the written digits.
  const std::vector<std::string> once = {"$color(4)", "$color(12)", "$color(04)"};
  const struct {
    const char *how;
    std::function<void()> paint;
    std::vector<std::string> asked;
  } cases[] = {
      {"printed", [this] { SendMessageA(Bar(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->Dc), PRF_CLIENT); },
       once},
      {"painted", [] { RedrawWindow(Bar(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }, once},
      {"panels drawn one by one",
       [this] {
         // Without a surrounding paint nothing is shared: panel 1 asks 4, 4, 12, 12 and panel 2
         // asks 12, 4, 04, seven lookups in all.
         SendDrawItem(Bar(), 0, PanelRect(1));
         SendDrawItem(Bar(), 1, PanelRect(2));
       },
       {"$color(4)", "$color(4)", "$color(12)", "$color(12)", "$color(12)", "$color(4)", "$color(04)"}},
  };
  for (const auto &c : cases) {
    // The second round shows that answers kept during one paint do not last into the next.
    for (int paint = 1; paint <= 2; ++paint) {
      StandinClearLog();
      c.paint();
      EXPECT_EQ(StandinEvals(), c.asked) << c.how << ", paint " << paint;
    }
  }
}

TEST_F(StatusBarDraw, AnswersThatAreNoNumberDoNotStopThePaint) {
  const COLORREF menuText = GetSysColor(COLOR_MENUTEXT);
  Host.Answers["$color(4)"] = "red";
  Host.Answers["$color(13)"] = "";
  Paint(K + "4,12Menu coloured" + K + "9,13 then green");
  EXPECT_EQ(StandinEvals(), (std::vector<std::string>{"$color(4)", "$color(12)", "$color(9)", "$color(13)"}));
  // A text colour falls back to the menu text colour; a shadow colour switches the shadow off.
  EXPECT_GT(Count(menuText), 20);
  // The unusable text colour leaves its shadow alone: colour 12 still shows behind the menu
  // coloured words.
  EXPECT_GT(Count(kBlue), 0);
  EXPECT_GT(Count(kGreen), 20);
  EXPECT_EQ(Count(RGB(255, 0, 255)), 0);
  // The answer "red" is not taken as a colour name.
  EXPECT_EQ(Count(kRed), 0);
}

TEST_F(StatusBarDraw, RunsStartPlainWhateverTheBarFont) {
  // The two fonts share face and height and differ only in weight, italic, underline and
  // strikeout. If runs ignore those, the same text gives identical pixels under both.
  LOGFONTA font = {};
  GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfWeight = FW_NORMAL;
  HFONT normal = CreateFontIndirectA(&font);
  font.lfWeight = FW_BOLD;
  font.lfItalic = font.lfUnderline = font.lfStrikeOut = 1;
  HFONT bold = CreateFontIndirectA(&font);
  SendMessageA(Bar(), WM_SETFONT, reinterpret_cast<WPARAM>(normal), FALSE);
  Paint("Wide text");
  const std::vector<DWORD> plain = canvas->Pixels();
  SendMessageA(Bar(), WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
  const struct {
    std::string text;
    bool plain;
  } cases[] = {
      {"Wide text", true}, {B + "Wide text", false}, {U + "Wide text", false},
      {B + B + "Wide text", true}, {U + U + "Wide text", true},
  };
  for (const auto &c : cases) {
    Paint(c.text);
    EXPECT_EQ(canvas->Pixels() == plain, c.plain) << "'" << c.text << "'";
  }
  // The control keeps using the font handle it was given, so it must let go of it before the fonts
  // are deleted.
  SendMessageA(Bar(), WM_SETFONT, 0, FALSE);
  DeleteObject(normal);
  DeleteObject(bold);
}

TEST_F(StatusBarDraw, RequestsItDoesNotOwnAreOnlyPassedOn) {
  // A colour code makes drawing detectable: had a request below been drawn, it would have asked
  // for $color(4).
  ASSERT_EQ(StandinCall("SBSetData", "1 +c 0 " + K + "4red"), "OK");
  RECT panel = PanelRect(1);
  const struct {
    const char *what;
    HWND from;
    UINT itemID;
    RECT rect;
  } cases[] = {
      {"another window", Host.Toolbar, 0, panel},
      {"no panel", Bar(), 256, panel},
      {"ends at 0", Bar(), 0, {-100, panel.top, 0, panel.bottom}},
      {"ends left of 0", Bar(), 0, {-100, panel.top, -20, panel.bottom}},
  };
  for (const auto &c : cases) {
    canvas->Clear();
    StandinClearLog();
    Host.MainMessages.clear();
    SendDrawItem(c.from, c.itemID, c.rect);
    EXPECT_TRUE(StandinEvals().empty()) << c.what;
    EXPECT_EQ(InkColumns().first, -1) << c.what;
    // Must hold before the first element is read; it also shows that the host gets the request
    // exactly once.
    ASSERT_EQ(Host.MainMessages.size(), 1u) << c.what;
    EXPECT_EQ(Host.MainMessages[0].Message, static_cast<UINT>(WM_DRAWITEM)) << c.what;
  }
}

TEST_F(StatusBarDraw, TheControlAsksTheMainWindowAndTheHostStillSeesIt) {
  ASSERT_EQ(StandinCall("SBSetData", "1 +c 0 " + K + "4red text"), "OK");
  StandinClearLog();
  Host.MainMessages.clear();
  // Here the control itself sends WM_DRAWITEM to its parent, which checks the path that
  // SendDrawItem imitates, including the identifier 32101.
  SendMessageA(Bar(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->Dc), PRF_CLIENT);
  GdiFlush();
  EXPECT_EQ(StandinEvals(), std::vector<std::string>{"$color(4)"});
  EXPECT_GT(Count(kRed), 20);
  EXPECT_TRUE(std::any_of(Host.MainMessages.begin(), Host.MainMessages.end(),
                          [](const WindowMessage &m) { return m.Message == WM_DRAWITEM && m.WParam == 32101; }));
}

}  // namespace
