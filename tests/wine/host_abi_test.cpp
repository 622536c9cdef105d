// What only the host's 32-bit side of the calls shows: the load record's layout and the stack
// pointer around every export.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

namespace {

using HostAbi = HostTest;

std::string RecordText(const StandinLoadInfo &r) {
  char text[160];
  std::snprintf(text, sizeof text, "mVersion %#lx, mHwnd %#lx, mKeep %d, mUnicode %d, mBeta %lu, mBytes %lu",
                static_cast<unsigned long>(r.mVersion),
                static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(r.mHwnd)), static_cast<int>(r.mKeep),
                static_cast<int>(r.mUnicode), static_cast<unsigned long>(r.mBeta),
                static_cast<unsigned long>(r.mBytes));
  return text;
}

// The stand-in lays the record out as the 32-bit host does (six 4-byte fields, checked where it is
// declared) and watches every byte of it and of the guard words around it.
TEST(HostAbiLoad, LoadDllSetsMKeepAndWritesNothingElse) {
  ASSERT_TRUE(StandinStart());
  StandinLoad();
  const StandinLoadInfo &r = Host.LoadRecord;
  EXPECT_FALSE(Host.LoadRecordFault) << "LoadDll wrote beyond mKeep: " << RecordText(r);
  EXPECT_EQ(r.mKeep, -1) << RecordText(r);
  EXPECT_EQ(r.mHwnd, Host.Main) << RecordText(r);
  EXPECT_EQ(r.mUnicode, FALSE) << RecordText(r);
  EXPECT_EQ(r.mBytes, StandinReportedBytes()) << RecordText(r);
  StandinStop();
}

// The names in the plug-in's export directory: every export it has, whatever it was built from.
std::vector<std::string> ExportNames(HMODULE module) {
  auto base = reinterpret_cast<const unsigned char *>(module);
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS *>(base + reinterpret_cast<const IMAGE_DOS_HEADER *>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY &entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY *>(base + entry.VirtualAddress);
  auto names = reinterpret_cast<const DWORD *>(base + directory->AddressOfNames);
  std::vector<std::string> result;
  for (DWORD i = 0; i < directory->NumberOfNames; ++i) result.push_back(reinterpret_cast<const char *>(base + names[i]));
  return result;
}

// A stdcall callee removes its own arguments; one that removed more or fewer would move the
// host's stack pointer, which the 32-bit stand-in checks around every call.
TEST_F(HostAbi, EveryExportRemovesExactlyItsArguments) {
#if !defined(__i386__)
  GTEST_SKIP() << "on 64 bits the caller removes the arguments";
#endif
  EXPECT_EQ(Host.StackFaults, 0) << "LoadDll left the stack pointer moved by " << Host.StackMoved << " bytes";
  std::vector<std::string> names = ExportNames(Host.Plugin);
  EXPECT_GT(names.size(), 2u);
  for (const std::string &name : names) {
    if (name == "LoadDll") continue;  // called by the fixture
    int before = Host.StackFaults;
    if (name == "UnloadDll")
      EXPECT_EQ(StandinUnload(1), 0);
    else
      StandinCall(name.c_str(), "");
    EXPECT_EQ(Host.StackFaults, before) << name << " left the stack pointer moved by " << Host.StackMoved << " bytes";
  }
  StandinUnload(0);
  EXPECT_EQ(Host.StackFaults, 0) << "UnloadDll(0) left the stack pointer moved by " << Host.StackMoved << " bytes";
}

}  // namespace
