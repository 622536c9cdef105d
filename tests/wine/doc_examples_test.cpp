// The examples of the reference and of the example script, run against the stand-in host: every
// call must get the answer its "; answers: ..." line shows.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/wine/fixture.h"

namespace {

struct Example {
  int Line;
  std::string Export, Argument;  // the argument as written, identifiers not yet evaluated
  std::string Answer;            // as the document shows it; empty when it shows none
};

// A block of examples that runs in one fresh host: a code block of the reference, or the whole
// example script.
struct Block {
  std::vector<Example> Examples;
  std::vector<std::string> Opened;  // the lines that open windows
};

std::vector<std::string> ReadLines(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string &s) {
  size_t first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// "$dll(tamber.dll, NAME, ARGUMENT)" and "/dll tamber.dll NAME ARGUMENT" calls on a line. The
// identifier form's argument ends at the parenthesis that closes $dll.
bool ReadCall(const std::string &line, Example &example) {
  static const std::regex command(R"(^\s*/+dll tamber\.dll (\S+) ?(.*)$)");
  std::smatch m;
  if (std::regex_match(line, m, command)) {
    example.Export = m[1];
    example.Argument = Trim(m[2]);
    return true;
  }
  const std::string opening = "$dll(tamber.dll, ";
  size_t at = line.find(opening);
  if (at == std::string::npos) return false;
  size_t name = at + opening.size(), comma = line.find(',', name);
  if (comma == std::string::npos) return false;
  example.Export = line.substr(name, comma - name);
  size_t start = comma + 1, depth = 1, i = start;
  for (; i < line.size() && depth > 0; ++i) depth += line[i] == '(' ? 1 : line[i] == ')' ? -1 : 0;
  if (depth != 0) return false;
  example.Argument = Trim(line.substr(start, i - 1 - start));
  return true;
}

// The examples of a file, in blocks: in the reference each indented code block is a block; the
// example script is one block. A call is followed, within the next two lines, by its answer line.
std::vector<Block> ReadExamples(const std::string &path, bool markdown) {
  std::vector<std::string> lines = ReadLines(path);
  std::vector<Block> blocks;
  bool inBlock = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string &line = lines[i];
    bool code = !markdown || line.rfind("    ", 0) == 0;
    if (!code) {
      inBlock = false;
      continue;
    }
    if (!inBlock) blocks.push_back(Block());
    inBlock = true;
    static const std::regex opens(R"(^\s*(; open: .*|window -\w+ @\S+.*)$)");
    if (std::regex_match(line, opens)) blocks.back().Opened.push_back(Trim(line));
    Example example;
    if (Trim(line).rfind(";", 0) == 0 || !ReadCall(line, example)) continue;
    example.Line = static_cast<int>(i + 1);
    for (size_t j = i + 1; j < lines.size() && j <= i + 2; ++j) {
      std::string next = Trim(lines[j]);
      if (next.rfind("; answers: ", 0) == 0) {
        example.Answer = next.substr(11);
        break;
      }
    }
    blocks.back().Examples.push_back(example);
  }
  std::vector<Block> withCalls;
  for (Block &b : blocks)
    if (!b.Examples.empty()) withCalls.push_back(b);
  return withCalls;
}

// The few identifiers the examples use, evaluated as the host would: $chr(N), $+ joining its
// neighbours, $window(@name).hwnd and $dialog(name).hwnd. False for an argument that needs more
// (a script's variables or parameters): such a call is not written out.
bool Evaluate(const std::string &argument, std::string &value) {
  static const std::regex chr(R"(\$chr\((\d+)\))"), handle(R"(\$(window|dialog)\(([^)]+)\)\.hwnd)");
  std::istringstream words(argument);
  std::vector<std::string> parts;
  bool join = false;
  value.clear();
  for (std::string word; words >> word;) {
    std::smatch m;
    std::string part;
    if (word == "$+") {
      join = true;
      continue;
    }
    if (std::regex_match(word, m, chr)) {
      part = std::string(1, static_cast<char>(std::stoi(m[1])));
    } else if (std::regex_match(word, m, handle)) {
      HWND wnd = StandinFind(m[2]);
      part = std::to_string(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd)));
    } else if (word.find('$') != std::string::npos || word.find('%') != std::string::npos) {
      return false;
    } else {
      part = word;
    }
    value += (value.empty() || join ? "" : " ") + part;
    join = false;
  }
  return true;
}

