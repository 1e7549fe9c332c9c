// Wipeouts: the masking polygon with or without its frame, extents of the outline, and the
// raster image's transformation and grips.
#include "cadapi/picture/QyDbWipeout.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/picture/tests/PictureTestStart.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// Keeps what the wipeout hands to the kernel geometry.
class MaskRecorder : public QyGiWorldGeometryImp {
 public:
  MaskRecorder() : QyGiWorldGeometryImp(nullptr) {}
  // Copies the outline and the flag of a call into masks, so a test can read them once the draw is
  // over; returning true reports a mask that was drawn.
  bool Wiepout(const std::vector<QyGePoint3d>& points, bool flag) override {
    masks.push_back({points, flag});
    return true;
  }
  struct Mask {
    std::vector<QyGePoint3d> points;
    bool frame;
  };
  std::vector<Mask> masks;
};

class Wipeout : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Picture(); }
  // The switch is not part of any drawing and outlasts a test, so it is turned back on here after
  // the row that turns it off.
  void TearDown() override { Kv::SetDrawWipeoutFrame(true); }

  // A 4 by 4 outline closed by repeating its first point, which is why the frame test expects five
  // points for four corners.
  static QyArray<QyGePoint3d> Square() {
    QyArray<QyGePoint3d> points;
    for (const auto& [x, y] : {std::pair{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}})
      points.append(QyGePoint3d(x, y, 0));
    return points;
  }

  // What drawing the wipeout hands over, with the result of the draw.
  static std::vector<MaskRecorder::Mask> Draw(QyDbWipeout* wipeout, bool* result = nullptr) {
    // The recorder and the traits live for this call; the masks go back by value and so outlive
    // both.
    MaskRecorder geometry;
    QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
    QyGiWorldDrawImp draw(&geometry, &traits, false, kQyGiStandardDisplay);
    const bool drawn = wipeout->worldDraw(&draw);
    if (result != nullptr) *result = drawn;
    return geometry.masks;
  }
};

TEST_F(Wipeout, IsARasterImageOfItsOwnClass) {
  QyRxClass* cls = QyDbWipeout::desc();
  EXPECT_EQ(CString(cls->name()), CString(_T("QyDbWipeout")));
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("WIPEOUT")));
  EXPECT_EQ(cls->GetFileId(), 98);
  EXPECT_EQ(cls->myParent(), QyDbRasterImage::desc());
  // create() hands over a new object that the caller has to delete, and the cast then shows that
  // its class is the wipeout's and not just the parent's.
  std::unique_ptr<QyRxObject> made(cls->create());
  EXPECT_NE(QyDbWipeout::cast(made.get()), nullptr);
}

