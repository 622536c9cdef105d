// What screen readers read of a window: its accessible object's texts and roles, a child by id.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>

inline VARIANT AccessibleChild(LONG id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

// A text the object answers, in UTF-8: empty when it answers none.
inline std::string AccessibleText(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR *), IAccessible *object,
                                  LONG id) {
  BSTR text = nullptr;
  HRESULT hr = (object->*get)(AccessibleChild(id), &text);
  EXPECT_TRUE(hr == S_OK || hr == S_FALSE) << "child " << id << ": 0x" << std::hex << hr;
  std::string out;
  if (text != nullptr) {
    const int length = static_cast<int>(SysStringLen(text));
    out.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)));
    WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], static_cast<int>(out.size()), nullptr, nullptr);
  }
  SysFreeString(text);
  return out;
}

// The child's role, -1 when the object answers none.
inline LONG AccessibleRole(IAccessible *object, LONG id) {
  VARIANT role;
  VariantInit(&role);
  if (FAILED(object->get_accRole(AccessibleChild(id), &role)) || role.vt != VT_I4) return -1;
  return role.lVal;
}
