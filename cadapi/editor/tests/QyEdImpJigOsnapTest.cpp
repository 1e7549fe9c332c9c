/*
 * Runs point-picking drags on scripted mouse and key input and checks what object snap reports on
 * a move and which point the click yields. A typical test adds entities, rebuilds the display,
 * sets the snap mask, queues the input and then calls drag(), which consumes it. PickJig's sampler
 * copies the snap state out of the input cycle on a move, so it can be checked after the drag has
 * ended. Two further tests stand apart from the fixture: one reads marker pixels from a bitmap,
 * the other fires command events at documents.
 */
#include "cadapi/editor/QyEdImpJigOsnap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEdImpJigOrtho.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/editor/tests/ActiveDatabase.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/InputInjector.h"
#include "cadapi/editor/tests/ShowDrawingWindow.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;

// What object snap gave on one mouse move.
struct Seen {
  QyDbObjectId id;
  QyGePoint3d point;
  // For the kinds tested here the number is the mask's bit position counted from one: mask 4 gives
  // 3, 64 gives 7, 512 gives 10. Intersection differs: mask 32 is reported as 11.
  int mode;
};

// Picks one point: every move and the click are recorded, with what the snap gave for moves.
class PickJig : public QyEdJig {
 public:
  PickJig() : line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)) {}
  // A status other than kNormal returns before anything is recorded, so last keeps its earlier
  // value. The hook runs for the click as well as for moves, while moves grows on kMove alone: one
  // move and one click give one entry and two hook calls.
  DragStatus sampler() override {
    QyEdImpJigCyc* cycle = imp()->Cycle();
    QyGePoint3d point;
    UserInputEventType type = kNone;
    const DragStatus status = acquirePoint(point, &type);
    if (status != kNormal) return status;
    if (type == kMove)
      moves.push_back(Seen{cycle->SnapId(), cycle->SnapPoint(), cycle->SnapMode()});
    if (after) after(*this);
    last = point;
    return kNormal;
  }
  bool update() override { return false; }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }

  std::function<void(PickJig&)> after;
  std::vector<Seen> moves;
  QyGePoint3d last;
  QyDbLine line;
};

// A document whose display shows the drawing window (0, 0)-(100, 80) on 100 x 80 pixels, so
// that drawing point (x, y) is view point (x, 80 - y), and one pixel is one drawing unit. The
// pick box is 10 pixels: the aperture is 10 drawing units, the view size 100.
class Osnap : public ::testing::Test {
 protected:
  // The database has to exist before the document that works on it, and the injector needs two of
  // the document's windows. If the window can't be shown, ASSERT_TRUE leaves with input still
  // null, which the delete in TearDown accepts. OSMODE ends at 0, so a test gets just the snaps it
  // asks for.
  void SetUp() override {
    KvTestStart::Editor();
    active = std::make_unique<ActiveDatabase>();
    doc = new KvDocArx();
    // The document works on the drawing the prompts see.
    doc->SetDatabase(&active->database);
    Kv::SetActiveDoc(doc);
    ASSERT_TRUE(ShowDrawingWindow(*doc, display, kWidth, kHeight));
    input = new InputInjector(doc->GetViewWindow(), doc->GetCmdFace()->GetWindow());
    SetOsmode(0);
  }
  // The injector was built on the document's windows and the document works on the database, so
  // the database goes last. Resetting the keys stops one left down from reaching the next test.
  void TearDown() override {
    UiResetKeyState();
    delete input;
    delete doc;
    GraphUnitPropertyManage::ReleaseDisplay(display);
    active.reset();
  }

