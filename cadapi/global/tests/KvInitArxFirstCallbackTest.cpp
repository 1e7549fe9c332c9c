// The first start-up of a process keeps the host's first callback object and files the system
// registry; a later start changes nothing. The case starts the API first in a process of its
// own.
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

// A host callback that counts its destructions through its own destructor.
class CountedArx : public IKvArx {
 public:
  explicit CountedArx(int* deaths) : m_deaths(deaths) {}
  ~CountedArx() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

TEST(KvInitArx, RunsOnceAndKeepsOnlyTheFirstCallback) {
  KV_IN_FRESH_PROCESS();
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

}  // namespace
