// Dock, Undock and DockSize arguments: any text reads without harm, and an argument put together
// from known parts reads back as those parts whatever the spacing and letter case.
#include <cstdint>
#include <string>
#include <vector>

#include "docking/dockrequest.h"
#include "fuzz_support.h"
#include "frame/dockside.h"

namespace {

// Together these masks hold the bits that the kOptions rows give. A row with a new bit needs it
// here too, or the checks below fail once its word is read.
constexpr uint32_t kOptionStyles = 0x00800000 | 0x00400000;
constexpr uint32_t kOptionExStyles = 0x00000100 | 0x00000200 | 0x00020000 | 0x00000001;

struct Option {
  const char *Word;
  uint32_t Style, ExStyle;
};
const Option kOptions[] = {
    {"WindowEdge", 0, 0x100}, {"ClientEdge", 0, 0x200},    {"StaticEdge", 0, 0x20000},
    {"DlgModal", 0, 0x1},     {"Border", 0x800000, 0},     {"DlgFrame", 0x400000, 0},
};

// A word that is no number and no keyword of any of the three exports.
std::string Junk(FuzzedDataProvider &in) { return "~" + Word(in, 8); }

void CheckName(const std::string &name) {
  Require(name.find(' ') == std::string::npos, "a window name holds no space");
  Require(AsciiUpper(name) == name, "a window name is upper-cased");
}

// Only rules that hold for arbitrary bytes are asked here, so the queue value counts just when it
// is marked valid.
void CheckAnyText(const std::string &text) {
  DockRequest dock = ReadDockRequest(text);
  CheckName(dock.Name);
  Require(dock.Side >= kUnknownSide && dock.Side < kDockSides, "the side is a side or unknown");
  Require(!dock.QueueValid || (dock.Queue >= -1 && dock.Queue < kSlotsPerSide), "a valid queue position is -1..4");
  Require((dock.Style & ~kOptionStyles) == 0 && (dock.ExStyle & ~kOptionExStyles) == 0,
          "options give frame bits only");
  CheckName(ReadUndockRequest(text).Name);
  CheckName(ReadDockSizeRequest(text).Name);
}

// Builds an argument word by word, keeps beside it what each word should give, and compares the
// two after a single reading.
void CheckDock(FuzzedDataProvider &in) {
  const std::string name = Word(in, 16);
  std::string text = Margin(in) + name + Gap(in);

  // The range includes kDockSides itself, which writes junk and must read as the unknown side.
  const int side = in.ConsumeIntegralInRange(0, kDockSides);
  text += side < kDockSides ? AnyCase(in, DockSideName(side)) : Junk(in);

  const bool queueIsNumber = in.ConsumeBool();
  // One branch stays within -2..5, around the valid range, so that both its ends are met often;
  // arbitrary 32-bit values would hardly ever hit them.
  const int32_t queue = in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 5) : in.ConsumeIntegral<int32_t>();
  text += Gap(in) + (queueIsNumber ? IntegerTokenText(in, queue, 32) : Junk(in));

  // The size may be left out. What follows the queue is then an option, junk or nothing, and junk
  // starts with a tilde, so it cannot pass for a number.
  const bool hasSize = in.ConsumeBool();
  const int32_t size = in.ConsumeIntegral<int32_t>();
  if (hasSize) text += Gap(in) + IntegerTokenText(in, size, 32);

  uint32_t style = 0, exStyle = 0;
  for (int n = in.ConsumeIntegralInRange(0, 8); n > 0; --n) {
    // One past the last index picks junk, which must add no bits. Words may repeat: Border twice
    // still gives 0x800000, as the bits are or-ed.
    const size_t pick = in.ConsumeIntegralInRange<size_t>(0, std::size(kOptions));
    if (pick < std::size(kOptions)) {
      text += Gap(in) + AnyCase(in, kOptions[pick].Word);
      style |= kOptions[pick].Style;
      exStyle |= kOptions[pick].ExStyle;
    } else {
      text += Gap(in) + Junk(in);
    }
  }
  text += Margin(in);

