// The dimensions that measure a chosen entity and the chain dimension, in a control whose view is
// fixed at ten pixels a drawing unit (texts 1.2 high): their pieces, extents, movement and filing.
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
#include "plugins/annotate/KvCADArcLengthDimension.h"
#include "plugins/annotate/KvCADComCircleDimension.h"
#include "plugins/annotate/KvCADConTiDimension.h"
#include "plugins/annotate/KvCADPtToLineDimension.h"
#include "plugins/annotate/KvCADViewLengthDimension.h"
#include "cadapi/entities/QyDbArc.h"

using Qycore::ErrorStatus;

namespace {

// Text height in drawing units, 12 pixels at ten a unit. Expected positions below are built from
// it, so SetUp checks the view against it first.
constexpr double kH = 1.2;
constexpr double kPi = 3.14159265358979323846;

class PickDimensions : public ControlTest {
 protected:
  // Control and view have to stand before a dimension is exploded, since text heights and offsets
  // are worked out from pixels through the view.
  void SetUp() override {
    ControlTest::SetUp();
    annotate::RegisterDimensionClasses();
    // The scale outlives a test: the circle label, chain and view length tests finish with it at
    // 2. Without this reset the lengths expected at a scale of 1 would depend on the order the
    // tests run in.
    annotate::SetCurrentAnnotationScale(1.0);
    control = Make();
    ASSERT_NE(control, nullptr);
    // The dimensions here are built on their own and never handed a control; making this one
    // current is what ties them to the view set below.
    KvDraw::SetCurOcxHandle(control);
    KvViewData* view = control->GetDocument()->ViewData();
    view->SetDToL(QyGeMatrix3d::scaling(1));
    // With the unit scaling before it this makes a drawing unit ten view units, so 12, 10 and 14
    // pixels become 1.2, 1.0 and 1.4, the text heights the tests expect. Another factor here would
    // shift those numbers.
    view->SetLToW(QyGeMatrix3d::scaling(10));
    ASSERT_NEAR(KvDraw::ViewLongToDocCoord(control, 12), kH, 1e-12);
  }
  COcxDlg* control = nullptr;
};

// Owns what explode hands out as raw pointers, so the pieces are freed even when an assertion
// leaves the test early. Line and Text give null for a piece of another class, and at() throws
// past the end, which is why the tests assert the count before they index.
struct Pieces {
  std::vector<std::unique_ptr<QyDbEntity>> all;
  explicit Pieces(const QyDbEntity& e) {
    QyArray<void*> set;
    // An EXPECT, because a fatal assertion cannot be used in a constructor. An entity with nothing
    // to draw must still answer eOk here, with an empty set.
    EXPECT_EQ(e.explode(set), Qycore::eOk);
    for (void* p : set) all.emplace_back(static_cast<QyDbEntity*>(p));
  }
  QyDbLine* Line(size_t i) const { return QyDbLine::cast(all.at(i).get()); }
  QyDbText* Text(size_t i) const { return QyDbText::cast(all.at(i).get()); }
};

// Folds an angle into -pi to pi, so a rotation given as 7 pi / 4 compares equal to -pi / 4. Close
// to a half turn the sign could flip, but the angles expected here stay within a quarter turn of
// zero.
double Turn(double angle) { return std::remainder(angle, 2 * kPi); }

// The default tolerance leaves room for directions turned by a slightly short quarter turn; tests
// that carry such an error over longer distances pass 1e-5. The z check stays tight, as the pieces
// must lie in the plane.
void ExpectPoint(const QyGePoint3d& p, double x, double y, const std::string& what,
                 double tolerance = 1e-6) {
  EXPECT_NEAR(p.x, x, tolerance) << what;
  EXPECT_NEAR(p.y, y, tolerance) << what;
  EXPECT_NEAR(p.z, 0, 1e-9) << what;
}

// What a filer of the type holds after the dimension wrote itself, read back into a new one.
template <class T>
std::unique_ptr<T> Back(const T& dim, QyDb::FilerType type) {
  QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
  EXPECT_EQ(dim.dwgOutFields(&filer), Qycore::eOk);
  // Writing leaves the filer at its end; without going back to the start the new object would have
  // nothing to read.
  filer.seek(0, 0);
  auto back = std::make_unique<T>();
  EXPECT_EQ(back->dwgInFields(&filer), Qycore::eOk);
  return back;
}

// A line's ends and weight.
struct LineCase {
  double x1, y1, x2, y2;
  int weight;
};

// Checks a run of consecutive pieces, the first at index `first`. A missing line ends this helper
// only, not the calling test.
void ExpectLines(const Pieces& pieces, size_t first, const std::vector<LineCase>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string what = "line " + std::to_string(first + i);
    QyDbLine* line = pieces.Line(first + i);
    ASSERT_NE(line, nullptr) << what;
    ExpectPoint(line->startPoint(), lines[i].x1, lines[i].y1, what + " start");
    ExpectPoint(line->endPoint(), lines[i].x2, lines[i].y2, what + " end");
    EXPECT_EQ(line->lineWeight(), lines[i].weight) << what;
    // The helpers that build the dimensions give them colour 3, so this shows that the pieces take
    // the dimension's colour and not a default.
    EXPECT_EQ(line->colorIndex(), 3) << what;
  }
}

