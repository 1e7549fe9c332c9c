// The plug-in as a library of the process: the file the loader finds by name is the library the
// program already links, so asking for it by name starts nothing twice.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

struct QyRxModuleRecord;
extern "C" int qyrxEntryPoint(int message, QyRxModuleRecord* record);

TEST(KvCADPublicModule, TheModuleFileIsTheLinkedLibrary) {
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&qyrxEntryPoint), &info), 0);
  const std::string file = info.dli_fname;
  const std::string name = "cadpublic52(2017)x64.kpl";
  ASSERT_GE(file.size(), name.size());
  EXPECT_EQ(file.substr(file.size() - name.size()), name);
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(dlsym(handle, "qyrxEntryPoint"), reinterpret_cast<void*>(&qyrxEntryPoint));
  dlclose(handle);
  EXPECT_EQ(qyrxEntryPoint(1, nullptr), 0);
}
