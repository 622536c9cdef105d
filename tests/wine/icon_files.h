// Writes .ico files for the tests: one square 32-bit image per size, all of one colour.
#pragma once
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

inline bool WriteIconFile(const std::string &path, const std::vector<int> &sizes, COLORREF colour) {
  std::vector<unsigned char> out;
  auto put16 = [&out](unsigned v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); };
  auto put32 = [&put16](unsigned v) { put16(v & 0xFFFF); put16(v >> 16); };
  put16(0);
  put16(1);
  put16(static_cast<unsigned>(sizes.size()));
  unsigned offset = 6 + 16 * static_cast<unsigned>(sizes.size());
  for (int size : sizes) {
    unsigned maskRow = ((size + 31) / 32) * 4;
    unsigned bytes = 40 + size * size * 4 + maskRow * size;
    out.push_back(static_cast<unsigned char>(size));
    out.push_back(static_cast<unsigned char>(size));
    put16(0);
    put16(1);
    put16(32);
    put32(bytes);
    put32(offset);
    offset += bytes;
  }
  for (int size : sizes) {
    unsigned maskRow = ((size + 31) / 32) * 4;
    put32(40);
    put32(size);
    put32(size * 2);  // colour image and mask
    put16(1);
    put16(32);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int i = 0; i < size * size; ++i) {
      out.push_back(GetBValue(colour));
      out.push_back(GetGValue(colour));
      out.push_back(GetRValue(colour));
      out.push_back(0xFF);
    }
    out.insert(out.end(), maskRow * size, 0);  // every pixel opaque
  }
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

// A path in the temporary folder for a test file, of this process alone: tests run side by side.
inline std::string TempFilePath(const std::string &name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  return std::string(temp) + std::to_string(GetCurrentProcessId()) + "-" + name;
}