  QyDbDatabase& Db() { return active->database; }
  // Mask bits used in the tests: 1 end point, 4 centre, 32 intersection, 64 insertion point, 128
  // perpendicular, 512 nearest. Adding 0x4000 suspends the snaps without losing the mask.
  void SetOsmode(int mask) { Db().imp()->SysVar().SetOSmode(mask); }
  // Two bits matter here: 0x2 turns object snap off even with OSMODE set, and 0x4 turns ortho off
  // even with Shift held.
  void SetStatus(int value) {
    Db().imp()->SysVar().SetSysVar(_T("GETPOINTESTATUS"), static_cast<int32_t>(value), false);
  }
  // A base point for the drag.
  void SetBase(const QyGePoint3d& p) {
    doc->SetLastPoint(p);
    // Bit 0x1 means that there is no previous point, so storing the point is not enough: the bit
    // has to be cleared before a drag can use it as a base.
    doc->SetPointStatus(doc->GetPointStatus() & ~0x1);
  }
  // With a null block id the entity goes into model space. Appending hands the entity to the
  // database, so it is closed here and not deleted, and callers keep the id. The checks are EXPECT
  // because ASSERT can't be used in a function that returns a value.
  QyDbObjectId Add(QyDbEntity* entity, QyDbObjectId block = QyDbObjectId()) {
    if (block.isNull()) block = Db().modelSpace();
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    EXPECT_EQ(record.openStatus(), Qycore::eOk);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  QyDbObjectId AddBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(Db().getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  void Regen() {
    QyDbObjectId space = Db().modelSpace();
    // A failed ASSERT leaves Regen but not the calling test, which goes on with a display that was
    // not built.
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, nullptr, false, false, 0.0));
  }
  // Drawing point to view pixel.
  static int Vx(double x) { return static_cast<int>(x); }
  // The cast cuts off fractions, so cursor positions are given in whole units: y 30 gives row 50,
  // but 30.5 would give row 49.
  static int Vy(double y) { return static_cast<int>(kHeight - y); }
  InputInjector& MoveTo(double x, double y) { return input->Move(Vx(x), Vy(y)); }
  InputInjector& ClickAt(double x, double y) { return input->LClick(Vx(x), Vy(y)); }

  std::vector<KvOsmodeObject*> Markers() { return KvTempObjects::Of<KvOsmodeObject>(display); }
  std::vector<KvOsmodeTipObject*> Tips() { return KvTempObjects::Of<KvOsmodeTipObject>(display); }

  std::unique_ptr<ActiveDatabase> active;
  KvDocArx* doc = nullptr;
  void* display = nullptr;
  InputInjector* input = nullptr;
};

void ExpectPoint(const QyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(Osnap, AClickTakesTheEndPointMarkerAndTheCycleEndTakesItOff) {
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(20, 40, 0), QyGePoint3d(60, 40, 0)));
  Regen();
  SetOsmode(1);
  PickJig jig;
  size_t shown = 0;
  jig.after = [&](PickJig&) { shown = Markers().size(); };
  MoveTo(57, 40);
  ClickAt(57, 40);
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  ASSERT_EQ(jig.moves.size(), 1u);
  EXPECT_TRUE(jig.moves[0].id == line);
  EXPECT_EQ(jig.moves[0].mode, 1);
  ExpectPoint(jig.moves[0].point, 60, 40);
  EXPECT_EQ(shown, 1u);
  ExpectPoint(jig.last, 60, 40);
  // The jig is still in scope here, so it is the end of the drag that removes the marker, not the
  // jig's destruction.
  EXPECT_TRUE(Markers().empty());
}

TEST_F(Osnap, TheSnapMenuMaskReplacesOsmodeAndReachesBeyondTheAperture) {
  Add(new QyDbLine(QyGePoint3d(20, 40, 0), QyGePoint3d(60, 40, 0)));
  Regen();
  struct Case {
    int osmode;
    int menuMask;
    double x;  // the click's point: the end 15 away, or the cursor
  };
  // With menu mask 1 the click goes to the end at 60 although OSMODE is 0 and the aperture is 10.
  // With menu mask 0 it stays at 45 although OSMODE asks for end points.
  for (const Case& c : {Case{0, 1, 60}, Case{1, 0, 45}}) {
    SCOPED_TRACE(c.menuMask);
    SetOsmode(c.osmode);
    PickJig jig;
    // Queued ahead of the move, so the mask is set from within the drag and already applies to the
    // first move.
    input->Call([&] { jig.imp()->Cycle()->SetOsnapOverrideMask(c.menuMask); });
    MoveTo(45, 40);
    ClickAt(45, 40);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ExpectPoint(jig.last, c.x, 40);
  }
}

