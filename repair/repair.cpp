#include "repair/repair.h"

#include <cstdint>
#include <iterator>

namespace {

struct DefaultEntry {
  const char *key;
  const char *value;
};

const DefaultEntry kClicks[] = {
    {"status", "dbclick -s"},       {"query", "dbclick -q $$1"}, {"channel", "dbclick -c $$chan"},
    {"nicklist", "dbclick -n $$1"}, {"notify", "we $$1"},        {"message", "we $$1"},
};

const size_t kPopupFileCount = 5;
const char *const kPopupFile = "popups.ini";

const char *const kAliasModule = "aliases";

// The remote modules in load order: mIRC loads them by key, so the ones the others build on
// come first and the user's own additions last.
const char *const kRemoteModules[] = {
    // The base, in the order the rest depends on it.
    "core", "config", "plugin", "events", "themes", "layout",
    // The features, independent of each other, kept in alphabetical order.
    "addressbook", "antiidle", "autoconnect", "autojoin", "autorejoin", "away", "banlist", "clones",
    "colournicks", "ctcpreply", "dccmanager", "floodprotect", "highlight", "ignorelist",
    "kickcounter", "lagmeter", "logging", "mediaplayer", "netsplit", "nickcomplete", "nickprotect",
    "notifylist", "operator", "passwords", "quitmessages", "seen", "servers", "slaps", "sounds",
    "spellcheck", "statusbar", "timestamps", "topichistory", "updates", "urlcatcher",
    "whoiswindow",
    // Start-up once everything is loaded, then the user's overrides.
    "startup", "custom",
};
static_assert(std::size(kRemoteModules) == 44, "the remote files are n0 to n43");

std::string ScriptFile(const char *module) { return std::string("script\\") + module + ".tbr"; }

std::string NumberedKey(size_t index) { return "n" + std::to_string(index); }

}  // namespace

std::vector<IniSection> RepairPlan() {
  std::vector<IniSection> plan;
  plan.push_back({"clicks", {}});
  for (const DefaultEntry &entry : kClicks) plan.back().entries.push_back({entry.key, entry.value});
  plan.push_back({"pfiles", {}});
  for (size_t i = 0; i < kPopupFileCount; ++i) plan.back().entries.push_back({NumberedKey(i), kPopupFile});
  plan.push_back({"afiles", {{NumberedKey(0), ScriptFile(kAliasModule)}}});
  plan.push_back({"rfiles", {}});
  for (size_t i = 0; i < std::size(kRemoteModules); ++i)
    plan.back().entries.push_back({NumberedKey(i), ScriptFile(kRemoteModules[i])});
  return plan;
}

namespace {

// The editing below works on code units: bytes, or UTF-16 units for a UTF-16 file. The names,
// brackets and line ends it looks for are ASCII, which any ASCII-based code page keeps as such
// (lead and trail bytes of double-byte code pages included, since lines are split on LF only and
// a header needs its '[' first on the line).
template <typename Text>
Text Units(const std::string &ascii) {
  return Text(ascii.begin(), ascii.end());
}

template <typename Text>
bool IsBlank(typename Text::value_type unit) {
  return unit == ' ' || unit == '\t';
}

template <typename Text>
bool IsBlankLine(const Text &text, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i)
    if (!IsBlank<Text>(text[i])) return false;
  return true;
}

// The index of the plan's section whose header the line is, -1 for another section's header, -2
// for a line that is no header.
template <typename Text>
int HeaderOf(const Text &text, size_t begin, size_t end, const std::vector<IniSection> &plan) {
  while (begin < end && IsBlank<Text>(text[begin])) ++begin;
  if (begin == end || text[begin] != '[') return -2;
  size_t close = begin + 1;
  while (close < end && text[close] != ']') ++close;
  if (close == end) return -2;
  size_t length = close - begin - 1;
  for (size_t s = 0; s < plan.size(); ++s) {
    const std::string &name = plan[s].name;
    if (name.size() != length) continue;
    size_t i = 0;
    while (i < length) {
      auto unit = text[begin + 1 + i];
      if (unit >= 'A' && unit <= 'Z') unit = static_cast<decltype(unit)>(unit - 'A' + 'a');
      if (unit != static_cast<unsigned char>(name[i])) break;
      ++i;
    }
    if (i == length) return static_cast<int>(s);
  }
  return -1;
}

