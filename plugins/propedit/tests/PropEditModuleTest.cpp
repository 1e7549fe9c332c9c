// The property editor's module loaded by name as the control loads it: its seven commands with
// their flags and the text editor function, all still registered after the unload message.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace {

const CString kModule = CString(KV_PROPEDIT_DIR) + _T("/propedit");

bool Probe(const KvResbuf*, KvResbuf*) { return true; }

struct ExpectedCommand {
  const TCHAR* name;
  int32_t flags;
};
// Callers rely on these names and on the selection being kept (0x8000000) around the palette's
// commands.
const ExpectedCommand kCommands[] = {
    {_T("KvPE_DrawMText"), 0},
    {_T("Kv_Properties"), 0x8000000},
    {_T("Kv_ShowProperties"), 0x8000000},
    {_T("Kv_EditEntity"), 0},
    {_T("Kv_MProperties"), 0xC000000},
    {_T("Kv_CoordProperties"), 0xD000000},
    {_T("Kv_EditText"), 0x4000000},
};

class PropEditModule : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    ASSERT_NE(linker, nullptr);
  }
  void TearDown() override { (void)Kv::qyrxUnloadModule(kModule.GetString()); }

  static void ExpectRegistered() {
    for (const ExpectedCommand& expected : kCommands) {
      const QyEdCommand* command = Kv::qyedRegCmds()->lookupGlobalCmd(expected.name);
      ASSERT_NE(command, nullptr) << CStringA(expected.name).GetString();
      EXPECT_EQ(command->commandFlags(), expected.flags) << CStringA(expected.name).GetString();
      // Global and local names are the same.
      EXPECT_EQ(Kv::qyedRegCmds()->lookupLocalCmd(expected.name), command);
    }
    // The function's name is taken: a second registration under it is refused.
    EXPECT_EQ(Kv::AddCustomFunction(_T("KvDraw"), _T("Kv_ShowMTextDialog"), &Probe, 0),
              Qycore::eInvalidInput);
  }

  QyRxDynamicLinker* linker = nullptr;
};

TEST_F(PropEditModule, LoadsByNameAndRegistersItsCommandsAndFunction) {
  CString upper = kModule;
  upper.Replace(_T("propedit"), _T("PropEdit"));  // file names are matched without case
  ASSERT_TRUE(Kv::qyrxLoadModule(upper.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ExpectRegistered();
  // The group holds the seven commands and nothing else.
  int inGroup = 0;
  QyEdCommandIterator* it = Kv::qyedRegCmds()->iterator();
  for (; !it->done(); it->next())
    if (CString(it->commandGroup()) == _T("KvPropertyEditor")) ++inGroup;
  delete it;
  EXPECT_EQ(inGroup, 7);
}

TEST_F(PropEditModule, TheUnloadLeavesEverythingRegisteredAndTheLibraryMapped) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kModule.GetString()));
  ExpectRegistered();
  void* handle = dlopen(KV_PROPEDIT_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  dlclose(handle);
  // Only the entry point is visible from outside the module.
  void* entry = dlopen(KV_PROPEDIT_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(dlsym(entry, "qyrxEntryPoint"), nullptr);
  dlclose(entry);
  EXPECT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
}

}  // namespace
