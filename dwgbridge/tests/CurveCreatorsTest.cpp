// The curve creators both ways: kit entities the DXF reader read become CAD API entities, and
// CAD API entities become kit entities that a saved file gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/entities/QyDbSpline.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/entities/QyDbXline.h"
#endif
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CreatorLine.h"
#include "dwgbridge/sdk/OdDbArc.h"
#include "dwgbridge/sdk/OdDbCircle.h"
#include "dwgbridge/sdk/OdDbCurve.h"
#include "dwgbridge/sdk/OdDbEllipse.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbPoint.h"
#include "dwgbridge/sdk/OdDbPolyline.h"
#include "dwgbridge/sdk/OdDbRay.h"
#include "dwgbridge/sdk/OdDbSolid.h"
#include "dwgbridge/sdk/OdDbSpline.h"
#include "dwgbridge/sdk/OdDbTrace.h"
#include "dwgbridge/sdk/OdDbXline.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::CreatorTest;

// An absolute tolerance, used for coordinates as well as for angles in radians.
constexpr double kTol = 1e-9;

void ExpectPoint(const OdGePoint3d& a, const OdGePoint3d& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, kTol) << what;
  EXPECT_NEAR(a.y, b.y, kTol) << what;
  EXPECT_NEAR(a.z, b.z, kTol) << what;
}
void ExpectVector(const OdGeVector3d& a, const OdGeVector3d& b, const std::string& what) {
  // The components are checked as given, with no scaling to unit length, so vectors of the same
  // direction but different length fail.
  ExpectPoint(OdGePoint3d(a.x, a.y, a.z), OdGePoint3d(b.x, b.y, b.z), what);
}

// A spline's fit data as the CAD API gives it.
struct SplineFit {
  QyArray<QyGePoint3d> points;
  int degree = 0;
  double tolerance = 0;
  bool tangents = false;
  QyGeVector3d startTangent, endTangent;
};
// Puts the six output arguments into one struct, in the order the call wants them. The caller must
// check the status before using the values.
Qycore::ErrorStatus GetFit(const QyDbSpline& spline, SplineFit& fit) {
  return spline.getFitData(fit.points, fit.degree, fit.tolerance, fit.tangents, fit.startTangent,
                           fit.endTangent);
}

// One entity read, written and saved: the saved entity has the class and values of the one
// the reader made.
struct RoundTripCase {
  const char* name;
  // Just the entity's group codes and values; ReadEntity puts the section around them.
  const char* dxf;
  // The original is the first reading and the second argument comes from the written file. A check
  // that looks at the second alone compares it with a number from the text above.
  std::function<void(const OdDbEntity& original, const OdDbEntity& saved)> same;
};

template <class T>
const T& As(const OdDbEntity& e) {
  // The cast is dereferenced untested, so T must be the entity's class. The loop of the round trip
  // asserts that both classes agree before it calls the comparison.
  return *T::cast(&e);
}

class CurveCreators : public CreatorTest {};