template <typename Text>
Text LineEndOf(const Text &text) {
  size_t lf = text.find(static_cast<typename Text::value_type>('\n'));
  if (lf != Text::npos && !(lf > 0 && text[lf - 1] == '\r')) return Units<Text>("\n");
  return Units<Text>("\r\n");
}

template <typename Text>
Text SectionText(const IniSection &section, const Text &lineEnd) {
  Text block = Units<Text>("[" + section.name + "]") + lineEnd;
  for (const IniEntry &entry : section.entries) block += Units<Text>(entry.key + "=" + entry.value) + lineEnd;
  return block;
}

template <typename Text>
Text Repaired(const Text &old) {
  const std::vector<IniSection> plan = RepairPlan();
  const Text lineEnd = LineEndOf(old);
  std::vector<bool> written(plan.size(), false);
  Text result;
  // Within a replaced copy, its blank lines since its last other line: kept if the copy ends next.
  bool inReplaced = false;
  Text blanks;
  for (size_t begin = 0; begin < old.size();) {
    size_t lf = old.find(static_cast<typename Text::value_type>('\n'), begin);
    size_t next = lf == Text::npos ? old.size() : lf + 1;
    size_t end = lf == Text::npos ? old.size() : (lf > begin && old[lf - 1] == '\r' ? lf - 1 : lf);
    int header = HeaderOf(old, begin, end, plan);
    if (header != -2 && inReplaced) {
      result += blanks;
      blanks.clear();
    }
    if (header >= 0) {
      if (!written[header]) result += SectionText(plan[header], lineEnd);
      written[header] = true;
      inReplaced = true;
    } else if (header == -1 || !inReplaced) {
      result.append(old, begin, next - begin);
      inReplaced = false;
    } else if (IsBlankLine(old, begin, end)) {
      blanks.append(old, begin, next - begin);
    } else {
      blanks.clear();
    }
    begin = next;
  }
  result += blanks;
  for (size_t s = 0; s < plan.size(); ++s) {
    if (written[s]) continue;
    // A last line without its line end gets one, so that the header starts a line of its own.
    if (!result.empty() && result.back() != '\n') result += lineEnd;
    result += SectionText(plan[s], lineEnd);
  }
  return result;
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16Mark[] = "\xFF\xFE";

}  // namespace

std::string RepairedIni(const std::string &old) {
  if (old.compare(0, 2, kUtf16Mark) == 0) {
    std::u16string units;
    for (size_t i = 2; i + 1 < old.size(); i += 2)
      units += static_cast<char16_t>(static_cast<unsigned char>(old[i]) | static_cast<unsigned char>(old[i + 1]) << 8);
    std::string result = kUtf16Mark;
    for (char16_t unit : Repaired(units)) {
      result += static_cast<char>(unit & 0xFF);
      result += static_cast<char>(unit >> 8);
    }
    if (old.size() % 2 != 0) result += old.back();
    return result;
  }
  if (old.compare(0, 3, kUtf8Mark) == 0) return kUtf8Mark + Repaired(old.substr(3));
  return Repaired(old);
}

const char *RefusedEncoding(const std::string &old) {
  // Whether the file holds a zero byte, or another byte, at an index; neither past its end.
  auto zero = [&old](size_t i) { return i < old.size() && old[i] == '\0'; };
  auto other = [&old](size_t i) { return i < old.size() && old[i] != '\0'; };
  // UTF-32 first: its little-endian mark starts with UTF-16's.
  if (old.compare(0, 4, "\xFF\xFE\0\0", 4) == 0 || (other(0) && zero(1) && zero(2) && zero(3)))
    return "little-endian UTF-32";
  if (old.compare(0, 4, "\0\0\xFE\xFF", 4) == 0 || (zero(0) && zero(1) && zero(2) && other(3)))
    return "big-endian UTF-32";
  if (old.compare(0, 2, kUtf16Mark) == 0) return other(3) ? "8-bit text behind a UTF-16 byte order mark" : nullptr;
  if (old.compare(0, 2, "\xFE\xFF") == 0 || (zero(0) && other(1))) return "big-endian UTF-16";
  if (other(0) && zero(1)) return "UTF-16 without a byte order mark";
  return nullptr;
}

