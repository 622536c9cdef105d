#include "tests/wine/icon_files.h"

#include <gtest/gtest.h>
#include <shellapi.h>

// The icon files the tests write are ones the system reads back at both sizes.
TEST(IconFiles, SystemExtractsBothSizes) {
  std::string path = TempFilePath("icon-files-test.ico");
  ASSERT_TRUE(WriteIconFile(path, {16, 32}, RGB(200, 10, 10)));
  HICON large = nullptr, small = nullptr;
  UINT count = ExtractIconExA(path.c_str(), 0, &large, &small, 1);
  EXPECT_GT(count, 0u);
  ASSERT_NE(large, nullptr);
  ASSERT_NE(small, nullptr);
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(small, &info));
  BITMAP bm;
  GetObjectA(info.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 16);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(large);
  DestroyIcon(small);
  DeleteFileA(path.c_str());
}
