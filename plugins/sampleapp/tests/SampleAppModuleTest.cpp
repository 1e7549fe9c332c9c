// The sample plug-in's module loaded by name: the lock flag cleared, the library pinned, the
// unload message taking away the group's functions only, and the table of its names.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "plugins/sampleapp/SampleAppRow.h"

namespace {

const CString kModule = CString(KV_SAMPLEAPP_DIR) + _T("/sampleapp");

bool Probe(const KvResbuf*, KvResbuf*) { return true; }
void ProbeCommand() {}

class SampleAppModule : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    ASSERT_NE(linker, nullptr);
  }
  void TearDown() override {
    (void)Kv::RemoveCustomFunction(_T("SampleProbe"), nullptr);
    (void)Kv::qyrxUnloadModule(kModule.GetString());
  }
  QyRxDynamicLinker* linker = nullptr;
};

TEST_F(SampleAppModule, LoadsByNameClearsItsLockAndStaysMappedAfterTheUnload) {
  CString upper = kModule;
  upper.Replace(_T("sampleapp"), _T("SampleApp"));  // file names are matched without case
  ASSERT_TRUE(Kv::qyrxLoadModule(upper.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kModule.GetString()));
  // Registrations that outlive the unload point into the library, so it must still be there.
  void* handle = dlopen(KV_SAMPLEAPP_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  dlclose(handle);
  // Loading again after the unload works and finds the same library.
  EXPECT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
}

TEST_F(SampleAppModule, TheUnloadTakesAwayTheGroupsFunctionsAndLeavesOthersAndCommands) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  ASSERT_EQ(Kv::AddCustomFunction(sampleapp::kFunctionGroup, _T("sampleappProbe"), &Probe, 0),
            Qycore::eOk);
  ASSERT_EQ(Kv::AddCustomFunction(_T("SampleProbe"), _T("otherProbe"), &Probe, 0), Qycore::eOk);
  ASSERT_EQ(Kv::qyedRegCmds()->addCommand(sampleapp::kCommandGroup, _T("sampleappProbeCmd"),
                                          _T("sampleappProbeCmd"), 1, &ProbeCommand),
            Qycore::eOk);
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(Kv::CallCustomFunction(_T("sampleappProbe"), nullptr, nullptr));
  EXPECT_TRUE(Kv::CallCustomFunction(_T("otherProbe"), nullptr, nullptr));
  EXPECT_NE(Kv::qyedRegCmds()->lookupGlobalCmd(_T("sampleappProbeCmd")), nullptr);
  (void)Kv::qyedRegCmds()->removeGroup(sampleapp::kCommandGroup);
}

TEST(SampleAppRows, HoldEveryNameOnceWithTheThreeCommandsInTheirPlace) {
  const auto& rows = sampleapp::SampleAppRows();
  ASSERT_EQ(rows.size(), 84u);
  std::set<CString> names;
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_TRUE(names.insert(rows[i].name).second) << CStringA(rows[i].name).GetString();
    const bool command = i >= 70 && i <= 72;
    EXPECT_EQ(rows[i].kind == sampleapp::SampleAppRow::kCommand, command) << i;
    // A row carries the callback of its own kind only.
    EXPECT_TRUE(command ? rows[i].function == nullptr : rows[i].command == nullptr) << i;
  }
  // Callers spell these exactly so: names are case-sensitive.
  for (const TCHAR* name :
       {_T("PigModiyfPathColor"), _T("sampleapp_FindAixs"), _T("sampleapp_SelectEntityForVierport"),
        _T("sampleapp_MakeEntitysToBlock"), _T("sampleapp_CutDwg")})
    EXPECT_EQ(names.count(name), 1u) << CStringA(name).GetString();
}

}  // namespace
