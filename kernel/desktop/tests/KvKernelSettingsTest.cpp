// The desktop kernel's process-wide settings: the exception filter, the edition and the folder
// of SHX font files.
#include "kernel/desktop/KvKernelSettings.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "platform/testing/TempFolder.h"

namespace {

TEST(KvKernelSettings, TheExceptionFilterHandsEveryExceptionOn) {
  EXPECT_EQ(Kv::CallHandleExceptionFun(nullptr), Kv::kExceptionContinueSearch);
  // Whatever record it is handed: the filter only reads the pointer it is given.
  EXPECT_EQ(Kv::CallHandleExceptionFun(reinterpret_cast<EXCEPTION_POINTERS*>(&Kv::SetMainWnd)),
            Kv::kExceptionContinueSearch);
}

TEST(KvKernelSettings, TheInternationalEditionIsOffUntilTheHostSwitchesItOn) {
  EXPECT_FALSE(Kv::IsInternationalEdition());
  Kv::SetInternationalEdition(true);
  EXPECT_TRUE(Kv::IsInternationalEdition());
  Kv::SetInternationalEdition(false);
  EXPECT_FALSE(Kv::IsInternationalEdition());
}

// The host's folder replaces the font folder below the library folder, with "\" read as "/"
// and no closing separator; an empty one puts the library's folder back.
TEST(KvKernelSettings, TheHostMayNameTheFolderOfShxFiles) {
  const std::string before = Kv::GetShxFileDir();
  kvtest::TempFolder scratch("KvShxDir");
  std::string windows = scratch.Path() + "\\fonts\\";
  Kv::SetShxFileDir(CString(windows.c_str()));
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), scratch.Path() + "/fonts");
  Kv::SetShxFileDir(CString());
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), before);
}

}  // namespace

namespace {

TEST(KvKernelSettings, BuildTextsAndTheGripSize) {
  int major = 50, minor = 7;
  Kv::GetBulidVersion(major, minor);
  EXPECT_EQ(major, 52);
  EXPECT_EQ(minor, 0);

  const CString kept = Kv::GetBulidName();
  Kv::SetBulidName(_T("KvCAD"));
  const TCHAR* name = Kv::_GetBulidName();
  EXPECT_STREQ(name, _T("KvCAD"));
  Kv::SetBulidName(_T("Other"));
  EXPECT_STREQ(name, _T("KvCAD"));  // the text stays until this thread asks again
  EXPECT_STREQ(Kv::_GetBulidName(), _T("Other"));
  Kv::SetBulidName(kept);

  EXPECT_EQ(Kv::GripRectWdith(), 10);
  for (const auto& [set, got] : {std::pair{7, 7}, std::pair{0, 1}, std::pair{-3, 1}}) {
    Kv::SetGripRectWdith(set);
    EXPECT_EQ(Kv::GripRectWdith(), got);
    EXPECT_EQ(KvDisplay::GripRectWdith(nullptr), got);
  }
  Kv::SetGripRectWdith(10);
}

}  // namespace
