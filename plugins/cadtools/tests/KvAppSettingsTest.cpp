// The application settings pushed into the drawing controls' defaults, and the annotation
// settings answered from the profile and read again after a save.
#include <gtest/gtest.h>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Profile.h"
#include "plugins/cadtools/KvAppSettings.h"
#include "plugins/cadtools/KvKvCADSet.h"

namespace {

// Writes values into the APPSET section of a temporary profile and checks what then reaches the
// defaults of the drawing controls and the shared annotation settings. Each test gets its own
// profile file, and KvKvCADSet's caches are reset on both sides of it, so a value kept by the
// single settings object cannot pass from one test to the next.
class AppSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    WinSetProfilePath(m_folder.File("profile.ini"));
    KvKvCADSet::ResetCaches();
  }
  void TearDown() override {
    KvKvCADSet::ResetCaches();
    WinSetProfilePath("");
  }
  CWinApp m_app;
  kvtest::TempFolder m_folder{"kvappset"};
};

TEST_F(AppSettings, CursorSizeSetsTheCrossHairLengthOfNewControls) {
  // The lengths follow 5 * (size + 1), so 0 gives 5, 30 gives 155 and 99 gives 500; 100 stands
  // apart and gives 0.
  const std::pair<int, int> cases[] = {{100, 0}, {0, 5}, {30, 155}, {99, 500}};
  for (const auto& [size, length] : cases) {
    ASSERT_TRUE(WinWriteProfileInt(L"APPSET", L"ConSurSize", size));
    cadtools::applyAppSettings();
    int applied = -1;
    KvDraw::GetCursorCrossLong(nullptr, applied);
    EXPECT_EQ(applied, length) << size;
  }
}

TEST_F(AppSettings, AStoredColourThatIsNoNumberAppliesBlack) {
  // White comes first, so the black expected for "x" has to be applied and cannot be left over
  // from the start.
  const std::pair<const wchar_t*, COLORREF> cases[] = {{L"16777215", 0xFFFFFFu}, {L"x", 0u}};
  for (const auto& [text, colour] : cases) {
    ASSERT_TRUE(WinWriteProfileString(L"APPSET", L"BKColor", text));
    cadtools::applyAppSettings();
    EXPECT_EQ(KvDraw::GetViewColor(nullptr), colour) << CStringA(text).GetString();
  }
}

TEST_F(AppSettings, TextHeightIsKeptInRangeWithTwoDecimalsAndReadAgainAfterASave) {
  KvKvCADSet& settings = KvKvCADSet::Instance();
  // Reading the defaults first also fills the settings object before the saves below, so the loop
  // proves that a save makes it read again.
  EXPECT_EQ(settings.GetPzTextHeight(), 12.0);
  EXPECT_EQ(settings.GetPzDecimalPlaces(), 2);
  struct Case {
    const TCHAR* typed;
    const TCHAR* stored;
    double height;
  };
  // The height is held between 1 and 100: "250" is stored as "100.00", and "0" and "-3" both as
  // "1.00".
  const Case cases[] = {
      {_T("0"), _T("1.00"), 1.0},
      {_T("-3"), _T("1.00"), 1.0},
      {_T("250"), _T("100.00"), 100.0},
      {_T("12"), _T("12.00"), 12.0},
  };
  for (const Case& c : cases) {
    CString stored;
    ASSERT_TRUE(cadtools::StoreAnnotationHeight(c.typed, stored)) << c.typed;
    EXPECT_EQ(stored, CString(c.stored));
    EXPECT_EQ(WinGetProfileString(L"APPSET", L"PzTxtH", L""), std::wstring(c.stored));
    EXPECT_EQ(settings.GetPzTextHeight(), c.height) << c.typed;
  }
  CString stored = _T("kept");
  // Text that is no number is refused, and the profile still holds the last case's "12.00".
  EXPECT_FALSE(cadtools::StoreAnnotationHeight(_T("abc"), stored));
  EXPECT_EQ(WinGetProfileString(L"APPSET", L"PzTxtH", L""), L"12.00");
}

}  // namespace
