// Script calls that the host runs away from its user-interface thread's own stack: $dllcall runs a
// function on a worker thread of the host's, and a script engine may run its scripts on fibers.
#pragma once
#include <functional>
#include <string>

// Runs the work on a new thread and waits for it. Meanwhile this thread answers what is sent to its
// windows (so that work that talks to them cannot hang), and leaves what is posted in the queue.
void StandinOnThread(const std::function<void()> &work);
// Runs the work on a new fiber of this thread and comes back to the fiber that called.
void StandinOnFiber(const std::function<void()> &work);

// Where a script's call of an export runs.
enum class CallSite { HostThread, WorkerThread, Fiber };
// Calls the export from there as StandinCall does, and waits for its answer.
std::string StandinCallAt(CallSite site, const char *exportName, const std::string &argument);
