// The bar as screen readers see it: an accessible object whose children are the panels, each named
// with the text a person sees on it. The control cannot name an owner-drawn panel itself: it holds
// only our item data for it.
#include <oleacc.h>

#include <algorithm>
#include <vector>

#include "host/plugin.h"
#include "statusbar/codes.h"
#include "statusbar/statusbar.h"

namespace {

// A client may keep an object after its bar is gone, or past the plug-in's unload; every call then
// answers that the object is disconnected. The system's own object for the bar's client area answers
// what is not the panels'.
struct BarAccessible final : IAccessible {
  LONG References;
  HWND Bar;
  IAccessible *Standard;

  // The bar is still there, and still the plug-in's.
  bool Connected() const { return Bar == InfoStatusBar.Wnd && StatusBarExists(); }

  // The panel a child identifier names: 0 for the bar itself, -1 for none.
  int32_t PanelOf(const VARIANT &id) const {
    if (id.vt != VT_I4) return -1;
    if (id.lVal == CHILDID_SELF) return 0;
    return id.lVal >= 1 && id.lVal <= PanelCount() ? id.lVal : -1;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible *>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&References)); }
  ULONG STDMETHODCALLTYPE Release() override;

  // Clients ask through the interface's own methods, never by name.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo **) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR *, UINT, LCID, DISPID *) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS *, VARIANT *, EXCEPINFO *, UINT *) override {
    return E_NOTIMPL;
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    return Standard->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    if (count == nullptr) return E_POINTER;
    *count = PanelCount();
    return S_OK;
  }
  // The panels are simple children: the bar answers for them.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch **child) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    if (child == nullptr) return E_POINTER;
    *child = nullptr;
    return PanelOf(id) > 0 ? S_FALSE : E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR *name) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel == 0) return Standard->get_accName(id, name);
    if (panel < 0 || name == nullptr) return E_INVALIDARG;
    const int32_t part = panel - 1;
    const bool ownerDrawn = (HIWORD(SendMessageW(Bar, SB_GETTEXTLENGTHW, part, 0)) & SBT_OWNERDRAW) != 0;
    const std::string text = part < kMaxPanels ? InfoStatusBar.PanelText[part] : std::string();
    const WideText shown = WideFromHost(ownerDrawn ? VisiblePanelText(text) : text);
    return Answer(shown.c_str(), shown.size(), name);
  }
  // A panel's tooltip, where it has one, says what the panel is for: an icon-only panel has no
  // other words.
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR *description) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel == 0) return Standard->get_accDescription(id, description);
    if (panel < 0 || description == nullptr) return E_INVALIDARG;
    wchar_t tip[1024] = L"";
    SendMessageW(Bar, SB_GETTIPTEXTW, MAKEWPARAM(panel - 1, ARRAYSIZE(tip)), reinterpret_cast<LPARAM>(tip));
    tip[ARRAYSIZE(tip) - 1] = L'\0';
    return Answer(tip, wcslen(tip), description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT *role) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel < 0 || role == nullptr) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = panel == 0 ? ROLE_SYSTEM_STATUSBAR : ROLE_SYSTEM_STATICTEXT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT *state) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel == 0) return Standard->get_accState(id, state);
    if (panel < 0 || state == nullptr) return E_INVALIDARG;
    state->vt = VT_I4;
    state->lVal = STATE_SYSTEM_READONLY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height, VARIANT id) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel == 0) return Standard->accLocation(left, top, width, height, id);
    if (panel < 0 || left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_INVALIDARG;
    RECT r = {};
    SendMessageW(Bar, SB_GETRECT, panel - 1, reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(Bar, HWND_DESKTOP, reinterpret_cast<POINT *>(&r), 2);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
  }
  // From the bar to its first or last panel, and from a panel to its neighbours.
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(start), count = PanelCount();
    if (panel < 0 || end == nullptr) return E_INVALIDARG;
    int32_t to = 0;
    if (panel == 0 && direction == NAVDIR_FIRSTCHILD) to = count > 0 ? 1 : 0;
    else if (panel == 0 && direction == NAVDIR_LASTCHILD) to = count;
    else if (panel == 0) return Standard->accNavigate(direction, start, end);
    else if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT) to = panel < count ? panel + 1 : 0;
    else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT) to = panel - 1;
    end->vt = to > 0 ? VT_I4 : VT_EMPTY;
    end->lVal = to;
    return to > 0 ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *at) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    if (at == nullptr) return E_POINTER;
    POINT p = {x, y};
    ScreenToClient(Bar, &p);
    RECT client = {};
    GetClientRect(Bar, &client);
    const int32_t panel = PtInRect(&client, p) ? HitPanel(MAKELPARAM(p.x, p.y)) : 0;
    if (panel == 0) return Standard->accHitTest(x, y, at);
    at->vt = VT_I4;
    at->lVal = panel;
    return S_OK;
  }

  // What the bar itself answers as the system's object does; a panel has none of these.
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR *value) override {
    return ForBar(id, [&]() { return Standard->get_accValue(id, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR *help) override {
    return ForBar(id, [&]() { return Standard->get_accHelp(id, help); });
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT id, LONG *topic) override {
    return ForBar(id, [&]() { return Standard->get_accHelpTopic(file, id, topic); });
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR *shortcut) override {
    return ForBar(id, [&]() { return Standard->get_accKeyboardShortcut(id, shortcut); });
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR *action) override {
    return ForBar(id, [&]() { return Standard->get_accDefaultAction(id, action); });
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    return ForBar(id, [&]() { return Standard->accSelect(flags, id); });
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    return ForBar(id, [&]() { return Standard->accDoDefaultAction(id); });
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT id, BSTR name) override {
    return ForBar(id, [&]() { return Standard->put_accName(id, name); });
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT id, BSTR value) override {
    return ForBar(id, [&]() { return Standard->put_accValue(id, value); });
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    return Standard->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override {
    if (!Connected()) return RPC_E_DISCONNECTED;
    return Standard->get_accSelection(selection);
  }

  template <typename Call>
  HRESULT ForBar(const VARIANT &id, Call call) {
    if (!Connected()) return RPC_E_DISCONNECTED;
    const int32_t panel = PanelOf(id);
    if (panel < 0) return E_INVALIDARG;
    return panel == 0 ? call() : DISP_E_MEMBERNOTFOUND;
  }

  // A text to the client; an empty one is no text at all.
  static HRESULT Answer(const wchar_t *text, size_t length, BSTR *out) {
    *out = nullptr;
    if (length == 0) return S_FALSE;
    *out = SysAllocStringLen(text, static_cast<UINT>(length));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
};

// Every object a client still holds, so that the unload can cut them off.
std::vector<BarAccessible *> LiveObjects;

ULONG STDMETHODCALLTYPE BarAccessible::Release() {
  const LONG left = InterlockedDecrement(&References);
  if (left == 0) {
    LiveObjects.erase(std::remove(LiveObjects.begin(), LiveObjects.end(), this), LiveObjects.end());
    Standard->Release();
    delete this;
  }
  return static_cast<ULONG>(left);
}

}  // namespace

LRESULT AccessibleBarObject(HWND bar, WPARAM flags) {
  if (bar != InfoStatusBar.Wnd) return 0;
  IAccessible *standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(bar, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&standard))))
    return 0;
  BarAccessible *object = new BarAccessible();
  object->References = 1;
  object->Bar = bar;
  object->Standard = standard;
  LiveObjects.push_back(object);
  // The answer holds its own reference until the client takes the object.
  LRESULT answer = LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible *>(object));
  object->Release();
  return answer > 0 ? answer : 0;
}

void NotifyPanelNameChange(int32_t part) {
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, InfoStatusBar.Wnd, OBJID_CLIENT, part + 1);
}

void DisconnectAccessibleClients() {
  // Clients in other processes hold their objects through the system, which lets go of them here.
  const std::vector<BarAccessible *> held = LiveObjects;
  for (BarAccessible *object : held) object->AddRef();
  for (BarAccessible *object : held) CoDisconnectObject(static_cast<IAccessible *>(object), 0);
  for (BarAccessible *object : held) object->Release();
}

void KeepLibraryForAccessibleClients() {
  // One in this process holds its object directly: the code it calls stays in memory, though the
  // host frees the library.
  if (!LiveObjects.empty()) KeepLibraryLoaded();
}
