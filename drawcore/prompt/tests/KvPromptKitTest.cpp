// The prompt library is a module the loader finds by its base name and that accepts the load.
#include <gtest/gtest.h>

#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"

extern "C" int qyrxEntryPoint(int message, QyRxModuleRecord* packet);

namespace {

TEST(PromptKit, TheEntryPointAcceptsTheLoadAndTheUnloadMessages) {
  EXPECT_EQ(qyrxEntryPoint(QyRxDynamicLinker::kLoadMessage, nullptr), 0);
  EXPECT_EQ(qyrxEntryPoint(QyRxDynamicLinker::kUnloadMessage, nullptr), 0);
}

TEST(PromptKit, TheLoaderFindsItByItsBaseName) {
  Kv::InitArx(0, nullptr);
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  EXPECT_EQ(Kv::CompleteModuleName(_T("promptkit")), CString(_T("promptkit52(2017)x64.kpl")));
  ASSERT_TRUE(Kv::qyrxLoadModule(_T("promptkit")));
  EXPECT_TRUE(linker->isModuleLoaded(_T("promptkit")));
  EXPECT_TRUE(Kv::qyrxUnloadModule(_T("promptkit")));
  EXPECT_FALSE(linker->isModuleLoaded(_T("promptkit")));
}

}  // namespace
