// The benchmark: the plug-in at work in the stand-in host, each figure timed against a baseline
// that makes the same platform calls without the plug-in's own code, repetitions of the two
// interleaved so that drift hits both. Prints medians, ratios and the host round trips per
// operation. Run by scripts/bench.sh.
#include <windows.h>
#include <uxtheme.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "standin/standin.h"

namespace {

constexpr UINT kCommandMessage = WM_USER + 200;
constexpr UINT kEvalMessage = WM_USER + 201;
constexpr size_t kChannelSize = 1024;  // characters of a request
constexpr int kClientWidth = 1280, kClientHeight = 960;
constexpr int kPanels = 32;
constexpr int kPanelWidth = 600, kPanelHeight = 20;
constexpr UINT kStatusBarId = 32101;
const char *const kSides[] = {"bottom", "top", "left", "right"};

constexpr int kLayoutReps = 201, kPaintReps = 201, kCallReps = 101, kCycleReps = 51;
constexpr int kCallsPerSample = 1000;
constexpr int kWarmUp = 5;

using ExportProc = int(__stdcall *)(HWND, HWND, char *, char *, BOOL, BOOL);

// The baseline's own view of the channel the plug-in created.
char *BaselineView = nullptr;

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples.empty() ? 0 : samples[samples.size() / 2];
}

double Elapsed(const std::function<void()> &work) {
  double start = Now();
  work();
  return Now() - start;
}

struct Samples {
  std::vector<double> Plugin, Baseline;
};

std::vector<double> Repeat(int reps, const std::function<void()> &work, const std::function<void()> &between) {
  std::vector<double> times;
  for (int rep = -kWarmUp; rep < reps; ++rep) {
    between();
    double t = Elapsed(work);
    if (rep >= 0) times.push_back(t);
  }
  return times;
}

// Alternates which side goes first, and runs the untimed housekeeping before each timed run.
Samples Interleave(int reps, const std::function<void()> &plugin, const std::function<void()> &baseline,
                   const std::function<void()> &between) {
  Samples s;
  for (int rep = -kWarmUp; rep < reps; ++rep) {
    double times[2];
    for (int turn = 0; turn < 2; ++turn) {
      bool pluginTurn = (turn == 0) == (rep % 2 == 0);
      between();
      times[pluginTurn ? 0 : 1] = Elapsed(pluginTurn ? plugin : baseline);
    }
    if (rep < 0) continue;
    s.Plugin.push_back(times[0]);
    s.Baseline.push_back(times[1]);
  }
  return s;
}

// The host's housekeeping, kept out of every timed run: its logs would otherwise grow without end.
void ClearHostLogs() {
  StandinPump();
  StandinClearLog();
  Host.MainMessages.clear();
  Host.ScriptMessages.clear();
  Host.Placements.clear();
}

// The stand-in plays a Unicode host: requests go as UTF-16 with the flag 8, as the plug-in's do.
void WriteView(const std::string &text) {
  std::wstring wide = StandinWide(text);
  size_t n = wide.size() < kChannelSize - 1 ? wide.size() : kChannelSize - 1;
  std::memcpy(BaselineView, wide.data(), n * sizeof(wchar_t));
  reinterpret_cast<wchar_t *>(BaselineView)[n] = L'\0';
}

void BaselineCommand(const std::string &text) {
  WriteView(text);
  SendMessageA(Host.Main, kCommandMessage, 1 | 8, Host.ChannelIndex);
}

long BaselineEval(const std::string &text) {
  WriteView(text);
  SendMessageA(Host.Main, kEvalMessage, 8, Host.ChannelIndex);
  return std::wcstol(reinterpret_cast<const wchar_t *>(BaselineView), nullptr, 10);
}

// ---- round trips

struct RoundTrips {
  int Commands, Evals, Signals;
};

RoundTrips CountRoundTrips() {
  RoundTrips r = {};
  for (const Traffic &t : Host.Log) {
    if (t.Kind == TrafficKind::Command) ++r.Commands;
    if (t.Kind == TrafficKind::Eval) ++r.Evals;
    if (t.Kind == TrafficKind::Signal) ++r.Signals;
  }
  return r;
}

struct CountedCall {
  std::string Operation;
  RoundTrips Trips;
  std::string Expected;
  bool AsExpected;
};
std::vector<CountedCall> Counted;

