/*
 * Checks the planned ini sections, the rewriting of ini bytes and the path and link helpers
 * declared in repair/repair.h, using GoogleTest. The plan tests flatten RepairPlan() into one list
 * and compare it with literals here and with a text list of script files kept beside the test
 * folders. That same list feeds Section(), whose results become the constants that the RepairedIni
 * cases join into whole expected files, so a wrong list shows up in several tests at once. Each
 * RepairedIni case is run twice, the second time on its own expected result. The remaining tests
 * are tables of inputs and answers, where an empty answer often stands for refused or not found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "repair/repair.h"

namespace {

using namespace std::string_literals;

// One ini entry together with the name of its section, so that a position in the whole plan can be
// checked with a single index.
struct Flat {
  std::string section;
  std::string key;
  std::string value;
};

std::string Describe(const Flat &entry) { return "[" + entry.section + "] " + entry.key + "=" + entry.value; }

// The plan as one list of entries, section by section.
std::vector<Flat> Flatten(const std::vector<IniSection> &plan) {
  std::vector<Flat> flat;
  for (const IniSection &section : plan)
    for (const IniEntry &entry : section.entries) flat.push_back({section.name, entry.key, entry.value});
  return flat;
}

// Accepts a value only when lower-case letters and digits, at least one of them, stand between the
// folder and the extension. The same two strings serve for the length check, the ends and the
// loop's bounds.
bool IsScriptFile(const std::string &value) {
  const std::string prefix = "script\\", suffix = ".tbr";
  // Must come before the comparisons: it keeps value.size() - suffix.size() from wrapping below
  // zero. With 7 and 4 characters around the name, the shortest accepted value has 12, as in
  // "script\a.tbr".
  if (value.size() <= prefix.size() + suffix.size()) return false;
  if (value.compare(0, prefix.size(), prefix) != 0) return false;
  if (value.compare(value.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  // Walks just the name between prefix and suffix, so a second backslash or dot, an upper-case
  // letter or a blank there fails the check.
  for (size_t i = prefix.size(); i < value.size() - suffix.size(); ++i) {
    char c = value[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TEST(RepairPlan, FixedSectionsInOrder) {
  const std::vector<IniSection> plan = RepairPlan();
  std::vector<std::string> names;
  for (const IniSection &section : plan) names.push_back(section.name);
  // Compares names and order in one step, so a missing, extra or moved section fails here, even
  // one without entries, which Flatten would not show.
  EXPECT_EQ(names, (std::vector<std::string>{"clicks", "pfiles", "afiles", "rfiles"}));

  // The first twelve entries of the flattened plan, at index 0 to 11: six clicks, five pfiles and
  // the one of afiles. The numbered rfiles after them are covered by the next test.
  const Flat expected[] = {
      {"clicks", "status", "dbclick -s"},
      {"clicks", "query", "dbclick -q $$1"},
      {"clicks", "channel", "dbclick -c $$chan"},
      {"clicks", "nicklist", "dbclick -n $$1"},
      {"clicks", "notify", "we $$1"},
      {"clicks", "message", "we $$1"},
      {"pfiles", "n0", "popups.ini"},
      {"pfiles", "n1", "popups.ini"},
      {"pfiles", "n2", "popups.ini"},
      {"pfiles", "n3", "popups.ini"},
      {"pfiles", "n4", "popups.ini"},
      {"afiles", "n0", "script\\aliases.tbr"},
  };
  const std::vector<Flat> flat = Flatten(plan);
  // The total is 6 + 5 + 1 + 44. It is an ASSERT because the loop below indexes flat, which must
  // not run past a plan that is too short.
  ASSERT_EQ(flat.size(), 56u);
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(Describe(flat[i]), Describe(expected[i])) << "entry " << i;
}

TEST(RepairPlan, RemoteFilesByNumberedKeys) {
  const std::vector<Flat> flat = Flatten(RepairPlan());
  ASSERT_EQ(flat.size(), 56u);
  // Skips the twelve entries before rfiles. The size assertion above keeps begin() + 12 within the
  // list; change the offset together with the fixed entries.
  const std::vector<Flat> remotes(flat.begin() + 12, flat.end());
  ASSERT_EQ(remotes.size(), 44u);

  // Starts with the value of the afiles entry, which sits at index 11, so that an rfiles entry
  // naming the same script counts as a duplicate too.
  std::set<std::string> files = {flat[11].value};
  for (size_t i = 0; i < remotes.size(); ++i) {
    const Flat &entry = remotes[i];
    EXPECT_EQ(entry.section, "rfiles") << Describe(entry);
    // Keys must count up from n0 without a gap, since i is the position within rfiles: the last of
    // the 44 is n43.
    EXPECT_EQ(entry.key, "n" + std::to_string(i)) << Describe(entry);
    EXPECT_TRUE(IsScriptFile(entry.value)) << Describe(entry);
    // insert() reports false in second when the value is already in the set, which is how a script
    // listed twice is found.
    EXPECT_TRUE(files.insert(entry.value).second) << "twice: " << Describe(entry);
  }

  // n6 to n41 are the features, loaded in alphabetical order.
  for (size_t i = 7; i <= 41; ++i)
    EXPECT_LT(remotes[i - 1].value, remotes[i].value) << Describe(remotes[i - 1]) << " before "
                                                      << Describe(remotes[i]);
}

// The module table as the tests know it, "section value" a line, beside the test folders.
std::vector<std::string> ExpectedScriptFiles() {
  // Located from the path the compiler recorded for this source: two parent_path() calls lead from
  // tests/native/repair_test.cpp to tests. A file that cannot be opened gives an empty list rather
  // than an error, and the size assertion in the test below reports that.
  std::ifstream list(std::filesystem::path(__FILE__).parent_path().parent_path() / "repair_modules.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  // The order of the lines is kept, because both the order test and the key numbers in Section()
  // depend on it.
  return lines;
}

TEST(RepairPlan, ScriptFilesAreTheModuleTableInOrder) {
  const std::vector<std::string> expected = ExpectedScriptFiles();
  // 45 is the one afiles entry plus the 44 of rfiles. Adding a script means changing the list,
  // this number and the sizes and offsets in the plan tests together.
  ASSERT_EQ(expected.size(), 45u) << "the list of the tests' module table";
  std::vector<std::string> written;
  for (const Flat &entry : Flatten(RepairPlan()))
    if (entry.section == "afiles" || entry.section == "rfiles") written.push_back(entry.section + " " + entry.value);
  // Sizes have to agree first, as the loop indexes both lists by the bounds of expected.
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "script file " << i;
}

// A repaired section as the file must hold it, built from the tests' own tables.
std::string Section(const std::string &name, const std::string &eol) {
  // The header is written for whatever name is given; the entries depend on which of the parts
  // below match. For afiles and rfiles they come from the list, while clicks and pfiles are
  // spelled out here instead of being taken from RepairPlan(), which keeps the expectation
  // independent of the code under test.
  std::string text = "[" + name + "]" + eol;
  if (name == "clicks")
    text += "status=dbclick -s" + eol + "query=dbclick -q $$1" + eol + "channel=dbclick -c $$chan" + eol +
            "nicklist=dbclick -n $$1" + eol + "notify=we $$1" + eol + "message=we $$1" + eol;
  if (name == "pfiles")
    for (int i = 0; i < 5; ++i) text += "n" + std::to_string(i) + "=popups.ini" + eol;
  // Numbers the matching lines from zero within this section. The blank is part of the compared
  // prefix, so a longer section name does not match. For afiles, the line "afiles
  // script\aliases.tbr" is cut after 7 characters and becomes "n0=script\aliases.tbr".
  int key = 0;
  for (const std::string &line : ExpectedScriptFiles())
    if (line.compare(0, name.size() + 1, name + " ") == 0)
      text += "n" + std::to_string(key++) + "=" + line.substr(name.size() + 1) + eol;
  return text;
}

// These constants are built before the tests run, in the order they are defined within this file.
// The line ends must therefore stay above the sections, and the sections above the joined texts
// that use them.
const std::string kCrLf = "\r\n", kLf = "\n";
const std::string kClicks = Section("clicks", kCrLf), kPfiles = Section("pfiles", kCrLf),
                  kAfiles = Section("afiles", kCrLf), kRfiles = Section("rfiles", kCrLf);
// The four sections in the plan's order, which is what gets appended to a file that has none of
// them.
const std::string kAll = kClicks + kPfiles + kAfiles + kRfiles;
const std::string kAllLf = Section("clicks", kLf) + Section("pfiles", kLf) + Section("afiles", kLf) +
                           Section("rfiles", kLf);

// Bytes shown with the invisible ones escaped, so that a failure shows where line ends differ.
std::string Shown(const std::string &bytes) {
  std::string shown;
  // The bytes are taken as unsigned so that c >> 4 stays between 0 and 15 for bytes above 127; a
  // negative char would index outside the digits.
  for (unsigned char c : bytes) {
    // The backslash is escaped as well, so a literal "\x0D" in the data cannot be mistaken for an
    // escaped CR.
    if (c >= 32 && c < 127 && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      const char *digits = "0123456789ABCDEF";
      // High half first: a CR, 13, gives digits[0] and digits[13], shown as \x0D. A line feed is
      // followed by a real line break too, which keeps the output readable line by line.
      shown += std::string("\\x") + digits[c >> 4] + digits[c & 15];
      if (c == '\n') shown += "\n";
    }
  }
  return shown;
}

// Stays silent on equal bytes. Otherwise it adds a failure that does not end the test, so the
// other cases of a table still run.
void ExpectSame(const std::string &name, const std::string &old, const std::string &expected,
                const std::string &actual) {
  if (actual == expected) return;
  // Ends as the length of the common start. If one text is merely the beginning of the other, this
  // is the length of the shorter: "ab" against "ab\r\n" differs at byte 2.
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  ADD_FAILURE() << name << ": differs at byte " << at << "\n--- old:\n"
                << Shown(old) << "\n--- expected:\n"
                << Shown(expected) << "\n--- actual:\n"
                << Shown(actual);
}

// Repaired as expected; and a second repair changes nothing.
void ExpectRepaired(const std::string &name, const std::string &old, const std::string &expected) {
  ExpectSame(name, old, expected, RepairedIni(old));
  // Feeds the expected text back in, so each expected value in the tables must itself be a
  // finished file: its sections, their place and their line ends may not change again.
  ExpectSame(name + ", repaired again", expected, expected, RepairedIni(expected));
}

// The table fixes these rules: a section is rewritten where its first copy stood, later copies are
// dropped, and missing sections follow at the end in the plan's order. Section names match
// whatever their case, but blanks inside the brackets make another name. Blank lines that end a
// replaced copy stay in the file, while comments and entries inside it go.
TEST(RepairedIni, KeepsEveryOtherLineByteForByte) {
  const std::string mirc = "[mirc]\r\nuser=Someone\r\nnick=someone\r\n";
  const std::string options = "[options]\r\nn0=0,1,0,0\r\n";
  // New lines take the line end of the file's first line, or CRLF if there is none.
  // "[mirc]\nnick=a\r\n" therefore gets LF sections while its own CRLF stays. A lone CR ends no
  // line: "[clicks]\rstatus=x" is a single header line and is replaced whole, and a file ending in
  // "quit=a\r" gets a full CRLF added before the sections.
  const struct {
    std::string name;
    // Held as std::string because some cases contain NUL bytes. Those literals need the s suffix,
    // as a plain literal would be cut at the first NUL when converted.
    std::string old;
    std::string expected;
  } cases[] = {
      {"empty file", "", kAll},
      {"CRLF, the four sections in place",
       mirc + "[clicks]\r\nstatus=/lusers\r\nextra=/echo\r\n[pfiles]\r\nn5=mine.ini\r\n" + options +
           "[afiles]\r\nn1=old.tbr\r\n[rfiles]\r\nn44=gone.tbr\r\n[windows]\r\nmain=0\r\n",
       mirc + kClicks + kPfiles + options + kAfiles + kRfiles + "[windows]\r\nmain=0\r\n"},
      {"LF", "[mirc]\nnick=a\n[clicks]\nstatus=x\n[text]\ncommandchar=/\n",
       "[mirc]\nnick=a\n" + Section("clicks", kLf) + "[text]\ncommandchar=/\n" + Section("pfiles", kLf) +
           Section("afiles", kLf) + Section("rfiles", kLf)},
      {"mixed line ends: the first one counts", "[mirc]\nnick=a\r\n[clicks]\r\nstatus=x\r\n[text]\r\n",
       "[mirc]\nnick=a\r\n" + Section("clicks", kLf) + "[text]\r\n" + Section("pfiles", kLf) +
           Section("afiles", kLf) + Section("rfiles", kLf)},
      {"no sections yet, no line end at the end", "[mirc]\r\nnick=a", "[mirc]\r\nnick=a\r\n" + kAll},
      {"a single line without line end", "nick=a", "nick=a\r\n" + kAll},
      {"blank lines and comments outside",
       "; my settings\r\n\r\n[mirc]\r\n\r\n  \r\nnick=a\r\n;[clicks]\r\n\t\r\n[text]\r\n\r\n",
       "; my settings\r\n\r\n[mirc]\r\n\r\n  \r\nnick=a\r\n;[clicks]\r\n\t\r\n[text]\r\n\r\n" + kAll},
      {"blank lines ending a replaced copy stay, those inside it go",
       "[clicks]\r\n\r\nstatus=x\r\n; a comment\r\n\r\n \r\n[mirc]\r\n",
       kClicks + "\r\n \r\n[mirc]\r\n" + kPfiles + kAfiles + kRfiles},
      {"blank lines ending the file after a replaced copy",
       "[mirc]\r\n[rfiles]\r\nn0=x\r\n\r\n", "[mirc]\r\n" + kRfiles + "\r\n" + kClicks + kPfiles + kAfiles},
      {"spacing, keys without '=', spaced section names",
       "[mirc]\r\nkey=  spaced  \r\n key = value \r\nlone key\r\n=\r\n[ my section ]\r\n  x  \r\n",
       "[mirc]\r\nkey=  spaced  \r\n key = value \r\nlone key\r\n=\r\n[ my section ]\r\n  x  \r\n" + kAll},
      {"a NUL and a lone CR in values",
       "[mirc]\r\nnick=a\0b\r\nquit=one\rtwo\r\n[clicks]\rstatus=x\r\n"s,
       "[mirc]\r\nnick=a\0b\r\nquit=one\rtwo\r\n"s + kAll},
      {"a CR alone before the last byte", "[mirc]\r\nquit=a\r", "[mirc]\r\nquit=a\r\r\n" + kAll},
      {"every copy goes, the first one's place counts",
       "[clicks]\r\nstatus=old\r\n\r\n[mirc]\r\nnick=a\r\n[Clicks]\r\nquery=stale\r\n\r\n[text]\r\n[CLICKS]\r\n"
       "x=1\r\n",
       kClicks + "\r\n[mirc]\r\nnick=a\r\n\r\n[text]\r\n" + kPfiles + kAfiles + kRfiles},
      {"names in other cases are written in the plan's",
       "[PFILES]\r\nn9=a\r\n[rFiles]\r\n[AFiles]\r\n[cLiCkS]\r\n", kPfiles + kRfiles + kAfiles + kClicks},
      {"a name with blanks inside the brackets is another section",
       "[ clicks ]\r\nstatus=mine\r\n[clicks ]\r\n[clicks2]\r\n",
       "[ clicks ]\r\nstatus=mine\r\n[clicks ]\r\n[clicks2]\r\n" + kAll},
      {"headers after blanks and with text after the bracket",
       "  [afiles]\r\nn0=x\r\n\t[mirc] ; main\r\nnick=a\r\n[rfiles] old\r\nn0=y\r\n",
       kAfiles + "\t[mirc] ; main\r\nnick=a\r\n" + kRfiles + kClicks + kPfiles},
      {"a '[' line without ']' is no header",
       "[clicks]\r\n[broken\r\n[mirc\r\n", kAll},
      {"a header's line end decides nothing, the file's first does",
       "[clicks]\nstatus=x\r\n", Section("clicks", kLf) + Section("pfiles", kLf) + Section("afiles", kLf) +
                                      Section("rfiles", kLf)},
      {"UTF-8 without mark",
       "[mirc]\r\nuser=\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\nnick=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
       "\r\nquit=\xF0\x9F\x98\x80\r\n[clicks]\r\nstatus=\xE4\xBD\xA0\r\n",
       "[mirc]\r\nuser=\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\nnick=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
       "\r\nquit=\xF0\x9F\x98\x80\r\n" +
           kAll},
      {"UTF-8 with mark, a repaired section first",
       "\xEF\xBB\xBF[clicks]\r\nstatus=x\r\n[mirc]\r\nuser=\xD0\x9F\xD1\x80\xE6\x97\xA5\xF0\x9F\x98\x80\r\n",
       "\xEF\xBB\xBF" + kClicks + "[mirc]\r\nuser=\xD0\x9F\xD1\x80\xE6\x97\xA5\xF0\x9F\x98\x80\r\n" + kPfiles +
           kAfiles + kRfiles},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", "\xEF\xBB\xBF" + kAll},
      {"Shift-JIS trail bytes that look like brackets",
       "[mirc]\r\nnick=\x83\x5B\x83\x5D\r\n\x83\x5B[clicks]\r\n",
       "[mirc]\r\nnick=\x83\x5B\x83\x5D\r\n\x83\x5B[clicks]\r\n" + kAll},
  };
  for (const auto &c : cases) ExpectRepaired(c.name, c.old, c.expected);
}

// UTF-16LE bytes of an ASCII or UTF-16 text.
std::string Utf16(const std::u16string &text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Widens each char to one unit, which is right for ASCII alone. Texts with other letters must use
// the u"" overload, since the bytes of a UTF-8 letter would become separate units.
std::string Utf16(const std::string &ascii) { return Utf16(std::u16string(ascii.begin(), ascii.end())); }

// The same editing rules on two-byte units: the mark stays in front, and inserted sections must be
// UTF-16 as well. In the case with an odd last byte, the appended sections go before that byte, so
// the units ahead of it stay aligned.
TEST(RepairedIni, Utf16FilesStayUtf16) {
  const std::string mark = "\xFF\xFE";
  // Contains Cyrillic, Japanese and a character stored as a surrogate pair, plus spacing around a
  // key and a blank last line, so that a round trip through a narrower encoding would show as a
  // difference.
  const std::string mirc = Utf16(u"[mirc]\r\nuser=\u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C\u8A9E "
                                 u"\U0001F600\r\n key =  spaced  \r\n\r\n");
  // A unit whose low byte is '\n' or '[' is no line end or bracket.
  const std::string lookalikes = Utf16(u"[text]\r\nx=\u010A\u015B\u015D\r\n");
  // In the case with every section, [Clicks] is rewritten in place, the second [clicks] goes,
  // [rfiles] is rewritten where it stands, and pfiles and afiles follow it at the end.
  const struct {
    std::string name;
    std::string old;
    std::string expected;
  } cases[] = {
      {"mark alone", mark, mark + Utf16(kAll)},
      {"CRLF with every section",
       mark + mirc + Utf16("[Clicks]\r\nstatus=x\r\n[clicks]\r\n") + lookalikes + Utf16("[rfiles]\r\nn0=a\r\n"),
       mark + mirc + Utf16(kClicks) + lookalikes + Utf16(kRfiles + kPfiles + kAfiles)},
      {"LF", mark + Utf16("[mirc]\nnick=a\n[pfiles]\nn0=x\n"),
       mark + Utf16("[mirc]\nnick=a\n" + Section("pfiles", kLf) + Section("clicks", kLf) + Section("afiles", kLf) +
                    Section("rfiles", kLf))},
      {"an odd last byte stays last", mark + Utf16("[mirc]\r\n") + "\x41",
       mark + Utf16("[mirc]\r\n" + kAll) + "\x41"},
  };
  for (const auto &c : cases) ExpectRepaired(c.name, c.old, c.expected);
}

TEST(RefusedEncoding, EveryFormTheEditingWouldMix) {
  const std::string little = "UTF-16 without a byte order mark", big = "big-endian UTF-16";
  const std::string little32 = "little-endian UTF-32", big32 = "big-endian UTF-32";
  const std::string mismatched = "8-bit text behind a UTF-16 byte order mark";
  // Puts a zero byte before each character, so "[" becomes 00 5B. Like the ASCII overload of
  // Utf16, it suits ASCII text alone.
  auto bigEndian = [](const std::string &ascii) {
    std::string bytes;
    for (char c : ascii) bytes += std::string(1, '\0') + c;
    return bytes;
  };
  // Some neighbouring cases differ by little. One or two leading zero bytes, or four, are still
  // edited, but three zeros before "[" are big-endian UTF-32. Behind the FF FE mark, the bytes E9
  // 00 form the unit U+00E9 and are accepted, while 8-bit "[m" would read as the single unit
  // 0x6D5B and is refused.
  const struct {
    std::string name;
    std::string old;
    std::string refused;  // empty: edited
  } cases[] = {
      {"empty file", "", ""},
      {"one byte", "[", ""},
      {"a zero byte alone", "\0"s, ""},
      {"ANSI", "[mirc]\r\nnick=a\r\n", ""},
      {"a NUL in a value", "[mirc]\r\nnick=a\0b\r\n"s, ""},
      {"UTF-8 with mark", "\xEF\xBB\xBF[mirc]\r\n", ""},
      {"UTF-8 letters first", "\xD0\x9F\xD1\x80=1\r\n", ""},
      {"UTF-16LE with mark", "\xFF\xFE" + Utf16("[mirc]\r\n"), ""},
      {"UTF-16LE with mark, a letter outside ASCII first", "\xFF\xFE" + Utf16(u"\u00E9=1\r\n"), ""},
      {"UTF-16LE mark and one more byte", "\xFF\xFE[", ""},
      {"two zero bytes", "\0\0[mirc]"s, ""},
      {"four zero bytes", "\0\0\0\0[mirc]"s, ""},
      {"UTF-16LE without mark", Utf16("[mirc]\r\n"), little},
      {"UTF-16LE without mark, a line end first", Utf16("\r\n[mirc]\r\n"), little},
      {"UTF-16LE without mark, one unit", Utf16(";"), little},
      {"UTF-16BE with mark", "\xFE\xFF" + bigEndian("[mirc]\r\n"), big},
      {"UTF-16BE mark alone", "\xFE\xFF", big},
      {"UTF-16BE without mark", bigEndian("[mirc]\r\n"), big},
      {"UTF-16BE without mark, a comment first", bigEndian("; settings\r\n"), big},
      // FF FE 00 00 is the UTF-32LE mark, not a UTF-16 file starting with a NUL.
      {"UTF-32LE with mark", "\xFF\xFE\0\0[\0\0\0"s, little32},
      {"UTF-32LE mark alone", "\xFF\xFE\0\0"s, little32},
      {"UTF-32LE without mark", "[\0\0\0m\0\0\0"s, little32},
      {"UTF-32BE with mark", "\0\0\xFE\xFF\0\0\0["s, big32},
      {"UTF-32BE mark alone", "\0\0\xFE\xFF"s, big32},
      {"UTF-32BE without mark", "\0\0\0[\0\0\0m"s, big32},
      {"UTF-16LE mark before 8-bit text", "\xFF\xFE[mirc]\r\nnick=a\r\n", mismatched},
      {"UTF-16LE mark before a line end", "\xFF\xFE\r\n[mirc]\r\n", mismatched},
      {"UTF-16LE mark before a UTF-8 mark", "\xFF\xFE\xEF\xBB\xBF[mirc]\r\n", mismatched},
  };
  for (const auto &c : cases) {
    // A null result means the bytes may be edited. It is turned into an empty string before
    // comparing, because building a std::string from a null pointer is undefined.
    const char *refused = RefusedEncoding(c.old);
    EXPECT_EQ(refused ? refused : "", c.refused) << c.name << ": '" << Shown(c.old) << "'";
  }
}

TEST(ShownPath, WithoutTheFinalPathsPrefix) {
  const struct {
    std::string path;
    std::string shown;
  } cases[] = {
      {"\\\\?\\C:\\mIRC\\mirc.ini", "C:\\mIRC\\mirc.ini"},
      {"\\\\?\\Z:\\tmp\\shared\\tamberlin.ini", "Z:\\tmp\\shared\\tamberlin.ini"},
      {"\\\\?\\UNC\\server\\share\\mirc.ini", "\\\\server\\share\\mirc.ini"},
      {"\\\\?\\Volume{0a1b}\\mirc.ini", "\\\\?\\Volume{0a1b}\\mirc.ini"},
      {"\\\\?\\", "\\\\?\\"},
      {"\\\\?\\C", "\\\\?\\C"},
      {"C:\\mIRC\\mirc.ini", "C:\\mIRC\\mirc.ini"},
      {"\\\\server\\share\\mirc.ini", "\\\\server\\share\\mirc.ini"},
      {"", ""},
  };
  for (const auto &c : cases) EXPECT_EQ(ShownPath(c.path), c.shown) << "'" << c.path << "'";
}

// A link's reparse data as the system gives it: tag, data length, reserved, then the offsets and
// lengths in bytes of the substitute and print names within the path buffer, flags, path buffer.
std::string ReparseData(uint32_t tag, const std::u16string &substitute, const std::u16string &print,
                        bool printFirst = false) {
  // Appends the low 16 bits of the value, low byte first. Larger values would be cut silently, so
  // the names given here must stay short.
  auto put16 = [](std::string &bytes, size_t value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
  };
  // Encodes the names in the order they are stored. Neither gets a terminating NUL; the lengths
  // alone mark where they end.
  const std::string first = Utf16(printFirst ? print : substitute), second = Utf16(printFirst ? substitute : print);
  std::string bytes;
  put16(bytes, tag & 0xFFFF);
  put16(bytes, tag >> 16);
  // Counts what follows the first 8 bytes: four 16-bit offsets and lengths plus 4 bytes of flags
  // make 12, then both names.
  put16(bytes, 12 + first.size() + second.size());
  put16(bytes, 0);
  // The name stored first has offset 0 and the other starts where the first ends, so the
  // substitute name's offset is nonzero only when the print name comes first. Lengths are units
  // times two, as the fields count bytes.
  put16(bytes, printFirst ? first.size() : 0);
  put16(bytes, substitute.size() * 2);
  put16(bytes, printFirst ? 0 : first.size());
  put16(bytes, print.size() * 2);
  // The flags stay zero even for a relative target. They end the header at byte 20, where the path
  // buffer begins.
  bytes += std::string(4, '\0');
  return bytes + first + second;
}

TEST(SymlinkTarget, TheSubstituteNameWithinTheData) {
  // The helper lays out both tags the same way, so the junction case is refused for its tag and
  // not for its shape.
  const uint32_t symlink = 0xA000000C, mountPoint = 0xA0000003;
  const std::string absolute = ReparseData(symlink, u"\\??\\D:\\shared\\mirc.ini", u"D:\\shared\\mirc.ini");
  // The absolute link's data with one byte changed.
  auto patched = [&absolute](size_t at, char byte) {
    std::string data = absolute;
    data[at] = byte;
    return data;
  };
  // The cut cases fall on either side of the 20-byte header: 19 bytes lack its last byte, while 30
  // bytes hold the header and just 10 of the name's 44 bytes.
  const struct {
    std::string name;
    std::string data;
    std::u16string target;  // empty: no symbolic link's target
  } cases[] = {
      {"absolute", absolute, u"\\??\\D:\\shared\\mirc.ini"},
      {"relative", ReparseData(symlink, u"..\\shared\\\u65E5.ini", u"..\\shared\\\u65E5.ini"),
       u"..\\shared\\\u65E5.ini"},
      {"print name stored first", ReparseData(symlink, u"\\??\\C:\\a.ini", u"C:\\a.ini", true),
       u"\\??\\C:\\a.ini"},
      {"empty print name", ReparseData(symlink, u"shared.ini", u""), u"shared.ini"},
      {"a junction's data", ReparseData(mountPoint, u"\\??\\C:\\dir", u"C:\\dir"), u""},
      {"empty substitute name", ReparseData(symlink, u"", u"C:\\a.ini"), u""},
      {"cut short in the substitute name", absolute.substr(0, 30), u""},
      {"cut short in the header", absolute.substr(0, 19), u""},
      {"no data", "", u""},
      // Offsets and lengths as stored: nothing is read beyond the data.
      {"substitute name's offset past the data", patched(8, '\x40'), u""},
      {"substitute name's length past the data", patched(11, '\x01'), u""},
      {"odd length", patched(10, '\x21'), u""},
  };
  for (const auto &c : cases)
    EXPECT_TRUE(SymlinkTarget(c.data) == c.target) << c.name << ": '" << Shown(c.data) << "'";
}

TEST(LinkTargetPath, WhereTheLinkLeads) {
  const struct {
    std::string link;
    std::string target;
    std::string path;
  } cases[] = {
      {"C:\\mIRC\\mirc.ini", "\\??\\D:\\shared\\mirc.ini", "\\\\?\\D:\\shared\\mirc.ini"},
      {"C:\\mIRC\\mirc.ini", "\\??\\UNC\\server\\share\\mirc.ini", "\\\\?\\UNC\\server\\share\\mirc.ini"},
      {"C:\\mIRC\\mirc.ini", "shared.ini", "C:\\mIRC\\shared.ini"},
      {"C:\\mIRC\\mirc.ini", "..\\sync\\mirc.ini", "C:\\sync\\mirc.ini"},
      {"C:\\mIRC\\mirc.ini", ".\\old\\..\\.\\new.ini", "C:\\mIRC\\new.ini"},
      {"C:\\mIRC\\mirc.ini", "..\\..\\..\\top.ini", "C:\\top.ini"},
      {"C:\\mIRC\\mirc.ini", "\\sync\\mirc.ini", "C:\\sync\\mirc.ini"},
      {"\\\\server\\share\\mIRC\\mirc.ini", "..\\..\\..\\top.ini", "\\\\server\\share\\top.ini"},
      {"\\\\server\\share\\mIRC\\mirc.ini", "\\top.ini", "\\\\server\\share\\top.ini"},
      {"\\\\?\\C:\\mIRC\\mirc.ini", "..\\top.ini", "\\\\?\\C:\\top.ini"},
      {"\\\\?\\UNC\\server\\share\\m\\mirc.ini", "..\\..\\top.ini", "\\\\?\\UNC\\server\\share\\top.ini"},
      {"Z:\\tmp\\a\\mirc.ini", "..\\a-0\\mirc.ini", "Z:\\tmp\\a-0\\mirc.ini"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(LinkTargetPath(c.link, c.target), c.path) << "'" << c.link << "' to '" << c.target << "'";
}

// The backslash itself is kept and mirc.ini added after it, so dots in folder names such as
// tools.d do not matter. A program path without a backslash names no folder and gives an empty
// result.
TEST(IniPathBeside, CutsAfterTheLastBackslash) {
  const struct {
    std::string program;
    std::string expected;
  } cases[] = {
      {"C:\\mIRC\\tamberfix.exe", "C:\\mIRC\\mirc.ini"},
      {"C:\\Program Files\\mIRC 7.1\\tools.d\\fix.exe", "C:\\Program Files\\mIRC 7.1\\tools.d\\mirc.ini"},
      {"C:\\tamberfix.exe", "C:\\mirc.ini"},
      {"\\\\server\\share\\mirc\\tamberfix.exe", "\\\\server\\share\\mirc\\mirc.ini"},
      {"tamberfix.exe", ""},
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IniPathBeside(c.program), c.expected) << "'" << c.program << "'";
}

// The line must be exactly y or Y, with at most one CR after it, as remains when a CRLF line is
// read up to its LF. Blanks, a second CR or a trailing NUL turn it into a refusal. The NUL case
// passes its length of 2 explicitly, since a plain literal would end at the NUL and read as "y".
TEST(ConfirmsRepair, OnlyYAlone) {
  const struct {
    std::string line;
    bool confirms;
  } cases[] = {
      {"y", true},     {"Y", true},       {"y\r", true},   {"Y\r", true},
      {"yes", false},  {" y", false},     {"y ", false},   {"", false},
      {"\r", false},   {"y\r\r", false},  {"\ry", false},  {"n", false},
      {"yy", false},   {"\t", false},     {std::string("y\0", 2), false},
      {"\xff", false}, {"Yes\r", false},
  };
  // The size is printed as well, because a CR or NUL in the line would not be visible in the
  // message.
  for (const auto &c : cases)
    EXPECT_EQ(ConfirmsRepair(c.line), c.confirms) << "line '" << c.line << "' (" << c.line.size()
                                                   << " bytes)";
}

}  // namespace