TEST_F(CurveCreators, GeometryCrossesBothWays) {
  // Each row pairs a DXF text with the checks fit for its class. A new kind of curve needs a row
  // and nothing in the loop.
  const RoundTripCase cases[] = {
      {"line with normal and thickness",
       "0\nLINE\n8\n0\n39\n2.5\n10\n1\n20\n2\n30\n3\n11\n4\n21\n-"
       "5\n31\n6\n210\n0\n220\n1\n230\n0\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         ExpectPoint(As<OdDbLine>(a).startPoint(), As<OdDbLine>(b).startPoint(), "start");
         ExpectPoint(As<OdDbLine>(a).endPoint(), As<OdDbLine>(b).endPoint(), "end");
         ExpectVector(As<OdDbLine>(a).normal(), As<OdDbLine>(b).normal(), "normal");
         EXPECT_DOUBLE_EQ(As<OdDbLine>(b).thickness(), 2.5);
       }},
      {"circle", "0\nCIRCLE\n8\n0\n39\n1\n10\n5\n20\n6\n30\n0\n40\n2.25\n210\n0\n220\n0\n230\n-1\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         // In DXF a circle's centre is given in the entity's own coordinate system. With the
         // normal along negative Z, 5,6 there names -5,6 in the world, so the centre is compared
         // between the two readings and not with the numbers in the text.
         ExpectPoint(As<OdDbCircle>(a).center(), As<OdDbCircle>(b).center(), "centre");
         EXPECT_NEAR(As<OdDbCircle>(b).radius(), 2.25, kTol);
         ExpectVector(As<OdDbCircle>(b).normal(), OdGeVector3d(0, 0, -1), "normal");
         EXPECT_DOUBLE_EQ(As<OdDbCircle>(b).thickness(), 1.0);
       }},
      {"arc", "0\nARC\n8\n0\n10\n1\n20\n1\n30\n0\n40\n3\n50\n30\n51\n300\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         ExpectPoint(As<OdDbArc>(a).center(), As<OdDbArc>(b).center(), "centre");
         EXPECT_NEAR(As<OdDbArc>(b).radius(), 3.0, kTol);
         // The text gives degrees and the entity radians: 30 becomes pi/6 and 300 becomes 5 pi/3.
         EXPECT_NEAR(As<OdDbArc>(b).startAngle(), KvBase::kPI / 6, kTol);
         EXPECT_NEAR(As<OdDbArc>(b).endAngle(), 5 * KvBase::kPI / 3, kTol);
       }},
      {"point with ECS rotation",
       "0\nPOINT\n8\n0\n10\n7\n20\n8\n30\n9\n39\n0.5\n210\n0\n220\n0\n230\n-1\n50\n45\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         ExpectPoint(As<OdDbPoint>(a).position(), As<OdDbPoint>(b).position(), "position");
         // Group 50 holds 45 degrees, pi/4 in radians, and must keep its sign though the normal
         // points down.
         EXPECT_NEAR(As<OdDbPoint>(b).ecsRotation(), KvBase::kPI / 4, kTol);
         ExpectVector(As<OdDbPoint>(b).normal(), OdGeVector3d(0, 0, -1), "normal");
         EXPECT_DOUBLE_EQ(As<OdDbPoint>(b).thickness(), 0.5);
       }},
      {"solid, corners in their order",
       "0\nSOLID\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n12\n0\n22\n3\n32\n0\n13\n4\n23\n"
       "3\n33\n0\n39\n2\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         // The corners run crosswise, 0,0 then 4,0 then 0,3 then 4,3, and not around the outline.
         // Exchanging the last two would turn the rectangle into a bow tie, hence the comparison
         // index by index.
         for (int i = 0; i < 4; ++i) {
           OdGePoint3d p, q;
           As<OdDbSolid>(a).getPointAt(i, p);
           As<OdDbSolid>(b).getPointAt(i, q);
           ExpectPoint(p, q, "corner " + std::to_string(i));
         }
         EXPECT_DOUBLE_EQ(As<OdDbSolid>(b).thickness(), 2.0);
       }},
      {"trace, corners in their order",
       "0\nTRACE\n8\n0\n10\n1\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n5\n23\n"
       "2\n33\n0\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         // No two of the four corners coincide and the two short sides differ in length, so
         // exchanged corners show up as a difference.
         for (int i = 0; i < 4; ++i) {
           OdGePoint3d p, q;
           As<OdDbTrace>(a).getPointAt(i, p);
           As<OdDbTrace>(b).getPointAt(i, q);
           ExpectPoint(p, q, "corner " + std::to_string(i));
         }
       }},
#ifndef KV_SERVER_FAMILY
      {"construction line",
       "0\nXLINE\n8\n0\n100\nAcDbXline\n10\n1\n20\n2\n30\n0\n11\n0.6\n21\n0.8\n31\n0\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         ExpectPoint(As<OdDbXline>(a).basePoint(), As<OdDbXline>(b).basePoint(), "base");
         // The direction 0.6,0.8 already has length 1 (0.36 + 0.64), so it can be compared with
         // the file's numbers directly.
         ExpectVector(As<OdDbXline>(b).unitDir(), OdGeVector3d(0.6, 0.8, 0), "direction");
       }},
      {"ray", "0\nRAY\n8\n0\n100\nAcDbRay\n10\n-1\n20\n-2\n30\n0\n11\n0\n21\n-1\n31\n0\n",
       [](const OdDbEntity& a, const OdDbEntity& b) {
         ExpectPoint(As<OdDbRay>(a).basePoint(), As<OdDbRay>(b).basePoint(), "base");
         // A ray has one end, so the sign of its direction counts: pointing up instead of down
         // would be another ray.
         ExpectVector(As<OdDbRay>(b).unitDir(), OdGeVector3d(0, -1, 0), "direction");
       }},