TEST_F(Osnap, SnapSwitchedOffRemovesTheMarker) {
  Add(new QyDbLine(QyGePoint3d(20, 40, 0), QyGePoint3d(60, 40, 0)));
  Regen();
  struct Case {
    const char* name;
    int osmode;
    int status;
  };
  const Case cases[] = {{"OSMODE 0", 0, 0}, {"suspended", 1 | 0x4000, 0}, {"status", 1, 0x2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOsmode(1);
    SetStatus(0);
    PickJig jig;
    std::vector<size_t> shown;
    jig.after = [&](PickJig&) { shown.push_back(Markers().size()); };
    // The change is queued behind the first move, so the marker is already up when snap goes off.
    MoveTo(57, 40).Call([&] {
      SetOsmode(c.osmode);
      SetStatus(c.status);
    });
    MoveTo(58, 40);
    ClickAt(58, 40);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], 1u);
    EXPECT_EQ(shown[1], 0u);
    // The mode still holds the value from the first move, so it can't show that the snap is gone;
    // the null id does.
    EXPECT_EQ(jig.moves[1].mode, 1);
    EXPECT_TRUE(jig.moves[1].id.isNull());
    ExpectPoint(jig.last, 58, 40);
  }
  SetStatus(0);
}

TEST_F(Osnap, AFarCentreLeavesACrossThatTheCursorSnapsTo) {
  const QyDbObjectId circle = Add(new QyDbCircle(QyGePoint3d(50, 40, 0), QyGeVector3d::kZAxis, 30));
  Regen();
  SetOsmode(4);
  PickJig jig;
  // The cursor touches the circle, but the centre is 30 units away and the aperture is 10, so this
  // move gives no snap and just leaves the cross.
  MoveTo(80, 40);
  MoveTo(53, 41);  // nothing under the cursor, the cross 3.2 away
  ClickAt(53, 41);
  ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
  ASSERT_EQ(jig.moves.size(), 2u);
  EXPECT_TRUE(jig.moves[0].id.isNull());
  EXPECT_TRUE(jig.moves[1].id == circle);
  EXPECT_EQ(jig.moves[1].mode, 3);
  ExpectPoint(jig.last, 50, 40);
  EXPECT_TRUE(Tips().empty());
}

TEST_F(Osnap, RowOrderDecidesInsideTheApertureAndDistanceOutsideIt) {
  // An arc of radius 3: at the cursor the centre is 3.2 away, the end point (53, 40) 1 away.
  Add(new QyDbArc(QyGePoint3d(50, 40, 0), 3, 0, 3.14159265358979 / 2));
  Regen();
  SetOsmode(1 | 4);
  struct Case {
    int pickBox;
    int mode;
    double x, y;
  };
  // With a pick box of 10 both points are inside the aperture, and the centre wins although the
  // end point is nearer. With 2 the centre, 3.2 away, falls outside and the end point is taken.
  const Case cases[] = {{10, 3, 50, 40}, {2, 1, 53, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickBox);
    doc->SetPickBoxSize(c.pickBox);
    PickJig jig;
    MoveTo(53, 41);
    ClickAt(53, 41);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ASSERT_EQ(jig.moves.size(), 1u);
    EXPECT_EQ(jig.moves[0].mode, c.mode);
    ExpectPoint(jig.last, c.x, c.y);
  }
}

TEST_F(Osnap, NearestNeverEndsTheSearchAndAnIntersectionReplacesIt) {
  // A horizontal line through the cursor and a slanted one 0.35 from it, crossing at 50.5.
  Add(new QyDbLine(QyGePoint3d(10, 10, 0), QyGePoint3d(90, 10, 0)));
  Add(new QyDbLine(QyGePoint3d(40.5, 0, 0), QyGePoint3d(60.5, 20, 0)));
  Regen();
  struct Case {
    int osmode;
    int mode;
  };
  // Nearest alone finds the horizontal line at distance 0. With intersection added, that exact hit
  // must not stop the search: the crossing 0.5 away takes its place.
  for (const Case& c : {Case{512, 10}, Case{512 | 32, 11}}) {
    SCOPED_TRACE(c.osmode);
    SetOsmode(c.osmode);
    PickJig jig;
    MoveTo(50, 10);
    ClickAt(50, 10);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ASSERT_EQ(jig.moves.size(), 1u);
    EXPECT_EQ(jig.moves[0].mode, c.mode);
    if (c.mode == 11) ExpectPoint(jig.last, 50.5, 10);
  }
}

