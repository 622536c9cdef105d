/*
 * Walks the import descriptors of a module already mapped into memory, finds the function by name
 * in each DLL's list and overwrites the matching address slot.
 */
#include "tests/wine/import_route.h"

#include <cstring>

int RouteImport(HMODULE module, const char *name, void *proc) {
  auto base = reinterpret_cast<BYTE *>(module);
  auto dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
  auto nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY &dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  auto descriptor = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + dir.VirtualAddress);
  int routed = 0;
  for (; descriptor->Name != 0; ++descriptor) {
    // The two arrays run in parallel: loading replaces the entries of FirstThunk with addresses,
    // so the names are read here and the same index gives the slot.
    auto names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->OriginalFirstThunk);
    auto slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + descriptor->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal has no name to compare, and its value is not an offset to one.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char *>(byName->Name), name) != 0) continue;
      DWORD old;
      // The table may lie in a read-only page, where the write below would fault.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(proc);
      // The last argument must point somewhere or the call fails, so old serves again.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
      ++routed;
    }
  }
  return routed;
}
