// The library a host links: the start-up through it loads the prompt library by name, and the
// loader's module is the very library the control links (one copy in the process).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxDynamicLinker.h"
#include "drawcore/control/KvDraw.h"

extern "C" int qyrxEntryPoint(int message, QyRxModuleRecord* packet);

namespace {

TEST(DrawcoreLibrary, TheStartUpLoadsTheLinkedPromptLibraryByName) {
  ASSERT_TRUE(KvDraw::InitKvDraw());
  QyRxDynamicLinker* linker = Kv::qyedDynamicLinker();
  ASSERT_NE(linker, nullptr);
  EXPECT_TRUE(linker->isModuleLoaded(_T("promptkit")));
  void* linked = dlopen("promptkit52(2017)x64.kpl", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(dlsym(linked, "qyrxEntryPoint"), reinterpret_cast<void*>(&qyrxEntryPoint));
  dlclose(linked);
  KvDraw::UnInitKvDraw();
  EXPECT_TRUE(Kv::qyrxUnloadModule(_T("promptkit")));
}

}  // namespace