// p1 is the measured point, p2 its foot on the line and p3 the point the dimension line passes
// through.
std::unique_ptr<KvCADPtToLineDimension> PtToLine(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                                 const QyGePoint3d& p3) {
  auto dim = std::make_unique<KvCADPtToLineDimension>();
  dim->setPoint1(p1);
  dim->setPoint2(p2);
  dim->setPoint3(p3);
  dim->setColorIndex(3);
  return dim;
}

// The measured length is 5, down the Y axis, and the dimension line stands 3 to the right at x =
// 3. The text sits halfway down it, a third of its height further out, at (3.4, 2.5).
TEST_F(PickDimensions, PointToLineIsItsTextThenExtensionLinesDimensionLineAndTicks) {
  const auto dim = PtToLine({0, 5, 0}, {0, 0, 0}, {3, 5, 0});
  Pieces pieces(*dim);
  ASSERT_EQ(pieces.all.size(), 6u);
  QyDbText* text = pieces.Text(0);
  ASSERT_NE(text, nullptr);
  // The expected string comes from the same formatter, so the test fixes the value and label and
  // not the number of decimals.
  EXPECT_EQ(CString(text->textStringConst()), KvCADFun::GetPzString(5, L"长度"));
  ExpectPoint(text->alignmentPoint(), 3 + kH / 3, 2.5, "text");
  EXPECT_NEAR(Turn(text->rotation()), -kPi / 2, 1e-6);
  // The overshoot is an eighth of the smaller of the measured length and the offset. Extension
  // lines therefore end at x = 3.375, the dimension line runs from y = 5.375 to -0.375, and a tick
  // reaches 0.265 each way in x and y.
  const double g = 0.375;  // min(5, 3) / 8
  const double r = g * std::cos(kPi / 4);
  ExpectLines(pieces, 1,
              {{0, 5, 3 + g, 5, 0},
               {0, 0, 3 + g, 0, 0},
               {3, 5 + g, 3, -g, 0},
               {3 - r, 5 + r, 3 + r, 5 - r, 25},
               {3 - r, r, 3 + r, -r, 25}});
}

TEST_F(PickDimensions, PointToLineExtentsAreItsPointsAndATranslationMovesAllThree) {
  const auto dim = PtToLine({0, 5, 0}, {0, 0, 0}, {3, 5, 0});
  // The box covers the three defining points alone: the text at x = 3.4 and the overshoot to 3.375
  // lie outside its maximum of 3.
  QyDbExtents box;
  ASSERT_EQ(dim->getGeomExtents(box), Qycore::eOk);
  ExpectPoint(box.minPoint(), 0, 0, "min");
  ExpectPoint(box.maxPoint(), 3, 5, "max");
  ASSERT_EQ(dim->transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, 2, 0))), Qycore::eOk);
  ExpectPoint(dim->point1(), 1, 7, "point");
  ExpectPoint(dim->point2(), 1, 2, "foot");
  ExpectPoint(dim->point3(), 4, 7, "placed");
}

// The measured arc has radius 10 about the origin, with angles in radians. The distance of
// `placed` from the centre sets the radius of the dimension arc, not the length shown.
std::unique_ptr<KvCADArcLengthDimension> ArcLength(double start, double end,
                                                   const QyGePoint3d& placed) {
  auto dim =
      std::make_unique<KvCADArcLengthDimension>(10, QyGePoint3d(0, 0, 0), start, end, placed);
  dim->setColorIndex(3);
  return dim;
}

