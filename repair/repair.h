// The repair tool's decisions: what it writes into mirc.ini, where that file lies, and which
// answer confirms. Pure code, no Windows header.
#pragma once
#include <string>
#include <vector>

enum class IniAction { kEraseSection, kWriteEntry };

// One call of the private-profile writer; an erasure has no key and no value.
struct IniOperation {
  IniAction action;
  std::string section;
  std::string key;
  std::string value;
};

// The suite's defaults for its four sections, each section erased before its entries are
// written, so that stale entries go; done in this order, one after the other.
std::vector<IniOperation> RepairPlan();

// mirc.ini beside the program file; empty when the path has no folder, since the profile
// functions would take a bare file name as one in the Windows directory.
std::string IniPathBeside(const std::string &programPath);

// The line as read, without its LF; one CR before the LF is the Enter key's, not the answer's.
// Only "y" or "Y" confirms: nothing around it is trimmed.
bool ConfirmsRepair(const std::string &line);
