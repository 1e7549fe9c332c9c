// The host's language selection, through the control's table into the kernel and the CAD API.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDrawCallbacks.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/LibraryLanguageFile.h"
#include "drawcore/core/KvDrawLanguage.h"
#include "kernel/desktop/KvLanguage.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/CodePage.h"

namespace {

constexpr const char* kEnglish =
    R"({"zh": {"ID_ARX_kRed": "赤"}, "en": {"ID_ARX_kRed": "Red", "ID_ARX_LINE": "Line",
        "Ok_Button": "OK"}})";

class KvDrawLanguageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The CAD API keeps the first callback object of the process: the control's, so that a
    // control started later in this program still hears the CAD API.
    Kv::InitArx(0, KvDrawCallbacks::Get().MakeArxInterface());
    line = CString(QyDbLine::desc()->App());
    KvDrawLanguage::Free();
  }
  void TearDown() override {
    KvDraw::LoadLanguage(L"zh", CString());
    KvDrawLanguage::Free();
    QyDbLine::desc()->setAppName(line);
  }
  CString Wide(const std::string& path) {
    return CString(WinMultiByteToWide(path, CP_UTF8).c_str());
  }
  kvtest::TempFolder folder{"kvlanguagefile"};
  CString line;
};

// The key is taken in lower case; the kernel and the CAD API take the loaded texts, and take
// their defaults again once the built-in language is chosen.
TEST_F(KvDrawLanguageFile, ALoadedLanguageReachesTheKernelAndTheCadApi) {
  const std::string file = folder.Write("语言.json", kEnglish);
  ASSERT_TRUE(KvDraw::LoadLanguage(L"EN", Wide(file)));
  EXPECT_EQ(KvDraw::GetLanuageKey(), CString(L"en"));
  EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定"), CString(L"OK"));
  EXPECT_EQ(KvDraw::GetLanguageString("ID_NONE", L"无", L"None"), CString(L"None"));
  EXPECT_EQ(Kv::GetLanguageKey(), CStringW(L"en"));
  EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", L"红"), CStringW(L"Red"));
  EXPECT_EQ(ArxData::Get().colorNames[1], CString(L"Red"));
  EXPECT_EQ(CString(QyDbLine::desc()->App()), CString(L"Line"));

  ASSERT_TRUE(KvDraw::LoadLanguage(L"zh", Wide(file)));
  EXPECT_EQ(KvDraw::GetLanuageKey(), CString());
  EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", L"红"), CStringW(L"红"));
  EXPECT_EQ(ArxData::Get().colorNames[1], CString(L"红"));
  EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定", L"OK"), CString(L"确定"));
}

// A load that fails still refreshes the CAD API, from the table it left empty.
TEST_F(KvDrawLanguageFile, AFailedLoadLeavesTheDefaults) {
  ASSERT_TRUE(KvDraw::LoadLanguage(L"en", Wide(folder.Write("a.json", kEnglish))));
  ASSERT_EQ(ArxData::Get().colorNames[1], CString(L"Red"));
  EXPECT_FALSE(KvDraw::LoadLanguage(L"en", Wide(folder.File("missing.json"))));
  EXPECT_EQ(ArxData::Get().colorNames[1], CString(L"红"));
  EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定", L"OK"), CString(L"确定"));
  EXPECT_FALSE(KvDraw::LoadLanguage(L"fr", Wide(folder.Write("b.json", kEnglish))));
  EXPECT_EQ(KvDraw::GetLanuageKey(), CString(L"fr"));
}

// Without a file name the library's own language file is read.
TEST_F(KvDrawLanguageFile, AnEmptyFileNameReadsTheLibrarysFile) {
  kvdrawtest::LibraryLanguageFile file(kEnglish);
  if (!file.Made()) GTEST_SKIP() << file.Path() << " is another's";
  ASSERT_TRUE(KvDraw::LoadLanguage(L"En", CString()));
  EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定"), CString(L"OK"));
  file.Remove();
  EXPECT_FALSE(KvDraw::LoadLanguage(L"en", CString()));
}

}  // namespace
