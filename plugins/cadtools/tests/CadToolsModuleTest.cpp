// The CAD tools plug-in's module loaded by name: the lock flag cleared and the library kept
// mapped after the unload, since what it registered stays registered.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

namespace {

const CString kModule = CString(KV_CADTOOLS_DIR) + _T("/cadtools");

class CadToolsModule : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    linker = Kv::qyedDynamicLinker();
    ASSERT_NE(linker, nullptr);
  }
  void TearDown() override { (void)Kv::qyrxUnloadModule(kModule.GetString()); }
  QyRxDynamicLinker* linker = nullptr;
};

TEST_F(CadToolsModule, LoadsByNameClearsItsLockAndStaysMappedAfterTheUnload) {
  ASSERT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
  EXPECT_TRUE(linker->isModuleLoaded(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLocked(kModule.GetString()));
  ASSERT_TRUE(Kv::qyrxUnloadModule(kModule.GetString()));
  EXPECT_FALSE(linker->isModuleLoaded(kModule.GetString()));
  void* handle = dlopen(KV_CADTOOLS_FILE, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  dlclose(handle);
  EXPECT_TRUE(Kv::qyrxLoadModule(kModule.GetString()));
}

}  // namespace