// Calls an export and counts the host round trips it makes.
RoundTrips CallCounted(const char *exportName, const std::string &argument) {
  ClearHostLogs();
  std::string answer = StandinCall(exportName, argument);
  if (answer != "OK") std::printf("warning: %s(%s) answered %s\n", exportName, argument.c_str(), answer.c_str());
  return CountRoundTrips();
}

void Record(const std::string &operation, RoundTrips trips, RoundTrips expected, const std::string &why) {
  bool same = trips.Commands == expected.Commands && trips.Evals == expected.Evals && trips.Signals == expected.Signals;
  Counted.push_back({operation, trips, why, same});
}

// ---- the scene: twenty docked windows, a status bar with 32 owner-drawn panels

std::string WindowName(int n) { return "W" + std::to_string(n); }

int Thickness(int side) { return side < 2 ? 30 : 60; }

std::string DockArgument(int n) {
  int side = (n - 1) / 5, slot = (n - 1) % 5;
  return WindowName(n) + " " + kSides[side] + " " + std::to_string(slot) + " " + std::to_string(Thickness(side)) +
         " ClientEdge";
}

// One run of a panel's text in one format; colour numbers as written, empty for none.
struct Run {
  std::string Text;
  bool Bold, Underline;
  std::string Colour, Shadow;
};

std::vector<Run> PanelRuns(int panel) {
  std::string n = std::to_string(panel + 1);
  return {{"#" + n, true, false, "04", ""},
          {" nick" + n, false, true, "12", "01"},
          {" away", true, true, "", "14"},
          {" since", false, false, "", ""},
          {" 10:" + n, false, false, "09", "01"},
          {" lag", true, false, "07", ""},
          {" 42ms", false, true, "15", "02"}};
}

// Adds the colour codes of the runs to codes and their colour numbers to numbers.
void CountColours(const std::vector<Run> &runs, size_t &codes, std::set<std::string> &numbers) {
  for (const Run &run : runs)
    for (const std::string *number : {&run.Colour, &run.Shadow})
      if (!number->empty()) {
        ++codes;
        numbers.insert(*number);
      }
}

// Every run opens with the plain code, so that it starts from the same format as in the list.
std::string CodedText(const std::vector<Run> &runs) {
  std::string text;
  for (const Run &run : runs) {
    text += '\x0F';
    if (run.Bold) text += '\x02';
    if (run.Underline) text += '\x1F';
    if (!run.Colour.empty() || !run.Shadow.empty()) text += "\x03" + run.Colour + (run.Shadow.empty() ? "" : "," + run.Shadow);
    text += run.Text;
  }
  return text;
}

bool BuildScene() {
  StandinOptions options;
  options.Width = kClientWidth;
  options.Height = kClientHeight;
  if (!StandinStart(options) || StandinLoad() != -1) return false;
  for (int n = 1; n <= 20; ++n) StandinCustom(WindowName(n));
  for (int n = 1; n <= 19; ++n) CallCounted("Dock", DockArgument(n));
  Record("Dock (19 docked before)", CallCounted("Dock", DockArgument(20)), {0, 1, 21},
         "1 lookup, 20 DOCKRESIZE + MIRCRESIZE");
  Record("DockSize", CallCounted("DockSize", WindowName(1) + " " + std::to_string(Thickness(0))), {0, 1, 21},
         "1 lookup, the pass's 21 signals");
  Record("AddStatusBar", CallCounted("AddStatusBar", ""), {0, 0, 21}, "the pass's 21 signals");
  std::string edges;
  for (int i = 1; i <= kPanels; ++i) edges += (i > 1 ? " " : "") + std::to_string(i == kPanels ? -1 : i * 30);
  CallCounted("SBSetPanels", edges);
  for (int i = 0; i < kPanels; ++i) {
    RoundTrips trips = CallCounted("SBSetData", std::to_string(i + 1) + " +c 0 " + CodedText(PanelRuns(i)));
    if (i > 0) continue;
    // The control may repaint the panel before the call returns (Wine's does, through WM_PAINT),
    // through the plug-in's renderer.
    int repaints = static_cast<int>(std::count_if(Host.MainMessages.begin(), Host.MainMessages.end(),
                                                  [](const WindowMessage &m) { return m.Message == WM_DRAWITEM; }));
    size_t codes = 0;
    std::set<std::string> numbers;
    CountColours(PanelRuns(i), codes, numbers);
    Record("SBSetData", trips, {0, static_cast<int>(numbers.size()) * repaints, 0},
           "none of its own; " + std::to_string(numbers.size()) + " colour numbers for each of the panel's " +
               std::to_string(repaints) + " repaints by the control during the call");
  }
  // The plug-in's own mapping, which its requests name.
  HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, StandinChannelName(Host.ChannelIndex).c_str());
  BaselineView = mapping == nullptr ? nullptr
                                    : static_cast<char *>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, kChannelSize * sizeof(wchar_t)));
  return BaselineView != nullptr;
}

