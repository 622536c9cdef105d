// The stand-in host with the plug-in loaded, and ways to read the status bar as the control
// reports it: panels, texts, tips, icons, and a bitmap to paint panels into.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/wine/fixture.h"

// The colour code, and the stand-in's palette colours 4 and 9, red and green.
const std::string K = "\x03";
const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 252, 0);

inline HWND Bar() { return FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr); }

inline std::vector<int> Parts() {
  int n = static_cast<int>(SendMessageA(Bar(), SB_GETPARTS, 0, 0));
  std::vector<int> edges(n > 0 ? n : 0);
  if (n > 0) SendMessageA(Bar(), SB_GETPARTS, n, reinterpret_cast<LPARAM>(edges.data()));
  return edges;
}

inline std::string PanelText(int panel) {
  LRESULT length = SendMessageA(Bar(), SB_GETTEXTLENGTHA, panel - 1, 0);
  std::vector<char> text(LOWORD(length) + 1, '\0');
  SendMessageA(Bar(), SB_GETTEXTA, panel - 1, reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

// The drawing flags the control keeps for a panel's text.
inline unsigned PanelFlags(int panel) { return HIWORD(SendMessageA(Bar(), SB_GETTEXTLENGTHA, panel - 1, 0)); }

inline std::string PanelTip(int panel) {
  char tip[256] = "";
  SendMessageA(Bar(), SB_GETTIPTEXTA, MAKEWPARAM(panel - 1, sizeof tip), reinterpret_cast<LPARAM>(tip));
  return tip;
}

inline HICON PanelIcon(int panel) { return reinterpret_cast<HICON>(SendMessageA(Bar(), SB_GETICON, panel - 1, 0)); }

inline RECT PanelRect(int panel) {
  RECT r = {};
  SendMessageA(Bar(), SB_GETRECT, panel - 1, reinterpret_cast<LPARAM>(&r));
  return r;
}

// A white 32-bit bitmap selected into a memory device context.
struct Canvas {
  int Width, Height;
  HDC Dc;
  HBITMAP Bitmap;
  HGDIOBJ Previous;
  const DWORD *Bits;

  Canvas(int width, int height) : Width(width), Height(height) {
    Dc = CreateCompatibleDC(nullptr);
    Bitmap = StandinPixelBitmap(width, height, &Bits);
    Previous = SelectObject(Dc, Bitmap);
    Clear();
  }
  ~Canvas() {
    SelectObject(Dc, Previous);
    DeleteObject(Bitmap);
    DeleteDC(Dc);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  void Clear() {
    RECT all = {0, 0, Width, Height};
    FillRect(Dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    GdiFlush();
  }
  COLORREF At(int x, int y) const {
    DWORD p = Bits[y * Width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  std::vector<DWORD> Pixels() const {
    GdiFlush();
    return std::vector<DWORD>(Bits, Bits + Width * Height);
  }
};

// A canvas as large as the bar's client area.
inline std::unique_ptr<Canvas> BarSizedCanvas() {
  RECT client;
  GetClientRect(Bar(), &client);
  return std::make_unique<Canvas>(client.right, client.bottom);
}

inline bool IconAlive(HICON icon) {
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return false;
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return true;
}

inline int IconWidth(HICON icon) {
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return 0;
  BITMAP bm = {};
  GetObjectA(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return bm.bmWidth;
}

// The colour of the icon's centre, drawn on white.
inline COLORREF IconColour(HICON icon) {
  Canvas canvas(32, 32);
  DrawIconEx(canvas.Dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  GdiFlush();
  int half = IconWidth(icon) / 2;
  return canvas.At(half, half);
}

// The access violations raised in this process while a CountAccessViolations lives, handled or
// not: the system swallows one inside a window procedure that it calls.
inline LONG AccessViolationsSeen = 0;
struct CountAccessViolations {
  void *Handler;
  CountAccessViolations() : Handler(AddVectoredExceptionHandler(1, Count)) { AccessViolationsSeen = 0; }
  ~CountAccessViolations() { RemoveVectoredExceptionHandler(Handler); }
  CountAccessViolations(const CountAccessViolations &) = delete;
  CountAccessViolations &operator=(const CountAccessViolations &) = delete;
  static LONG WINAPI Count(EXCEPTION_POINTERS *info) {
    if (info->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++AccessViolationsSeen;
    return EXCEPTION_CONTINUE_SEARCH;
  }
};