TEST_F(Osnap, ASnapAtAnOffsetPositionComesBackMovedAndWithoutAnEntity) {
  Add(new QyDbLine(QyGePoint3d(60, 40, 0), QyGePoint3d(70, 40, 0)));
  Regen();
  SetOsmode(1);
  doc->SetPickBoxSize(5);  // the start point, 9 from the offset position, lies outside
  PickJig jig;
  const std::vector<QyGeVector3d> offsets{QyGeVector3d(0, 0, 0), QyGeVector3d(19, 0, 0)};
  MoveTo(50, 40);  // (69, 40) lies on the line, 1 from its end
  ClickAt(50, 40);
  ASSERT_EQ(jig.drag(&offsets, nullptr, 0), QyEdJig::kNormal);
  ASSERT_EQ(jig.moves.size(), 1u);
  // Here a null id does not mean that there was no snap: the point is 51 and not the cursor's 50.
  EXPECT_TRUE(jig.moves[0].id.isNull());
  // The end at 70 is shifted back by the offset: 70 - 19 = 51.
  ExpectPoint(jig.moves[0].point, 51, 40);
  ExpectPoint(jig.last, 51, 40);
}

TEST_F(Osnap, PerpendicularNeedsABasePoint) {
  Add(new QyDbLine(QyGePoint3d(10, 10, 0), QyGePoint3d(90, 10, 0)));
  Regen();
  SetOsmode(128);
  for (bool base : {true, false}) {
    SCOPED_TRACE(base);
    // Both rounds start without a previous point; otherwise the base set in the first round would
    // still count in the second.
    doc->SetPointStatus(doc->GetPointStatus() | 0x1);
    if (base) SetBase(QyGePoint3d(50, 50, 0));
    PickJig jig;
    MoveTo(45, 10);
    ClickAt(45, 10);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ASSERT_EQ(jig.moves.size(), 1u);
    EXPECT_EQ(jig.moves[0].id.isNull(), !base);
    if (base) {
      EXPECT_EQ(jig.moves[0].mode, 8);
      ExpectPoint(jig.last, 50, 10);
    } else {
      ExpectPoint(jig.last, 45, 10);
    }
  }
}

TEST_F(Osnap, ANestedLineSnapsInWorldPositionAndTiesKeepTheReference) {
  const QyDbObjectId block = AddBlock(_T("B"));
  Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)), block);
  const QyDbObjectId reference = Add(new QyDbBlockReference(QyGePoint3d(40, 30, 0), block));
  Regen();
  struct Case {
    int osmode;
    double cursorX;
    int mode;
    double x;
  };
  // The far end of the nested line; then the reference's insertion point and the line's start,
  // both at (40, 30): the reference's own candidate comes first and stays.
  const Case cases[] = {{1, 49, 1, 50}, {1 | 64, 42, 7, 40}};
  // At 49 the line's start is 9 away and at 42 its far end is 8 away, so a size of 5 keeps the
  // unwanted end out of reach.
  doc->SetPickBoxSize(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.osmode);
    SetOsmode(c.osmode);
    PickJig jig;
    MoveTo(c.cursorX, 30);
    ClickAt(c.cursorX, 30);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ASSERT_EQ(jig.moves.size(), 1u);
    // The id is that of the reference in model space, not of the line inside the block.
    EXPECT_TRUE(jig.moves[0].id == reference);
    EXPECT_EQ(jig.moves[0].mode, c.mode);
    ExpectPoint(jig.last, c.x, 30);
  }
}