// ---- layout pass

// Calls that move windows, counted: the plug-in's while its imports are routed here, the baseline's always.
int MoveCalls = 0;

BOOL WINAPI CountedMoveWindow(HWND wnd, int x, int y, int w, int h, BOOL repaint) {
  ++MoveCalls;
  return MoveWindow(wnd, x, y, w, h, repaint);
}

BOOL WINAPI CountedSetWindowPos(HWND wnd, HWND after, int x, int y, int w, int h, UINT flags) {
  ++MoveCalls;
  return SetWindowPos(wnd, after, x, y, w, h, flags);
}

void CountPluginMoves(bool on) {
  StandinRouteImport(Host.Plugin, "SetWindowPos",
                     on ? reinterpret_cast<void *>(CountedSetWindowPos) : reinterpret_cast<void *>(SetWindowPos));
}

// What the plug-in's pass did, for the baseline to do again: the same moves, the same event texts.
struct LayoutScript {
  HWND Bar;
  RECT Toolbar, SwitchBar, MdiClient;
  std::vector<std::pair<HWND, RECT>> Docked;
  std::vector<std::string> Signals;  // as the plug-in left them in the view
};

// Reads where the windows are and which signals the last pass raised.
void CaptureLayout(LayoutScript &script) {
  script.Bar = FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr);
  script.Toolbar = StandinRectInMain(Host.Toolbar);
  script.SwitchBar = StandinRectInMain(Host.SwitchBar);
  script.MdiClient = StandinRectInMain(Host.MdiClient);
  script.Docked.clear();
  for (int n = 1; n <= 20; ++n) {
    HWND wnd = StandinFind(WindowName(n));
    script.Docked.push_back({wnd, StandinRectInMain(wnd)});
  }
  script.Signals.clear();
  for (const Traffic &t : Host.Log)
    if (t.Kind == TrafficKind::Signal) script.Signals.push_back(t.Text);
}

void MoveTo(HWND wnd, const RECT &r) { CountedMoveWindow(wnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE); }

void ClientSize(HWND wnd) {
  RECT r;
  GetClientRect(wnd, &r);
}

// The platform calls of a pass, in the pass's order, with nothing computed.
void BaselineLayout(const LayoutScript &s) {
  ClientSize(Host.Main);
  if (IsWindowVisible(Host.Toolbar)) ClientSize(Host.Toolbar);
  if (IsWindowVisible(Host.SwitchBar)) ClientSize(Host.SwitchBar);
  if (IsWindow(s.Bar)) ClientSize(s.Bar);
  if (IsWindow(s.Bar)) SendMessageA(s.Bar, WM_SIZE, 0, 0);
  if (IsWindowVisible(Host.Toolbar)) MoveTo(Host.Toolbar, s.Toolbar);
  size_t signal = 0;
  for (const auto &docked : s.Docked) {
    if (!IsWindow(docked.first)) continue;
    MoveTo(docked.first, docked.second);
    BaselineCommand(s.Signals[signal++]);
  }
  if (IsWindowVisible(Host.SwitchBar)) MoveTo(Host.SwitchBar, s.SwitchBar);
  MoveTo(Host.MdiClient, s.MdiClient);
  BaselineCommand(s.Signals[signal]);
}

void SignalsOnly(const LayoutScript &s) {
  for (const std::string &text : s.Signals) BaselineCommand(text);
}

bool SameLayout(const LayoutScript &a, const LayoutScript &b) {
  auto same = [](const RECT &x, const RECT &y) { return EqualRect(&x, &y) != FALSE; };
  if (!same(a.Toolbar, b.Toolbar) || !same(a.SwitchBar, b.SwitchBar) || !same(a.MdiClient, b.MdiClient)) return false;
  for (size_t i = 0; i < a.Docked.size(); ++i)
    if (!same(a.Docked[i].second, b.Docked[i].second)) return false;
  return a.Signals == b.Signals;
}

