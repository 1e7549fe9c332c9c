#include <gtest/gtest.h>

#include "platform/server/KvTypes.h"

TEST(KvTypes, RectanglesAreNotNormalised) {
  const KvRect screen(640, 480);
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.right, 640);
  EXPECT_EQ(screen.bottom, 480);
  EXPECT_EQ(screen.Width(), 640);
  EXPECT_EQ(screen.Height(), 480);
  const KvRect inverted(10, 20, 5, 8);
  EXPECT_EQ(inverted.Width(), -5);
  EXPECT_EQ(inverted.Height(), -12);
}

TEST(KvTypes, DefaultsAndLayout) {
  const KvPixel pixel;
  EXPECT_EQ(pixel.value, 3u);
  EXPECT_EQ(KvRect().right, 0);
  EXPECT_EQ(Kv3dPoint().z, 0.0);
  static_assert(sizeof(KvRect) == 16 && sizeof(KvPoint) == 8 && sizeof(KvPixel) == 4);
  static_assert(sizeof(Kv2dPointGL) == 8 && sizeof(Kv3dPointGL) == 12 && sizeof(KvMat4) == 64);
  static_assert(offsetof(tagKVMSG, message) == 8 && offsetof(tagKVMSG, wParam) == 16 &&
                offsetof(tagKVMSG, lParam) == 24 && offsetof(tagKVMSG, time) == 32);
}