#endif
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr original = ReadEntity(c.dxf);
    // An ASSERT in this loop ends the whole test and leaves the later rows untried, while the
    // EXPECT checks of a row let the rest run.
    ASSERT_FALSE(original.isNull());
    std::unique_ptr<QyDbEntity> qy = Read(original.get());
    ASSERT_NE(qy, nullptr);
    OdSmartPtr<OdDbEntity> written = Write(qy.get());
    ASSERT_FALSE(written.isNull());
    // The class is compared before the save and once more after it, which tells a wrong choice by
    // the creator from a change made by the file.
    EXPECT_EQ(written->isA(), original->isA());
    OdDbEntityPtr saved = SaveAndReread(written.get());
    ASSERT_FALSE(saved.isNull());
    ASSERT_EQ(saved->isA(), original->isA());
    // Comes last because the comparisons cast without a test and rely on the two class checks
    // before them.
    c.same(*original, *saved);
  }
}

// Holds the reading half to literal numbers. A round trip alone would pass if reading made an
// error that writing undid.
TEST_F(CurveCreators, ReadTakesTheKitValuesIntoTheCadApiEntity) {
  std::vector<OdDbEntityPtr> read = ReadEntities(
      "0\nLINE\n8\n0\n39\n2.5\n10\n1\n20\n2\n30\n3\n11\n4\n21\n5\n31\n6\n210\n0\n220\n1\n230\n0\n"
      "0\nARC\n8\n0\n10\n1\n20\n1\n30\n0\n40\n3\n50\n30\n51\n300\n210\n0\n220\n0\n230\n-1\n"
      "0\nSOLID\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n12\n0\n22\n3\n32\n0\n13\n4\n23\n"
      "3\n33\n0\n");
  // The entities come in the order of the text, and the indexes below depend on it: 0 the line, 1
  // the arc, 2 the solid.
  ASSERT_EQ(read.size(), 3u);
  std::unique_ptr<QyDbEntity> line = Read(read[0].get());
  // The cast gives a second view of the entity; the unique_ptr above keeps the ownership.
  auto* qyLine = QyDbLine::cast(line.get());
  ASSERT_NE(qyLine, nullptr);
  // The points of a line are world coordinates whatever its normal, so 1,2,3 arrives unturned
  // although the normal is along Y.
  EXPECT_EQ(qyLine->startPoint(), QyGePoint3d(1, 2, 3));
  EXPECT_EQ(qyLine->endPoint(), QyGePoint3d(4, 5, 6));
  EXPECT_EQ(qyLine->normal(), QyGeVector3d(0, 1, 0));
  EXPECT_DOUBLE_EQ(qyLine->thickness(), 2.5);

  std::unique_ptr<QyDbEntity> arc = Read(read[1].get());
  auto* qyArc = QyDbArc::cast(arc.get());
  ASSERT_NE(qyArc, nullptr);
  EXPECT_NEAR(qyArc->radius(), 3.0, kTol);
  // Arc angles are measured about the arc's own normal. Turning that to negative Z leaves 30 and
  // 300 degrees as pi/6 and 5 pi/3.
  EXPECT_NEAR(qyArc->startAngle(), KvBase::kPI / 6, kTol);
  EXPECT_NEAR(qyArc->endAngle(), 5 * KvBase::kPI / 3, kTol);
  EXPECT_EQ(qyArc->normal(), QyGeVector3d(0, 0, -1));

  std::unique_ptr<QyDbEntity> solid = Read(read[2].get());
  auto* qySolid = QyDbSolid::cast(solid.get());
  ASSERT_NE(qySolid, nullptr);
  // Listed as the groups 10 to 13 give them, so the third and fourth corners again lie crosswise.
  const QyGePoint3d corners[] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {4, 3, 0}};
  for (uint16_t i = 0; i < 4; ++i) {
    QyGePoint3d p;
    ASSERT_EQ(qySolid->getPointAt(i, p), Qycore::eOk);
    EXPECT_EQ(p, corners[i]) << "corner " << i;
  }
}

