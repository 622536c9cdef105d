/*
 * Checks the text side of the docking commands: an argument string goes in, and request fields,
 * style bits or a line of text come out. Each test runs a table of rows through one function or a
 * few related ones, with no window and no state carried from row to row. Readers that return a
 * name fold it to upper case, and sides and option words match in either case. Where a request has
 * a validity flag beside a number, the number is compared only when the flag is set, so the value
 * in a row with a false flag is filler.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "docking/dockrequest.h"

namespace {

TEST(ReadDockRequest, Arguments) {
  // The words go name, side, queue position, size, options. Sides are numbered 0 bottom, 1 top, 2
  // left and 3 right. Queue positions between -1 and 4 are accepted, while -2 and 5 are refused.
  // Numbers may be hexadecimal: $3 reads as 3 and 0x10 as 16. A word that is no option, such as
  // ClientEdgeX, adds no bits and does not spoil the rest of the request.
  const struct {
    std::string argument;
    std::string name;
    int32_t side;
    bool queueValid;
    int32_t queue;
    bool hasSize;
    int32_t size;
    uint32_t style, exStyle;
  } cases[] = {
      {"info left -1 180 ClientEdge", "INFO", 2, true, -1, true, 180, 0, 0x200},
      {"  chat   Bottom  4 ", "CHAT", 0, true, 4, false, 0, 0, 0},
      {"w TOP 0 -20", "W", 1, true, 0, true, -20, 0, 0},
      {"w right $3 0x10", "W", 3, true, 3, true, 16, 0, 0},
      {"w middle 0 10", "W", kUnknownSide, true, 0, true, 10, 0, 0},
      {"w left 5", "W", 2, false, 5, false, 0, 0, 0},
      {"w left -2", "W", 2, false, -2, false, 0, 0, 0},
      {"w left two", "W", 2, false, 0, false, 0, 0, 0},
      {"w left", "W", 2, false, 0, false, 0, 0, 0},
      {"", "", kUnknownSide, false, 0, false, 0, 0, 0},
      // A word in the size's place is no size; it is scanned as an option.
      {"w top 1 clientedge border", "W", 1, true, 1, false, 0, 0x800000, 0x200},
      {"w top 1 50 windowedge staticedge dlgmodal dlgframe border clientedge", "W", 1, true, 1, true, 50,
       0xC00000, 0x20301},
      {"w top 1 50 ClientEdgeX Edge", "W", 1, true, 1, true, 50, 0, 0},
      // Options come after the queue position; a name or side that looks like one is not scanned.
      {"border left 0", "BORDER", 2, true, 0, false, 0, 0, 0},
      {"w left 0 99999999999", "W", 2, true, 0, false, 0, 0, 0},
  };
  for (const auto &c : cases) {
    DockRequest r = ReadDockRequest(c.argument);
    const std::string in = "argument '" + c.argument + "'";
    EXPECT_EQ(r.Name, c.name) << in;
    EXPECT_EQ(r.Side, c.side) << in;
    EXPECT_EQ(r.QueueValid, c.queueValid) << in;
    // Queue has no promised value once QueueValid is false, so the -2 in the row for "w left -2"
    // is not compared.
    if (r.QueueValid) {
      EXPECT_EQ(r.Queue, c.queue) << in;
    }
    EXPECT_EQ(r.HasSize, c.hasSize) << in;
    if (r.HasSize) {
      EXPECT_EQ(r.Size, c.size) << in;
    }
    // Option bits are combined: border 0x800000 with dlgframe 0x400000 gives 0xC00000, and
    // staticedge 0x20000, clientedge 0x200, windowedge 0x100 and dlgmodal 0x1 give the extended
    // 0x20301.
    EXPECT_EQ(r.Style, c.style) << in;
    EXPECT_EQ(r.ExStyle, c.exStyle) << in;
  }
}

TEST(ReadDockInRequest, Arguments) {
  // The second word is a target, folded to upper case like the name, and there is no queue
  // position, so the size follows the side directly. An unknown side does not stop the reading:
  // "middle 10" still gives size 10. The word sizable adds no style bit, which is why "border
  // sizable" gives 0x800000 alone.
  const struct {
    std::string argument;
    std::string name, target;
    int32_t side;
    bool hasSize;
    int32_t size;
    uint32_t style, exStyle;
  } cases[] = {
      {"@bar #chan bottom 24 ClientEdge", "@BAR", "#CHAN", 0, true, 24, 0, 0x200},
      {"  @bar   123456  Top ", "@BAR", "123456", 1, false, 0, 0, 0},
      {"@bar treebar LEFT -5 border sizable", "@BAR", "TREEBAR", 2, true, -5, 0x800000, 0},
      {"@bar treebar right staticedge", "@BAR", "TREEBAR", 3, false, 0, 0, 0x20000},
      {"@bar #chan middle 10", "@BAR", "#CHAN", kUnknownSide, true, 10, 0, 0},
      {"@bar #chan", "@BAR", "#CHAN", kUnknownSide, false, 0, 0, 0},
      {"", "", "", kUnknownSide, false, 0, 0, 0},
      // A word in the size's place is scanned as an option; a name or target like one is not.
      {"border clientedge top dlgframe", "BORDER", "CLIENTEDGE", 1, false, 0, 0x400000, 0},
  };
  for (const auto &c : cases) {
    DockInRequest r = ReadDockInRequest(c.argument);
    const std::string in = "argument '" + c.argument + "'";
    EXPECT_EQ(r.Name, c.name) << in;
    EXPECT_EQ(r.Target, c.target) << in;
    EXPECT_EQ(r.Side, c.side) << in;
    EXPECT_EQ(r.HasSize, c.hasSize) << in;
    if (r.HasSize) {
      EXPECT_EQ(r.Size, c.size) << in;
    }
    EXPECT_EQ(r.Style, c.style) << in;
    EXPECT_EQ(r.ExStyle, c.exStyle) << in;
  }
}

TEST(ReadWindowNumber, HandlesAreDecimalDigitsAlone) {
  // Stricter than the size and queue numbers: a sign, a leading space, a hex prefix or a trailing
  // letter refuses the whole text. The limit is the largest unsigned 32-bit value, so 4294967296
  // is refused instead of wrapping to 0.
  const struct {
    std::string target;
    bool number;
    int64_t value;
  } cases[] = {
      {"0", true, 0},
      {"132456", true, 132456},
      {"4294967295", true, 4294967295LL},
      {"4294967296", false, 0},
      {"99999999999", false, 0},
      {"", false, 0},
      {"-5", false, 0},
      {"+5", false, 0},
      {" 5", false, 0},
      {"x12", false, 0},
      {"0x12", false, 0},
      {"$12", false, 0},
      {"#12", false, 0},
      {"12a", false, 0},
  };
  for (const auto &c : cases) {
    // No row expects -1, so the row for "0" fails if the function returns true without storing its
    // result.
    int64_t value = -1;
    EXPECT_EQ(ReadWindowNumber(c.target, value), c.number) << "'" << c.target << "'";
    if (c.number) {
      EXPECT_EQ(value, c.value) << "'" << c.target << "'";
    }
  }
}

TEST(ReadUndockAndDockSizeRequests, Arguments) {
  // Closing needs the whole word close in second place, in either case; "closed" does not count,
  // and words after it are ignored.
  const struct {
    std::string argument;
    std::string name;
    bool close;
  } undocks[] = {{"info", "INFO", false}, {"info close", "INFO", true}, {"Info CLOSE now", "INFO", true},
                 {"info closed", "INFO", false}, {"", "", false}};
  for (const auto &c : undocks) {
    UndockRequest r = ReadUndockRequest(c.argument);
    EXPECT_EQ(r.Name, c.name) << "argument '" << c.argument << "'";
    EXPECT_EQ(r.Close, c.close) << "argument '" << c.argument << "'";
  }
  // The name must come out even when the size is missing or unreadable, so every row expects INFO.
  // 2147483648 is one more than an int32_t holds and makes the size invalid; it is not clamped.
  const struct {
    std::string argument;
    bool valid;
    int32_t size;
  } sizes[] = {{"info 120", true, 120}, {"info -5", true, -5}, {"info $FF", true, 255},
               {"info wide", false, 0}, {"info", false, 0},   {"info 2147483648", false, 0}};
  for (const auto &c : sizes) {
    DockSizeRequest r = ReadDockSizeRequest(c.argument);
    EXPECT_EQ(r.Name, "INFO") << "argument '" << c.argument << "'";
    EXPECT_EQ(r.SizeValid, c.valid) << "argument '" << c.argument << "'";
    if (r.SizeValid) {
      EXPECT_EQ(r.Size, c.size) << "argument '" << c.argument << "'";
    }
  }
}

// Docking strips every frame bit and makes a visible child; the options give frame bits back.
TEST(DockedStyle, FrameStrippedOptionsAdded) {
  // In the first row 0x94C800C4 loses popup 0x80000000 and caption 0xC00000, gains child
  // 0x40000000 and keeps the rest, visible 0x10000000 included, which gives 0x540800C4.
  const struct {
    uint32_t style, optionStyle, expected;
  } styles[] = {
      {0x94C800C4, 0, 0x540800C4},         // a dialog: popup, caption, sysmenu, modal frame
      {0x06CF0000, 0, 0x560B0000},         // an overlapped window with a thick frame and clipping
      {0x06CF0000, 0x800000, 0x568B0000},  // Border gives the border back
      {0x00000000, 0x400000, 0x50400000},
  };
  for (const auto &c : styles)
    EXPECT_EQ(DockedStyle(c.style, c.optionStyle), c.expected) << std::hex << "style 0x" << c.style;
  // Stripping comes before the options are added: 0x00020040 loses the static edge 0x20000, keeps
  // 0x40 and gains 0x200, which makes 0x240.
  const struct {
    uint32_t exStyle, optionExStyle, expected;
  } exStyles[] = {
      {0x00010301, 0, 0x00010000},  // dialog frame bits go, the control-parent bit stays
      {0x00020040, 0x200, 0x00000240},
      {0x00000000, 0x20301, 0x00020301},
  };
  for (const auto &c : exStyles)
    EXPECT_EQ(DockedExStyle(c.exStyle, c.optionExStyle), c.expected) << std::hex << "extended style 0x" << c.exStyle;
}

TEST(ReadDockRequest, TabAndSizableWords) {
  // Tab may stand directly after the queue position, where a size could be; it is then read as an
  // option and HasSize stays false. As the first word it is the window's name.
  const struct {
    const char *Argument;
    bool Tab, Sizable, HasSize;
  } cases[] = {
      {"w left 0 Tab", true, false, false},
      {"w left -1 120 tab sizable", true, true, true},
      {"w left 0 Tabs", false, false, false},
      {"tab left 0", false, false, false},
      {"w left 0 100", false, false, true},
  };
  for (const auto &c : cases) {
    const DockRequest r = ReadDockRequest(c.Argument);
    EXPECT_EQ(r.Tab, c.Tab) << c.Argument;
    EXPECT_EQ(r.Sizable, c.Sizable) << c.Argument;
    EXPECT_EQ(r.HasSize, c.HasSize) << c.Argument;
  }
}

TEST(DescribeDockPlace, SideQueueSizeThenTabsThenAutoHide) {
  // Tab 0 means the position is not shared: the TAB part is left out and Shown is not reported,
  // even when it is false. AUTOHIDE comes last, with or without tabs.
  const struct {
    int32_t Side, Queue, Size;
    int Tab, Count;
    bool Shown, AutoHide;
    const char *Expected;
  } cases[] = {
      {2, 0, 180, 0, 1, true, false, "LEFT 0 180"},
      {3, 2, 150, 1, 3, true, false, "RIGHT 2 150 TAB 1 3 SHOWN"},
      {3, 2, 150, 2, 3, false, false, "RIGHT 2 150 TAB 2 3 HIDDEN"},
      {1, 4, -5, 0, 1, false, true, "TOP 4 -5 AUTOHIDE"},
      {0, 0, 80, 7, 8, false, true, "BOTTOM 0 80 TAB 7 8 HIDDEN AUTOHIDE"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(DescribeDockPlace(c.Side, c.Queue, c.Size, c.Tab, c.Count, c.Shown, c.AutoHide), c.Expected);
}

TEST(ReadDockAutoHideAndVisible, Words) {
  // The action must match as a whole word, so "onn" is Unknown, as is a missing action. Words
  // after the action are ignored.
  const struct {
    const char *Argument;
    const char *Name;
    AutoHideAction Action;
  } autoHide[] = {
      {"@a on", "@A", AutoHideAction::On}, {"@a OFF", "@A", AutoHideAction::Off},
      {"@a Show extra", "@A", AutoHideAction::Show}, {"@a hide", "@A", AutoHideAction::Hide},
      {"@a", "@A", AutoHideAction::Unknown}, {"@a onn", "@A", AutoHideAction::Unknown},
      {"", "", AutoHideAction::Unknown},
  };
  for (const auto &c : autoHide) {
    const DockAutoHideRequest r = ReadDockAutoHideRequest(c.Argument);
    EXPECT_EQ(r.Name, c.Name) << c.Argument;
    EXPECT_EQ(r.Action, c.Action) << c.Argument;
  }
  // Here an empty or blank argument is a query, whereas a word that is neither on nor off is
  // Unknown.
  const struct {
    const char *Argument;
    VisibleAction Action;
  } visible[] = {
      {"", VisibleAction::Query}, {"   ", VisibleAction::Query}, {"on", VisibleAction::On},
      {"OFF", VisibleAction::Off}, {"toggle", VisibleAction::Unknown},
  };
  for (const auto &c : visible) EXPECT_EQ(ReadDockVisibleAction(c.Argument), c.Action) << "'" << c.Argument << "'";
}

TEST(DockQueries, NamesAndWholeNamesWithinTheRoom) {
  EXPECT_EQ(ReadDockInfoName("  @chat  extra"), "@CHAT");
  EXPECT_EQ(ReadDockInfoName(""), "");
  // The room is counted in bytes, separating spaces included. The last name takes 6 bytes because
  // its final character is two bytes long, so the full list needs 2 + 1 + 4 + 1 + 6 = 14.
  const std::vector<std::string> names = {"@A", "INFO", "@CAF\xC3\xA9"};
  const struct {
    size_t room;
    std::string expected;
  } cases[] = {
      {100, "@A INFO @CAF\xC3\xA9"},
      {14, "@A INFO @CAF\xC3\xA9"},  // exactly the list's bytes
      {13, "@A INFO"},                 // never a part of a name, nor of its character
      {7, "@A INFO"},
      {6, "@A"},
      {2, "@A"},
      {1, ""},
      {0, ""},
  };
  for (const auto &c : cases) EXPECT_EQ(JoinWholeNames(names, c.room), c.expected) << "room " << c.room;
  EXPECT_EQ(JoinWholeNames({}, 100), "");
}

}  // namespace