// The windows are put out of place first, so that every move of the pass is a real one. The
// plug-in rides the host's moves of its bars and MDI client to where its layout puts them; moved
// without WM_WINDOWPOSCHANGING, they stay aside.
void Displace(const LayoutScript &s) {
  const RECT aside = {3, 3, 53, 33};
  for (const auto &docked : s.Docked) MoveTo(docked.first, aside);
  for (HWND bar : {Host.Toolbar, Host.SwitchBar, Host.MdiClient}) {
    ++MoveCalls;
    SetWindowPos(bar, nullptr, aside.left, aside.top, aside.right - aside.left, aside.bottom - aside.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
  }
}

// ---- status bar paint

// A 32-bit bitmap selected into a memory device context.
struct Canvas {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Previous = nullptr;
  const DWORD *Bits = nullptr;
  size_t Count = 0;
};

Canvas MakeCanvas(int width, int height) {
  Canvas c;
  c.Dc = CreateCompatibleDC(nullptr);
  c.Bitmap = StandinPixelBitmap(width, height, &c.Bits);
  c.Count = static_cast<size_t>(width) * height;
  c.Previous = SelectObject(c.Dc, c.Bitmap);
  RECT all = {0, 0, width, height};
  FillRect(c.Dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return c;
}

void FreeCanvas(Canvas &c) {
  SelectObject(c.Dc, c.Previous);
  DeleteObject(c.Bitmap);
  DeleteDC(c.Dc);
}

RECT PanelBox(int panel) { return {0, panel * kPanelHeight, kPanelWidth, (panel + 1) * kPanelHeight}; }

void SendDrawItem(HWND from, int panel, HDC dc) {
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_STATIC;
  item.CtlID = kStatusBarId;
  item.itemID = static_cast<UINT>(panel);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = from;
  item.hDC = dc;
  item.rcItem = PanelBox(panel);
  SendMessageA(Host.Main, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void PluginPaint(HWND bar, HDC dc) {
  for (int i = 0; i < kPanels; ++i) SendDrawItem(bar, i, dc);
}

// A run as the baseline draws it: the format resolved, the colour identifiers written out.
struct PlainRun {
  std::string Text;
  bool Bold, Underline;
  std::string ColourEval, ShadowEval;
};

std::vector<std::vector<PlainRun>> PlainPanels() {
  std::vector<std::vector<PlainRun>> panels;
  for (int i = 0; i < kPanels; ++i) {
    std::vector<PlainRun> runs;
    for (const Run &r : PanelRuns(i))
      runs.push_back({r.Text, r.Bold, r.Underline, r.Colour.empty() ? "" : "$color(" + r.Colour + ")",
                      r.Shadow.empty() ? "" : "$color(" + r.Shadow + ")"});
    panels.push_back(runs);
  }
  return panels;
}

// The bar's text colour when it has colours of its own, asked at every panel as a naive paint would.
std::string BaselineTextEval;

// The same questions go to the bar and the host, and each run is drawn with the same font made
// for it, in the same colours, as the plug-in draws the panel.
void BaselineDrawPanel(HWND bar, int panel, HDC dc, RECT rect, const std::vector<PlainRun> &runs) {
  if (!IsWindow(bar)) return;
  SendMessageA(bar, SB_GETICON, static_cast<WPARAM>(panel), 0);
  rect.left += 1;
  rect.right -= 1;
  LOGFONTA base = {};
  HGDIOBJ barFont = reinterpret_cast<HGDIOBJ>(SendMessageA(bar, WM_GETFONT, 0, 0));
  if (barFont == nullptr || GetObjectA(barFont, sizeof base, &base) == 0)
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof base, &base);
  base.lfItalic = base.lfStrikeOut = 0;
  COLORREF plain = BaselineTextEval.empty() ? GetSysColor(COLOR_MENUTEXT) : static_cast<COLORREF>(BaselineEval(BaselineTextEval));
  std::vector<COLORREF> colours, shadows;
  for (const PlainRun &run : runs) {
    colours.push_back(run.ColourEval.empty() ? plain : static_cast<COLORREF>(BaselineEval(run.ColourEval)));
    shadows.push_back(run.ShadowEval.empty() ? 0 : static_cast<COLORREF>(BaselineEval(run.ShadowEval)));
  }
  for (size_t r = 0; r < runs.size(); ++r) {
    const PlainRun &run = runs[r];
    LOGFONTA font = base;
    font.lfWeight = run.Bold ? FW_BOLD : 0;
    font.lfUnderline = run.Underline ? 1 : 0;
    HFONT created = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(dc, created);
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    int length = static_cast<int>(run.Text.size());
    if (!run.ShadowEval.empty()) {
      RECT shadow = {rect.left + 1, rect.top + 2, rect.right, rect.bottom};
      SetTextColor(dc, shadows[r]);
      DrawTextA(dc, run.Text.c_str(), length, &shadow, format);
    }
    SetTextColor(dc, colours[r]);
    DrawTextA(dc, run.Text.c_str(), length, &rect, format);
    SIZE extent = {};
    GetTextExtentPoint32A(dc, run.Text.c_str(), length, &extent);
    rect.left += extent.cx;
    SelectObject(dc, previous);
    DeleteObject(created);
  }
}

// The same request reaches the host's procedure (with another window in hwndItem, so the plug-in
// leaves it alone), then the panel is drawn.
void BaselinePaint(HWND bar, HDC dc, const std::vector<std::vector<PlainRun>> &panels) {
  for (int i = 0; i < kPanels; ++i) {
    SendDrawItem(nullptr, i, dc);
    BaselineDrawPanel(bar, i, dc, PanelBox(i), panels[i]);
  }
}

// The baseline of a paint of the bar: a status bar control of its own with the plug-in bar's
// style, font, parts and owner-drawn panels, under a hidden frame as wide as the host's, whose
// WM_DRAWITEM passes the request on to the host's procedure and draws the panel.
const std::vector<std::vector<PlainRun>> *BaselineBarRuns = nullptr;

LRESULT CALLBACK BaselineFrameProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_DRAWITEM) return DefWindowProcA(wnd, message, wParam, lParam);
  const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
  SendMessageA(Host.Main, WM_DRAWITEM, wParam, lParam);
  BaselineDrawPanel(item->hwndItem, static_cast<int>(item->itemID), item->hDC, item->rcItem,
                    (*BaselineBarRuns)[item->itemID]);
  return TRUE;
}

HWND MakeBaselineBar(HWND pluginBar) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.hInstance = instance;
  wc.lpfnWndProc = BaselineFrameProc;
  wc.lpszClassName = "BenchBaselineFrame";
  RegisterClassExA(&wc);
  RECT client;
  GetClientRect(Host.Main, &client);
  // Visible, since the control paints nothing while hidden, but off the screen, where nothing asks
  // it to paint.
  HWND frame = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, -30000, -30000, client.right,
                               client.bottom, nullptr, nullptr, instance, nullptr);
  HWND bar = CreateWindowExA(static_cast<DWORD>(GetWindowLongPtrA(pluginBar, GWL_EXSTYLE)), STATUSCLASSNAMEA, nullptr,
                             static_cast<DWORD>(GetWindowLongPtrA(pluginBar, GWL_STYLE)), 0, 0, 0, 0, frame,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusBarId)), instance, nullptr);
  SendMessageA(bar, WM_SETFONT, static_cast<WPARAM>(SendMessageA(pluginBar, WM_GETFONT, 0, 0)), FALSE);
  std::vector<int> edges(kPanels);
  SendMessageA(pluginBar, SB_GETPARTS, kPanels, reinterpret_cast<LPARAM>(edges.data()));
  SendMessageA(bar, SB_SETPARTS, kPanels, reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < kPanels; ++i) SendMessageA(bar, SB_SETTEXTA, static_cast<WPARAM>(i) | SBT_OWNERDRAW, 0);
  return bar;
}

