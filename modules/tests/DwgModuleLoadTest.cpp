// The DWG module is bound once, by the name the loader forms, whatever the case of the file's
// name on disk; once bound it is not looked for again.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/global/KvInitArx.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

TEST(DwgModuleLoad, TheFormedNameFindsTheModuleInAnyCaseAndBindsItOnce) {
  Kv::InitArx(0, nullptr);
  const std::string library =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/dwgbridge52(202105)(2017)x64.so";
  ASSERT_TRUE(std::filesystem::exists(library)) << library;
  kvtest::TempFolder folder("kvdwgload");
  // The module under a name that differs from the formed one only in case.
  const std::string copy = folder / "DwgBridge52(202105)(2017)X64.SO";
  std::filesystem::copy_file(library, copy);
  // The bridge library it needs is found beside it.
  const std::string bridge =
      std::string(CStringA(Kv::GetDllPath()).GetString()) + "/libdwgbridge.so";
  std::filesystem::copy_file(bridge, folder / "libdwgbridge.so");
  // The case needs a process in which no module was bound yet (CTest runs each case alone).
  if (IOdbdNew2::Get() != nullptr) GTEST_SKIP() << "a DWG module is bound already";
  // A folder without the module binds nothing.
  kvtest::TempFolder empty("kvdwgload");
  const CString absent((empty.Path() + "/dwgbridge52(202105)(2017)x64.dll").c_str());
  EXPECT_FALSE(IOdbdNew2::LoadOdbdFrom(absent.GetString()));
  EXPECT_EQ(IOdbdNew2::Get(), nullptr);
  const CString formed((folder.Path() + "/dwgbridge52(202105)(2017)x64.dll").c_str());
  WinDebugCapture loaderMessages;
  ASSERT_TRUE(IOdbdNew2::LoadOdbdFrom(formed.GetString())) << loaderMessages.Text();
  IOdbdNew2* bound = IOdbdNew2::Get();
  ASSERT_NE(bound, nullptr);
  EXPECT_NE(dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
  // Bound once: later loads answer at once, even with the file gone, and bind nothing new.
  std::filesystem::remove(copy);
  for (int call = 0; call < 3; ++call) {
    EXPECT_TRUE(IOdbdNew2::AtuoLoadOdbd());
    EXPECT_TRUE(IOdbdNew2::LoadOdbdFrom(formed.GetString()));
    EXPECT_EQ(IOdbdNew2::Get(), bound);
  }
  EXPECT_TRUE(COdDbOptNew2().IsValid());
}

// The page count of a PDF file reaches the CAD API through the module's forwarder.
TEST(DwgModuleLoad, ThePdfPageCountComesThroughTheModule) {
  Kv::InitArx(0, nullptr);
  kvtest::TempFolder folder("kvdwgload");
  std::string pdf = "%PDF-1.4\n";
  const char* bodies[] = {"<< /Type /Catalog /Pages 2 0 R >>",
                          "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"};
  for (int i = 0; i < 4; ++i) pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
  pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\n%%EOF\n";
  const struct {
    const char* name;
    std::string bytes;
    bool counted;
    int pages;
  } cases[] = {{"two.pdf", pdf, true, 2}, {"text.pdf", "not a PDF", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CString path(folder.Write(c.name, c.bytes).c_str());
    int pages = -1;
    EXPECT_EQ(COdDbOptNew2().getPdfProperties(path.GetString(), pages), c.counted);
    EXPECT_EQ(pages, c.pages);
  }
  int pages = -1;
  EXPECT_FALSE(
      COdDbOptNew2().getPdfProperties(CString((folder.Path() + "/none.pdf").c_str()), pages));
  EXPECT_EQ(pages, 0);
}

}  // namespace
