// The language steps of the drawing system's start-up and shut-down.
#include "drawcore/control/KvControlLanguage.h"

#include <gtest/gtest.h>

#include <string>

#include "cadapi/runtime/KvRxGlobal.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/LibraryLanguageFile.h"
#include "drawcore/core/KvDrawStart.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The international edition starts in English from the library's language file; shut-down
// frees the table, so the kernel and the control answer their defaults again.
TEST(KvControlLanguage, TheInternationalEditionStartsInEnglishUntilShutDown) {
  const kvdrawtest::LibraryLanguageFile file(
      R"({"en": {"Ok_Button": "OK", "ID_ARX_kRed": "Red"}})");
  if (!file.Made()) GTEST_SKIP() << file.Path() << " is another's";
  struct Row {
    bool international;
    const wchar_t* key;
    const wchar_t* ok;
  };
  const Row rows[] = {{true, L"en", L"OK"}, {false, L"", L"确定"}};
  for (const Row& row : rows) {
    KvDraw::UnInitKvDraw();
    Kv::SetInternationalEdition(row.international);
    ASSERT_TRUE(KvDraw::InitKvDraw());
    EXPECT_EQ(&KvDrawServices::StartLanguage(), &KvControlLanguage::Get());
    EXPECT_EQ(KvDraw::GetLanuageKey(), CString(row.key)) << row.international;
    EXPECT_EQ(Kv::GetLanguageKey(), CStringW(row.key)) << row.international;
    EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定"), CString(row.ok));
    KvDraw::UnInitKvDraw();
    EXPECT_EQ(Kv::GetLanguageKey(), CStringW()) << row.international;
    EXPECT_EQ(Kv::GetLanguageString("ID_ARX_kRed", L"红"), CStringW(L"红"));
    EXPECT_EQ(KvDraw::GetLanuageKey(), CString());
    EXPECT_EQ(KvDraw::GetLanguageString("Ok_Button", L"确定"), CString(L"确定"));
  }
  Kv::SetInternationalEdition(false);
  Kv::qyrxUnloadModule(_T("promptkit"));
}

}  // namespace