void PrintBar(HWND bar, HDC dc) { SendMessageA(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT); }

bool SamePixels(const Canvas &a, const Canvas &b) {
  GdiFlush();
  return std::memcmp(a.Bits, b.Bits, a.Count * sizeof(DWORD)) == 0;
}

void ColourEvalsOnly(const std::vector<std::vector<PlainRun>> &panels) {
  for (const auto &runs : panels)
    for (const PlainRun &run : runs) {
      if (!run.ColourEval.empty()) BaselineEval(run.ColourEval);
      if (!run.ShadowEval.empty()) BaselineEval(run.ShadowEval);
    }
}

// ---- report

struct MoveCount {
  std::string Operation;
  int Changed;  // WM_WINDOWPOSCHANGED received by the host's windows
  int Calls;    // calls that moved windows: MoveWindow, SetWindowPos
  int Moments;  // runs of WM_WINDOWPOSCHANGED without a WM_WINDOWPOSCHANGING between them
};
std::vector<MoveCount> MoveCounts;

struct Figure {
  std::string Name;
  double Plugin, Baseline;  // microseconds; a baseline of 0 means none
  std::string Target;
  double Limit;             // highest ratio that meets the target
};
std::vector<Figure> Figures;
std::vector<std::string> Notes;

void AddFigure(const std::string &name, const Samples &s, const std::string &target, double limit) {
  Figures.push_back({name, Median(s.Plugin), Median(s.Baseline), target, limit});
}