TEST_F(PickDimensions, ArcLengthIsTheDimensionArcTicksRadialLinesAndTheMeasuredLength) {
  const auto dim = ArcLength(0, kPi / 2, {0, 12, 0});
  Pieces pieces(*dim);
  ASSERT_EQ(pieces.all.size(), 6u);
  const QyDbArc* arc = QyDbArc::cast(pieces.all[0].get());
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->radius(), 12);
  EXPECT_EQ(arc->lineWeight(), 25);
  // In single precision 12 / 10 is about 4.8e-8 above 1.2, too far for the exact comparison of the
  // text height below, so kH would not do here.
  const double g = static_cast<double>(12.0f / 10.0f);  // 1.2 through single precision
  ExpectLines(pieces, 1,
              {{12 - g, 0, 12 + g, 0, 25},
               {-g, 12, g, 12, 25},
               {0, 0, 12 + g, 0, 0},
               {0, 0, 0, 12 + g, 0}});
  QyDbText* text = pieces.Text(5);
  ASSERT_NE(text, nullptr);
  // The measured arc's length, 5 pi, not the dimension arc's.
  EXPECT_EQ(CString(text->textStringConst()), KvCADFun::GetPzString(kPi / 2 * 10, L"弧长"));
  // The middle of the dimension arc, 12 cos 45 degrees = 8.485 in x and y. The text lies g further
  // out along the same radius, at 13.2 from the centre, or about (9.334, 9.334).
  const double m = 6 * std::sqrt(2.0);
  ExpectPoint(text->alignmentPoint(), m * (1 + g / 12), m * (1 + g / 12), "text", 1e-5);
  EXPECT_DOUBLE_EQ(text->height(), g);
  EXPECT_NEAR(Turn(text->rotation()), -kPi / 4, 1e-6);
}

TEST_F(PickDimensions, ArcLengthAcrossAngleZeroTakesTheSweepTheLongWayRound) {
  const struct {
    const char* name;
    double start, end, sweep;
  } cases[] = {
      {"across zero", 3 * kPi / 2, kPi / 4, 6.2831852 - (3 * kPi / 2 - kPi / 4)},
      {"equal angles", 1, 1, 6.2831852},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The dimension is a temporary gone after this statement; that is fine because the pieces are
    // separate objects owned by `pieces`. It is placed at radius 5, inside the measured arc, which
    // must not change the length.
    Pieces pieces(*ArcLength(c.start, c.end, {0, 5, 0}));
    ASSERT_EQ(pieces.all.size(), 6u);
    EXPECT_EQ(CString(pieces.Text(5)->textStringConst()),
              KvCADFun::GetPzString(c.sweep * 10, L"弧长"));
  }
}

TEST_F(PickDimensions, ArcLengthGripMovesThePlacedPointAndFilingKeepsEveryField) {
  auto dim = ArcLength(0.5, 2, {0, 12, 0});
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(dim->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 1);
  QyArray<int> index;
  // The single grip is the placed point, so moving it by 3 takes the dimension arc from radius 12
  // to 15.
  index.append(0);
  ASSERT_EQ(dim->moveGripPointsAt(index, QyGeVector3d(0, 3, 0)), Qycore::eOk);
  ExpectPoint(dim->arcPoint(), 0, 15, "moved");
  EXPECT_DOUBLE_EQ(dim->radius(), 10) << "the measured radius stays";
  for (const QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    const auto back = Back(*dim, type);
    EXPECT_TRUE(back->center().isEqualTo({0, 0, 0}));
    EXPECT_TRUE(back->arcPoint().isEqualTo({0, 15, 0}));
    EXPECT_DOUBLE_EQ(back->startAngle(), 0.5);
    EXPECT_DOUBLE_EQ(back->endAngle(), 2);
    EXPECT_DOUBLE_EQ(back->radius(), 10);
  }
  // A translation moves centre and placed point, the angles stay.
  ASSERT_EQ(dim->transformBy(QyGeMatrix3d::translation(QyGeVector3d(5, 1, 0))), Qycore::eOk);
  ExpectPoint(dim->center(), 5, 1, "centre");
  ExpectPoint(dim->arcPoint(), 5, 16, "placed");
  EXPECT_NEAR(dim->startAngle(), 0.5, 1e-12);
}