TEST_F(CurveCreators, ReadingAnEntityOfAnotherClassRaisesTheKitsError) {
  OdDbEntityPtr circle = ReadEntity("0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n");
  // The line creator is used directly, because the registry would look one up by the entity's own
  // class and the mismatch would not arise.
  OdStaticRxObject<CreatorLine> creator;
  try {
    creator.GetKvEntity(circle.get(), nullptr);
    // Reached when the call returns instead of throwing; without this line such a return would
    // pass as a success.
    ADD_FAILURE() << "a circle was read as a line";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
  }
}

// The ellipse write: a ratio above 1 swaps the axes, an empty sweep opens to 1.1e-6, and a
// vanishing ratio is raised to the kit's smallest with axes and angles kept.
TEST_F(CurveCreators, EllipseWriteKeepsTheKitsLimits) {
  struct Case {
    const char* name;
    QyGeVector3d major;
    // Angles in radians, as handed to the CAD API ellipse; the fields with "want" hold what the
    // kit ellipse must report afterwards.
    double ratio, start, end;
    OdGeVector3d wantMajor;
    double wantRatio, wantStart, wantEnd;
  };
  const double pi = KvBase::kPI;
  // With ratio 2 the minor axis is the longer one: it is twice the major 1,0,0 and a quarter turn
  // on, so 0,2,0 becomes the major axis and the ratio 1/2. Angles counted from the new axis are
  // pi/2 smaller, and 0 to pi/2 becomes -pi/2 to 0. An end before its start gains a full turn, so
  // 3 to 1 runs to 1 + 2 pi, while a sweep that is already a full turn stays as it is.
  const Case cases[] = {
      {"ratio 2", {1, 0, 0}, 2.0, 0.0, pi / 2, {0, 2, 0}, 0.5, -pi / 2, 0.0},
      {"equal angles", {3, 0, 0}, 0.5, 1.0, 1.0, {3, 0, 0}, 0.5, 1.0, 1.0 + 1.1e-6},
      {"end before start", {2, 0, 0}, 0.5, 3.0, 1.0, {2, 0, 0}, 0.5, 3.0, 1.0 + 2 * pi},
      {"full ellipse", {2, 0, 0}, 0.25, 0.0, 2 * pi, {2, 0, 0}, 0.25, 0.0, 2 * pi},
      {"vanishing ratio", {4, 0, 0}, 1e-9, 0.5, 2.0, {4, 0, 0}, 1e-6, 0.5, 2.0},
      {"zero ratio", {0, 4, 0}, 0.0, 0.0, 1.0, {0, 4, 0}, 1e-6, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbEllipse ellipse(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 0, 1), c.major, c.ratio, c.start,
                        c.end);
    OdSmartPtr<OdDbEntity> written = Write(&ellipse);
    ASSERT_FALSE(written.isNull());
    OdDbEllipsePtr kit = written;
    ExpectPoint(kit->center(), OdGePoint3d(1, 2, 0), "centre");
    ExpectVector(kit->majorAxis(), c.wantMajor, "major axis");
    // The wanted ratio can be as small as 1e-6, so it gets a tolerance a million times finer than
    // that.
    EXPECT_NEAR(kit->radiusRatio(), c.wantRatio, 1e-12);
    EXPECT_NEAR(kit->startAngle(), c.wantStart, kTol);
    // The opened sweep of 1.1e-6 is far above the tolerance of 1e-9, so an end left at 1.0 would
    // fail here.
    EXPECT_NEAR(kit->endAngle(), c.wantEnd, kTol);
  }
}

