#include "drawcore/core/KvDrawData.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "drawcore/core/InitGDIPlus.h"
#include "drawcore/core/KvDrawStart.h"
#include "drawcore/core/KvTzFileDisplay.h"
#include "platform/testing/FreshProcess.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CursorFile.h"
#include "platform/win/Debug.h"

namespace {

// A record of its own for a case: the library makes only its one.
struct Record : KvDrawData {
  ~Record() override = default;
};

// A cursor file of one 32 x 32 image with its hot spot at (hot, hot).
std::string CursorBytes(int hot) {
  std::string bytes("\0\0\2\0\1\0\x20\x20\0\0", 10);
  bytes += static_cast<char>(hot);
  bytes += '\0';
  bytes += static_cast<char>(hot);
  bytes += '\0';
  bytes += std::string("\x08\0\0\0\x16\0\0\0", 8);
  bytes += std::string(8, '\x11');
  return bytes;
}

CString Wide(const std::string& path) {
  return CString(std::wstring(path.begin(), path.end()).c_str());
}

int HotSpot(HCURSOR cursor) {
  int hotX = -1;
  UiFileCursorInfo(cursor, nullptr, nullptr, &hotX, nullptr);
  return hotX;
}

TEST(DrawData, OneRecordForTheProcess) {
  static_assert(!std::is_default_constructible_v<KvDrawData>);
  static_assert(!std::is_copy_constructible_v<KvDrawData>);
  EXPECT_EQ(&KvDrawData::Get(), &KvDrawData::Get());
  // The library's record is made before anything runs; the drawing system is not started.
  EXPECT_FALSE(KvDrawData::Get().systemInitialised);
}

TEST(DrawData, SwitchesStartAtTheirDefaults) {
  const struct {
    const char* name;
    bool KvDrawData::*field;
    bool initial;
  } cases[] = {
      {"gdiplusStarted", &KvDrawData::gdiplusStarted, false},
      {"systemInitialised", &KvDrawData::systemInitialised, false},
      {"showCommandWindow", &KvDrawData::showCommandWindow, false},
      {"showToolBar", &KvDrawData::showToolBar, true},
      {"useExToolBarTip", &KvDrawData::useExToolBarTip, false},
      {"useIntelliSelect", &KvDrawData::useIntelliSelect, true},
      {"mouseMoveView", &KvDrawData::mouseMoveView, true},
      {"showStatusBar", &KvDrawData::showStatusBar, true},
      {"disableExitProcess", &KvDrawData::disableExitProcess, false},
      {"rButtonDownZoomWindow", &KvDrawData::rButtonDownZoomWindow, false},
      {"enableSaveDwgButton", &KvDrawData::enableSaveDwgButton, true},
      {"onlyReadOpen", &KvDrawData::onlyReadOpen, false},
      {"showModelBar", &KvDrawData::showModelBar, true},
      {"showCustomStatusBar", &KvDrawData::showCustomStatusBar, false},
      {"leftButtonMoveView", &KvDrawData::leftButtonMoveView, false},
      {"enableGripPoint", &KvDrawData::enableGripPoint, true},
      {"enableExGripPoint", &KvDrawData::enableExGripPoint, false},
      {"enableSingleSelection", &KvDrawData::enableSingleSelection, false},
      {"panRunning", &KvDrawData::panRunning, false},
      {"panExitNotify", &KvDrawData::panExitNotify, false},
      {"viewModifyNotify", &KvDrawData::viewModifyNotify, false},
      {"autoBakFile", &KvDrawData::autoBakFile, false},
      {"deskCommandWindow", &KvDrawData::deskCommandWindow, false},
      {"propertyEditWindow", &KvDrawData::propertyEditWindow, false},
      {"autoClearSelectStatus", &KvDrawData::autoClearSelectStatus, true},
      {"socketsStarted", &KvDrawData::socketsStarted, false},
      {"socketsTried", &KvDrawData::socketsTried, false},
      {"clipboard", &KvDrawData::clipboard, false},
      {"showRulerWindow", &KvDrawData::showRulerWindow, false},
      {"showScrollWindow", &KvDrawData::showScrollWindow, false},
      {"showMenuBar", &KvDrawData::showMenuBar, false},
      {"enableDeleteKey", &KvDrawData::enableDeleteKey, true},
      {"autoZoomAll", &KvDrawData::autoZoomAll, false},
      {"corelDrawMode", &KvDrawData::corelDrawMode, false},
      {"drawExGripFrame", &KvDrawData::drawExGripFrame, true},
      {"createStatusTextEvent", &KvDrawData::createStatusTextEvent, false},
      {"toolBarContextMenu", &KvDrawData::toolBarContextMenu, false},
      {"selectLockLayer", &KvDrawData::selectLockLayer, true},
      {"editLayerForPE", &KvDrawData::editLayerForPE, true},
      {"isKvCad", &KvDrawData::isKvCad, false},
      {"partialLoad", &KvDrawData::partialLoad, false},
      {"correctPrintPageMargin", &KvDrawData::correctPrintPageMargin, false},
      {"callFindTextEvent", &KvDrawData::callFindTextEvent, false},
      {"drawGridLine", &KvDrawData::drawGridLine, false},
      {"showStatusBarButton", &KvDrawData::showStatusBarButton, true},
      {"customEditControl", &KvDrawData::customEditControl, false},
      {"customDeskCommandWindow", &KvDrawData::customDeskCommandWindow, false},
      {"useCurL", &KvDrawData::useCurL, true},
      {"disableUndoHotKey", &KvDrawData::disableUndoHotKey, false},
      {"escExitFullScreen", &KvDrawData::escExitFullScreen, true},
  };
  Record data;
  for (const auto& c : cases) EXPECT_EQ(data.*c.field, c.initial) << c.name;
}

TEST(DrawData, ValuesAndObjectsStartAtTheirDefaults) {
  Record data;
  EXPECT_EQ(data.gdiplusToken, 0u);
  EXPECT_EQ(data.coordDisplayPrecision, 6);
  EXPECT_EQ(data.commandMessageModify, 0);
  EXPECT_EQ(data.magnifyingClassScale, 5.0);
  EXPECT_EQ(data.twinkleTime, 500);
  EXPECT_EQ(data.maxGridNum, 200);
  EXPECT_EQ(data.ftpPort, 21);
  EXPECT_EQ(data.gripColor, 0xFF3F00u);
  EXPECT_EQ(data.exGripColor, 0x60BFu);
  EXPECT_EQ(data.wheelZoomDivisor, 1.0);
  EXPECT_EQ(data.correctPrintValue, 2.0);
  EXPECT_EQ(data.rulerKind, 0);
  EXPECT_EQ(data.gisCentre.x, 11591028.865881287);
  EXPECT_EQ(data.gisCentre.y, 3592594.7654435136);
  EXPECT_EQ(data.gisResolution, 152.87405657035217);
  EXPECT_EQ(data.gisOrigin.x, 0.0);
  EXPECT_EQ(data.gisOrigin.y, 0.0);
  EXPECT_EQ(data.scaleSteps, (std::vector<double>{10, 20, 25, 50, 100}));
  EXPECT_EQ(data.profileSection, CString(L"KvDraw"));
  for (const CString* text :
       {&data.defCommand, &data.resDir, &data.logoBmp, &data.logoUrl, &data.sampleUrl,
        &data.ftpServer, &data.ftpUser, &data.ftpPassword, &data.defaultDirectory})
    EXPECT_TRUE(text->IsEmpty());
  EXPECT_TRUE(data.cursorCache.empty());
  EXPECT_TRUE(data.exGripKinds.empty());
  // The reactor list is there from the start, empty; the others come later or from outside.
  ASSERT_NE(data.propertyEditReactors, nullptr);
  EXPECT_EQ(data.propertyEditReactors->Begin(), data.propertyEditReactors->End());
  // The GDI+ starter is made, nothing started yet.
  ASSERT_NE(data.gdiplus, nullptr);
  EXPECT_FALSE(data.gdiplus->IsStarted());
  EXPECT_EQ(data.gdiplus->RequestCount(), 0);
  EXPECT_EQ(data.resourcesManager, nullptr);
  EXPECT_EQ(data.tzFileDisplay, nullptr);
  EXPECT_EQ(data.drawCommandIdCall, nullptr);
  EXPECT_EQ(data.customEventSink, nullptr);
  EXPECT_EQ(data.map, nullptr);
}

TEST(DrawData, TheTzDisplayIsMadeOnceOnFirstRequest) {
  Record data;
  KvTzFileDisplay* display = data.tzFileDisplayInstance();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(data.tzFileDisplay, display);
  EXPECT_EQ(data.tzFileDisplayInstance(), display);
  EXPECT_EQ(display->Pool().WorkerCount(), 0);
  EXPECT_EQ(display->Pool().Counter(), 0);
  // Stopping a pool with no worker waits for nothing; a worker started later finds it stopped.
  EXPECT_FALSE(display->Pool().IsStopped());
  display->Pool().Shutdown();
  EXPECT_EQ(display->Pool().WorkerCount(), 0);
  EXPECT_TRUE(display->Pool().IsStopped());
}

TEST(DrawData, ACursorFileIsLoadedOnceAndKeptByItsPath) {
  kvtest::TempFolder folder;
  const std::string path = folder.Write("pan.cur", CursorBytes(3));
  Record data;
  HCURSOR first = data.loadCursorFile(Wide(path));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(HotSpot(first), 3);
  // Another cursor in the same file now: the kept handle answers, the file is not read again.
  kvtest::WriteFile(path, CursorBytes(9));
  EXPECT_EQ(data.loadCursorFile(Wide(path)), first);
  EXPECT_EQ(HotSpot(first), 3);
  EXPECT_EQ(data.cursorCache.size(), 1u);
}

TEST(DrawData, AMissingCursorFileIsNotKeptAndABadOneIsKeptAsNone) {
  kvtest::TempFolder folder;
  Record data;
  const CString missing = Wide(folder.File("none.cur"));
  EXPECT_EQ(data.loadCursorFile(missing), nullptr);
  EXPECT_EQ(data.loadCursorFile(missing), nullptr);
  EXPECT_TRUE(data.cursorCache.empty());
  // Once the file is there it loads.
  folder.Write("none.cur", CursorBytes(4));
  HCURSOR made = data.loadCursorFile(missing);
  EXPECT_EQ(HotSpot(made), 4);

  // A file that is no cursor is kept as none: mending the file later does not help.
  const std::string bad = folder.Write("bad.cur", "not a cursor");
  EXPECT_EQ(data.loadCursorFile(Wide(bad)), nullptr);
  kvtest::WriteFile(bad, CursorBytes(5));
  EXPECT_EQ(data.loadCursorFile(Wide(bad)), nullptr);
  EXPECT_EQ(data.cursorCache.size(), 2u);
}

TEST(DrawData, ARecordOfAShutDownSystemFreesWhatItOwns) {
  kvtest::TempFolder folder;
  const std::string path = folder.Write("a.cur", CursorBytes(1));
  HCURSOR cursor = nullptr;
  WinDebugCapture capture;
  {
    Record data;
    cursor = data.loadCursorFile(Wide(path));
    data.tzFileDisplayInstance();
    ASSERT_TRUE(UiFileCursorInfo(cursor, nullptr, nullptr, nullptr, nullptr));
  }
  EXPECT_FALSE(UiFileCursorInfo(cursor, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(capture.Contains("m_isInitOcx error"));
}

// Gone while the drawing system still runs: the record says so and leaves what the controls
// may still use; the case frees those itself.
TEST(DrawData, ARecordGoneWhileStartedSaysSoAndLeavesWhatControlsUse) {
  kvtest::TempFolder folder;
  const std::string path = folder.Write("a.cur", CursorBytes(2));
  WinDebugCapture capture;
  auto* data = new Record;
  data->systemInitialised = true;
  HCURSOR cursor = data->loadCursorFile(Wide(path));
  KvTzFileDisplay* display = data->tzFileDisplayInstance();
  CPropManagerReactorControl* reactors = data->propertyEditReactors;
  delete data;
  const std::string text = capture.Text();
  EXPECT_NE(text.find("(File:KvDrawData.cpp,Line:"), std::string::npos) << text;
  EXPECT_NE(text.find(") m_isInitOcx error"), std::string::npos) << text;
  EXPECT_TRUE(UiFileCursorInfo(cursor, nullptr, nullptr, nullptr, nullptr));
  EXPECT_TRUE(DestroyCursor(cursor));
  delete display;
  delete reactors;
}

// A host that ends its process with the system still started: the library's own record goes
// with the process and says so on the way, after the thread's other objects are gone; the
// process still ends cleanly (the fresh run fails on any fault the exit meets).
TEST(DrawData, AProcessEndingStartedEndsCleanly) {
  KV_IN_FRESH_PROCESS();
  ASSERT_TRUE(KvDrawStart::Init());
  EXPECT_TRUE(KvDrawData::Get().systemInitialised);
}

}  // namespace