TEST_F(PickDimensions, CircleLabelShowsScaledValuesOnThreeLinesAndExplodesToThem) {
  const double pi = 3.1415926;  // the label's own value of pi
  const struct { double scale; } cases[] = {{1}, {2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    // Set before the label is made, since a dimension keeps the scale current at that moment.
    annotate::SetCurrentAnnotationScale(c.scale);
    KvCADComCircleDimension dim({5, 5, 0}, 10 * 10 * pi, 2 * pi * 10, 10);
    dim.setColorIndex(3);
    Pieces pieces(dim);
    ASSERT_EQ(pieces.all.size(), 3u);
    const struct {
      const wchar_t* label;
      // Area grows with the square of the scale, lengths with the scale itself: at 2 the area
      // reads 400 pi, the perimeter 40 pi and the radius 20. The lines stay one text height apart
      // at either scale.
      double value, y;
    } lines[] = {{L"面积", 100 * pi * c.scale * c.scale, 5 + kH},
                 {L"周长", 20 * pi * c.scale, 5},
                 {L"半径", 10 * c.scale, 5 - kH}};
    for (size_t i = 0; i < 3; ++i) {
      QyDbText* text = pieces.Text(i);
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(CString(text->textStringConst()),
                KvCADFun::GetPzString(lines[i].value, lines[i].label));
      ExpectPoint(text->alignmentPoint(), 5, lines[i].y, "line");
      EXPECT_DOUBLE_EQ(text->height(), kH);
      EXPECT_EQ(text->colorIndex(), 3);
    }
    // Scaling happens only on the way to the text. Were the stored area scaled too, exploding
    // again would scale it twice.
    EXPECT_DOUBLE_EQ(dim.area(), 100 * pi) << "the stored value is unscaled";
  }
}

TEST_F(PickDimensions, CircleLabelMovesWithTheDrawingHasItsTextsExtentsAndFilesItsValues) {
  KvCADComCircleDimension dim({5, 5, 0}, 314.15926, 62.831852, 10);
  ASSERT_EQ(dim.transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, -1, 0))), Qycore::eOk);
  ExpectPoint(dim.textPosition(), 6, 4, "moved");
  QyDbExtents box;
  ASSERT_EQ(dim.getGeomExtents(box), Qycore::eOk);
  // The lowest line's alignment point is the bottom of the box, 4 - 1.2 = 2.8. The other sides
  // depend on the size of the characters, so they are only bounded.
  EXPECT_NEAR(box.minPoint().y, 4 - kH, 1e-6);
  EXPECT_GT(box.maxPoint().y, 4 + kH);
  EXPECT_LT(box.minPoint().x, 6);
  EXPECT_GT(box.maxPoint().x, 6);
  for (const QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    const auto back = Back(dim, type);
    EXPECT_TRUE(back->textPosition().isEqualTo({6, 4, 0}));
    EXPECT_EQ(back->area(), 314.15926);
    EXPECT_EQ(back->perimeter(), 62.831852);
    EXPECT_EQ(back->radius(), 10);
  }
}

std::unique_ptr<KvCADConTiDimension> Chain(const std::vector<QyGePoint3d>& points) {
  QyArray<QyGePoint3d> list;
  for (const QyGePoint3d& p : points) list.append(p);
  auto dim = std::make_unique<KvCADConTiDimension>(list);
  dim->setColorIndex(3);
  return dim;
}

// The cross at (x, y), from the pieces at `first`: the diagonals through (12, 12) and (-12, 12),
// in either direction (the quarter turn between them carries on from cross to cross), each off
// by the turn's shortfall of 2.7e-8 at most.
void ExpectCross(const Pieces& pieces, size_t first, double x, double y) {
  for (size_t i = 0; i < 2; ++i) {
    const QyDbLine* tick = pieces.Line(first + i);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->lineWeight(), 25);
    const QyGeVector3d half = tick->startPoint() - QyGePoint3d(x, y, 0);
    EXPECT_NEAR(std::abs(half.x), 12, 1e-5);
    EXPECT_NEAR(std::abs(half.y), 12, 1e-5);
    // The end must be the start mirrored through (x, y), so the sum of the two half vectors
    // vanishes.
    EXPECT_TRUE((tick->endPoint() - QyGePoint3d(x, y, 0) + half).length() < 1e-5);
    // The first of the cross is one diagonal, the second the other.
    const bool rising = half.x * half.y > 0;
    // Tied to the three-point chain, whose crosses begin at pieces 1, 5 and 9. Pieces 1, 6 and 9
    // rise to the right, and 2, 5 and 10 fall; a chain of another layout needs other indices here.
    EXPECT_EQ(rising, i == 0 ? first == 1 || first == 9 : first == 5) << first + i;
  }
}

