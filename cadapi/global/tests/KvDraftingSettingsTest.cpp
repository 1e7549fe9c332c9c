// Drafting settings in the application profile: the values of an empty profile, what the
// getters make of stored values, and what the setters store.
#include "cadapi/global/KvDraftingSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "platform/win/Profile.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

class DraftingSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    std::remove(m_profile.c_str());
    WinSetProfilePath(m_profile);
  }
  void TearDown() override {
    WinSetProfilePath("");
    std::remove(m_profile.c_str());
    std::remove((m_profile + ".lock").c_str());  // a write's lock file stays beside the profile
  }
  // A profile of the test's own.
  const std::string m_profile =
      ::testing::TempDir() + "kv_drafting_" + std::to_string(::getpid()) + ".ini";
};

TEST_F(DraftingSettings, AnEmptyProfileGivesTheDefaults) {
  EXPECT_TRUE(Kv::GetDynTrace());
  EXPECT_FALSE(Kv::GetDynInput());
  EXPECT_EQ(Kv::GetAutoOsnap(), 0);
  EXPECT_EQ(Kv::GetPolarAng(), 45.0);
  EXPECT_EQ(Kv::GetSnapUnit(), QyGePoint2d(10, 10));
  EXPECT_FALSE(Kv::GetGridMode());
}

TEST_F(DraftingSettings, StoredValuesAsTheGettersReadThem) {
  struct Row {
    const wchar_t* key;
    const wchar_t* stored;
  };
  const Row rows[] = {{L"KvDynInputSet", L"2"},    {L"KvDynTraceSet", L"0"},
                      {L"KvGridModeSet", L"1"},    {L"KvDynAutoOsnapSet", L"4133"},
                      {L"KvPolarAngSet", L"abc"},  {L"KvSnapUnitSetX", L"2.5"},
                      {L"KvSnapUnitSetY", L"-0.5"}};
  for (const Row& row : rows) ASSERT_TRUE(WinWriteProfileString(L"KvArx50", row.key, row.stored));
  EXPECT_FALSE(Kv::GetDynInput());  // only 1 is on
  EXPECT_FALSE(Kv::GetDynTrace());
  EXPECT_TRUE(Kv::GetGridMode());
  EXPECT_EQ(Kv::GetAutoOsnap(), 4133);
  EXPECT_EQ(Kv::GetPolarAng(), 0.0);  // no number
  EXPECT_EQ(Kv::GetSnapUnit(), QyGePoint2d(2.5, -0.5));
}

TEST_F(DraftingSettings, SettersWriteAtOnce) {
  Kv::SetDynInput(true);
  Kv::SetDynTrace(false);
  Kv::SetGridMode(true);
  Kv::SetAutoOsnap(37);
  Kv::SetPolarAng(22.5);
  Kv::SetSnapUnit(QyGePoint2d(0.25, 4));
  EXPECT_EQ(WinGetProfileString(L"KvArx50", L"KvDynInputSet", L""), L"1");
  EXPECT_EQ(WinGetProfileString(L"KvArx50", L"KvDynTraceSet", L""), L"0");
  EXPECT_EQ(WinGetProfileString(L"KvArx50", L"KvPolarAngSet", L""), L"22.500000");
  EXPECT_EQ(WinGetProfileString(L"KvArx50", L"KvSnapUnitSetX", L""), L"0.250000");
  EXPECT_TRUE(Kv::GetDynInput());
  EXPECT_FALSE(Kv::GetDynTrace());
  EXPECT_TRUE(Kv::GetGridMode());
  EXPECT_EQ(Kv::GetAutoOsnap(), 37);
  EXPECT_EQ(Kv::GetPolarAng(), 22.5);
  EXPECT_EQ(Kv::GetSnapUnit(), QyGePoint2d(0.25, 4));
}

// A desktop program's new drawings start from its user's settings; without an application
// object they keep the header's own defaults.
TEST_F(DraftingSettings, NewDrawingsTakeTheSettingsOnlyWithAnApplicationObject) {
  Kv::InitArx(0, nullptr);
  Kv::SetPolarAng(30.0);
  Kv::SetSnapUnit(QyGePoint2d(5, 7));
  Kv::SetGridMode(true);
  Kv::SetDynInput(true);
  Kv::SetDynTrace(false);
  Kv::SetAutoOsnap(63);
  struct Read {
    double angle;
    QyGePoint2d unit;
    int grid, input, trace, autosnap;
  };
  auto read = [] {
    QyDbDatabase db;
    const KvDabebaseSystemVariable& vars = db.imp()->SysVar();
    Read r{};
    EXPECT_TRUE(vars.GetSysVar(_T("POLARANG"), r.angle));
    EXPECT_TRUE(vars.GetSysVar(_T("SNAPUNIT"), r.unit));
    EXPECT_TRUE(vars.GetSysVar(_T("GRIDMODE"), r.grid));
    EXPECT_TRUE(vars.GetSysVar(_T("DYNINPUT"), r.input));
    EXPECT_TRUE(vars.GetSysVar(_T("DYNTRACE"), r.trace));
    EXPECT_TRUE(vars.GetSysVar(_T("AUTOSNAP"), r.autosnap));
    EXPECT_FALSE(db.imp()->IsModifyed());
    return r;
  };
  const Read plain = read();
  EXPECT_NEAR(plain.angle, 0.7853981625, 1e-12);
  EXPECT_EQ(plain.unit, QyGePoint2d(10, 10));
  EXPECT_EQ(plain.grid, 0);
  EXPECT_EQ(plain.trace, 1);
#ifndef KV_SERVER_FAMILY
  CWinApp app;
  const Read taken = read();
  EXPECT_EQ(taken.angle, 30.0);
  EXPECT_EQ(taken.unit, QyGePoint2d(5, 7));
  EXPECT_EQ(taken.grid, 1);
  EXPECT_EQ(taken.input, 1);
  EXPECT_EQ(taken.trace, 0);
  EXPECT_EQ(taken.autosnap, 63);
#endif
}

}  // namespace
