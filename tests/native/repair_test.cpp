#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "repair/repair.h"

namespace {

std::string Describe(const IniOperation &op) {
  if (op.action == IniAction::kEraseSection) return "erase [" + op.section + "]";
  return "write [" + op.section + "] " + op.key + "=" + op.value;
}

bool IsScriptFile(const std::string &value) {
  const std::string prefix = "script\\", suffix = ".tbr";
  if (value.size() <= prefix.size() + suffix.size()) return false;
  if (value.compare(0, prefix.size(), prefix) != 0) return false;
  if (value.compare(value.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  for (size_t i = prefix.size(); i < value.size() - suffix.size(); ++i) {
    char c = value[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

TEST(RepairPlan, FixedSectionsInOrder) {
  const IniOperation expected[] = {
      {IniAction::kEraseSection, "clicks", "", ""},
      {IniAction::kWriteEntry, "clicks", "status", "dbclick -s"},
      {IniAction::kWriteEntry, "clicks", "query", "dbclick -q $$1"},
      {IniAction::kWriteEntry, "clicks", "channel", "dbclick -c $$chan"},
      {IniAction::kWriteEntry, "clicks", "nicklist", "dbclick -n $$1"},
      {IniAction::kWriteEntry, "clicks", "notify", "we $$1"},
      {IniAction::kWriteEntry, "clicks", "message", "we $$1"},
      {IniAction::kEraseSection, "pfiles", "", ""},
      {IniAction::kWriteEntry, "pfiles", "n0", "popups.ini"},
      {IniAction::kWriteEntry, "pfiles", "n1", "popups.ini"},
      {IniAction::kWriteEntry, "pfiles", "n2", "popups.ini"},
      {IniAction::kWriteEntry, "pfiles", "n3", "popups.ini"},
      {IniAction::kWriteEntry, "pfiles", "n4", "popups.ini"},
      {IniAction::kEraseSection, "afiles", "", ""},
      {IniAction::kWriteEntry, "afiles", "n0", "script\\aliases.tbr"},
      {IniAction::kEraseSection, "rfiles", "", ""},
  };
  const std::vector<IniOperation> plan = RepairPlan();
  ASSERT_EQ(plan.size(), 60u);
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_EQ(Describe(plan[i]), Describe(expected[i])) << "operation " << i;
}

TEST(RepairPlan, RemoteFilesByNumberedKeys) {
  const std::vector<IniOperation> plan = RepairPlan();
  ASSERT_EQ(plan.size(), 60u);
  const std::vector<IniOperation> remotes(plan.begin() + 16, plan.end());
  ASSERT_EQ(remotes.size(), 44u);

  std::set<std::string> files = {plan[14].value};
  for (size_t i = 0; i < remotes.size(); ++i) {
    const IniOperation &op = remotes[i];
    EXPECT_EQ(op.action, IniAction::kWriteEntry) << Describe(op);
    EXPECT_EQ(op.section, "rfiles") << Describe(op);
    EXPECT_EQ(op.key, "n" + std::to_string(i)) << Describe(op);
    EXPECT_TRUE(IsScriptFile(op.value)) << Describe(op);
    EXPECT_TRUE(files.insert(op.value).second) << "twice: " << Describe(op);
  }

  // n6 to n41 are the features, loaded in alphabetical order.
  for (size_t i = 7; i <= 41; ++i)
    EXPECT_LT(remotes[i - 1].value, remotes[i].value) << Describe(remotes[i - 1]) << " before "
                                                      << Describe(remotes[i]);
}

// The module table as the tests know it, "section value" a line, beside the test folders.
std::vector<std::string> ExpectedScriptFiles() {
  std::ifstream list(std::filesystem::path(__FILE__).parent_path().parent_path() / "repair_modules.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

TEST(RepairPlan, ScriptFilesAreTheModuleTableInOrder) {
  const std::vector<std::string> expected = ExpectedScriptFiles();
  ASSERT_EQ(expected.size(), 45u) << "the list of the tests' module table";
  std::vector<std::string> written;
  for (const IniOperation &op : RepairPlan())
    if (op.action == IniAction::kWriteEntry && (op.section == "afiles" || op.section == "rfiles"))
      written.push_back(op.section + " " + op.value);
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "script file " << i;
}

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
  for (const auto &c : cases)
    EXPECT_EQ(ConfirmsRepair(c.line), c.confirms) << "line '" << c.line << "' (" << c.line.size()
                                                   << " bytes)";
}

}  // namespace
