// Start-up of the API: the system registry and its three services, and the accessors of global
// state. The cases of a process's first start run in processes of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <span>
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
#include "platform/testing/FreshProcess.h"
#include "platform/win/KvFamily.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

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

}  // namespace

namespace {

// Every folder's slice is joined: each class number of the built-in classes is registered, and
// each service in use is the one of the highest slice that gives it. In a process
// of its own, so that no case's own service stands in for one the start-up left out.
TEST(KvInitArx, JoinsEveryFoldersSlice) {
  KV_IN_FRESH_PROCESS();
  Kv::InitArx(0, nullptr);
  // The numbers 1 to 103 have a class each, but for 90 and those of the desktop family's own
  // classes that the server family lacks; the server family's material takes 105.
  const std::set<short> desktopOnly = {39, 44, 88, 89, 91, 98, 101};
  for (short number = 1; number <= 105; ++number) {
    const bool given =
        number <= 103 && number != 90 && (!kv::kServerFamily || desktopOnly.count(number) == 0);
    EXPECT_EQ(Kv::ClassDictionaryAt(number) != nullptr,
              given || (kv::kServerFamily && number == 105))
        << "class number " << number;
  }
  const std::vector<KvStartSlice> slices = Kv::StartSlices();
  for (const KvStartSlice& slice : slices) {
    for (std::span<const KvClassRow> rows :
         {slice.familyFirst, slice.classes, slice.familyClasses}) {
      for (const KvClassRow& row : rows) {
        if (row.number > 0) {
          EXPECT_NE(Kv::ClassDictionaryAt(row.number), nullptr) << row.number;
        }
      }
    }
  }
#define KV_EXPECT_SLICE_SERVICE(type, member, accessor)                      \
  {                                                                          \
    type* highest = nullptr;                                                 \
    for (const KvStartSlice& slice : slices)                                 \
      if (slice.services.member != nullptr) highest = slice.services.member; \
    if (highest != nullptr) {                                                \
      EXPECT_EQ(&KvServices::accessor(), highest) << #member;                \
    }                                                                        \
  }
  KV_SERVICES(KV_EXPECT_SLICE_SERVICE)
#undef KV_EXPECT_SLICE_SERVICE
}

}  // namespace