std::u16string SymlinkTarget(const std::string &reparseData) {
  // The layout the system gives: the tag, the data's length and a reserved word, then the offsets
  // and lengths in bytes of the substitute and the print name within the names, flags, the names.
  const uint32_t kSymlinkTag = 0xA000000C;
  const size_t kNames = 20;
  if (reparseData.size() < kNames) return u"";
  auto word = [&reparseData](size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(reparseData[at]) |
                                 static_cast<unsigned char>(reparseData[at + 1]) << 8);
  };
  if ((word(0) | word(2) << 16) != kSymlinkTag) return u"";
  size_t offset = word(8), length = word(10);
  if (length % 2 != 0 || offset + length > reparseData.size() - kNames) return u"";
  std::u16string target;
  for (size_t at = kNames + offset; at < kNames + offset + length; at += 2)
    target += static_cast<char16_t>(word(at));
  return target;
}

namespace {

// The length of the part of a path that ".." does not climb out of: "C:", "\\server\share",
// "\\?\C:", "\\?\UNC\server\share".
size_t RootLength(const std::string &path) {
  size_t at = 0, segments = 1;
  if (path.compare(0, 8, "\\\\?\\UNC\\") == 0) {
    at = 8;
    segments = 2;
  } else if (path.compare(0, 4, "\\\\?\\") == 0) {
    at = 4;
  } else if (path.compare(0, 2, "\\\\") == 0) {
    at = 2;
    segments = 2;
  }
  for (; segments > 0; --segments) {
    size_t slash = path.find('\\', at);
    if (slash == std::string::npos) return path.size();
    at = slash + 1;
  }
  return at - 1;
}

}  // namespace

std::string LinkTargetPath(const std::string &linkPath, const std::string &target) {
  const std::string system = "\\??\\";
  if (target.compare(0, system.size(), system) == 0) return "\\\\?\\" + target.substr(system.size());
  const size_t root = RootLength(linkPath);
  const std::string from = target.compare(0, 1, "\\") == 0 ? linkPath.substr(0, root)
                                                           : linkPath.substr(0, linkPath.rfind('\\') + 1);
  const std::string joined = from + target;
  // Segment by segment after the root: "." and empty ones go, ".." takes the one before with it.
  std::string path = joined.substr(0, root);
  for (size_t begin = root; begin < joined.size();) {
    size_t slash = joined.find('\\', begin);
    if (slash == std::string::npos) slash = joined.size();
    const std::string segment = joined.substr(begin, slash - begin);
    if (segment == "..") {
      path.resize(path.size() > root ? path.rfind('\\') : root);
    } else if (!segment.empty() && segment != ".") {
      path += "\\" + segment;
    }
    begin = slash + 1;
  }
  return path;
}

std::string ShownPath(const std::string &path) {
  const std::string local = "\\\\?\\", unc = "\\\\?\\UNC\\";
  if (path.compare(0, unc.size(), unc) == 0) return "\\\\" + path.substr(unc.size());
  // Only a drive path loses the prefix: a volume's name needs it.
  if (path.compare(0, local.size(), local) == 0 && path.size() > local.size() + 1 && path[local.size() + 1] == ':')
    return path.substr(local.size());
  return path;
}

std::string IniPathBeside(const std::string &programPath) {
  size_t slash = programPath.rfind('\\');
  if (slash == std::string::npos) return "";
  return programPath.substr(0, slash + 1) + "mirc.ini";
}

bool ConfirmsRepair(const std::string &line) {
  std::string answer = line;
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  // Upper-cased, only "y" and "Y" give "Y".
  return answer == "Y" || answer == "y";
}