void AddRecordFigure(const std::string &name, const std::vector<double> &times) {
  Figures.push_back({name, Median(times), 0, "for the record", 0});
}

void PrintReport() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::printf("medians of %d (layout), %d (paint), %d x %d (precisetime) and %d (cycle) repetitions, plug-in and\n"
              "baseline interleaved, after %d untimed; QueryPerformanceCounter at %.1f MHz\n",
              kLayoutReps, kPaintReps, kCallReps, kCallsPerSample, kCycleReps, kWarmUp,
              static_cast<double>(frequency.QuadPart) / 1e6);
  std::printf("\n%-42s %12s %12s %10s %7s  %s\n", "figure (median)", "plug-in us", "baseline us", "overhead us",
              "ratio", "target");
  for (const Figure &f : Figures) {
    if (f.Baseline <= 0) {
      std::printf("%-42s %12.2f %12s %10s %7s  %s\n", f.Name.c_str(), f.Plugin, "-", "-", "-", f.Target.c_str());
      continue;
    }
    double ratio = f.Plugin / f.Baseline;
    std::printf("%-42s %12.1f %12.1f %10.1f %7.3f  %s %s\n", f.Name.c_str(), f.Plugin, f.Baseline,
                f.Plugin - f.Baseline, ratio, f.Target.c_str(), ratio <= f.Limit ? "(met)" : "(MISSED)");
  }
  std::printf("\n%-28s %9s %12s %8s  %s\n", "host round trips", "commands", "evaluations", "signals", "expected");
  for (const CountedCall &c : Counted)
    std::printf("%-28s %9d %12d %8d  %s%s\n", c.Operation.c_str(), c.Trips.Commands, c.Trips.Evals, c.Trips.Signals,
                c.Expected.c_str(), c.AsExpected ? "" : " (DIFFERENT)");
  std::printf("\n%-36s %20s %11s %13s\n", "window moves", "WM_WINDOWPOSCHANGED", "move calls", "moments seen");
  for (const MoveCount &c : MoveCounts)
    std::printf("%-36s %20d %11d %13d\n", c.Operation.c_str(), c.Changed, c.Calls, c.Moments);
  std::printf("\n");
  for (const std::string &note : Notes) std::printf("%s\n", note.c_str());
}

std::string HostShare(const char *what, size_t count, double microseconds) {
  char text[200];
  std::snprintf(text, sizeof text, "host side of %s: its %zu round trips alone take %.1f us (in both columns)", what,
                count, microseconds);
  return text;
}

void BenchLayout() {
  LayoutScript pass, replayed;
  ClearHostLogs();
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  CaptureLayout(pass);
  ClearHostLogs();
  Displace(pass);
  BaselineLayout(pass);
  CaptureLayout(replayed);
  Notes.push_back(std::string("layout baseline: ") +
                  (SameLayout(pass, replayed) ? "the same rectangles and signal texts as the plug-in's pass (checked)"
                                              : "DIFFERS from the plug-in's pass"));

  auto plugin = [] { SendMessageA(Host.Main, WM_SIZE, 0, 0); };
  auto baseline = [&pass] { BaselineLayout(pass); };
  AddFigure("layout pass, windows in place", Interleave(kLayoutReps, plugin, baseline, ClearHostLogs), "<= 1.05", 1.05);
  AddFigure("layout pass, every window moved",
            Interleave(kLayoutReps, plugin, baseline, [&pass] { ClearHostLogs(); Displace(pass); }), "<= 1.05", 1.05);
  const double inPlace = Figures[Figures.size() - 2].Plugin, moved = Figures.back().Plugin;
  char text[200];
  std::snprintf(text, sizeof text, "plug-in's pass with nothing to move against one moving every window: %.3f, target <= 0.25 %s",
                inPlace / moved, inPlace <= 0.25 * moved ? "(met)" : "(MISSED)");
  Notes.push_back(text);
  Notes.push_back(HostShare("a pass", pass.Signals.size(),
                            Median(Repeat(kLayoutReps, [&pass] { SignalsOnly(pass); }, ClearHostLogs))));
}

