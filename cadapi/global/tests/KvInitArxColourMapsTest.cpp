// The first start-up of a process fills the colour maps from the index table. The case starts the
// API first in a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/database/KvArxOptions.h"
#include "platform/win/Profile.h"
#include "platform/win/KvFamily.h"
#include "platform/testing/FreshProcess.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

// The reverse colour map and the colour names are empty until start-up. Start-up files every
// table entry under its RGB key (red + green x 2^8 + blue x 2^16) with the lowest index of that
// value, and names the two by-values and the first seven colours.
TEST(KvInitArx, StartFillsTheColourMapsFromTheIndexTable) {
  KV_IN_FRESH_PROCESS();
  ASSERT_FALSE(ArxData::Get().started) << "needs a process of its own";
  const std::map<uint32_t, int>& reverse = ArxData::Get().rgbToIndex;
  const std::map<int, CString>& names = ArxData::Get().colorNames;
  EXPECT_TRUE(reverse.empty());
  EXPECT_TRUE(names.empty());
  Kv::InitArx(0, nullptr);

  std::set<uint32_t> keys;
  for (int i = 0; i < 256; ++i) {
    const uint32_t rgb = KvColorTable::Entry(i);
    const uint32_t key = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    keys.insert(key);
    auto it = reverse.find(key);
    ASSERT_NE(it, reverse.end()) << i;
    EXPECT_EQ(KvColorTable::Entry(it->second), rgb) << i;
    for (int lower = 0; lower < it->second; ++lower)
      EXPECT_NE(KvColorTable::Entry(lower), rgb) << i << " is not filed under its lowest index";
  }
  EXPECT_EQ(reverse.size(), keys.size());
  // The server family's entries 10 and 255 repeat 1 and 7, besides the five pairs both families
  // share.
  EXPECT_EQ(reverse.size(), kv::kServerFamily ? 249u : 251u);
  EXPECT_EQ(reverse.at(0x000000), 0);
  EXPECT_EQ(reverse.at(0x00FFFF), 2);  // yellow, not 50
  EXPECT_EQ(reverse.at(0xFF0000), 5);  // blue, not 170

  const std::map<int, CString> expected = {
      {0, CString(CStringW(L"随块"))}, {256, CString(CStringW(L"随层"))},
      {1, CString(CStringW(L"红"))},   {2, CString(CStringW(L"黄"))},
      {3, CString(CStringW(L"绿"))},   {4, CString(CStringW(L"青"))},
      {5, CString(CStringW(L"蓝"))},   {6, CString(CStringW(L"洋红"))},
      {7, CString(CStringW(L"白"))}};
  EXPECT_EQ(names, expected);
}

}  // namespace
