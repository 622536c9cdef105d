// Faults reach the program with the exception codes Windows gives them. The plug-in's guards turn
// faults into answers, so a run whose platform reports them wrongly would test nothing; the
// emulated 32-bit Wine needs its preload library for this (scripts/emulation/trapno_preload.c).
#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Each fault runs on a thread of its own, which the handler ends: nothing is unwound or resumed.
volatile DWORD FaultThread, Caught;

LONG CALLBACK Catch(EXCEPTION_POINTERS *info) {
  if (GetCurrentThreadId() != FaultThread) return EXCEPTION_CONTINUE_SEARCH;
  Caught = info->ExceptionRecord->ExceptionCode;
  ExitThread(0);
}

using Fault = void (*)();

void WriteNull() { *static_cast<volatile int *>(nullptr) = 1; }
// In assembly: the compiler may compute a division by a variable without dividing.
void DivideByZero() {
  int dividend = 7, zero = 0;
  __asm__ volatile("cltd; idivl %[divisor]" : "+a"(dividend) : [divisor] "r"(zero) : "edx");
}
void Breakpoint() { __asm__ volatile("int3"); }
void TouchGuardPage() {
  static volatile char *page = nullptr;
  if (page == nullptr)
    page = static_cast<char *>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD));
  page[0] = 1;
}

DWORD WINAPI RunFault(void *fault) {
  reinterpret_cast<Fault>(fault)();
  return 0;
}

DWORD CodeOf(Fault fault) {
  Caught = 0;
  PVOID handler = AddVectoredExceptionHandler(1, Catch);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, RunFault, reinterpret_cast<void *>(fault), CREATE_SUSPENDED, &id);
  FaultThread = id;
  ResumeThread(thread);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  RemoveVectoredExceptionHandler(handler);
  return Caught;
}

TEST(PlatformFaults, ReachTheProgramWithTheirWindowsCodes) {
  const struct {
    const char *name;
    Fault fault;
    DWORD code;
  } cases[] = {
      {"write through a null pointer", WriteNull, EXCEPTION_ACCESS_VIOLATION},
      {"integer division by zero", DivideByZero, EXCEPTION_INT_DIVIDE_BY_ZERO},
      {"int3", Breakpoint, EXCEPTION_BREAKPOINT},
      {"guard page", TouchGuardPage, STATUS_GUARD_PAGE_VIOLATION},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CodeOf(c.fault), c.code) << c.name << std::hex << ": expected 0x" << c.code << ", got 0x" << Caught;
}

}  // namespace
