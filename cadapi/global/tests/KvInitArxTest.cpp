// Start-up of the API: once per process, the host's callback object kept and released, the
// system registry and its three services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "cadapi/database/KvArxOptions.h"
#include "platform/win/Profile.h"

namespace {

// A host callback that counts its destructions through its own destructor.
class CountedArx : public IKvArx {
 public:
  explicit CountedArx(int* deaths) : m_deaths(deaths) {}
  ~CountedArx() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST(KvInitArx, RunsOnceAndReleasesACallbackThatNobodyKeeps) {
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

  // A second start changes nothing, and the object it hands over does not leak.
  Kv::InitArx(0, new CountedArx(&secondDeaths));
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

TEST(KvInitArx, StartStepReadsTheDefaultSnapModeAndFillsTheRecord) {
  // A profile of the test's own; the entry is read at start-up.
  const std::string profile =
      ::testing::TempDir() + "cadapi_profile_" + std::to_string(::getpid()) + ".ini";
  WinSetProfilePath(profile);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 16383), 16383);
  ASSERT_TRUE(WinWriteProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 37));
  Kv::InitArx(0, nullptr);
  EXPECT_EQ(Kv::GetDefOsmode(), 37);
  Kv::SetDefOsmode(5);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 0), 5);
  WinSetProfilePath("");
  std::remove(profile.c_str());
  EXPECT_EQ(ArxData::Get().anonymousNames.count(CString(_T("KvDrawLinetypeShp"))), 1u);
}

}  // namespace
