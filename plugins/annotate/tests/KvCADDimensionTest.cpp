// The dimension entities in a control whose view is fixed at ten pixels a drawing unit, so
// that their texts are 1.2 high: the base and three-point filing with the custom-entity filer
// and another, grips and snaps, the segment text's place and turn, and the pieces of the
// aligned and linear dimensions with their weights, colour, movement and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/view/KvViewData.h"
#include "plugins/annotate/AnnotateClasses.h"
#include "plugins/annotate/AnnotationScale.h"
#include "plugins/annotate/KvCADAlignedDimension.h"
#include "plugins/annotate/KvCADLinearDimension.h"

namespace {

// A third of it, 0.4, is the gap between a dimension line and its text in the expected positions
// below.
constexpr double kH = 1.2;  // 12 pixels of a tenth of a unit
constexpr double kPi = 3.14159265358979323846;

class Dimensions : public ControlTest {
 protected:
  // Runs before each test, so registering the classes has to bear being repeated, and the scale
  // goes back to 1 after tests that changed it. The control becomes current before its view is set
  // and checked.
  void SetUp() override {
    ControlTest::SetUp();
    annotate::RegisterDimensionClasses();
    annotate::SetCurrentAnnotationScale(1.0);
    control = Make();
    ASSERT_NE(control, nullptr);
    KvDraw::SetCurOcxHandle(control);
    KvViewData* view = control->GetDocument()->ViewData();
    view->SetDToL(QyGeMatrix3d::scaling(1));
    view->SetLToW(QyGeMatrix3d::scaling(10));
    // Checks the view itself first: if 12 pixels were not 1.2 units, every expected text height
    // and gap below would be wrong for a reason hard to see there.
    ASSERT_NEAR(KvDraw::ViewLongToDocCoord(control, 12), kH, 1e-12);
  }
  COcxDlg* control = nullptr;
};

// Owns what explode returns, so the pieces outlive the dimension they came from and a temporary
// can be passed in. The pointers from Line and Text are borrowed and end with this object; they
// are null for a piece of the other class, and an index past the end throws.
struct Pieces {
  std::vector<std::unique_ptr<QyDbEntity>> all;
  explicit Pieces(const QyDbEntity& e) {
    QyArray<void*> set;
    EXPECT_EQ(e.explode(set), Qycore::eOk);
    for (void* p : set) all.emplace_back(static_cast<QyDbEntity*>(p));
  }
  QyDbLine* Line(size_t i) const { return QyDbLine::cast(all.at(i).get()); }
  QyDbText* Text(size_t i) const { return QyDbText::cast(all.at(i).get()); }
};

// An angle in [-pi, pi): a text keeps its rotation as a turn from 0 to 2 pi.
double Turn(double angle) { return std::remainder(angle, 2 * kPi); }

// The tests that use this work in the plane, so z is expected to be 0.
void ExpectPoint(const QyGePoint3d& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p.x, x, 1e-6) << what;
  EXPECT_NEAR(p.y, y, 1e-6) << what;
  EXPECT_NEAR(p.z, 0, 1e-9) << what;
}

// A piece: a line's two ends and weight, or (with a measured value) a text's alignment point
// in x1 y1 and its rotation in x2; a centred text's position is where its string starts.
struct PieceCase {
  double x1, y1, x2, y2;
  int weight;
  // Tells texts from lines: a line keeps -1, and 0 or more means a text, as a measured length can
  // be 0 but not negative. For a text the weight is not looked at.
  double value = -1;
};

