// The process options: their values after load and the setters that refuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/KvFileModules.h"
#endif
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "platform/win/Profile.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/CWinApp.h"
#endif

namespace {

// The user's profile, redirected into a scratch folder for the test's time.
class ScratchProfile {
 public:
  ScratchProfile()
      : m_path(::testing::TempDir() + "arxoptions_" + std::to_string(::getpid()) + ".ini") {
    WinSetProfilePath(m_path);
  }
  ~ScratchProfile() {
    WinSetProfilePath("");
    std::remove(m_path.c_str());
    std::remove((m_path + ".lock").c_str());  // a write's lock file stays beside the profile
  }

 private:
  std::string m_path;
};

// The default snap mode: new drawings take the stored value, while the answer comes from the
// profile shared with the host program, and only a process with an application object has one.
TEST(KvArxOptions, DefaultSnapModeIsStoredForDrawingsAndReadFromTheProfile) {
  ScratchProfile profile;
  const int stored = ArxData::Get().defOsmode;
  Kv::SetDefOsmode(7);
  EXPECT_EQ(Kv::GetDefOsmode(), 0);
  EXPECT_EQ(WinGetProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", -1), -1);
  EXPECT_EQ(KvDabebaseSystemVariable(nullptr, nullptr).GetOSmode(), 7);
#ifndef KV_SERVER_FAMILY
  {
    CWinApp app;
    EXPECT_EQ(Kv::GetDefOsmode(), 16383);  // nothing written yet: the profile's default
    Kv::SetDefOsmode(9);
    EXPECT_EQ(Kv::GetDefOsmode(), 9);
    // The host changes the entry: the answer follows it, new drawings keep the stored value.
    ASSERT_TRUE(WinWriteProfileInt(L"KVDRAW_ARXDATA", L"KVDRAW_DEFOSMODE", 33));
    EXPECT_EQ(Kv::GetDefOsmode(), 33);
    EXPECT_EQ(KvDabebaseSystemVariable(nullptr, nullptr).GetOSmode(), 9);
  }
  EXPECT_EQ(Kv::GetDefOsmode(), 0);
#endif
  ArxData::Get().defOsmode = stored;
}

TEST(KvArxOptions, ValuesAfterLoadAsTheAccessorsReadThem) {
  struct Row {
    const char* name;
    std::function<int()> read;
    int expected;
  };
  const Row rows[] = {
      {"IsReadDwgExRecord", [] { return Kv::IsReadDwgExRecord(); }, 1},
      {"IsSupportEntHandle", [] { return Kv::IsSupportEntHandle(); }, 1},
      {"IsReadNamedObjectsDictionary", [] { return Kv::IsReadNamedObjectsDictionary(); }, 1},
      {"IsEnableUndo", [] { return Kv::IsEnableUndo(); }, 0},
      {"IsEnableCustomEntity", [] { return Kv::IsEnableCustomEntity(); }, 1},
      {"IsEnableOleShow", [] { return Kv::IsEnableOleShow(); }, 0},
      {"IsMoveAttribText", [] { return Kv::IsMoveAttribText(); }, 1},
      {"IsUseNewTeigha", [] { return Kv::IsUseNewTeigha(); }, 0},
      {"IsCorrectImageSize", [] { return Kv::IsCorrectImageSize(); }, 1},
      {"IsUnlimitScale", [] { return Kv::IsUnlimitScale(); }, 0},
      {"IsEnableOrderSelect", [] { return Kv::IsEnableOrderSelect(); }, 0},
      {"isRegenUseDatabaseBound", [] { return Kv::isRegenUseDatabaseBound(); }, 1},
      {"isAlwaysTwinke", [] { return Kv::isAlwaysTwinke(); }, 0},
      {"defaultDwgVersion", [] { return Kv::defaultDwgVersion(); }, 23},
      {"isCallMtextOdaExplodeFragments", [] { return Kv::isCallMtextOdaExplodeFragments(); }, 1},
      {"isDynamicHighlight", [] { return Kv::isDynamicHighlight(); }, 0},
      {"IsDisableViewUndo", [] { return Kv::IsDisableViewUndo(); }, 0},
      {"isSupportLayerxData", [] { return Kv::isSupportLayerxData(); }, 0},
      {"GetDefOsmode", [] { return Kv::GetDefOsmode(); }, 0},
      {"dynToolTipTime", [] { return ArxData::Get().dynToolTipTime; }, 1000},
      {"maxBoundaryCurveNum", [] { return ArxData::Get().maxBoundaryCurveNum; }, 8000},
      {"dimDragStatus",
       [] { return ArxData::Get().dimDragStatusFirst * 10 + ArxData::Get().dimDragStatusSecond; },
       1},
      {"unlimitZoomScale", [] { return static_cast<int>(ArxData::Get().unlimitZoomScale); }, 512},
  };
  for (const Row& row : rows) EXPECT_EQ(row.read(), row.expected) << row.name;
  EXPECT_EQ(Kv::getOsmodeObjectColor(), 0x00FF00FFu);
  EXPECT_EQ(Kv::getOsmodeObjectSize(), 10.0);
  Kv::setOsmodeObjectColor(0x0000FF);
  Kv::setOsmodeObjectSize(6.5);
  EXPECT_EQ(Kv::getOsmodeObjectColor(), 0x0000FFu);
  EXPECT_EQ(Kv::getOsmodeObjectSize(), 6.5);
  Kv::setOsmodeObjectColor(0x00FF00FF);
  Kv::setOsmodeObjectSize(10.0);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(static_cast<uint32_t>(Qycore::kReadAll), 0xFFF1FFFFu);
  Kv::setReadContent(0x7);
  EXPECT_EQ(Qycore::kReadAll, 0x7);
  Kv::setReadContent(static_cast<Qycore::ReadContent>(0xFFF1FFFFu));
#endif
  // Selections of earlier cases in the program count too.
  const int selected = ArxData::Get().selectCount;
  Kv::AddSelectCount();
  Kv::AddSelectCount();
  EXPECT_EQ(ArxData::Get().selectCount, selected + 2);
}

TEST(KvArxOptions, SettersThatRefuseOnceTheirRecordsWereTouched) {
  ArxData& data = ArxData::Get();
  // Earlier cases of the program may have made databases and touched the records: start from
  // untouched ones and put back what they were.
  const bool viewTouched = data.viewUndoTouched, layerTouched = data.layerUndoTouched;
  const bool created = data.databaseCreated, layerUndo = data.disableLayerUndo;
  data.viewUndoTouched = data.layerUndoTouched = data.databaseCreated = false;
  data.disableLayerUndo = false;
  EXPECT_TRUE(Kv::SetDisableViewUndo(true));
  EXPECT_TRUE(Kv::IsDisableViewUndo());
  data.viewUndoTouched = true;
  EXPECT_FALSE(Kv::SetDisableViewUndo(false));
  EXPECT_TRUE(Kv::IsDisableViewUndo());

  data.layerUndoTouched = true;
  EXPECT_FALSE(Kv::SetDisableLayerUndo(true));
  EXPECT_FALSE(data.disableLayerUndo);

  Kv::SetSupportLayerxData(true);
  EXPECT_TRUE(Kv::isSupportLayerxData());
  data.databaseCreated = true;
  Kv::SetSupportLayerxData(false);
  EXPECT_TRUE(Kv::isSupportLayerxData());

  EXPECT_TRUE(Kv::SetViewportsUseModelSpaceLinetypeScale(false));
  data.viewUndoTouched = data.layerUndoTouched = data.databaseCreated = false;
  Kv::SetDisableViewUndo(false);
  Kv::SetSupportLayerxData(false);
  data.viewUndoTouched = viewTouched;
  data.layerUndoTouched = layerTouched;
  data.databaseCreated = created;
  data.disableLayerUndo = layerUndo;
}

}  // namespace
