/*
 * Splits the text arguments of the docking exports into plain request records, and composes their
 * answers and a docked window's style bits. The Read functions that take a whole argument pop
 * tokens off the front of their own copy, so the order of the pops is the order of the words. Bad
 * input raises no error here: a flag, kUnknownSide or an Unknown action marks it, and the exports
 * pick the message.
 */
#include "docking/dockrequest.h"

#include "host/tokens.h"
#include "frame/dockside.h"

namespace {

constexpr uint32_t kChild = 0x40000000, kVisible = 0x10000000;
// WS_POPUP, WS_BORDER, WS_DLGFRAME and WS_THICKFRAME.
constexpr uint32_t kFrameStyle = 0x80000000 | 0x00800000 | 0x00400000 | 0x00040000;
// WS_EX_DLGMODALFRAME, WS_EX_WINDOWEDGE, WS_EX_CLIENTEDGE and WS_EX_STATICEDGE.
constexpr uint32_t kFrameExStyle = 0x00000001 | 0x00000100 | 0x00000200 | 0x00020000;

struct OptionWord {
  const char *Word;
  uint32_t Style, ExStyle;
};
const OptionWord kOptionWords[] = {
    {"WindowEdge", 0, 0x00000100}, {"ClientEdge", 0, 0x00000200}, {"StaticEdge", 0, 0x00020000},
    {"DlgModal", 0, 0x00000001},   {"Border", 0x00800000, 0},     {"DlgFrame", 0x00400000, 0},
};

std::string Pop(std::string &source) {
  std::string token;
  PopToken(source, ' ', token);
  return token;
}

// The index doubles as the DockSide value that callers cast it to, so they must test for
// kUnknownSide first.
int32_t SideFromKeyword(const std::string &keyword) {
  for (int side = 0; side < kDockSides; ++side)
    if (keyword == DockSideName(side)) return side;
  return kUnknownSide;
}

// The optional size, then the option words anywhere in what follows it; argument is left without
// the size.
template <typename Request>
void ReadSizeAndOptions(std::string &argument, Request &r) {
  // A token that is no number is not the size: it stays for the option scan.
  std::string afterSize = argument;
  if (ParseInt32(Pop(afterSize), r.Size)) {
    r.HasSize = true;
    argument = afterSize;
  }
  for (const OptionWord &option : kOptionWords) {
    if (!HasWord(argument, option.Word, ' ')) continue;
    r.Style |= option.Style;
    r.ExStyle |= option.ExStyle;
  }
}

}  // namespace

DockRequest ReadDockRequest(std::string argument) {
  DockRequest r = {};
  r.Name = Pop(argument);
  r.Side = SideFromKeyword(Pop(argument));
  // The range is tested only once the token has converted; -1 passes because it asks for the first
  // free slot.
  r.QueueValid = ParseInt32(Pop(argument), r.Queue) && r.Queue >= -1 && r.Queue < kSlotsPerSide;
  ReadSizeAndOptions(argument, r);
  r.Sizable = HasWord(argument, "Sizable", ' ');
  r.Tab = HasWord(argument, "Tab", ' ');
  return r;
}

DockInRequest ReadDockInRequest(std::string argument) {
  DockInRequest r = {};
  r.Name = Pop(argument);
  r.Target = Pop(argument);
  r.Side = SideFromKeyword(Pop(argument));
  ReadSizeAndOptions(argument, r);
  return r;
}

// Ten digits at most keep the sum far inside 64 bits, so only the last test has to enforce the
// 32-bit limit: 4294967295 passes, 4294967296 does not. On false, number may hold a partial value.
bool ReadWindowNumber(const std::string &target, int64_t &number) {
  if (target.empty() || target.size() > 10) return false;
  number = 0;
  for (char c : target) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number <= 0xFFFFFFFFLL;
}

UndockRequest ReadUndockRequest(std::string argument) {
  UndockRequest r;
  r.Name = Pop(argument);
  r.Close = Pop(argument) == "CLOSE";
  return r;
}

std::string ReadDockInfoName(std::string argument) { return Pop(argument); }

std::string DescribeDockPlace(int32_t side, int32_t queue, int32_t size, int tab, int count, bool shown, bool autoHide) {
  std::string text = std::string(DockSideName(side)) + " " + DecimalText(queue) + " " + DecimalText(size);
  if (count > 1) text += " TAB " + DecimalText(tab) + " " + DecimalText(count) + (shown ? " SHOWN" : " HIDDEN");
  if (autoHide) text += " AUTOHIDE";
  return text;
}

DockAutoHideRequest ReadDockAutoHideRequest(std::string argument) {
  // A braced list is evaluated left to right, so the name is popped before the action word.
  DockAutoHideRequest r = {Pop(argument), AutoHideAction::Unknown};
  const std::string word = Pop(argument);
  const struct {
    const char *Word;
    AutoHideAction Action;
  } actions[] = {{"ON", AutoHideAction::On}, {"OFF", AutoHideAction::Off}, {"SHOW", AutoHideAction::Show},
                 {"HIDE", AutoHideAction::Hide}};
  for (const auto &a : actions)
    if (word == a.Word) r.Action = a.Action;
  return r;
}

VisibleAction ReadDockVisibleAction(std::string argument) {
  const std::string word = Pop(argument);
  if (word.empty()) return VisibleAction::Query;
  if (word == "ON") return VisibleAction::On;
  return word == "OFF" ? VisibleAction::Off : VisibleAction::Unknown;
}

std::string JoinWholeNames(const std::vector<std::string> &names, size_t room) {
  std::string list;
  for (const std::string &name : names) {
    // Counts the separating space too: with room 5, "@a" takes 2 and "@bc" would make 6, so the
    // list ends at "@a". A shorter name further on is not tried.
    size_t length = list.size() + (list.empty() ? 0 : 1) + name.size();
    if (length > room) break;
    list += (list.empty() ? "" : " ") + name;
  }
  return list;
}

DockSizeRequest ReadDockSizeRequest(std::string argument) {
  DockSizeRequest r = {};
  r.Name = Pop(argument);
  r.SizeValid = ParseInt32(Pop(argument), r.Size);
  return r;
}

// The old frame bits go before the option bits are added, or Border would be cleared again:
// 0x80C80000 with Border becomes 0x00080000, then 0x50880000.
uint32_t DockedStyle(uint32_t style, uint32_t optionStyle) {
  return (style & ~kFrameStyle) | kChild | kVisible | optionStyle;
}

uint32_t DockedExStyle(uint32_t exStyle, uint32_t optionExStyle) { return (exStyle & ~kFrameExStyle) | optionExStyle; }
