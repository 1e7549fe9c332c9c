// Start-up of the API: once per process, the first host callback object kept, the system
// registry and its three services, and the accessors of global state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

#include "base/KvError.h"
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
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

// A host callback that counts its destructions through its own destructor.
class CountedArx : public IKvArx {
 public:
  explicit CountedArx(int* deaths) : m_deaths(deaths) {}
  ~CountedArx() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST(KvInitArx, RunsOnceAndKeepsOnlyTheFirstCallback) {
  ASSERT_FALSE(ArxData::Get().started) << "needs a process of its own";
  EXPECT_EQ(Kv::qyrxSysRegistry(), nullptr);
  EXPECT_EQ(Kv::qyedDynamicLinker(), nullptr);
  int firstDeaths = 0, secondDeaths = 0;
  auto* first = new CountedArx(&firstDeaths);
  Kv::InitArx(0, first);
  QyRxDictionary* registry = Kv::qyrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  QyRxObject* linker = registry->at(_T("DynamicLinker"));
  EXPECT_EQ(ArxData::Get().arxCallback, first);

  // A second start changes nothing; the object it hands over stays its caller's.
  auto* second = new CountedArx(&secondDeaths);
  Kv::InitArx(0, second);
  EXPECT_EQ(secondDeaths, 0);
  delete static_cast<IKvArx*>(second);
  EXPECT_EQ(secondDeaths, 1);
  EXPECT_EQ(firstDeaths, 0);
  EXPECT_EQ(ArxData::Get().arxCallback, first);
  EXPECT_EQ(Kv::qyrxSysRegistry(), registry);
  EXPECT_EQ(registry->at(_T("DynamicLinker")), linker);
  Kv::InitArx(0, first);  // the kept object handed over again stays
  EXPECT_EQ(firstDeaths, 0);
  EXPECT_EQ(ArxData::Get().arxCallback, first);
  // The record releases the kept object through its own destructor.
  ArxData::Get().arxCallback = nullptr;
  delete static_cast<IKvArx*>(first);
  EXPECT_EQ(firstDeaths, 1);
}

// The reverse colour map and the colour names are empty until start-up. Start-up files every
// table entry under its RGB key (red + green x 2^8 + blue x 2^16) with the lowest index of that
// value, and names the two by-values and the first seven colours.
TEST(KvInitArx, StartFillsTheColourMapsFromTheIndexTable) {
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

TEST(KvInitArx, FilesTheThreeServicesInTheRegistry) {
  Kv::InitArx(0, nullptr);
  QyRxDictionary* registry = Kv::qyrxSysRegistry();
  ASSERT_NE(registry, nullptr);
  for (const TCHAR* key : {_T("QYCORE_REGISTERED_COMMANDS"), _T("DynamicLinker"), _T("AcEditor")})
    EXPECT_TRUE(registry->has(key)) << CStringA(key).GetString();
  EXPECT_NE(Kv::qyedRegCmds(), nullptr);
  EXPECT_NE(Kv::qyedDynamicLinker(), nullptr);
  EXPECT_NE(Kv::qyedEditor(), nullptr);
  EXPECT_TRUE(Kv::qyedDynamicLinker()->isKindOf(QyRxDynamicLinkerImp::desc()));
  // The lower-case key does not find the loader.
  EXPECT_EQ(registry->at(_T("dynamiclinker")), nullptr);
  // An entry of another class is not handed out as the editor; the replaced one is ours now.
  QyRxObject* editor = registry->atPut(_T("AcEditor"), new QyRxDictionary());
  EXPECT_EQ(Kv::qyedEditor(), nullptr);
  delete registry->atPut(_T("AcEditor"), editor);
  EXPECT_EQ(Kv::qyedEditor(), editor);
  // The editor keeps its reactors once each.
  QyEditorReactor reactor;
  auto* imp = static_cast<QyEditorImp*>(Kv::qyedEditor());
  imp->addReactor(&reactor);
  imp->addReactor(&reactor);
  EXPECT_TRUE(imp->hasReactor(&reactor));
  imp->removeReactor(&reactor);
  EXPECT_FALSE(imp->hasReactor(&reactor));
}

TEST(KvInitArx, CommandMarkAndErrorText) {
  Kv::InitArx(0, nullptr);
  EXPECT_FALSE(Kv::IsCommandModifyed(nullptr));
  QyDbDatabase db;
  EXPECT_FALSE(Kv::IsCommandModifyed(&db));
  db.imp()->SetCommandModifyed(true);
  EXPECT_TRUE(Kv::IsCommandModifyed(&db));
  Kv::ErrObj().Set2(_T("failed"));
  Kv::ClearError();
  EXPECT_TRUE(Kv::ErrObj().Get() == KvError::Text());
}

TEST(KvInitArx, StartStepReadsTheDefaultSnapModeAndFillsTheRecord) {
  // A profile of the test's own; the entry is read at start-up.
  const std::string profile =
      ::testing::TempDir() + "cadapi_profile_" + std::to_string(::getpid()) + ".ini";
  WinSetProfilePath(profile);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383), 16383);
  ASSERT_TRUE(WinWriteProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 37));
#ifndef KV_SERVER_FAMILY
  {
    // A desktop program's application object gives start-up the user's profile.
    CWinApp app;
    Kv::InitArx(0, nullptr);
    EXPECT_EQ(ArxData::Get().defOsmode, 37);
    EXPECT_EQ(Kv::GetDefOsmode(), 37);
    Kv::SetDefOsmode(5);
    EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 0), 5);
  }
#else
  // The server family has no application object: the profile is neither read nor written.
  Kv::InitArx(0, nullptr);
  EXPECT_EQ(ArxData::Get().defOsmode, 0);
  Kv::SetDefOsmode(5);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 0), 37);
#endif
  WinSetProfilePath("");
  std::remove(profile.c_str());
  std::remove((profile + ".lock").c_str());  // a write's lock file stays beside the profile
  EXPECT_EQ(ArxData::Get().anonymousNames.count(CString(_T("KvDrawLinetypeShp"))), 1u);
}

}  // namespace