// An answer as shown: "<number>" stands for a number and "<text>" for any text, where the answer
// depends on the machine.
bool AnswerMatches(const std::string &shown, const std::string &answer) {
  std::string pattern;
  for (size_t i = 0; i < shown.size();) {
    if (shown.compare(i, 8, "<number>") == 0) {
      pattern += "-?[0-9]+";
      i += 8;
    } else if (shown.compare(i, 6, "<text>") == 0) {
      pattern += ".+";
      i += 6;
    } else {
      if (std::string("\\^$.|?*+()[]{}").find(shown[i]) != std::string::npos) pattern += '\\';
      pattern += shown[i++];
    }
  }
  return std::regex_match(answer, std::regex(pattern));
}

// Whether a block says the treebar is open: "; open: treebar, @panel". The frame has it from its start.
bool OpensTreeBar(const Block &block) {
  static const std::regex treeBar(R"(^; open: (.*, )?treebar(,.*)?$)");
  for (const std::string &line : block.Opened)
    if (std::regex_match(line, treeBar)) return true;
  return false;
}

// Opens the windows a block says are open: "; open: @chat, dialog search, channel #tamber" in the
// reference, and the custom windows the example script opens with "window -de @name". A custom
// window has its text area, as mIRC's have.
void OpenNamedWindows(const Block &block) {
  static const std::regex custom(R"(@[^\s,]+)"), dialog(R"(dialog ([^\s,]+))"), channel(R"(channel ([^\s,]+))");
  for (const std::string &line : block.Opened) {
    for (std::sregex_iterator it(line.begin(), line.end(), dialog), end; it != end; ++it) StandinDialog((*it)[1]);
    for (std::sregex_iterator it(line.begin(), line.end(), channel), end; it != end; ++it) StandinChannel((*it)[1]);
    for (std::sregex_iterator it(line.begin(), line.end(), custom), end; it != end; ++it)
      StandinCustomWithText(it->str());
  }
}

struct Document {
  const char *Path;
  bool Markdown;
};

void PrintTo(const Document &doc, std::ostream *os) { *os << doc.Path; }

class DocExamples : public ::testing::TestWithParam<Document> {};

TEST_P(DocExamples, EveryCallGetsTheAnswerItShows) {
  const Document &doc = GetParam();
  const std::string path = std::string(TAMBER_SOURCE_DIR) + "/" + doc.Path;
  std::vector<Block> blocks = ReadExamples(path, doc.Markdown);
  ASSERT_FALSE(blocks.empty()) << path << " holds no examples";
  int run = 0;
  for (const Block &block : blocks) {
    StandinOptions options;
    if (OpensTreeBar(block)) options.TreeBarPos = 2;
    ASSERT_TRUE(StandinStart(options));
    ASSERT_EQ(StandinLoad(), -1);
    OpenNamedWindows(block);
    for (const Example &e : block.Examples) {
      std::string argument;
      if (!Evaluate(e.Argument, argument)) continue;
      std::string answer = StandinCall(e.Export.c_str(), argument);
      ++run;
      EXPECT_FALSE(e.Answer.empty()) << doc.Path << ":" << e.Line << ": " << e.Export << " shows no answer (it got \""
                                     << answer << "\")";
      if (!e.Answer.empty()) {
        EXPECT_TRUE(AnswerMatches(e.Answer, answer))
            << doc.Path << ":" << e.Line << ": " << e.Export << "(" << argument << ") answered \"" << answer
            << "\", the document shows \"" << e.Answer << "\"";
      }
      StandinPump();
    }
    StandinStop();
  }
  std::printf("%s: %d calls run\n", doc.Path, run);
}

INSTANTIATE_TEST_SUITE_P(Documents, DocExamples,
                         ::testing::Values(Document{"docs/reference.md", true}, Document{"docs/tamber.mrc", false}),
                         [](const ::testing::TestParamInfo<Document> &info) {
                           return std::string(info.param.Markdown ? "Reference" : "ExampleScript");
                         });

}  // namespace
