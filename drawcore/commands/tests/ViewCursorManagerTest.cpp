// The view's cursor manager: every mouse move over the view draws the cross-hair there and shows
// the drawing point under it, in the current UCS, on the document's status bar; a real-time zoom
// shows the point now under the resting cursor; the view takes the manager's current cursor.
#include "drawcore/commands/ViewCursorManager.h"

#include <gtest/gtest.h>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "drawcore/commands/tests/InputTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/desktop/KvDocInteriorEvent.h"
#include "kernel/desktop/KvMessageManager.h"
#include "platform/ui/WinMessage.h"

namespace {

// Connects the manager to the document twice: to the message manager, which brings mouse moves and
// cursor requests, and to the interior events, which bring the real-time zoom.
class CursorManager : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    manager = std::make_unique<ViewCursorManager>(doc.get());
    Kv::GetDocMessageManager(doc.get())->RegistIntelliCmd(manager.get());
    Kv::AddDocInteriorEventReactor(doc.get(), manager.get());
  }
  void TearDown() override {
    // Both links are cut while the manager and the document still exist; resetting the manager
    // first would leave the document calling a destroyed object.
    Kv::RemoveDocInteriorEventReactor(doc.get(), manager.get());
    Kv::GetDocMessageManager(doc.get())->UnRegistIntelliCmd(manager.get());
    manager.reset();
    InputTest::TearDown();
  }
  // Reads back the point the status bar was last given, so the tests see what the user would.
  QyGePoint3d Shown() const {
    QyGePoint3d p;
    doc->GetInformationFace()->GetCursorCoord(p.x, p.y, p.z);
    return p;
  }
  std::unique_ptr<ViewCursorManager> manager;
};

void ExpectNear(const QyGePoint3d& got, const QyGePoint3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-9);
  EXPECT_NEAR(got.y, want.y, 1e-9);
  EXPECT_NEAR(got.z, want.z, 1e-9);
}

TEST_F(CursorManager, AMouseMoveShowsTheDrawingPointAndPlacesTheCrossHair) {
  QyGePoint3d before(0, 0, 7);
  // Before the first mouse move there is no position to give, and the call says so.
  EXPECT_FALSE(manager->GetCursorDocPos(before));
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{10, 20}, Case{399, 0}, Case{200, 150}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    InputInjector input(View(), CommandLine());
    input.Move(c.x, c.y);
    Pump(input);
    ExpectNear(Shown(), Drawing(c.x, c.y));
    // GetCursorDocPos sets x and y and leaves z to the caller, so the 7 must come back unchanged.
    QyGePoint3d at(0, 0, 7);
    ASSERT_TRUE(manager->GetCursorDocPos(at));
    ExpectNear(at, QyGePoint3d(Drawing(c.x, c.y).x, Drawing(c.x, c.y).y, 7));
  }
}

TEST_F(CursorManager, TheStatusBarShowsThePointInTheCurrentUcs) {
  QyGeMatrix3d ucs;
  ucs = QyGeMatrix3d::translation(QyGeVector3d(100, 50, 0));
  // The matrix puts the UCS origin at world (100, 50), so the status bar must show the world point
  // less that offset.
  doc->GetDatabase()->imp()->setUcsMatrix(ucs);
  InputInjector input(View(), CommandLine());
  input.Move(30, 40);
  Pump(input);
  const QyGePoint3d world = Drawing(30, 40);
  ExpectNear(Shown(), QyGePoint3d(world.x - 100, world.y - 50, 0));
  doc->GetDatabase()->imp()->setUcsMatrix(QyGeMatrix3d());
}

TEST_F(CursorManager, ARealTimeZoomShowsThePointUnderTheRestingCursor) {
  InputInjector input(View(), CommandLine());
  input.Move(10, 10);
  Pump(input);
  // Moves the stored cursor without a mouse message. The status bar keeps the point of (10, 10)
  // until the zoom event makes the manager read the new position.
  KvCursorPosPrecisionMag::SetCursorPos(doc.get(), QyGePoint2d(120, 80));
  Kv::FireIntelliRealZoomedEvent(doc.get());
  ExpectNear(Shown(), Drawing(120, 80));
  QyGePoint3d at;
  ASSERT_TRUE(manager->GetCursorDocPos(at));
  EXPECT_NEAR(at.x, Drawing(120, 80).x, 1e-9);
}

// The document's message manager asks its handlers for the view's cursor.
TEST_F(CursorManager, TheMessageManagerTakesTheCurrentCursorAndTheDefaultComesBack) {
  const MSG setCursor{View(), WM_SETCURSOR, reinterpret_cast<WPARAM>(View()), 0, 0, POINT{0, 0}};
  EXPECT_EQ(manager->CurrentCursor(), manager->DefaultCursor());
  HCURSOR cross = LoadCursor(nullptr, IDC_CROSS);
  manager->SetCurrentCursor(cross);
  ::SetCursor(nullptr);
  // The cursor was cleared just before, so the cross can only have been set by this call.
  EXPECT_TRUE(Kv::GetDocMessageManager(doc.get())->ViewMsg(setCursor));
  EXPECT_EQ(GetCursor(), cross);
  manager->RestoreDefaultCursor();
  ::SetCursor(cross);
  // Here the cross was set beforehand, so finding the default proves that the handler replaced it.
  EXPECT_TRUE(Kv::GetDocMessageManager(doc.get())->ViewMsg(setCursor));
  EXPECT_EQ(GetCursor(), manager->DefaultCursor());
}

}  // namespace