// Panels drawn one by one, as the control asks outside a paint of its own: the plug-in asks the
// host at every colour code, as the baseline does.
void BenchPanelDraws(HWND bar, const std::vector<std::vector<PlainRun>> &plain, size_t codes) {
  Canvas pluginCanvas = MakeCanvas(kPanelWidth, kPanels * kPanelHeight);
  Canvas baselineCanvas = MakeCanvas(kPanelWidth, kPanels * kPanelHeight);
  ClearHostLogs();
  PluginPaint(bar, pluginCanvas.Dc);
  Record("32 panels drawn one by one", CountRoundTrips(), {0, static_cast<int>(codes), 0},
         "one per colour code (no paint of the bar)");
  BaselinePaint(bar, baselineCanvas.Dc, plain);
  Notes.push_back(std::string("paint baseline: ") + (SamePixels(pluginCanvas, baselineCanvas)
                                                         ? "the same pixels as the plug-in's paint (checked)"
                                                         : "pixels DIFFER from the plug-in's"));
  AddFigure("status bar paint, 32 owner-drawn panels",
            Interleave(kPaintReps, [&] { PluginPaint(bar, pluginCanvas.Dc); },
                       [&] { BaselinePaint(bar, baselineCanvas.Dc, plain); }, ClearHostLogs),
            "<= 1.5", 1.5);
  FreeCanvas(pluginCanvas);
  FreeCanvas(baselineCanvas);
}

// The whole bar painted by the control (WM_PRINTCLIENT into a memory DC): the plug-in asks each
// colour number once, the naive baseline at every colour code.
void BenchBarPaint(HWND bar, const std::vector<std::vector<PlainRun>> &plain, size_t codes, size_t numbers) {
  HWND baselineBar = MakeBaselineBar(bar);
  BaselineBarRuns = &plain;
  RECT client;
  GetClientRect(bar, &client);
  Canvas pluginCanvas = MakeCanvas(client.right, client.bottom);
  Canvas baselineCanvas = MakeCanvas(client.right, client.bottom);
  ClearHostLogs();
  PrintBar(bar, pluginCanvas.Dc);
  Record("paint of the bar, 32 panels", CountRoundTrips(), {0, static_cast<int>(numbers), 0},
         "one per distinct colour number");
  ClearHostLogs();
  PrintBar(baselineBar, baselineCanvas.Dc);
  Record("the same, naive baseline", CountRoundTrips(), {0, static_cast<int>(codes), 0}, "one per colour code");
  Notes.push_back(std::string("bar paint baseline: ") + (SamePixels(pluginCanvas, baselineCanvas)
                                                             ? "the same pixels as the plug-in's bar (checked)"
                                                             : "pixels DIFFER from the plug-in's bar"));
  AddFigure("status bar paint through the control",
            Interleave(kPaintReps, [&] { PrintBar(bar, pluginCanvas.Dc); },
                       [&] { PrintBar(baselineBar, baselineCanvas.Dc); }, ClearHostLogs),
            "<= 1.5", 1.5);
  // The same paint with both bars in colours of their own (SBSetColors 1 15): the baseline is
  // unthemed too, and asks the background at every paint and the text colour at every panel.
  StandinCall("SBSetColors", "1 15");
  SetWindowTheme(baselineBar, L" ", L" ");
  BaselineTextEval = "$color(15)";
  auto baselineColoured = [&] {
    SendMessageA(baselineBar, SB_SETBKCOLOR, 0, static_cast<LPARAM>(BaselineEval("$color(1)")));
    PrintBar(baselineBar, baselineCanvas.Dc);
  };
  PrintBar(bar, pluginCanvas.Dc);
  baselineColoured();
  Notes.push_back(std::string("bar paint in colours of its own, baseline: ") +
                  (SamePixels(pluginCanvas, baselineCanvas) ? "the same pixels as the plug-in's bar (checked)"
                                                            : "pixels DIFFER from the plug-in's bar"));
  AddFigure("status bar paint through the control, colours set",
            Interleave(kPaintReps, [&] { PrintBar(bar, pluginCanvas.Dc); }, baselineColoured, ClearHostLogs),
            "<= 1.5", 1.5);
  StandinCall("SBSetColors", "DEFAULT DEFAULT");
  BaselineTextEval.clear();
  FreeCanvas(pluginCanvas);
  FreeCanvas(baselineCanvas);
  DestroyWindow(GetParent(baselineBar));
}

