// getfonts, getenv and precisetime in the stand-in host.
#include <cstdio>
#include <cstring>

#include "tests/wine/fixture.h"
#include "tests/wine/icon_files.h"
#include "tests/wine/utils_font_files.h"

namespace {

using SystemUtilities = HostTest;

// Each test prepares something the system can report, such as private fonts, environment variables
// or clock readings, and checks the export's answer against it. The fonts and variables are set
// for this process only, which is enough because the plug-in runs inside it. getfonts hands its
// result over through commands to the host, so that test checks both the host's table and the
// logged commands.
TEST_F(SystemUtilities, GetFontsRecordsTheSafeFacesOnly) {
  const std::wstring faces[] = {L"Tamber Test Face", L"Odd$Face", L"Comma,Face"};
  std::vector<std::string> files;
  for (const std::wstring &face : faces) {
    // The number is the count of files so far, which gives utils-font-0.ttf, utils-font-1.ttf and
    // so on.
    files.push_back(TempFilePath("utils-font-" + std::to_string(files.size()) + ".ttf"));
    if (!WriteRenamedFont(files.back(), face)) GTEST_SKIP() << "the system has no TrueType font to copy";
    ASSERT_GT(AddFontResourceExA(files.back().c_str(), FR_PRIVATE, nullptr), 0) << files.back();
  }
  // Clears what was logged during start-up, so the loop below sees only the commands of getfonts.
  StandinClearLog();
  EXPECT_EQ(StandinCall("getfonts", "ignored"), "OK_REFRESHED");
  // Counted before the lookup, because operator[] would add a missing entry. Spaces in a face name
  // are stored as "~".
  EXPECT_EQ(Host.Fonts.count("Tamber~Test~Face"), 1u);
  EXPECT_EQ(Host.Fonts["Tamber~Test~Face"], "1");
  for (const std::string &command : StandinCommands()) {
    // rfind with position 0 can match only at the start, so every command must begin with this
    // text.
    EXPECT_EQ(command.rfind("//.!hadd -m fonts $replace(", 0), 0u) << command;
    EXPECT_EQ(command.find("Odd"), std::string::npos) << command;
    EXPECT_EQ(command.find("Comma"), std::string::npos) << command;
  }
  for (const std::string &file : files) {
    // The flags must match those the font was added with, and the font is removed before its file
    // is deleted.
    RemoveFontResourceExA(file.c_str(), FR_PRIVATE, nullptr);
    DeleteFileA(file.c_str());
  }
}

TEST_F(SystemUtilities, GetEnvAnswersValuesThatFitTheHostsBuffer) {
  const struct {
    DWORD version;
    size_t room;  // bytes of the host's data buffer
  } hosts[] = {{6 | (31 << 16), 900}, {7 | (71 << 16), 4150}};
  for (const auto &host : hosts) {
    StandinOptions options;
    options.Version = host.version;
    Start(options);
    // The terminating null needs a byte too: with 900 bytes of room, 899 characters fit and 900
    // are refused.
    std::string fits(host.room - 1, 'f'), tooLong(host.room, 'l');
    SetEnvironmentVariableA("UTILS_SET", "a value, with spaces");
    // A null value deletes the variable, while "" in the next line sets it empty; both must answer
    // ERR_NO_SUCH_VAR.
    SetEnvironmentVariableA("UTILS_UNSET", nullptr);
    SetEnvironmentVariableA("UTILS_EMPTY", "");
    SetEnvironmentVariableA("UTILS_FITS", fits.c_str());
    SetEnvironmentVariableA("UTILS_TOO_LONG", tooLong.c_str());
    const struct {
      const char *name;
      std::string answer;
    } cases[] = {
        {"UTILS_SET", "a value, with spaces"},
        {"UTILS_UNSET", "ERR_NO_SUCH_VAR"},
        {"UTILS_EMPTY", "ERR_NO_SUCH_VAR"},
        {" UTILS_SET", "ERR_NO_SUCH_VAR"},
        {"", "ERR_NO_SUCH_VAR"},
        {"UTILS_FITS", fits},
        {"UTILS_TOO_LONG", "ERR_VALUE_TOO_LONG"},
    };
    for (const auto &c : cases) {
      EXPECT_EQ(StandinCall("getenv", c.name), c.answer) << "'" << c.name << "' with " << host.room << " bytes";
      EXPECT_TRUE(StandinGuardsIntact()) << "'" << c.name << "' with " << host.room << " bytes";
    }
  }
  char path[32768];
  DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
  // A PATH too long for the host's buffer is passed over here, as its answer would be the refusal
  // checked above.
  if (length > 0 && length < StandinDataSize()) {
    EXPECT_EQ(StandinCall("getenv", "PATH"), path);
  }
}

// Compared with the performance counter and the system's tick count, two clocks the plug-in does
// not read.
TEST_F(SystemUtilities, PreciseTimeReadsTheMillisecondClock) {
  LARGE_INTEGER frequency, t0, t1, t2, t3;
  QueryPerformanceFrequency(&frequency);
  auto ms = [&](const LARGE_INTEGER &from, const LARGE_INTEGER &to) {
    return (to.QuadPart - from.QuadPart) * 1000 / frequency.QuadPart;
  };
  // Read before the first call, so the plug-in's reading should not be the earlier one.
  const ULONGLONG ticks = GetTickCount64();
  QueryPerformanceCounter(&t0);
  const std::string first = StandinCall("precisetime", "");
  QueryPerformanceCounter(&t1);
  Sleep(100);
  QueryPerformanceCounter(&t2);
  const std::string second = StandinCall("precisetime", "ignored");
  QueryPerformanceCounter(&t3);
  // Checked before std::stoul, which would throw on an answer that does not start with a number.
  ASSERT_EQ(first.find_first_not_of("0123456789"), std::string::npos) << first;
  ASSERT_EQ(second.find_first_not_of("0123456789"), std::string::npos) << second;
  const DWORD a = static_cast<DWORD>(std::stoul(first)), b = static_cast<DWORD>(std::stoul(second));
  // Milliseconds since the system started, as the tick count has them (which may lag by its own
  // coarser resolution).
  const DWORD sinceTicks = a - static_cast<DWORD>(ticks);
  // The difference is unsigned: it stays right when the 32-bit count wraps, and a reading earlier
  // than the tick count becomes a huge number and fails.
  EXPECT_LE(sinceTicks, 50u) << "precisetime " << a << ", tick count " << static_cast<DWORD>(ticks);
  // Between the calls at least the time between the inner readings has passed, and at most the
  // time between the outer ones, to the millisecond.
  const long long elapsed = static_cast<DWORD>(b - a);
  // Both clocks are cut to whole milliseconds, so each bound gives way by one: if the inner
  // readings are 100 ms apart, 99 still passes.
  EXPECT_GE(elapsed, ms(t1, t2) - 1) << "precisetime " << a << " then " << b;
  EXPECT_LE(elapsed, ms(t0, t3) + 1) << "precisetime " << a << " then " << b;
}

}  // namespace
