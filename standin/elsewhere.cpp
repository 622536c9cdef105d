/*
 * Carries a callable to another thread or fiber and returns when it has finished. StandinCallAt
 * wraps StandinCall in such a callable, which writes into a local answer. The work is passed by
 * pointer, not copied, which holds because the caller waits until it is done. If no thread or
 * fiber can be made, the work is skipped and the answer stays empty.
 */
#include "standin/elsewhere.h"

#include <windows.h>

#include "standin/standin.h"

namespace {

DWORD WINAPI RunWork(LPVOID work) {
  (*static_cast<const std::function<void()> *>(work))();
  return 0;
}

struct FiberWork {
  const std::function<void()> *Work;
  void *Caller;
};

// A fiber's routine must not return: it hands the thread back to the fiber that called.
void WINAPI RunFiberWork(LPVOID param) {
  const FiberWork *fiberWork = static_cast<const FiberWork *>(param);
  (*fiberWork->Work)();
  SwitchToFiber(fiberWork->Caller);
}

}  // namespace

void StandinOnThread(const std::function<void()> &work) {
  HANDLE thread = CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()> *>(&work), 0, nullptr);
  if (thread == nullptr) return;
  MSG msg;
  // WAIT_OBJECT_0 + 1 means a sent message is waiting, which PeekMessageW delivers even with
  // PM_NOREMOVE; the thread's end gives WAIT_OBJECT_0 and leaves the loop.
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  CloseHandle(thread);
}

void StandinOnFiber(const std::function<void()> &work) {
  const bool wasFiber = IsThreadAFiber() != FALSE;
  void *caller = wasFiber ? GetCurrentFiber() : ConvertThreadToFiber(nullptr);
  if (caller == nullptr) return;
  FiberWork fiberWork = {&work, caller};
  if (void *fiber = CreateFiber(0, RunFiberWork, &fiberWork)) {
    SwitchToFiber(fiber);
    // Reached only after RunFiberWork has switched back: deleting the running fiber would end the
    // thread.
    DeleteFiber(fiber);
  }
  if (!wasFiber) ConvertFiberToThread();
}

std::string StandinCallAt(CallSite site, const char *exportName, const std::string &argument) {
  if (site == CallSite::HostThread) return StandinCall(exportName, argument);
  std::string answer;
  const std::function<void()> call = [&] { answer = StandinCall(exportName, argument); };
  if (site == CallSite::WorkerThread)
    StandinOnThread(call);
  else
    StandinOnFiber(call);
  return answer;
}