TEST_F(PickDimensions, ChainIsItsTotalThenCrossLineAndTextPerSegmentAndTheLastCross) {
  const double h10 = 1.0, h14 = 1.4;  // 10 and 14 pixels at ten a unit
  const struct { double scale; } cases[] = {{1}, {2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    annotate::SetCurrentAnnotationScale(c.scale);
    const auto dim = Chain({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
    Pieces pieces(*dim);
    // Piece 0 is the total, 1 to 4 the first segment (two cross lines, line, text), 5 to 8 the
    // second, and 9 and 10 the closing cross. The scale changes the numbers shown, never this
    // layout or the geometry.
    ASSERT_EQ(pieces.all.size(), 1u + 4 + 4 + 2);
    QyDbText* total = pieces.Text(0);
    ASSERT_NE(total, nullptr);
    CString expected;
    expected.Format(_T("  总长:%.3lf"), 15 * c.scale);
    EXPECT_EQ(CString(total->textStringConst()), expected);
    // Midway between (0, 0) and (10, 5), moved left by half the text's height: (4.3, 2.5).
    ExpectPoint(total->alignmentPoint(), 5 - h14 / 2, 2.5, "total");
    EXPECT_DOUBLE_EQ(total->height(), h14);
    EXPECT_EQ(total->horizontalMode(), QyDb::kTextRight);
    EXPECT_EQ(total->textStyle(), KvDraw::getKvDimTextStyle(nullptr));
    ExpectCross(pieces, 1, 0, 0);
    ExpectLines(pieces, 3, {{0, 0, 10, 0, 0}});
    QyDbText* first = pieces.Text(4);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CString(first->textStringConst()), KvCADFun::GetPzString(10 * c.scale, nullptr));
    ExpectPoint(first->alignmentPoint(), 5, h10 / 3, "first text");
    EXPECT_EQ(first->lineWeight(), 25);
    ExpectCross(pieces, 5, 10, 0);
    ExpectLines(pieces, 7, {{10, 0, 10, 5, 0}});
    EXPECT_EQ(CString(pieces.Text(8)->textStringConst()),
              KvCADFun::GetPzString(5 * c.scale, nullptr));
    ExpectCross(pieces, 9, 10, 5);
  }
  // Two points: no total; one point or none: nothing.
  Pieces two(*Chain({{0, 0, 0}, {10, 0, 0}}));
  ASSERT_EQ(two.all.size(), 6u);
  // Without a total the first piece is a cross line, so the cast to a text gives null.
  EXPECT_EQ(two.Text(0), nullptr);
  EXPECT_TRUE(Pieces(*Chain({{1, 1, 0}})).all.empty());
}

// A chain record by hand: the base record, version 1, the count and the points given.
std::unique_ptr<KvCADConTiDimension> ReadChain(int count, int pointsFiled, ErrorStatus expected) {
  QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
  // The chain reads its base class's fields before its own, so a base dimension writes them first;
  // otherwise the version and count would be read from the wrong place.
  KvCADDimension base;
  EXPECT_EQ(base.dwgOutFields(&filer), Qycore::eOk);
  filer.writeInt(1);
  filer.writeInt(count);
  for (int i = 0; i < pointsFiled; ++i) filer.writePoint3d(QyGePoint3d(i, 2 * i, 0));
  filer.seek(0, 0);
  auto back = std::make_unique<KvCADConTiDimension>();
  EXPECT_EQ(back->dwgInFields(&filer), expected);
  return back;
}

TEST_F(PickDimensions, ChainFilingKeepsThePointsInOrderAndRefusesAnUntrueCount) {
  const auto dim = Chain({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  for (const QyDb::FilerType type : {QyDb::kCustomEntityFiler, QyDb::kCopyFiler}) {
    SCOPED_TRACE(type);
    const auto back = Back(*dim, type);
    ASSERT_EQ(back->points().length(), 3);
    EXPECT_TRUE(back->points()[1].isEqualTo({10, 0, 0}));
    EXPECT_TRUE(back->points()[2].isEqualTo({10, 5, 0}));
  }
  const struct {
    const char* name;
    int count, filed;
    ErrorStatus status;
    int points;
  } cases[] = {
      {"as filed", 2, 2, Qycore::eOk, 2},
      {"none", 0, 0, Qycore::eOk, 0},
      {"negative", -1, 2, Qycore::eInvalidInput, 0},
      {"beyond the record", 5, 2, Qycore::eInvalidInput, 0},
      {"beyond any chain", KvCADConTiDimension::kMaxPoints + 1, 2, Qycore::eInvalidInput, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused record leaves the chain empty, even with two good points in it: no partly read
    // chain remains.
    EXPECT_EQ(ReadChain(c.count, c.filed, c.status)->points().length(), c.points);
  }
}

TEST_F(PickDimensions, ChainGripsAreItsPointsAndMoveOneByOne) {
  auto dim = Chain({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(dim->getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 3);
  // Only 1 is a valid index. 7 and -1 are passed over, still with eOk, and must touch no point.
  for (const int index : {1, 7, -1}) {
    QyArray<int> which;
    which.append(index);
    ASSERT_EQ(dim->moveGripPointsAt(which, QyGeVector3d(0, 2, 0)), Qycore::eOk);
  }
  EXPECT_TRUE(dim->points()[1].isEqualTo({10, 2, 0})) << "only point 1 moved";
  EXPECT_TRUE(dim->points()[2].isEqualTo({10, 5, 0}));
  QyDbExtents box;
  ASSERT_EQ(dim->getGeomExtents(box), Qycore::eOk);
  // The moved point (10, 2) lies inside the old box, so the maximum stays. The crosses, which
  // reach 12 units further, are not counted.
  ExpectPoint(box.maxPoint(), 10, 5, "max");
}

// Like Pieces, but through makeLabels, which returns no status; it too takes ownership of what it
// is given.
struct Labels {
  std::vector<std::unique_ptr<QyDbEntity>> all;
  explicit Labels(const KvCADViewLengthDimension& dim) {
    QyArray<void*> set;
    dim.makeLabels(set);
    for (void* p : set) all.emplace_back(static_cast<QyDbEntity*>(p));
  }
};

TEST_F(PickDimensions, ViewLengthLabelsReadAlongTheirSegmentsOverAnUnderline) {
  annotate::SetCurrentAnnotationScale(2);
  KvCADViewLengthDimension dim;
  dim.setColorIndex(3);
  QyArray<QyGePoint3d> chain;
  for (const QyGePoint3d& p : {QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0), QyGePoint3d(10, 5, 0)})
    chain.append(p);
  dim.setPoints(chain);
  Labels labels(dim);
  ASSERT_EQ(labels.all.size(), 4u);
  // At a scale of 2 the segments of 10 and 5 read 20 and 10. The text stands 0.6 to the left of
  // the direction of travel and the underline 0.3, between text and segment: for the second
  // segment x = 9.4 and 9.7.
  const struct {
    const char* name;
    double value;
    double x, y;    // the text's point
    double ux, uy;  // the underline's middle
    double dx, dy;  // its direction
    double rotation;
  } cases[] = {
      {"along X, above", 20, 5, kH / 2, 5, kH / 4, 1, 0, 0},
      {"along Y, on its left", 10, 10 - kH / 2, 2.5, 10 - kH / 4, 2.5, 0, 1, kPi / 2},
  };
  for (size_t i = 0; i < 2; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    const QyDbLine* underline = QyDbLine::cast(labels.all[2 * i].get());
    const QyDbText* text = QyDbText::cast(labels.all[2 * i + 1].get());
    ASSERT_NE(underline, nullptr);
    ASSERT_NE(text, nullptr);
    const CString string = KvCADFun::GetPzString(c.value, nullptr);
    EXPECT_EQ(CString(text->textStringConst()), string);
    ExpectPoint(text->alignmentPoint(), c.x, c.y, "text", 1e-5);
    EXPECT_NEAR(Turn(text->rotation()), Turn(c.rotation), 1e-6);
    EXPECT_DOUBLE_EQ(text->height(), kH);
    EXPECT_EQ(text->colorIndex(), 3);
    // As long as the text has characters times the height, centred under it.
    const QyGeVector3d run = underline->endPoint() - underline->startPoint();
    // The length follows the character count and not the drawn width: six characters would give
    // 7.2.
    EXPECT_NEAR(run.length(), string.GetLength() * kH, 1e-6);
    EXPECT_NEAR(run.x / run.length(), c.dx, 1e-6);
    EXPECT_NEAR(run.y / run.length(), c.dy, 1e-6);
    ExpectPoint(underline->startPoint() + run * 0.5, c.ux, c.uy, "underline", 1e-5);
  }
  // Filed, only the base record goes: read back it has no points and no labels.
  const auto back = Back(dim, QyDb::kCustomEntityFiler);
  EXPECT_EQ(back->points().length(), 0);
  EXPECT_DOUBLE_EQ(back->annotationScale(), 2);
  EXPECT_TRUE(Labels(*back).all.empty());
}

}  // namespace