// Compares the pieces one by one in their order, so the expected list has to follow the order of
// explode. The dimension must have colour 3, which Made gives it.
void ExpectPieces(const QyDbEntity& dim, const std::vector<PieceCase>& expected) {
  Pieces pieces(dim);
  ASSERT_EQ(pieces.all.size(), expected.size());
  int ticks = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const PieceCase& c = expected[i];
    const std::string what = "piece " + std::to_string(i);
    EXPECT_EQ(pieces.all[i]->colorIndex(), 3) << what;
    if (c.value >= 0) {
      QyDbText* text = pieces.Text(i);
      ASSERT_NE(text, nullptr) << what;
      ExpectPoint(text->alignmentPoint(), c.x1, c.y1, what);
      EXPECT_NEAR(Turn(text->rotation()), Turn(c.x2), 1e-6) << what;
      EXPECT_DOUBLE_EQ(text->height(), kH);
      // The expected string comes from the same formatter the plugin offers, so this checks the
      // measured value and does not depend on the decimal places in use.
      EXPECT_EQ(CString(text->textStringConst()), KvCADFun::GetPzString(c.value, nullptr));
      continue;
    }
    QyDbLine* line = pieces.Line(i);
    ASSERT_NE(line, nullptr) << what;
    ExpectPoint(line->startPoint(), c.x1, c.y1, what + " start");
    ExpectPoint(line->endPoint(), c.x2, c.y2, what + " end");
    EXPECT_EQ(line->lineWeight(), c.weight) << what;
    // Weight 25 marks the tick strokes, while the other lines have weight 0. Exactly two are
    // expected, one at each end of the dimension line.
    ticks += line->lineWeight() == 25;
  }
  EXPECT_EQ(ticks, 2);
}

// The dimension takes the annotation scale that is current during this call, so a test that wants
// another one sets it first.
template <class T>
std::unique_ptr<T> Made(const QyGePoint3d& p1, const QyGePoint3d& p2, const QyGePoint3d& p3) {
  auto dim = std::make_unique<T>();
  dim->setPoint1(p1);
  dim->setPoint2(p2);
  dim->setPoint3(p3);
  dim->setColorIndex(3);
  return dim;
}

TEST_F(Dimensions, AlignedPiecesFollowTheMeasuredPointsAndTheLinePoint) {
  const auto dim = Made<KvCADAlignedDimension>({0, 0, 0}, {10, 0, 0}, {4, 3, 0});
  const double v = static_cast<double>(3.0f / 10.0f);  // min(10, 3) through single precision
  // Half the extent of a 45 degree tick along each axis: 0.3 * 0.7071 * 0.8 is about 0.17, so the
  // tick at the left end goes from (0.17, 3.17) to (-0.17, 2.83).
  const double t = v * std::cos(kPi / 4) * 0.8;
  // Point 3 puts the dimension line at y 3. The line and both extension lines overshoot by v, to x
  // -0.3 and 10.3 and to y 3.3, and the text is centred at (5, 3.4) with the length 10.
  ExpectPieces(*dim, {{-v, 3, 10 + v, 3, 0},
                      {0, 0, 0, 3 + v, 0},
                      {10, 0, 10, 3 + v, 0},
                      {5, 3 + kH / 3, 0, 0, 0, 10},
                      {t, 3 + t, -t, 3 - t, 25},
                      {10 + t, 3 + t, 10 - t, 3 - t, 25}});
}

