// Writes a TrueType font file under a family name of the test's choosing: a copy of an installed
// TrueType font whose name table is replaced.
#pragma once
#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace font_files {

inline uint32_t Read32(const std::vector<unsigned char> &b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
inline void Put16(std::vector<unsigned char> &b, unsigned v) {
  b.push_back((v >> 8) & 0xFF);
  b.push_back(v & 0xFF);
}
inline void Write32(std::vector<unsigned char> &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (24 - 8 * i)) & 0xFF;
}

// The bytes of the TrueType font the system picks for an ordinary request; empty when it has none.
inline std::vector<unsigned char> InstalledTrueType() {
  std::vector<unsigned char> bytes;
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS, 0, 0, 0, "");
  HGDIOBJ old = SelectObject(dc, font);
  DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
  if (size != GDI_ERROR && size > 12) {
    bytes.resize(size);
    if (GetFontData(dc, 0, 0, bytes.data(), size) != size) bytes.clear();
  }
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return bytes;
}

// A name table with the family, style, full and PostScript names, in Windows' Unicode encoding.
inline std::vector<unsigned char> NameTable(const std::wstring &family) {
  std::wstring postscript;
  for (wchar_t c : family)
    if (c < 0x80 && isalnum(c)) postscript += c;
  const std::pair<unsigned, std::wstring> names[] = {{1, family}, {2, L"Regular"}, {4, family}, {6, postscript}};
  std::vector<unsigned char> table, strings;
  Put16(table, 0);
  Put16(table, 4);
  Put16(table, 6 + 12 * 4);
  for (const auto &name : names) {
    Put16(table, 3);       // Windows
    Put16(table, 1);       // Unicode BMP
    Put16(table, 0x409);   // English
    Put16(table, name.first);
    Put16(table, static_cast<unsigned>(name.second.size() * 2));
    Put16(table, static_cast<unsigned>(strings.size()));
    for (wchar_t c : name.second) Put16(strings, c);
  }
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

}  // namespace font_files

// False when the system has no TrueType font to copy or the file cannot be written.
inline bool WriteRenamedFont(const std::string &path, const std::wstring &family) {
  using namespace font_files;
  std::vector<unsigned char> font = InstalledTrueType();
  if (font.empty()) return false;
  size_t tables = static_cast<size_t>(font[4]) << 8 | font[5];
  size_t record = 12;
  while (record < 12 + 16 * tables && Read32(font, record) != 0x6E616D65)  // 'name'
    record += 16;
  if (record >= 12 + 16 * tables || record + 16 > font.size()) return false;
  // The new table goes at the end, four-byte aligned; the old one stays unreferenced.
  font.resize((font.size() + 3) & ~size_t(3));
  std::vector<unsigned char> name = NameTable(family);
  uint32_t length = static_cast<uint32_t>(name.size());
  name.resize((name.size() + 3) & ~size_t(3));
  uint32_t checksum = 0;
  for (size_t i = 0; i < name.size(); i += 4) checksum += Read32(name, i);
  Write32(font, record + 4, checksum);
  Write32(font, record + 8, static_cast<uint32_t>(font.size()));
  Write32(font, record + 12, length);
  font.insert(font.end(), name.begin(), name.end());
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(font.data(), 1, font.size(), f) == font.size();
  return std::fclose(f) == 0 && ok;
}