  const DockRequest r = ReadDockRequest(text);
  Require(r.Name == AsciiUpper(name), "Dock: the name reads back upper-cased");
  Require(r.Side == (side < kDockSides ? side : kUnknownSide), "Dock: the side reads back");
  Require(r.QueueValid == (queueIsNumber && queue >= -1 && queue < kSlotsPerSide), "Dock: queue validity");
  Require(!r.QueueValid || r.Queue == queue, "Dock: the queue position reads back");
  Require(r.HasSize == hasSize && (!hasSize || r.Size == size), "Dock: the size reads back");
  Require(r.Style == style && r.ExStyle == exStyle, "Dock: the option words give their bits");

  // The present styles are arbitrary, so they may hold frame bits that docking has to clear:
  // 0x800000 in current without the word Border must be gone from docked.
  const uint32_t current = in.ConsumeIntegral<uint32_t>(), currentEx = in.ConsumeIntegral<uint32_t>();
  const uint32_t docked = DockedStyle(current, r.Style), dockedEx = DockedExStyle(currentEx, r.ExStyle);
  const uint32_t child = 0x40000000, visible = 0x10000000, popup = 0x80000000, thickFrame = 0x00040000;
  Require((docked & (child | visible)) == (child | visible), "a docked window is a visible child");
  Require((docked & (popup | thickFrame)) == 0, "a docked window has no popup or sizing frame");
  Require((docked & kOptionStyles) == r.Style, "frame style bits are the options' alone");
  Require((dockedEx & kOptionExStyles) == r.ExStyle, "frame extended bits are the options' alone");
  // The bits that docking neither forces nor takes from the options. The extended style has no
  // forced bits, so its mask below is the options' alone.
  const uint32_t kept = ~(kOptionStyles | child | visible | popup | thickFrame);
  Require((docked & kept) == (current & kept), "other style bits are kept");
  Require((dockedEx & ~kOptionExStyles) == (currentEx & ~kOptionExStyles), "other extended bits are kept");
}

void CheckUndock(FuzzedDataProvider &in) {
  const std::string name = Word(in, 16);
  std::string text = Margin(in) + name;
  const int second = in.ConsumeIntegralInRange(0, 2);  // none, CLOSE, another word
  if (second == 1) text += Gap(in) + AnyCase(in, "close");
  if (second == 2) text += Gap(in) + Junk(in);
  // A third word must change nothing: with junk second and close third, Close stays false.
  if (second != 0 && in.ConsumeBool()) text += Gap(in) + (in.ConsumeBool() ? "close" : Junk(in));
  text += Margin(in);
  const UndockRequest r = ReadUndockRequest(text);
  Require(r.Name == AsciiUpper(name), "Undock: the name reads back upper-cased");
  Require(r.Close == (second == 1), "Undock: CLOSE only as the second word");
}

// Any 32-bit size is valid, negative ones too: -1 may be written in decimal or as ffffffff after a
// prefix.
void CheckDockSize(FuzzedDataProvider &in) {
  const std::string name = Word(in, 16);
  const bool isNumber = in.ConsumeBool();
  const int32_t size = in.ConsumeIntegral<int32_t>();
  std::string text = Margin(in) + name + Gap(in) + (isNumber ? IntegerTokenText(in, size, 32) : Junk(in)) + Margin(in);
  const DockSizeRequest r = ReadDockSizeRequest(text);
  Require(r.Name == AsciiUpper(name), "DockSize: the name reads back upper-cased");
  Require(r.SizeValid == isNumber && (!isNumber || r.Size == size), "DockSize: the size reads back");
}

}  // namespace

// The input serves twice, whole as raw text and then as the source of choices. The three checks
// share one provider, so a draw added to an earlier one changes what saved inputs mean to the
// later ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  CheckAnyText(std::string(reinterpret_cast<const char *>(data), size));
  FuzzedDataProvider in(data, size);
  CheckDock(in);
  CheckUndock(in);
  CheckDockSize(in);
  return 0;
}