TEST_F(Dimensions, LinearPiecesAreVerticalOnlyStrictlyBetweenTheHeights) {
  struct Case {
    const char* name;
    QyGePoint3d p1, p2, p3;
    std::vector<PieceCase> pieces;
  };
  // The overshoot of this case is 0.5, which gives about 0.28; the 0.8 of the horizontal case
  // gives about 0.45.
  const double tv = 0.5 * std::cos(kPi / 4) * 0.8;  // the vertical case's tick half
  const double th = 0.8 * std::cos(kPi / 4) * 0.8;  // min(10, 8) / 10 in the horizontal
  // The height of point 3 decides the direction. At y 2, between 0 and 5, the dimension is
  // vertical and measures 5; at y 8 it is horizontal and measures 10. Each has ten pieces: the
  // dimension line, two extension lines, four overshoots, the text and two ticks.
  const Case cases[] = {
      {"vertical at x 3",
       {0, 0, 0},
       {10, 5, 0},
       {3, 2, 0},
       {{3, 5, 3, 0, 0},
        {3, 5, 10, 5, 0},
        {3, 0, 0, 0, 0},
        {3, 5, 3, 5.5, 0},
        {3, 0, 3, -0.5, 0},
        {3, 5, 2.5, 5, 0},
        {3, 0, 2.5, 0, 0},
        {3 + kH / 3, 2.5, -kPi / 2, 0, 0, 5},
        {3 + tv, 5 - tv, 3 - tv, 5 + tv, 25},
        {3 + tv, -tv, 3 - tv, tv, 25}}},
      {"horizontal at y 8",
       {0, 0, 0},
       {10, 5, 0},
       {3, 8, 0},
       {{10, 8, 0, 8, 0},
        {10, 8, 10, 5, 0},
        {0, 8, 0, 0, 0},
        {10, 8, 10.8, 8, 0},
        {0, 8, -0.8, 8, 0},
        {10, 8, 10, 8.8, 0},
        {0, 8, 0, 8.8, 0},
        {5, 8 + kH / 3, 0, 0, 0, 10},
        {10 - th, 8 - th, 10 + th, 8 + th, 25},
        {-th, -th + 8, th, 8 + th, 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPieces(*Made<KvCADLinearDimension>(c.p1, c.p2, c.p3), c.pieces);
  }
  // On the higher point's height the dimension is horizontal as well; with one x for both
  // points it has no length and both extension lines end at the second point.
  Pieces level(*Made<KvCADLinearDimension>({0, 0, 0}, {10, 5, 0}, {3, 5, 0}));
  ExpectPoint(level.Line(0)->startPoint(), 10, 5, "horizontal on the higher point");
  // Height 9 is outside 0 to 5, so the dimension is horizontal, and with x 2 for both points it
  // measures 0. The text is still made, at index 7 as in the longer cases.
  Pieces flat(*Made<KvCADLinearDimension>({2, 0, 0}, {2, 5, 0}, {7, 9, 0}));
  ExpectPoint(flat.Line(1)->endPoint(), 2, 5, "first extension");
  ExpectPoint(flat.Line(2)->endPoint(), 2, 5, "second extension");
  EXPECT_EQ(CString(flat.Text(7)->textStringConst()), KvCADFun::GetPzString(0, nullptr));
}

TEST_F(Dimensions, TheSegmentTextSitsOnTheUpwardSideAndNeverReadsUpsideDown) {
  // The text is 0.4 from the middle of the segment. Both directions of a horizontal segment give
  // the same text, but a vertical one matters: upwards the text is on the left, turned by 90
  // degrees, downwards on the right, turned by -90. On a diagonal the 0.4 splits into about 0.28
  // on each axis.
  const struct {
    QyGePoint3d start, end;
    double x, y, rotation;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 5, kH / 3, 0},
      {{10, 0, 0}, {0, 0, 0}, 5, kH / 3, 0},
      {{0, 0, 0}, {0, 10, 0}, -kH / 3, 5, kPi / 2},
      {{0, 10, 0}, {0, 0, 0}, kH / 3, 5, -kPi / 2},
      {{0, 0, 0}, {10, 10, 0}, 5 - kH / 3 / std::sqrt(2), 5 + kH / 3 / std::sqrt(2), kPi / 4},
      {{10, 0, 0}, {0, 10, 0}, 5 + kH / 3 / std::sqrt(2), 5 + kH / 3 / std::sqrt(2), -kPi / 4},
  };
  // Set before the dimension is made, which keeps it: a segment of length 10 is then written as
  // 25.
  annotate::SetCurrentAnnotationScale(2.5);
  KvCADAlignedDimension dim;  // in no database: aligned against the working one
  for (const auto& c : cases) {
    // The function hands over a new text that belongs to the caller.
    std::unique_ptr<QyDbText> text(KvCADDimension::makeSegmentText(dim, c.start, c.end));
    const std::string what = std::to_string(c.start.x) + "," + std::to_string(c.start.y);
    ExpectPoint(text->alignmentPoint(), c.x, c.y, what);
    EXPECT_NEAR(Turn(text->rotation()), Turn(c.rotation), 1e-6) << what;
    EXPECT_EQ(text->horizontalMode(), QyDb::kTextCenter);
    EXPECT_EQ(text->verticalMode(), QyDb::kTextBottom);
    EXPECT_EQ(CString(text->textStringConst()),
              KvCADFun::GetPzString(c.start.distanceTo(c.end) * 2.5, nullptr));
    EXPECT_TRUE(text->textStyle().isNull()) << "a null style leaves the default";
  }
}

// What a filer of the type holds after the dimension wrote itself, read back into a new one.
template <class T>
std::unique_ptr<T> Back(const T& dim, QyDb::FilerType type, int32_t* items = nullptr) {
  QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
  EXPECT_EQ(dim.dwgOutFields(&filer), Qycore::eOk);
  // The position after writing is the number of items filed, so it has to be taken before the
  // rewind.
  if (items != nullptr) *items = filer.tell();
  filer.seek(0, 0);
  auto back = std::make_unique<T>();
  EXPECT_EQ(back->dwgInFields(&filer), Qycore::eOk);
  return back;
}

TEST_F(Dimensions, FilingKeepsTheBaseFieldsAndPointsWithTheEntityPartOnlyOutsideType10) {
  annotate::SetCurrentAnnotationScale(2.5);
  const auto dim = Made<KvCADLinearDimension>({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  const QyDbObjectId style = KvDraw::getKvDimTextStyle(nullptr);
  // A null style would equal the one a fresh dimension may start with, and the comparison after
  // reading would prove nothing.
  ASSERT_FALSE(style.isNull());
  dim->setTextStyleId(style);
  annotate::SetCurrentAnnotationScale(1.0);
  for (const QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    int32_t items = 0;
    const auto back = Back(*dim, type, &items);
    // Version, spare, scale, style; version and three points.
    if (type == QyDb::kCustomEntityFiler) {
      // Four items of the base record, then one version and three points. The other filer also
      // holds the entity part, whose size is not fixed here.
      EXPECT_EQ(items, 8);
    } else {
      EXPECT_GT(items, 8);
    }
    EXPECT_DOUBLE_EQ(back->auxValue(), 2.0);
    EXPECT_DOUBLE_EQ(back->annotationScale(), 2.5) << "the filed scale, not the current one";
    EXPECT_EQ(back->textStyleId(), style);
    EXPECT_TRUE(back->point1().isEqualTo({1, 2, 3}));
    EXPECT_TRUE(back->point2().isEqualTo({4, 5, 6}));
    EXPECT_TRUE(back->point3().isEqualTo({7, 8, 9}));
    // Comparing two conditions checks both ways: colour 3 has to come back from the copy filer and
    // must not from the custom-entity filer.
    EXPECT_EQ(back->colorIndex() == 3, type != QyDb::kCustomEntityFiler)
        << "the colour belongs to the entity part";
  }
  // A spare value other than the default is read as filed.
  QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
  // Written by hand in the order the dimension reads: version, spare value, scale, style, then a
  // second version and the points (0, 0, 0), (1, 1, 1) and (2, 2, 2).
  filer.writeInt(1);
  filer.writeDouble(7.5);
  filer.writeDouble(3);
  filer.writeHardPointerId(QyDbHardPointerId());
  filer.writeInt(1);
  for (int i = 0; i < 3; ++i) filer.writePoint3d(QyGePoint3d(i, i, i));
  filer.seek(0, 0);
  KvCADAlignedDimension read;
  ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
  EXPECT_DOUBLE_EQ(read.auxValue(), 7.5);
  EXPECT_DOUBLE_EQ(read.annotationScale(), 3);
  EXPECT_TRUE(read.point3().isEqualTo({2, 2, 2}));
}

TEST_F(Dimensions, GripsMoveByTheFirstIndexOnlyAndSnapsAreEndPointsOnly) {
  const QyGePoint3d p1(0, 0, 0), p2(10, 0, 0), p3(4, 3, 0);
  const QyGeVector3d d(1, 2, 0);
  // The indices {1, 0} move point 2 alone, as only the first one counts. An index of 3 or -1, or
  // an empty list, moves nothing and still returns eOk.
  const struct {
    std::vector<int> indices;
    QyGePoint3d e1, e2, e3;
  } cases[] = {{{0}, p1 + d, p2, p3}, {{1, 0}, p1, p2 + d, p3}, {{2}, p1, p2, p3 + d},
               {{3}, p1, p2, p3},     {{-1}, p1, p2, p3},       {{}, p1, p2, p3}};
  for (const auto& c : cases) {
    auto dim = Made<KvCADAlignedDimension>(p1, p2, p3);
    QyArray<int> indices;
    for (int i : c.indices) indices.append(i);
    EXPECT_EQ(dim->moveGripPointsAt(indices, d), Qycore::eOk);
    EXPECT_TRUE(dim->point1().isEqualTo(c.e1));
    EXPECT_TRUE(dim->point2().isEqualTo(c.e2));
    EXPECT_TRUE(dim->point3().isEqualTo(c.e3));
  }
  const auto dim = Made<KvCADLinearDimension>(p1, p2, p3);
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(dim->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_TRUE(grips[0].isEqualTo(p1) && grips[1].isEqualTo(p2) && grips[2].isEqualTo(p3));
  for (const QyDb::OsnapMode mode : {QyDb::kOsModeEnd, QyDb::kOsModeMid, QyDb::kOsModeCen}) {
    QyArray<QyGePoint3d> snaps;
    EXPECT_EQ(dim->getOsnapPoints(mode, 0, p1, p1, QyGeMatrix3d(), snaps, ids), Qycore::eOk);
    // Modes without snap points also return eOk and just leave the array empty.
    EXPECT_EQ(snaps.length(), mode == QyDb::kOsModeEnd ? 3 : 0) << mode;
    if (mode == QyDb::kOsModeEnd) {
      EXPECT_TRUE(snaps[2].isEqualTo(p3));
    }
  }
}

TEST_F(Dimensions, AMovedDimensionMovesItsPointsAndItsExtentsAreThoseOfItsPieces) {
  const auto aligned = Made<KvCADAlignedDimension>({0, 0, 0}, {10, 0, 0}, {4, 3, 0});
  const auto linear = Made<KvCADLinearDimension>({0, 0, 0}, {10, 5, 0}, {3, 8, 0});
  for (KvCADDimension* dim :
       {static_cast<KvCADDimension*>(aligned.get()), static_cast<KvCADDimension*>(linear.get())}) {
    QyDbExtents before, pieces;
    ASSERT_EQ(dim->getGeomExtents(before), Qycore::eOk);
    // The box expected for the dimension is built up from the boxes of its own pieces, so
    // overshoots, ticks and text all count.
    Pieces parts(*dim);
    for (const auto& part : parts.all) {
      QyDbExtents box;
      ASSERT_EQ(part->getGeomExtents(box), Qycore::eOk);
      pieces.addExt(box);
    }
    EXPECT_TRUE(before.minPoint().isEqualTo(pieces.minPoint()));
    EXPECT_TRUE(before.maxPoint().isEqualTo(pieces.maxPoint()));
    ASSERT_EQ(dim->transformBy(QyGeMatrix3d::translation(QyGeVector3d(5, -2, 0))), Qycore::eOk);
    QyDbExtents after;
    ASSERT_EQ(dim->getGeomExtents(after), Qycore::eOk);
    EXPECT_NEAR(after.minPoint().x, before.minPoint().x + 5, 1e-6);
    EXPECT_NEAR(after.maxPoint().y, before.maxPoint().y - 2, 1e-6);
  }
  // Shifted by (5, -2), the line point goes from (4, 3) to (9, 1) and the linear dimension's first
  // point from the origin to (5, -2).
  EXPECT_TRUE(aligned->point3().isEqualTo({9, 1, 0}));
  EXPECT_TRUE(linear->point1().isEqualTo({5, -2, 0}));
  // The aligned dimension's extents hold its line beyond both ends and its text above.
  QyDbExtents box;
  ASSERT_EQ(aligned->getGeomExtents(box), Qycore::eOk);
  // After the move the measured points are at x 5 and 15, and the dimension line runs 0.3 past
  // each, to 4.7 and 15.3.
  EXPECT_NEAR(box.minPoint().x, 5 - 0.3, 1e-6);
  EXPECT_NEAR(box.maxPoint().x, 15 + 0.3, 1e-6);
  // The line is now at y 1 and the text starts 0.4 above it, so a box that holds the text's height
  // has to reach beyond 1.4.
  EXPECT_GT(box.maxPoint().y, 1 + kH / 3);
}

}  // namespace
