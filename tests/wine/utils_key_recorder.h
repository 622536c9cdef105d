// Records the key events that reach the system's input stream, with a low-level keyboard hook.
// The hook runs on this thread, so messages must be pumped for it to see anything.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

struct RecordedKey {
  DWORD Key;
  bool Up;
  bool Extended;
  bool operator==(const RecordedKey &o) const { return Key == o.Key && Up == o.Up && Extended == o.Extended; }
};

inline std::vector<RecordedKey> &RecordedKeys() {
  static std::vector<RecordedKey> keys;
  return keys;
}

inline LRESULT CALLBACK RecordKey(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(lParam);
    RecordedKeys().push_back({key->vkCode, (key->flags & LLKHF_UP) != 0, (key->flags & LLKHF_EXTENDED) != 0});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class KeyRecorder {
 public:
  KeyRecorder() : hook_(SetWindowsHookExA(WH_KEYBOARD_LL, RecordKey, GetModuleHandleA(nullptr), 0)) {
    RecordedKeys().clear();
  }
  ~KeyRecorder() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
  }
  bool Hooked() const { return hook_ != nullptr; }

  // What was typed since the recorder started, up to a marker key that it types itself: the
  // input stream keeps its order, so nothing is left to a guessed wait.
  std::vector<RecordedKey> Typed() {
    const RecordedKey marker = {kMarkerKey, true, false};
    keybd_event(kMarkerKey, 0, 0, 0);
    keybd_event(kMarkerKey, 0, KEYEVENTF_KEYUP, 0);
    std::vector<RecordedKey> &keys = RecordedKeys();
    // Bounded, so that a hook the system never calls fails the test instead of hanging it.
    for (int round = 0; round < 500; ++round) {
      Pump();
      auto end = std::find(keys.begin(), keys.end(), marker);
      if (end != keys.end()) {
        std::vector<RecordedKey> typed(keys.begin(), end - 1);
        keys.clear();
        return typed;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    ADD_FAILURE() << "the marker key never reached the hook";
    return keys;
  }

  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

 private:
  static constexpr BYTE kMarkerKey = VK_F24;
  HHOOK hook_;
};
