/*
 * Runs entity picks against a real drawing window with injected keys and clicks, and checks the
 * result code, the picked entity and the point. The fixture builds a database with one line, shows
 * it and feeds the display from model space. Input is prepared before each pick is called, and the
 * pick then consumes it.
 */
#include "cadapi/editor/CEntSelJig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

// One pixel is one drawing unit, with y running the other way: a click at y = kHeight - 10 = 70
// means drawing y = 80 - 70 = 10.
constexpr int kWidth = 100;
constexpr int kHeight = 80;

// A document showing drawing (x, y) at view pixel (x, 80 - y), with one line along y = 40 and
// object snap to end points on.
class EntSel : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    QyDbDatabase& db = active->database;
    db.imp()->SysVar().SetOSmode(1);
    QyDbObjectPointer<QyDbBlockTableRecord> record(db.modelSpace(), QyDb::kForWrite);
    auto* entity = new QyDbLine(QyGePoint3d(20, 40, 0), QyGePoint3d(60, 40, 0));
    EXPECT_EQ(record->appendAcDbEntity(line, entity), Qycore::eOk);
    // Entity and record are closed before the display data is built from the model space that
    // holds them.
    entity->close();
    record->close();
    QyDbObjectId space = db.modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
  }
  void TearDown() override {
    // The injector was made from the document's windows, so it goes before the document; the
    // database goes last, after the display that was filled from it.
    delete input;
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
  QyDbObjectId line;
};

TEST_F(EntSel, ATypedKeywordEndsThePickAndTheNextPickTakesNone) {
  // The keywords apply to the next prompt only, so they have to be set right before it.
  ASSERT_EQ(Kv::qyedInitGet(0, _T("UNDO EXIT")), 5100);
  input->Text(L"EXIT").Enter();
  CEntSelJig jig;
  QyGePoint3d point;
  EXPECT_EQ(jig.DoEntSel(point, _T("\nSelect:"), display), 2);
  EXPECT_EQ(Kv::qyedGetInput(), CString(_T("EXIT")));
  EXPECT_EQ(doc->PendingInputOptions().flags, 512);
  EXPECT_TRUE(doc->PendingInputOptions().keywords.IsEmpty());

  // The options were used up: the same text is refused and a pick ends the next one.
  input->Text(L"EXIT").Enter().LClick(50, kHeight - 10);
  int32_t name[2] = {0, 0};
  EXPECT_EQ(Kv::qyedEntSel(nullptr, name, point), 5101);
  EXPECT_TRUE(Kv::qyedGetInput().IsEmpty());
  EXPECT_NEAR(point.x, 50, 1e-9);
  EXPECT_NEAR(point.y, 10, 1e-9);
}

TEST_F(EntSel, APickOnAnEntityNamesItAndShowsNoSnapMarker) {
  std::vector<size_t> markers;
  int cursor = 0;
  input->Move(57, kHeight - 40)
      .Call([&] {
        // Marker count and cursor kind are read from inside the pick, since the pick cursor is
        // gone once the call returns.
        markers.push_back(KvTempObjects::Of<KvOsmodeObject>(display).size());
        cursor = KvSpecialCursor::GetKind(display);
      })
      .LClick(57, kHeight - 40);
  // The pick is 3 units from the line's end at x = 60. With end point snap applied, x would come
  // back as 60 and not 57.
  int32_t name[2] = {0, 0};
  QyGePoint3d point;
  EXPECT_EQ(Kv::qyedEntSel(_T("\nSelect:"), name, point), 5100);
  QyDbObjectId picked;
  ASSERT_EQ(Kv::qydbGetObjectId(picked, name), Qycore::eOk);
  EXPECT_TRUE(picked == line);
  // The cursor's point, not the end point the snap would have given.
  EXPECT_NEAR(point.x, 57, 1e-9);
  EXPECT_EQ(markers, (std::vector<size_t>{0}));
  // The pick box showed while the pick ran, and went with it.
  EXPECT_EQ(cursor, CEntSelJig::kPickCursorKind);
  EXPECT_EQ(KvSpecialCursor::GetKind(display), 0);
  int status = -1;
  ASSERT_TRUE(active->database.imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), status));
  EXPECT_EQ(status & 0x6, 0);
}

TEST_F(EntSel, EscCancelsAndNoDocumentFails) {
  input->Esc();
  int32_t name[2] = {0, 0};
  QyGePoint3d point;
  EXPECT_EQ(Kv::qyedEntSel(nullptr, name, point), -5002);
  // Without an active document the result is -5001, distinct from -5002 for Esc. The document is
  // made active again so that the teardown finds the usual state.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::qyedEntSel(nullptr, name, point), -5001);
  Kv::SetActiveDoc(doc);
}

}  // namespace
