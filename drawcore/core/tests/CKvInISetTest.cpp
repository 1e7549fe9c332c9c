#include "drawcore/core/CKvInISet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/runtime/ArxData.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Debug.h"

namespace {

struct Record : KvDrawData {
  ~Record() override = default;
};

// The process-wide options the rows reach, taken before a case and put back after it.
struct ProcessOptions {
  uint32_t bkColor = Kv::GetDefBkColor();
  bool readExRecord = Kv::IsReadDwgExRecord();
  bool entHandle = Kv::IsSupportEntHandle();
  bool namedObjects = Kv::IsReadNamedObjectsDictionary();
  bool blackAndWhite = Kv::IsUseBlackAndWhitePrint();
  bool dynToolTip = ArxData::Get().dynToolTip;
  int dynToolTipTime = ArxData::Get().dynToolTipTime;
  bool tmpMessageCycle = Kv::IsUseTmpMessageCycle();
  bool undo = Kv::IsEnableUndo();
  bool highQuality = Kv::IsHighQualityDraw();
  bool customEntity = Kv::IsEnableCustomEntity();
  HCURSOR cursor = Kv::GetDefaultCursor();
  bool smallObject = Kv::IsDisplaySmallObject();
  bool drawCoord = Kv::IsDrawCoord();
  bool drawOrder = Kv::IsEnableDrawOrder();
  bool specialTTT = Kv::IsSpecialDrawTTT();
  double arcDensity = Kv::GetArcDisplayDensity();

  void Restore() const {
    Kv::SetDefBkColor(bkColor);
    Kv::SetIsReadDwgExRecord(readExRecord);
    Kv::SetIsSupportEntHandle(entHandle);
    Kv::SetIsReadNamedObjectsDictionary(namedObjects);
    Kv::SetIsUseBlackAndWhitePrint(blackAndWhite);
    Kv::SetDynToolTip(dynToolTip);
    Kv::SetDynToolTipTime(dynToolTipTime);
    Kv::SetIsUseTmpMessageCycle(tmpMessageCycle);
    Kv::SetIsEnableUndo(undo);
    Kv::SetIsHighQualityDraw(highQuality);
    Kv::SetEnableCustomEntity(customEntity);
    Kv::SetDefaultCursor(cursor);
    Kv::SetIsDisplaySmallObject(smallObject);
    Kv::SetDrawCoord(drawCoord);
    Kv::SetEnableDrawOrder(drawOrder);
    Kv::SetIsSpecialDrawTTT(specialTTT);
    Kv::SetArcDisplayDensity(arcDensity);
    Kv::SetShxFileDir(CString());
  }
};

class SettingsTable : public ::testing::Test {
 protected:
  void TearDown() override { m_before.Restore(); }

  // A settings object whose table holds the rows.
  void Load(CKvInISet& settings, const std::string& rows) {
    const std::string path = m_folder.Write("settings.txt", rows);
    ASSERT_NE(settings.LoadTable(CString(std::wstring(path.begin(), path.end()).c_str())), 0);
  }
  // The second pass of the rows over a fresh record.
  void Apply(Record& data, const std::string& rows) {
    CKvInISet settings;
    Load(settings, rows);
    settings.SecondPass(data);
  }