void BenchPaint() {
  HWND bar = FindWindowExA(Host.Main, nullptr, "mIRC_TB_StatusBar", nullptr);
  std::vector<std::vector<PlainRun>> plain = PlainPanels();
  size_t codes = 0;
  std::set<std::string> numbers;
  for (int i = 0; i < kPanels; ++i) CountColours(PanelRuns(i), codes, numbers);
  BenchPanelDraws(bar, plain, codes);
  BenchBarPaint(bar, plain, codes, numbers.size());
  Notes.push_back(
      HostShare("a paint", codes, Median(Repeat(kPaintReps, [&plain] { ColourEvalsOnly(plain); }, ClearHostLogs))));
}

// ---- window moves

// What the host's windows saw since the logs were last cleared, and the calls counted since.
void RecordMoves(const std::string &operation) {
  MoveCount c = {operation, 0, MoveCalls, 0};
  bool inRun = false;
  for (const WindowMessage &m : Host.Placements) {
    if (m.Message == WM_WINDOWPOSCHANGING) {
      inRun = false;
    } else {
      ++c.Changed;
      if (!inRun) ++c.Moments;
      inRun = true;
    }
  }
  MoveCounts.push_back(c);
}

// A frame resize with twenty docked windows: every window of the pass moves.
void BenchMoves() {
  LayoutScript pass;
  ClearHostLogs();
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  CaptureLayout(pass);
  CountPluginMoves(true);
  // The window system may have made the frame smaller than asked (to fit the screen): the resize
  // starts from the size it has.
  RECT client;
  GetClientRect(Host.Main, &client);
  const SIZE sizes[] = {{client.right - 40, client.bottom - 30}, {client.right, client.bottom}};
  ClearHostLogs();
  MoveCalls = 0;
  StandinResizeClient(sizes[0].cx, sizes[0].cy);
  RecordMoves("frame resize, plug-in");
  StandinResizeClient(sizes[1].cx, sizes[1].cy);
  ClearHostLogs();
  MoveCalls = 0;
  SendMessageA(Host.Main, WM_SIZE, 0, 0);
  RecordMoves("pass with nothing to move, plug-in");
  CountPluginMoves(false);
  ClearHostLogs();
  Displace(pass);
  Host.Placements.clear();
  MoveCalls = 0;
  BaselineLayout(pass);
  RecordMoves("pass moving every window, naive");
  ClearHostLogs();
  MoveCalls = 0;
  BaselineLayout(pass);
  RecordMoves("pass with nothing to move, naive");
  Notes.push_back("moments seen: runs of WM_WINDOWPOSCHANGED without a WM_WINDOWPOSCHANGING between them");

  int turn = 0;
  AddRecordFigure("frame resize (20 docked, every window moved)",
                  Repeat(kLayoutReps, [&] { ++turn; StandinResizeClient(sizes[turn % 2].cx, sizes[turn % 2].cy); },
                         ClearHostLogs));
  StandinResizeClient(sizes[1].cx, sizes[1].cy);
}

void BenchExportCall() {
  auto precisetime = reinterpret_cast<ExportProc>(GetProcAddress(Host.Plugin, "precisetime"));
  // The size of the data buffer of the host's newer versions.
  static char data[4150];
  std::vector<double> times = Repeat(kCallReps,
                                     [precisetime] {
                                       for (int i = 0; i < kCallsPerSample; ++i)
                                         precisetime(Host.Main, Host.Main, data, nullptr, FALSE, FALSE);
                                     },
                                     [] {});
  for (double &t : times) t /= kCallsPerSample;
  AddRecordFigure("precisetime call", times);
}

void BenchDockCycle() {
  ClearHostLogs();
  StandinCall("Undock", WindowName(20));
  auto cycle = [] {
    StandinCall("Dock", DockArgument(20));
    StandinCall("Undock", WindowName(20));
  };
  AddRecordFigure("Dock + Undock cycle (19 others docked)", Repeat(kCycleReps, cycle, ClearHostLogs));
  CallCounted("Dock", DockArgument(20));
  Record("Undock", CallCounted("Undock", WindowName(20)), {0, 1, 20}, "1 lookup, 19 DOCKRESIZE + MIRCRESIZE");
}

}  // namespace

int main() {
  if (!BuildScene()) {
    std::printf("the stand-in host could not set the scene up\n");
    return 1;
  }
  BenchLayout();
  BenchPaint();
  BenchMoves();
  BenchExportCall();
  BenchDockCycle();
  PrintReport();
  StandinStop();
  return 0;
}
