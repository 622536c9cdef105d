// Helpers for the utility tests: window handles as the host writes them, and icons told apart.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// The host's decimal text of a window handle (its 32-bit value).
inline std::string HandleText(HWND wnd) {
  return std::to_string(static_cast<uint32_t>(reinterpret_cast<UINT_PTR>(wnd)));
}

// A handle value that names no window: one that was destroyed.
inline HWND DeadWindow() {
  HWND wnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(wnd);
  return wnd;
}

inline HICON WindowIcon(HWND wnd, WPARAM which) {
  return reinterpret_cast<HICON>(SendMessageA(wnd, WM_GETICON, which, 0));
}

struct IconLook {
  bool Valid;
  int Width;
  COLORREF Centre;
};

// An icon's width and the colour of its middle pixel; not valid once the icon is destroyed.
inline IconLook LookAt(HICON icon) {
  IconLook look = {false, 0, 0};
  ICONINFO info;
  if (icon == nullptr || !GetIconInfo(icon, &info)) return look;
  BITMAP bm = {};
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  look.Valid = true;
  look.Width = bm.bmWidth;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP canvas = CreateCompatibleBitmap(screen, look.Width, look.Width);
  HGDIOBJ old = SelectObject(dc, canvas);
  DrawIconEx(dc, 0, 0, icon, look.Width, look.Width, 0, nullptr, DI_NORMAL);
  look.Centre = GetPixel(dc, look.Width / 2, look.Width / 2);
  SelectObject(dc, old);
  DeleteObject(canvas);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return look;
}
