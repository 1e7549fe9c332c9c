// Values in the host application's profile under the control's section.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/control/KvDraw.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CWinApp.h"
#include "platform/win/Profile.h"

namespace {

class KvDrawProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    WinSetProfilePath(folder.File("profile.ini"));
    KvDraw::InitProfileSection(L"KvDraw");
  }
  void TearDown() override {
    KvDraw::InitProfileSection(L"KvDraw");
    WinSetProfilePath(std::string());
  }
  std::wstring Stored(const wchar_t* section, const wchar_t* entry) {
    return WinGetProfileString(section, entry, L"<none>");
  }
  kvtest::TempFolder folder{"kvprofile"};
};

TEST_F(KvDrawProfile, ValuesAreStoredInTheirTextForms) {
  CWinApp app;
  KvDraw::SetProfileDouble(L"Scale", 2.5);
  KvDraw::SetProfileInt(L"Count", -12);
  KvDraw::SetProfileString(L"Name", L"图纸 a");
  KvDraw::SetProfileBOOL(L"On", 7);
  KvDraw::SetProfileBOOL(L"Off", 0);
  struct Row {
    const wchar_t* entry;
    const wchar_t* stored;
  };
  const Row rows[] = {{L"Scale", L"2.500000"},
                      {L"Count", L"-12"},
                      {L"Name", L"图纸 a"},
                      {L"On", L"1"},
                      {L"Off", L"0"}};
  for (const Row& row : rows)
    EXPECT_EQ(Stored(L"KvDraw", row.entry), row.stored) << CStringA(row.entry).GetString();
  EXPECT_EQ(KvDraw::GetProfileDouble(L"Scale", 0.0), 2.5);
  EXPECT_EQ(KvDraw::GetProfileIntW(L"Count", 0), -12);
  EXPECT_EQ(KvDraw::GetProfileStringW(L"Name", L""), CString(L"图纸 a"));
  EXPECT_EQ(KvDraw::GetProfileBOOL(L"On", 0), 1);
  EXPECT_EQ(KvDraw::GetProfileBOOL(L"Off", 1), 0);
}

TEST_F(KvDrawProfile, MissingEntriesGiveTheirDefaultsAndOnlyAStoredOneIsTrue) {
  CWinApp app;
  EXPECT_EQ(KvDraw::GetProfileDouble(L"Missing", 1.25), 1.25);
  EXPECT_EQ(KvDraw::GetProfileIntW(L"Missing", 42), 42);
  EXPECT_EQ(KvDraw::GetProfileStringW(L"Missing", L"默认"), CString(L"默认"));
  struct Row {
    const wchar_t* stored;  // null: missing
    int defaultValue;
    int expected;
  };
  const Row rows[] = {{L"2", 0, 0},    {L"1", 0, 1},    {L"-1", 1, 0},
                      {nullptr, 5, 1}, {nullptr, 0, 0}, {L" 1 ", 0, 1}};
  int index = 0;
  for (const Row& row : rows) {
    const std::wstring entry = L"Flag" + std::to_wstring(index++);
    if (row.stored != nullptr) WinWriteProfileString(L"KvDraw", entry, row.stored);
    EXPECT_EQ(KvDraw::GetProfileBOOL(entry.c_str(), row.defaultValue), row.expected)
        << (row.stored ? CStringA(row.stored).GetString() : "missing") << " " << row.defaultValue;
  }
}

TEST_F(KvDrawProfile, TheSectionIsTheControlsUnlessOneIsNamed) {
  CWinApp app;
  KvDraw::SetProfileInt(L"Value", 1);
  KvDraw::SetProfileInt(L"Value", 2, L"Named");
  KvDraw::InitProfileSection(L"KvCloud");
  KvDraw::SetProfileInt(L"Value", 3);
  EXPECT_EQ(Stored(L"KvDraw", L"Value"), L"1");
  EXPECT_EQ(Stored(L"Named", L"Value"), L"2");
  EXPECT_EQ(Stored(L"KvCloud", L"Value"), L"3");
  EXPECT_EQ(KvDraw::GetProfileIntW(L"Value", 0), 3);
  EXPECT_EQ(KvDraw::GetProfileIntW(L"Value", 0, L"Named"), 2);
}

// A process without an application object (a server, a tool) has no user profile to change.
TEST_F(KvDrawProfile, WithoutAnApplicationNothingIsReadOrWritten) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  WinWriteProfileString(L"KvDraw", L"Stored", L"9");
  KvDraw::SetProfileInt(L"Value", 1);
  KvDraw::SetProfileDouble(L"Scale", 2.0);
  KvDraw::SetProfileString(L"Name", L"x");
  KvDraw::SetProfileBOOL(L"On", 1);
  for (const wchar_t* entry : {L"Value", L"Scale", L"Name", L"On"})
    EXPECT_EQ(Stored(L"KvDraw", entry), L"<none>");
  EXPECT_EQ(KvDraw::GetProfileIntW(L"Stored", 4), 4);
  EXPECT_EQ(KvDraw::GetProfileStringW(L"Stored", L"d"), CString(L"d"));
  EXPECT_EQ(KvDraw::GetProfileDouble(L"Stored", 0.5), 0.5);
  EXPECT_EQ(KvDraw::GetProfileBOOL(L"Stored", 1), 1);
}

}  // namespace