TEST_F(CurveCreators, EllipseTheKitRefusesIsReportedAndWrittenWithTheKitsValues) {
  // No major axis: nothing a kit ellipse can hold.
  QyDbEllipse ellipse(QyGePoint3d(1, 2, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(0, 0, 0), 0.5);
  // Must exist before the write, since it is the write that puts out the message.
  WinDebugCapture debug;
  OdSmartPtr<OdDbEntity> written = Write(&ellipse);
  ASSERT_FALSE(written.isNull());
  EXPECT_TRUE(debug.Contains("Error: ")) << debug.Text();
  OdDbEllipsePtr kit = written;
  // The axis and ratio describe a circle of radius 1. The given ratio of 0.5 is not kept beside
  // the replaced axis; all the shape values come from the kit.
  ExpectVector(kit->majorAxis(), OdGeVector3d(1, 0, 0), "major axis");
  EXPECT_EQ(kit->radiusRatio(), 1.0);
}

// The first ellipse runs from 0 to a full turn. The second is an open arc with its major axis
// along Y and its normal along negative Z, so a mistake in either direction would show.
TEST_F(CurveCreators, EllipseReadTakesTheAnglesOrTheFullTurn) {
  std::vector<OdDbEntityPtr> read = ReadEntities(
      "0\nELLIPSE\n8\n0\n10\n1\n20\n1\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n"
      "6.283185307179586\n"
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0\n21\n3\n31\n0\n210\n0\n220\n0\n230\n-1\n40\n"
      "0.5\n41\n0.5\n42\n2\n");
  ASSERT_EQ(read.size(), 2u);
  std::unique_ptr<QyDbEntity> closed = Read(read[0].get());
  auto* full = QyDbEllipse::cast(closed.get());
  ASSERT_NE(full, nullptr);
  // Both ends are compared exactly: an end a hair short of the full turn would make this an open
  // ellipse.
  EXPECT_EQ(full->startAngle(), 0.0);
  EXPECT_EQ(full->endAngle(), KvBase::k2PI);
  EXPECT_NEAR(full->radiusRatio(), 0.5, kTol);
  EXPECT_EQ(full->center(), QyGePoint3d(1, 1, 0));

  std::unique_ptr<QyDbEntity> open = Read(read[1].get());
  auto* arc = QyDbEllipse::cast(open.get());
  ASSERT_NE(arc, nullptr);
  OdDbEllipsePtr kit = read[1];
  // DXF gives the ends of an ellipse as parameters, not as angles. At ratio 0.5 the parameter 0.5
  // lies at atan(0.5 tan 0.5), about 0.267 radians, so the result is compared with the kit's
  // angles and not with the 0.5 and 2 of the text.
  EXPECT_NEAR(arc->startAngle(), kit->startAngle(), kTol);
  EXPECT_NEAR(arc->endAngle(), kit->endAngle(), kTol);
  EXPECT_EQ(arc->normal(), QyGeVector3d(0, 0, -1));
  // Written back, the arc is the same arc.
  OdSmartPtr<OdDbEntity> written = Write(arc);
  OdDbEllipsePtr back = written;
  ExpectVector(back->majorAxis(), kit->majorAxis(), "major axis");
  // Back in the kit the parameters themselves are compared, which also catches an angle written
  // where a parameter belongs.
  EXPECT_NEAR(back->startParam(), kit->startParam(), kTol);
  EXPECT_NEAR(back->endParam(), kit->endParam(), kTol);
}

TEST_F(CurveCreators, SplineCarriesFitAndNurbsDataAndBecomesAPolylineForPdf) {
  // Built in memory and never put into a drawing, so Read converts it against the fixture's kit
  // database.
  OdDbSplinePtr read = OdDbSpline::createObject();
  read->setFitData({{0, 0, 0}, {2, 1.5, 0}, {4, 0, 0}}, 3, 1e-10, OdGeVector3d(), OdGeVector3d());
  // Set after the fit data, and the test needs both kinds to be held side by side. Degree 3 with
  // four control points takes 4 + 3 + 1 = 8 knots. The curve agrees with the fit points: halfway
  // along it is at x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 + 6 + 6 + 0) / 8 = 1.5, the middle fit
  // point.
  read->setNurbsData(3, false, false, false, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}},
                     OdGeKnotVector({0, 0, 0, 0, 1, 1, 1, 1}, 1e-10), {}, 1e-10);
  ASSERT_FALSE(read.isNull());
  std::unique_ptr<QyDbEntity> qy = Read(read.get());
  auto* spline = QyDbSpline::cast(qy.get());
  ASSERT_NE(spline, nullptr);
  SplineFit fit;
  ASSERT_EQ(GetFit(*spline, fit), Qycore::eOk);
  ASSERT_EQ(fit.points.length(), 3);
  // The middle point is the telling one: it lies on the curve but is none of the control points,
  // so control points handed out as fit points would fail.
  EXPECT_EQ(fit.points[1], QyGePoint3d(2, 1.5, 0));
  int degree = 0;
  bool rational = true, closed = true, periodic = true;
  QyArray<QyGePoint3d> control;
  QyArray<double> knots, weights;
  double controlTol = 0, knotTol = 0;
  ASSERT_EQ(spline->getNurbsData(degree, rational, closed, periodic, control, knots, weights,
                                 controlTol, knotTol),
            Qycore::eOk);
  EXPECT_EQ(degree, 3);
  ASSERT_EQ(control.length(), 4);
  EXPECT_EQ(control[2], QyGePoint3d(3, 2, 0));
  EXPECT_EQ(knots.length(), 8);

  // An ordinary save keeps the spline with both kinds of data.
  OdSmartPtr<OdDbEntity> written = Write(spline);
  OdDbSplinePtr kit = written;
  EXPECT_EQ(kit->numFitPoints(), 3);
  EXPECT_EQ(kit->numControlPoints(), 4);
  ExpectPoint(kit->controlPointAt(1), OdGePoint3d(1, 2, 0), "control point 1");
  OdDbEntityPtr saved = SaveAndReread(written.get());
  ASSERT_EQ(saved->isA(), OdDbSpline::desc());

  // A PDF export gets the spline's chord points as a lightweight polyline.
  OdSmartPtr<OdDbEntity> exported = Write(spline, 1);
  ASSERT_FALSE(exported.isNull());
  OdDbPolylinePtr chords = OdDbPolyline::cast(exported.get());
  ASSERT_FALSE(chords.isNull());
  // More vertices than the three fit points, so the chords do not merely join those.
  EXPECT_GT(chords->numVerts(), 3u);
  OdGePoint2d first, last;
  chords->getPointAt(0, first);
  chords->getPointAt(chords->numVerts() - 1, last);
  // The polyline must begin and end where the spline does, at x = 0 and x = 4.
  EXPECT_NEAR(first.x, 0.0, 1e-6);
  EXPECT_NEAR(last.x, 4.0, 1e-6);
  // A bulge would make a segment an arc; the chords are straight.
  EXPECT_FALSE(chords->hasBulges());
}