TEST_F(Osnap, ShiftHoldsTheCursorToTheBasePointsHorizontalUnlessOrthoIsOff) {
  SetBase(QyGePoint3d(20, 20, 0));
  struct Case {
    int status;
    double y;
  };
  // From (20, 20) the cursor is 40 across and 10 up, so ortho picks the horizontal and y 30
  // becomes 20. With 0x4 the cursor's own y stays.
  for (const Case& c : {Case{0, 20}, Case{0x4, 30}}) {
    SCOPED_TRACE(c.status);
    SetStatus(c.status);
    PickJig jig;
    input->KeyDown(VK_SHIFT);
    MoveTo(60, 30);
    ClickAt(60, 30);
    input->KeyUp(VK_SHIFT);
    ASSERT_EQ(jig.drag(), QyEdJig::kNormal);
    ExpectPoint(jig.last, 60, c.y);
  }
  SetStatus(0);
}

// Marker shapes: pixels of the marker colour where each shape runs, none at its centre
// (hollow brush). The size is 10: box half side 5, triangle circumradius 6.93.
TEST(OsmodeMarker, ShapesLieWhereTheirModeDrawsThem) {
  KvTestStart::Editor();
  const COLORREF magenta = RGB(255, 0, 255);
  struct Case {
    int mode;
    std::vector<POINT> lit;
    std::vector<POINT> dark;
  };
  const Case cases[] = {
      {1, {{25, 25}, {35, 25}, {30, 35}, {25, 30}}, {{30, 30}}},            // box
      {2, {{30, 24}, {24, 33}, {35, 33}}, {{30, 30}}},                      // triangle
      {3, {{25, 30}, {30, 25}}, {{30, 30}, {25, 25}}},                      // circle in the box
      {4, {{24, 24}, {35, 35}, {24, 35}}, {{28, 30}}},                      // circle and X
      {7, {{24, 24}, {24, 32}, {30, 36}, {36, 28}}, {{27, 27}}},            // two squares
      {8, {{25, 25}, {25, 35}, {34, 35}, {30, 32}}, {{35, 25}, {28, 28}}},  // corner
      {9, {{25, 25}, {34, 25}, {25, 30}}, {{30, 32}}},                      // circle, top edge
      {10, {{27, 25}, {27, 35}, {26, 34}, {34, 34}}, {{25, 30}}},           // hourglass
      {11, {{26, 26}, {34, 34}, {26, 34}}, {{30, 25}, {25, 30}}},           // X
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Declared before the device context so that it is destroyed after it: a bitmap can't be
    // deleted while it is selected into one.
    CBitmap image;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(image.CreateCompatibleBitmap(&dc, 60, 60));
    dc.SelectObject(&image);
    // The fractional centre has to land on pixel (30, 30). Rounding 30.7 up to 31 would move the
    // box sides off columns 25 and 35.
    KvOsmodeObjectBase::DrawMarker(&dc, 30.7, 30.2, c.mode);
    for (const POINT& p : c.lit) EXPECT_EQ(dc.GetPixel(p.x, p.y), magenta) << p.x << "," << p.y;
    for (const POINT& p : c.dark)
      EXPECT_EQ(dc.GetPixel(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
  }
}

// Whoever starts a command through the kernel, the document forgets its previous point and
// mouse moves; other bits of the status stay, and documents of other kinds are left alone.
TEST(OsnapCommandStart, EveryCommandStartClearsThePreviousPointAndMouseMove) {
  KvTestStart::Editor();
  ActiveDatabase active;
  auto document = std::make_unique<KvDocArx>();
  document->SetPointStatus(0x2);
  Kv::SystemEventManager().FireStartRunCommand(document.get(), "LINE", nullptr);
  // The start adds 0x1 for the previous point and 0x8 for the mouse move, and keeps the 0x2 that
  // was there before.
  EXPECT_EQ(document->GetPointStatus(), 0x2 | 0x1 | 0x8);
  document->SetPointStatus(0);
  Kv::SystemEventManager().FireEndRunCommand(document.get(), "LINE", nullptr);
  EXPECT_EQ(document->GetPointStatus(), 0);
  KvDocBase plain(nullptr);
  // There is no value to check in these two calls: the handler has to sort out another kind of
  // document, and a null one, before it touches a status.
  Kv::SystemEventManager().FireStartRunCommand(&plain, "LINE", nullptr);
  Kv::SystemEventManager().FireStartRunCommand(nullptr, "LINE", nullptr);
}

}  // namespace
