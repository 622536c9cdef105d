// Routes a loaded module's imports of a function through one of the test's own, by rewriting the
// module's import address table: how the tests watch or fail the plug-in's calls into the system.
#pragma once
#include <windows.h>

// Every import of that name, from any DLL, now calls proc. Answers how many entries changed.
int RouteImport(HMODULE module, const char *name, void *proc);