  kvtest::TempFolder m_folder;
  ProcessOptions m_before;
};

struct RecordCase {
  const char* rows;
  std::function<void(const Record&)> check;
};

// Only "Y" and "N" are yes and no; a later row overrides an earlier one, and a value a key
// does not know keeps, sets or clears as that key says.
TEST_F(SettingsTable, RowsSetTheSwitchesOfTheRecord) {
  const RecordCase cases[] = {
      {"\"ShowCommandWindow\" \"y\"\n", [](const Record& d) { EXPECT_FALSE(d.showCommandWindow); }},
      {"\"ShowCommandWindow\" \"Y\"\n\"ShowCommandWindow\" \"y\"\n",
       [](const Record& d) { EXPECT_TRUE(d.showCommandWindow); }},
      {"\"ShowCommandWindow\" \"Y\"\n\"ShowCommandWindow\" \"N\"\n",
       [](const Record& d) { EXPECT_FALSE(d.showCommandWindow); }},
      {"\"UseIntelliSelect\" \"y\"\n", [](const Record& d) { EXPECT_FALSE(d.useIntelliSelect); }},
      {"\"UseIntelliSelect\" \"Y\"\n", [](const Record& d) { EXPECT_TRUE(d.useIntelliSelect); }},
      {"\"ShowToolBar\" \"n\"\n\"ShowStatusBar\" \"N\"\n",
       [](const Record& d) {
         EXPECT_TRUE(d.showToolBar);
         EXPECT_FALSE(d.showStatusBar);
       }},
      {"\"ShowMenuBar\" \"Y\"\n\"ShowMenuBar\" \"maybe\"\n",
       [](const Record& d) { EXPECT_TRUE(d.showMenuBar); }},
      {"\"ShowMenuBar\" \"Y\"\n\"ShowMenuBar\" \"N\"\n",
       [](const Record& d) { EXPECT_FALSE(d.showMenuBar); }},
      {"\"ShowModelBar\" \"yes\"\n\"EnableSaveDwgButton\" \"y\"\n\"UseExToolBarTip\" "
       "\"Y\"\n\"ShowCustomStatusBar\" \"Y\"\n",
       [](const Record& d) {
         EXPECT_FALSE(d.showModelBar);
         EXPECT_FALSE(d.enableSaveDwgButton);
         EXPECT_TRUE(d.useExToolBarTip);
         EXPECT_TRUE(d.showCustomStatusBar);
       }},
      {"\"IsRButtonDownZoomWindow\" \"x\"\n\"IsOnlyReadOpen\" \"N\"\n\"IsUseLeftButtonMoveView\" "
       "\"Y\"\n",
       [](const Record& d) {
         EXPECT_TRUE(d.rButtonDownZoomWindow);
         EXPECT_FALSE(d.onlyReadOpen);
         EXPECT_TRUE(d.leftButtonMoveView);
       }},
      {"\"DisableExitProcess\" \"Y\"\n\"DisableExitProcess\" \"y\"\n",
       [](const Record& d) { EXPECT_FALSE(d.disableExitProcess); }},
      {"\"showcommandwindow\" \"Y\"\n\"UnknownKey\" \"Y\"\n",
       [](const Record& d) { EXPECT_FALSE(d.showCommandWindow); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Record data;
    Apply(data, c.rows);
    c.check(data);
  }
}

TEST_F(SettingsTable, RowsSetTheValuesOfTheRecord) {
  const RecordCase cases[] = {
      {"\"MagnifyingClassScale\" \"0.5\"\n",
       [](const Record& d) { EXPECT_EQ(d.magnifyingClassScale, 1.0); }},
      {"\"MagnifyingClassScale\" \"20\"\n",
       [](const Record& d) { EXPECT_EQ(d.magnifyingClassScale, 12.0); }},
      {"\"MagnifyingClassScale\" \"7.5\"\n",
       [](const Record& d) { EXPECT_EQ(d.magnifyingClassScale, 7.5); }},
      {"\"MagnifyingClassScale\" \"abc\"\n",
       [](const Record& d) { EXPECT_EQ(d.magnifyingClassScale, 5.0); }},
      {"\"CoordDisplayPrecision\" \"3\"\n",
       [](const Record& d) { EXPECT_EQ(d.coordDisplayPrecision, 3); }},
      {"\"CoordDisplayPrecision\" \"three\"\n",
       [](const Record& d) { EXPECT_EQ(d.coordDisplayPrecision, 0); }},
      {"\"CommandEditMessgaeProcModify\" \"1\"\n",
       [](const Record& d) { EXPECT_EQ(d.commandMessageModify, 1); }},
      {"\"CommandEditMessgaeProcModify\" \"1\"\n\"CommandEditMessgaeProcModify\" \"2\"\n",
       [](const Record& d) { EXPECT_EQ(d.commandMessageModify, 1); }},
      {"\"DefCommand\" \"_Line\"\n\"ResDir\" \"/opt/kv res\"\n\"LogoBmp\" "
       "\"logo.bmp\"\n\"LogoUrl\" \"u\"\n",
       [](const Record& d) {
         EXPECT_EQ(d.defCommand, CString(L"_Line"));
         EXPECT_EQ(d.resDir, CString(L"/opt/kv res"));
         EXPECT_EQ(d.logoBmp, CString(L"logo.bmp"));
         EXPECT_EQ(d.logoUrl, CString(L"u"));
       }},
      // The cipher keys take one byte per character: a value of another length is no key.
      {"\"DesTextKey\" \"q7\"\n\"DesServerKey\" \"Abc-123\"\n",
       [](const Record& d) {
         EXPECT_EQ(d.desTextKey, CString(L"q7"));
         EXPECT_EQ(d.desServerKey, CString(L"Abc-123"));
       }},
      {"\"DesTextKey\" \"q\"\n\"DesServerKey\" \"Abc-1234\"\n\"DesTextKey\" \"\"\n",
       [](const Record& d) {
         EXPECT_EQ(d.desTextKey, CString(L"Kv"));
         EXPECT_EQ(d.desServerKey, CString(L"KvCloud"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Record data;
    Apply(data, c.rows);
    c.check(data);
  }
}

TEST_F(SettingsTable, AnExitProcessRowSaysSoOnTheDebugOutput) {
  WinDebugCapture capture;
  Record data;
  Apply(data, "\"DisableExitProcess\" \"Y\"\n");
  EXPECT_TRUE(data.disableExitProcess);
  EXPECT_TRUE(capture.Contains("DisableExitProcess"));
  capture.Clear();
  Apply(data, "\"DisableExitProcess\" \"N\"\n");
  EXPECT_FALSE(data.disableExitProcess);
  EXPECT_FALSE(capture.Contains("DisableExitProcess"));
}

// The background colour keeps one byte of each part, red lowest.
TEST_F(SettingsTable, TheViewColourRowSetsTheDefaultBackground) {
  const struct {
    const char* rows;
    uint32_t colour;
  } cases[] = {
      {"\"ViewBlkColor\" \"255,0,128\"\n", 0x8000FFu},
      {"\"ViewBlkColor\" \"1 2 3\"\n", 0x030201u},
      {"\"ViewBlkColor\" \"256,257,-1\"\n", 0xFF0100u},
      {"\"ViewBlkColor\" \"\"\n", 0x123456u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    Kv::SetDefBkColor(0x123456u);
    Record data;
    Apply(data, c.rows);
    EXPECT_EQ(Kv::GetDefBkColor(), c.colour);
  }
}

TEST_F(SettingsTable, RowsSetTheOptionsOfTheKernelAndTheApi) {
  const struct {
    const char* rows;
    std::function<void()> check;
  } cases[] = {
      {"\"DynToolTipTime\" \"20\"\n", [] { EXPECT_EQ(ArxData::Get().dynToolTipTime, 50); }},
      {"\"DynToolTipTime\" 300\n", [] { EXPECT_EQ(ArxData::Get().dynToolTipTime, 300); }},
      {"\"DynToolTipTime\" \"abc\"\n", [] { EXPECT_EQ(ArxData::Get().dynToolTipTime, 777); }},
      {"\"IsDynToolTip\" \"N\"\n", [] { EXPECT_FALSE(ArxData::Get().dynToolTip); }},
      {"\"ReadDwgExRecord\" \"N\"\n\"IsSupportEntHandle\" \"x\"\n\"ReadNamedObjectsDictionary\" "
       "\"N\"\n",
       [] {
         EXPECT_FALSE(Kv::IsReadDwgExRecord());
         EXPECT_TRUE(Kv::IsSupportEntHandle());
         EXPECT_FALSE(Kv::IsReadNamedObjectsDictionary());
       }},
      {"\"IsUseBlackAndWhitePrint\" \"x\"\n", [] { EXPECT_TRUE(Kv::IsUseBlackAndWhitePrint()); }},
      {"\"TransparenceRunToolBarCommand\" \"Y\"\n",
       [] { EXPECT_FALSE(Kv::IsUseTmpMessageCycle()); }},
      {"\"TransparenceRunToolBarCommand\" \"N\"\n",
       [] { EXPECT_TRUE(Kv::IsUseTmpMessageCycle()); }},
      {"\"EnableUndoRecord\" \"y\"\n\"EnableCustomEntity\" \"Y\"\n",
       [] {
         EXPECT_FALSE(Kv::IsEnableUndo());
         EXPECT_TRUE(Kv::IsEnableCustomEntity());
       }},
      {"\"HighQualityDraw\" \"Y\"\n\"IsDisplaySmallObject\" \"Y\"\n\"IsDrawCoord\" "
       "\"y\"\n\"IsEnableDrawOrder\" \"Y\"\n"
       "\"IsSpecialDrawTTT\" \"Y\"\n",
       [] {
         EXPECT_TRUE(Kv::IsHighQualityDraw());
         EXPECT_TRUE(Kv::IsDisplaySmallObject());
         EXPECT_FALSE(Kv::IsDrawCoord());
         EXPECT_TRUE(Kv::IsEnableDrawOrder());
         EXPECT_TRUE(Kv::IsSpecialDrawTTT());
       }},
      {"\"DefaultUseArrowCursor\" \"Y\"\n",
       [] { EXPECT_EQ(UiStandardCursorId(Kv::GetDefaultCursor()), IDC_ARROW); }},
      {"\"DefaultUseArrowCursor\" \"Y\"\n\"DefaultUseArrowCursor\" \"x\"\n",
       [] { EXPECT_EQ(Kv::GetDefaultCursor(), nullptr); }},
      {"\"ArcDisplayDensity\" \"0.5\"\n", [] { EXPECT_EQ(Kv::GetArcDisplayDensity(), 0.5); }},
      {"\"ArcDisplayDensity\" \"dense\"\n", [] { EXPECT_EQ(Kv::GetArcDisplayDensity(), 3.0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    m_before.Restore();
    Kv::SetDynToolTipTime(777);
    Kv::SetArcDisplayDensity(3.0);
    Kv::SetIsEnableUndo(true);
    Kv::SetIsUseBlackAndWhitePrint(false);
    Record data;
    Apply(data, c.rows);
    c.check();
  }
}

// The font folder is the first pass's alone, and the first pass touches nothing else.
TEST_F(SettingsTable, TheFontFolderIsSetByTheFirstPassOnly) {
  const std::string rows =
      "\"ShxDir\" \"/opt/kv/shx\"\n\"ShowCommandWindow\" \"Y\"\n\"DynToolTipTime\" \"20\"\n";
  Kv::SetShxFileDir(CString());
  Kv::SetDynToolTipTime(777);
  Record data;
  {
    CKvInISet settings;
    Load(settings, rows);
    settings.SecondPass(data);
  }
  EXPECT_NE(std::string(Kv::GetShxFileDir()), "/opt/kv/shx");
  EXPECT_TRUE(data.showCommandWindow);
  data.showCommandWindow = false;
  CKvInISet settings;
  Load(settings, rows);
  Kv::SetDynToolTipTime(777);
  settings.FirstPass();
  EXPECT_EQ(std::string(Kv::GetShxFileDir()), "/opt/kv/shx");
  EXPECT_EQ(ArxData::Get().dynToolTipTime, 777);
  EXPECT_FALSE(data.showCommandWindow);
}

// The start-up's table: nothing filled it, so neither pass changes anything, in the library's
// own record either.
TEST_F(SettingsTable, AnUnfilledTableChangesNothing) {
  const std::string shxBefore = Kv::GetShxFileDir();
  KvDrawData& library = KvDrawData::Get();
  const bool toolBar = library.showToolBar;
  const int precision = library.coordDisplayPrecision;
  CKvInISet settings;
  EXPECT_EQ(settings.GetRowCount(), 0);
  settings.FirstPass();
  settings.SecondPass();
  EXPECT_EQ(Kv::GetShxFileDir(), shxBefore);
  EXPECT_EQ(library.showToolBar, toolBar);
  EXPECT_EQ(library.coordDisplayPrecision, precision);
  // A file that cannot be read leaves the table empty.
  EXPECT_EQ(settings.LoadTable(CString(std::wstring(L"/nonexistent/kv/settings.txt").c_str())), 0);
  EXPECT_EQ(settings.GetRowCount(), 0);
}

// The library's own record is the one the plain second pass sets.
TEST_F(SettingsTable, ThePlainSecondPassSetsTheLibraryRecord) {
  KvDrawData& library = KvDrawData::Get();
  const int precision = library.coordDisplayPrecision;
  CKvInISet settings;
  Load(settings, "\"CoordDisplayPrecision\" \"9\"\n");
  settings.SecondPass();
  EXPECT_EQ(library.coordDisplayPrecision, 9);
  library.coordDisplayPrecision = precision;
}

}  // namespace
