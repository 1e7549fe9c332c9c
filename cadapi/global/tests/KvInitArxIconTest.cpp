// Start-up of the API in the desktop family: the application icon. The case starts the API first
// in a process of its own.
#include <gtest/gtest.h>

#include "cadapi/editor/CCmdRun.h"
#include "cadapi/global/KvArxResources.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/win/Module.h"
#include "platform/testing/FreshProcess.h"

namespace {

// The application icon is icon 5 of the library's own module, entered when the library loaded,
// whatever module the resource handle names.
TEST(KvInitArx, StartLoadsTheApplicationIconFromTheLibrarysResources) {
  KV_IN_FRESH_PROCESS();
  ASSERT_FALSE(ArxData::Get().started) << "needs a process of its own";
  EXPECT_EQ(Kv::GetKvIcon(), nullptr);
  ASSERT_NE(Kv::ArxModuleInstance(), nullptr);
  ASSERT_NE(Kv::ArxModuleInstance(), AfxGetResourceHandle());
  Kv::InitArx(0, nullptr);
  HICON icon = Kv::GetKvIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon, LoadIcon(Kv::ArxModuleInstance(), MAKEINTRESOURCE(Kv::kKvIconResource)));
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_EQ(info.xHotspot, 16u);
  EXPECT_EQ(info.yHotspot, 16u);
  const UiImage expected = Kv::ArxIconPicture();
  ASSERT_TRUE(expected.IsValid());
  EXPECT_EQ(UiIconImage(icon)->pixels, expected.pixels);
  // The picture is the library's own: corners clear, a tile inside.
  EXPECT_EQ(expected.At(0, 0) >> 24, 0u);
  EXPECT_EQ(expected.At(16, 3) >> 24, 0xFFu);
}

}  // namespace