// A spline the CAD API holds by its fit points alone (no curve fitted yet) is written with them
// and the cubic's degree; the kit refused it with degree 0.
TEST_F(CurveCreators, SplineOfFitPointsAloneIsWrittenWithThem) {
  QyDbSpline spline;
  QyArray<QyGePoint3d> fit;
  // The points zigzag through 0,0, 1,1, 2,0 and 3,1, so the one at index 3 is 3,1.
  for (int i = 0; i < 4; ++i) fit.append(QyGePoint3d(i, i % 2, 0));
  ASSERT_EQ(
      spline.setFitData(fit, 3, 1e-7, QyGeVector3d(1, 0, 0), QyGeVector3d(0, 1, 0), false, false),
      Qycore::eOk);
  OdSmartPtr<OdDbEntity> written = Write(&spline);
  ASSERT_FALSE(written.isNull());
  OdDbSplinePtr saved = SaveAndReread(written.get());
  ASSERT_FALSE(saved.isNull());
  ASSERT_EQ(saved->numFitPoints(), 4);
  // No control points may appear: the written spline must not gain a curve that the source did not
  // hold.
  EXPECT_EQ(saved->numControlPoints(), 0);
  ExpectPoint(saved->fitPointAt(3), OdGePoint3d(3, 1, 0), "fit point 3");
  OdGePoint3dArray points;
  int degree = 0;
  double tolerance = 0;
  bool tangents = false;
  OdGeVector3d start, end;
  saved->getFitData(points, degree, tolerance, tangents, start, end);
  EXPECT_EQ(degree, 3);
  EXPECT_DOUBLE_EQ(tolerance, 1e-7);
  // The flag is checked before the vectors because tangents that were lost would otherwise show up
  // merely as odd numbers.
  EXPECT_TRUE(tangents);
  ExpectVector(start, OdGeVector3d(1, 0, 0), "start tangent");
  ExpectVector(end, OdGeVector3d(0, 1, 0), "end tangent");
}

