// A picture of the stand-in host's main window: every visible window printed into a memory
// bitmap (the null graphics driver has no screen to copy from) and written as a PNG.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "standin/standin.h"

namespace {

// Each window prints itself (frame, background, contents) into a bitmap of its own, drawn from
// the origin (Wine's dialogs place their background through the DC's origin), which is then copied
// to its place in the main window's client area, clipped to its parent's client area. Children
// come after their parent, the bottom of the z-order first.
void PrintAt(HDC frame, HRGN clip, const RECT &at, HWND wnd, LPARAM flags) {
  const int width = at.right - at.left, height = at.bottom - at.top;
  if (width <= 0 || height <= 0) return;
  HDC dc = CreateCompatibleDC(frame);
  HBITMAP bitmap = CreateCompatibleBitmap(frame, width, height);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // What the window leaves unpainted shows what lies beneath it.
  BitBlt(dc, 0, 0, width, height, frame, at.left, at.top, SRCCOPY);
  SendMessageA(wnd, WM_PRINT, reinterpret_cast<WPARAM>(dc), flags);
  SelectClipRgn(frame, clip);
  BitBlt(frame, at.left, at.top, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

void PrintTree(HWND wnd, HDC frame, HRGN clip);

void PrintClient(HWND wnd, HDC frame, HRGN clip) {
  RECT client;
  GetClientRect(wnd, &client);
  MapWindowPoints(wnd, Host.Main, reinterpret_cast<POINT *>(&client), 2);
  HRGN inner = CreateRectRgnIndirect(&client);
  CombineRgn(inner, inner, clip, RGN_AND);
  PrintAt(frame, inner, client, wnd, PRF_ERASEBKGND | PRF_CLIENT);
  std::vector<HWND> children;
  for (HWND child = GetWindow(wnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) children.push_back(child);
  for (auto it = children.rbegin(); it != children.rend(); ++it) PrintTree(*it, frame, inner);
  DeleteObject(inner);
}

void PrintTree(HWND wnd, HDC frame, HRGN clip) {
  PrintAt(frame, clip, StandinRectInMain(wnd), wnd, PRF_NONCLIENT);
  PrintClient(wnd, frame, clip);
}

uint32_t Crc32(const unsigned char *data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t Adler32(const std::vector<unsigned char> &data) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian(std::vector<unsigned char> &out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char> &png, const char *type, const std::vector<unsigned char> &data) {
  PutBigEndian(png, static_cast<uint32_t>(data.size()));
  size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// RGB rows, each behind its filter byte (0, none), in a zlib stream of stored deflate blocks.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<unsigned char> &rows) {
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<unsigned char> stream = {0x78, 0x01};
  constexpr size_t kMaxStored = 65535;
  for (size_t at = 0; at < rows.size(); at += kMaxStored) {
    size_t n = rows.size() - at < kMaxStored ? rows.size() - at : kMaxStored;
    stream.push_back(at + n == rows.size() ? 1 : 0);
    stream.insert(stream.end(), {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                 static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
    stream.insert(stream.end(), rows.begin() + static_cast<std::ptrdiff_t>(at),
                  rows.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  PutBigEndian(stream, Adler32(rows));
  PutChunk(png, "IDAT", stream);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

HBITMAP StandinPixelBitmap(int width, int height, const DWORD **bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void *pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<const DWORD *>(pixels);
  return bitmap;
}

bool StandinScreenshot(const std::string &pngPath) {
  RECT client;
  GetClientRect(Host.Main, &client);
  const int width = client.right, height = client.bottom;
  if (width <= 0 || height <= 0) return false;
  const DWORD *bits = nullptr;
  HBITMAP bitmap = StandinPixelBitmap(width, height, &bits);
  if (bitmap == nullptr) return false;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HRGN whole = CreateRectRgn(0, 0, width, height);
  PrintClient(Host.Main, dc, whole);
  GdiFlush();
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
  const auto *pixels = reinterpret_cast<const unsigned char *>(bits);
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < width; ++x) {
      const unsigned char *bgra = pixels + (static_cast<size_t>(y) * width + x) * 4;
      rows.insert(rows.end(), {bgra[2], bgra[1], bgra[0]});
    }
  }
  DeleteObject(whole);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  std::vector<unsigned char> png = EncodePng(width, height, rows);
  FILE *file = std::fopen(pngPath.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}
