#include "repair/repair.h"

#include <iterator>

namespace {

struct IniEntry {
  const char *key;
  const char *value;
};

const IniEntry kClicks[] = {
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

std::vector<IniOperation> RepairPlan() {
  std::vector<IniOperation> plan;
  auto erase = [&plan](const char *section) {
    plan.push_back({IniAction::kEraseSection, section, "", ""});
  };
  auto write = [&plan](const char *section, const std::string &key, const std::string &value) {
    plan.push_back({IniAction::kWriteEntry, section, key, value});
  };

  erase("clicks");
  for (const IniEntry &entry : kClicks) write("clicks", entry.key, entry.value);
  erase("pfiles");
  for (size_t i = 0; i < kPopupFileCount; ++i) write("pfiles", NumberedKey(i), kPopupFile);
  erase("afiles");
  write("afiles", NumberedKey(0), ScriptFile(kAliasModule));
  erase("rfiles");
  for (size_t i = 0; i < std::size(kRemoteModules); ++i)
    write("rfiles", NumberedKey(i), ScriptFile(kRemoteModules[i]));
  return plan;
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