// ezdxf's splines given by fit points alone, on layers of their own: through four points,
// through three with both end tangents, and through two. The dump gives per spline its layer,
// degree, fit points and end tangents.
const char kFitSplinesScript[] = R"(
import sys
import ezdxf

def make(path):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    for name in ("PLAIN", "TANGENTS", "TWO"):
        doc.layers.add(name)
    msp.add_spline([(0, 0), (2, 1.5), (4, 0), (6, 2)], dxfattribs={"layer": "PLAIN"})
    tangents = msp.add_spline([(0, 5), (2, 6), (4, 5)], dxfattribs={"layer": "TANGENTS"})
    tangents.dxf.start_tangent = (1, 1, 0)
    tangents.dxf.end_tangent = (1, -2, 0)
    msp.add_spline([(0, -3), (5, -2)], dxfattribs={"layer": "TWO"})
    doc.saveas(path)

def dump(path):
    doc = ezdxf.readfile(path)
    print("audit", len(doc.audit().errors))
    for e in doc.modelspace().query("SPLINE"):
        tangents = [e.dxf.get(key) for key in ("start_tangent", "end_tangent")]
        print(e.dxf.layer, "degree", e.dxf.degree, "fit",
              " ".join("%r,%r" % (p[0], p[1]) for p in e.fit_points),
              "tangents", " ".join("-" if t is None else "%r,%r" % (t[0], t[1]) for t in tangents))

{"make": make, "dump": dump}[sys.argv[1]](sys.argv[2])
)";

// Based on the plain bridge fixture, since these tests convert whole files and drive no single
// creator.
class FitSplines : public bridgetest::BridgeTest {};

// Read, such a spline keeps its fit points and degree and is drawn through them (the CAD API
// fits the curve that the drawing left to its reader); saved, ezdxf finds the same degree, fit
// points and tangents.
TEST_F(FitSplines, KeepTheirFitDataAndDegreeThroughAReadAndASave) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("fitsplines");
  const std::string script = folder.Write("splines.py", kFitSplinesScript);
  const std::string original = folder / "original.dxf";
  const std::string before = bridgetest::MakeAndDump(script, original);
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // dump begins with a clean audit. A file already at fault would make the comparison at the end
  // worthless.
  ASSERT_EQ(before.rfind("audit 0\n", 0), 0u) << before;

  ASSERT_TRUE(ReadFileIntoQyDb(original));
  int splines = 0;
  for (const QyDbObjectId& id : bridgetest::ModelSpaceEntities(qyDb.get())) {
    QyDbObjectPointer<QyDbSpline> spline(id, QyDb::kForRead);
    ASSERT_EQ(spline.openStatus(), Qycore::eOk);
    // The layer name tells which of the script's three splines a failure belongs to.
    SCOPED_TRACE(KvOdText::ToUtf8(spline->layerEx().GetString()));
    ++splines;
    SplineFit fit;
    ASSERT_EQ(GetFit(*spline.object(), fit), Qycore::eOk);
    // The degree is 3 even for the spline through two points, which could do with a straight line.
    EXPECT_EQ(fit.degree, 3);
    // Guards the indexing of the first and last fit point below.
    ASSERT_GE(fit.points.length(), 2);
    QyGePoint3d start, end;
    // The end points are asked of the curve, not of the fit data, so this shows that a curve
    // exists and reaches the outer fit points.
    ASSERT_EQ(spline->getStartPoint(start), Qycore::eOk);
    ASSERT_EQ(spline->getEndPoint(end), Qycore::eOk);
    EXPECT_NEAR(start.distanceTo(fit.points[0]), 0.0, 1e-9);
    EXPECT_NEAR(end.distanceTo(fit.points[fit.points.length() - 1]), 0.0, 1e-9);
  }
  // Without the count, a drawing that arrived empty would pass, because the loop would have
  // checked nothing.
  EXPECT_EQ(splines, 3);

  const std::string saved = folder / "saved.dxf";
  ASSERT_TRUE(SaveQyDbAsDxf(saved));
  // The whole dump is compared as text, including the audit line and the order of the splines.
  // Coordinates are printed so that they read back to the same double, which makes the comparison
  // exact. A missing tangent prints as a dash, so one added by the save would show too.
  EXPECT_EQ(bridgetest::RunPythonFile(script, {"dump", saved}), before);
}

}  // namespace