// The frame shows only when the process allows it and the drawing's WIPEOUTFRAME says so.
TEST_F(Wipeout, TheFrameFollowsTheSwitchAndTheDrawingsVariable) {
  struct Row {
    const char* what;
    bool inDrawing;
    int variable;
    bool allowed;
    bool frame;
  };
  // Values 1 and 2 both show the frame and 0 hides it. The switch wins over a variable of 1, and a
  // wipeout that is in no drawing gets no frame although the database beside it says 1.
  const Row rows[] = {
      {"frame variable 1", true, 1, true, true},    {"frame variable 2", true, 2, true, true},
      {"frame variable 0", true, 0, true, false},   {"frames switched off", true, 1, false, false},
      {"outside a drawing", false, 1, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Kv::SetDrawWipeoutFrame(row.allowed);
    // A new database per row, so no row sees the variable set by the one before.
    QyDbDatabase db;
    ASSERT_TRUE(db.imp()->SysVar().SetSysVar(_T("WIPEOUTFRAME"), row.variable));
    auto* wipeout = new QyDbWipeout();
    wipeout->setVertices(Square());
    // Owns the wipeout in the row that adds it to no drawing; once appended, it belongs to the
    // database and must not be deleted here.
    std::unique_ptr<QyDbWipeout> loose;
    if (row.inDrawing) {
      QyDbObjectPointer<QyDbBlockTableRecord> model(db.modelSpace(), QyDb::kForWrite);
      QyDbObjectId id;
      ASSERT_EQ(model->appendAcDbEntity(id, wipeout), Qycore::eOk);
    } else {
      loose.reset(wipeout);
    }
    bool drawn = false;
    const std::vector<MaskRecorder::Mask> masks = Draw(wipeout, &drawn);
    // Hiding the frame does not stop the draw: the mask is still handed over and only its flag
    // changes.
    EXPECT_TRUE(drawn);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(masks[0].points.size(), 5u);
    EXPECT_EQ(masks[0].frame, row.frame);
    // Appending leaves the new entity open, so it is closed before the database goes away at the
    // end of the row.
    if (row.inDrawing) wipeout->close();
  }
}

TEST_F(Wipeout, WithoutKernelGeometryNothingIsDrawn) {
  QyDbWipeout wipeout;
  wipeout.setVertices(Square());
  QyGiSubEntityTraitsImp traits(nullptr, nullptr, 1.0);
  QyGiWorldDrawImp draw(nullptr, &traits, false, kQyGiStandardDisplay);
  EXPECT_FALSE(wipeout.worldDraw(&draw));
}

// Two vertices mask nothing but still measure; no vertex at all measures nothing.
TEST_F(Wipeout, ExtentsAreThoseOfTheOutline) {
  QyDbWipeout wipeout;
  // Starts as a box larger than the outline used below. If the extents were merely added to it,
  // the corners would stay at -100 and 100 and the later checks would fail.
  QyDbExtents extents(QyGePoint3d(-100, -100, 0), QyGePoint3d(100, 100, 0));
  EXPECT_EQ(wipeout.getGeomExtents(extents), static_cast<Qycore::ErrorStatus>(335));
  QyArray<QyGePoint3d> two;
  // Neither vertex is a corner of the box: the smallest x comes from the second point and the
  // smallest y from the first, giving (-2, -1) to (3, 5).
  two.append(QyGePoint3d(3, -1, 0));
  two.append(QyGePoint3d(-2, 5, 0));
  wipeout.setVertices(two);
  ASSERT_EQ(wipeout.getGeomExtents(extents), Qycore::eOk);
  EXPECT_EQ(extents.minPoint().x, -2);
  EXPECT_EQ(extents.minPoint().y, -1);
  EXPECT_EQ(extents.maxPoint().x, 3);
  EXPECT_EQ(extents.maxPoint().y, 5);
  EXPECT_TRUE(extents.IsValid());
}

// The outline moves with the image; the grips change the image's orientation only.
TEST_F(Wipeout, TransformMovesTheOutlineWhileGripsMoveOnlyTheOrientation) {
  QyDbWipeout wipeout;
  wipeout.setVertices(Square());
  wipeout.setOrientation(QyGePoint3d(0, 0, 0), QyGeVector3d(4, 0, 0), QyGeVector3d(0, 4, 0));
  // Moves corner (4, 4) of the outline to (14, 24) and the image's origin from (0, 0) to (10, 20).
  ASSERT_EQ(wipeout.transformBy(QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0))), Qycore::eOk);
  EXPECT_EQ(wipeout.getVertices()[2], QyGePoint3d(14, 24, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(wipeout.getGripPoints(grips, modes, ids), Qycore::eOk);
  EXPECT_EQ(grips.length(), 4);
  QyArray<int> first;
  first.append(0);
  // Grip 0 is the origin, so (10, 20) becomes (11, 21), while the first vertex has to stay at (10,
  // 20).
  ASSERT_EQ(wipeout.moveGripPointsAt(first, QyGeVector3d(1, 1, 0)), Qycore::eOk);
  QyGePoint3d origin;
  QyGeVector3d u, v;
  wipeout.getOrientation(origin, u, v);
  EXPECT_EQ(origin, QyGePoint3d(11, 21, 0));
  EXPECT_EQ(wipeout.getVertices()[0], QyGePoint3d(10, 20, 0));
}

}  // namespace
