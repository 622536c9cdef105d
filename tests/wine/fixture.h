// A stand-in host with the plug-in loaded, fresh for every test.
#pragma once
#include <gtest/gtest.h>

#include "standin/standin.h"

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(StandinOptions()); }
  // A request that named no mapping reached the host unrun: the plug-in sent the wrong N.
  void TearDown() override {
    EXPECT_EQ(Host.ChannelFaults, 0) << "requests that named no mapping";
    StandinStop();
  }

  void Start(const StandinOptions &options) {
    StandinStop();
    ASSERT_TRUE(StandinStart(options));
    ASSERT_EQ(StandinLoad(), -1);
  }
};

inline ::testing::AssertionResult RectIs(const RECT &r, int x, int y, int w, int h) {
  if (r.left == x && r.top == y && r.right - r.left == w && r.bottom - r.top == h)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << r.left << ", " << r.top << ", " << r.right - r.left << ", "
                                       << r.bottom - r.top << "), expected (" << x << ", " << y << ", " << w << ", "
                                       << h << ")";
}
