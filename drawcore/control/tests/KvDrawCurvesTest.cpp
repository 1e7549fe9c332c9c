// Curves replaced by lines and flat arcs through the static face, and the layer and text style
// of the control's own dimensions. The pieces are added to a control's drawing, saved as DXF
// and read back with ezdxf.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvHandedMText.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "platform/testing/PythonCheck.h"

namespace {

constexpr const char* kReadScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
for e in d.modelspace():
    t = e.dxftype()
    if t == 'LINE':
        print('LINE', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
    elif t == 'ARC':
        print('ARC', e.dxf.center.x, e.dxf.center.y, e.dxf.radius, e.dxf.start_angle,
              e.dxf.end_angle)
)PY";

// One saved piece as ezdxf reads it: a line's ends, or an arc's centre, radius and angles (in
// degrees).
struct Piece {
  std::string kind;
  double a = 0, b = 0, c = 0, d = 0, e = 0;
};

class DiscreteCurve : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }
  void TearDown() override {
    for (QyDbEntity* entity : pieces) delete entity;
    pieces.setLogicalLength(0);
    ControlTest::TearDown();
  }
  // The curve's sample points at the tolerance, as the discretising sees them.
  static int SampleCount(const QyDbCurve& curve, double tolerance) {
    QyArray<QyGePoint3d> points;
    QyArray<double> params;
    curve.QYDB_CURVE_SAMPLES(tolerance, points, params);
    return points.length();
  }
  int Count(const QyRxClass* cls) const {
    int n = 0;
    for (QyDbEntity* entity : pieces) n += entity->isKindOf(cls) ? 1 : 0;
    return n;
  }
  // Adds the pieces to the drawing, saves it as DXF and reads the model space with ezdxf.
  std::vector<Piece> SavedPieces() {
    for (QyDbEntity* entity : pieces)
      EXPECT_EQ(KplDbgUtils::addToCurrentSpaceAndClose(entity, database), Qycore::eOk);
    pieces.setLogicalLength(0);
    const std::string path = folder->File("pieces.dxf");
    EXPECT_NE(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 0);
    const std::string script = folder->Write("read.py", kReadScript);
    std::istringstream text(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path));
    std::vector<Piece> result;
    Piece p;
    while (text >> p.kind) {
      text >> p.a >> p.b >> p.c >> p.d;
      if (p.kind == "ARC") text >> p.e;
      result.push_back(p);
    }
    return result;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
  QyArray<QyDbEntity*> pieces;
};

// A single-span spline of degree 2 over (0, 0), (10, 3), (30, 0): few sample points at a coarse
// tolerance, and gentle enough for free-mode arcs.
std::unique_ptr<QyDbSpline> Bow() {
  auto spline = std::make_unique<QyDbSpline>();
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(0, 0, 0));
  points.append(QyGePoint3d(10, 3, 0));
  points.append(QyGePoint3d(30, 0, 0));
  QyArray<double> knots, weights;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) knots.append(k);
  EXPECT_EQ(spline->setNurbsData(2, false, false, false, points, knots, weights, 0, 0),
            Qycore::eOk);
  return spline;
}

QyArray<QyGePoint3d> Samples(const QyDbCurve& curve, double tolerance) {
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  curve.QYDB_CURVE_SAMPLES(tolerance, points, params);
  return points;
}

bool Same(const QyGePoint3d& a, const QyGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

// Whether the piece runs between the two points, in either direction.
bool Joins(QyDbEntity* piece, const QyGePoint3d& a, const QyGePoint3d& b) {
  auto* curve = static_cast<QyDbCurve*>(piece);
  QyGePoint3d s, e;
  if (curve->getStartPoint(s) != Qycore::eOk || curve->getEndPoint(e) != Qycore::eOk) return false;
  return (Same(s, a) && Same(e, b)) || (Same(s, b) && Same(e, a));
}

// Sample counts and the pieces they give: a triple of points becomes one piece, an even count
// ends with a line.
struct CountCase {
  const char* name;
  std::function<std::unique_ptr<QyDbCurve>()> make;
  double tolerance;
  int samples, lines, arcs;
};

class DiscreteCurveCounts : public DiscreteCurve,
                            public ::testing::WithParamInterface<CountCase> {};

TEST_P(DiscreteCurveCounts, SamplePointsBecomeTheirPieces) {
  const CountCase& c = GetParam();
  std::unique_ptr<QyDbCurve> curve = c.make();
  const QyArray<QyGePoint3d> points = Samples(*curve, c.tolerance);
  ASSERT_EQ(points.length(), c.samples);
  EXPECT_TRUE(KvDraw::discreteCurve(curve.get(), pieces, c.tolerance));
  EXPECT_EQ(Count(QyDbLine::desc()), c.lines);
  EXPECT_EQ(Count(QyDbArc::desc()), c.arcs);
  ASSERT_EQ(pieces.length(), c.lines + c.arcs);
  // Each piece spans the next points of the chain: a triple for an arc or its two lines.
  int at = 0;
  for (QyDbEntity* piece : pieces) {
    const int step = piece->isKindOf(QyDbArc::desc()) ? 2 : 1;
    ASSERT_LT(at + step, points.length());
    EXPECT_TRUE(Joins(piece, points[at], points[at + step])) << c.name << " piece from " << at;
    at += step;
  }
  EXPECT_EQ(at, points.length() - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, DiscreteCurveCounts,
    ::testing::Values(
        // A closed circle: every pair of points is a line, the last back at the first.
        CountCase{"circle",
                  [] {
                    return std::make_unique<QyDbCircle>(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis,
                                                        10.0);
                  },
                  0.1, 24, 23, 0},
        CountCase{"spline of five points", [] { return Bow(); }, 1.0, 5, 0, 2},
        CountCase{"spline of four points", [] { return Bow(); }, 2.0, 4, 1, 1},
        // An arc keeps every arc through its triples, whatever their sweep.
        CountCase{
            "arc of seven points",
            [] { return std::make_unique<QyDbArc>(QyGePoint3d(0, 0, 0), 10.0, 0.0, M_PI / 2); },
            0.1, 7, 0, 3},
        CountCase{
            "arc of four points",
            [] { return std::make_unique<QyDbArc>(QyGePoint3d(0, 0, 0), 10.0, 0.0, M_PI / 2); },
            0.5, 4, 1, 1}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(DiscreteCurve, TheCircleIsSavedAsAClosedChainOfLines) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  QyDbCircle circle(QyGePoint3d(5, 5, 0), QyGeVector3d::kZAxis, 10.0);
  ASSERT_TRUE(KvDraw::discreteCurve(&circle, pieces, 0.1));
  const std::vector<Piece> saved = SavedPieces();
  ASSERT_EQ(saved.size(), 23u);
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(saved[i].kind, "LINE");
    EXPECT_NEAR(std::hypot(saved[i].a - 5, saved[i].b - 5), 10.0, 1e-9);
    const Piece& next = saved[(i + 1) % saved.size()];
    EXPECT_NEAR(saved[i].c, next.a, 1e-9) << i;
    EXPECT_NEAR(saved[i].d, next.b, 1e-9) << i;
  }
}

TEST_F(DiscreteCurve, FreeModeTurnsCollinearPointsAndSharpArcsIntoLines) {
  // A straight spline of degree 1 samples into its three control points, and no arc runs
  // through collinear points.
  auto straight = std::make_unique<QyDbSpline>();
  QyArray<QyGePoint3d> points;
  for (double x : {0.0, 10.0, 20.0}) points.append(QyGePoint3d(x, x, 0));
  QyArray<double> knots, weights;
  for (double k : {0.0, 0.0, 0.5, 1.0, 1.0}) knots.append(k);
  ASSERT_EQ(straight->setNurbsData(1, false, false, false, points, knots, weights, 0, 0),
            Qycore::eOk);
  const int n = Samples(*straight, 1.0).length();
  ASSERT_EQ(n, 3);
  EXPECT_TRUE(KvDraw::discreteCurve(straight.get(), pieces, 1.0));
  EXPECT_EQ(Count(QyDbArc::desc()), 0);
  EXPECT_EQ(Count(QyDbLine::desc()), n - 1);

  // A whole ellipse sampled coarsely bends more than a flat arc allows at its ends.
  for (QyDbEntity* entity : pieces) delete entity;
  pieces.setLogicalLength(0);
  QyDbEllipse ellipse(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, QyGeVector3d(20, 0, 0), 0.2);
  const QyArray<QyGePoint3d> around = Samples(ellipse, 2.0);
  ASSERT_GE(around.length(), 5);
  ASSERT_TRUE(KvDraw::discreteCurve(&ellipse, pieces, 2.0));
  EXPECT_GT(Count(QyDbLine::desc()), 0);
  for (QyDbEntity* piece : pieces) {
    if (!piece->isKindOf(QyDbArc::desc())) continue;
    auto* arc = static_cast<QyDbArc*>(piece);
    double sweep = arc->endAngle() - arc->startAngle();
    if (sweep < 0) sweep += 2 * M_PI;
    EXPECT_LT(sweep * 180 / M_PI, 30.0);
  }
}

TEST_F(DiscreteCurve, APolylineKeepsItsLinesAndTurnsItsBulgesIntoArcs) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  // Straight segments only: exactly its four sides.
  QyDbPolyline square;
  const QyGePoint2d corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (unsigned i = 0; i < 4; ++i) square.addVertexAt(i, corners[i]);
  square.setClosed(true);
  ASSERT_TRUE(KvDraw::discreteCurve(&square, pieces, 0.1));
  ASSERT_EQ(pieces.length(), 4);
  EXPECT_EQ(Count(QyDbLine::desc()), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(Joins(pieces[i], QyGePoint3d(corners[i].x, corners[i].y, 0),
                      QyGePoint3d(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y, 0)));

  // A half circle of radius 10 about (30, 0) and a bulge so slight that it samples into its two
  // ends, which stays one arc.
  QyDbPolyline bent;
  bent.addVertexAt(0, QyGePoint2d(20, 0), 0.0);
  bent.addVertexAt(1, QyGePoint2d(20, -5), 1.0);
  bent.addVertexAt(2, QyGePoint2d(20, 15), 0.01);
  bent.addVertexAt(3, QyGePoint2d(21, 15), 0.0);
  ASSERT_TRUE(KvDraw::discreteCurve(&bent, pieces, 0.1));
  const std::vector<Piece> saved = SavedPieces();
  int lines = 0, halfCircleArcs = 0, slightArcs = 0;
  for (const Piece& p : saved) {
    if (p.kind == "LINE") {
      ++lines;
    } else if (std::abs(p.c - 10.0) < 1e-6) {
      EXPECT_NEAR(p.a, 20.0, 1e-6);
      EXPECT_NEAR(p.b, 5.0, 1e-6);
      ++halfCircleArcs;
    } else {
      ++slightArcs;
    }
  }
  EXPECT_EQ(lines, 4 + 1);
  EXPECT_GT(halfCircleArcs, 1);
  EXPECT_EQ(slightArcs, 1);
}

TEST_F(DiscreteCurve, CurvesWithoutPiecesAppendNothing) {
  // Not a curve that is discretised.
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
  EXPECT_FALSE(KvDraw::discreteCurve(&line, pieces, 0.1));
  // A spline without a definition has no sample point.
  QyDbSpline empty;
  EXPECT_FALSE(KvDraw::discreteCurve(&empty, pieces, 0.1));
  // Nor has a polyline of one vertex.
  QyDbPolyline dot;
  dot.addVertexAt(0, QyGePoint2d(1, 1));
  EXPECT_FALSE(KvDraw::discreteCurve(&dot, pieces, 0.1));
  EXPECT_FALSE(KvDraw::discreteCurve(nullptr, pieces, 0.1));
  EXPECT_TRUE(pieces.isEmpty());
  // What the list held before stays and still counts.
  pieces.append(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(2, 2, 0)));
  EXPECT_TRUE(KvDraw::discreteCurve(&line, pieces, 0.1));
  EXPECT_EQ(pieces.length(), 1);
}

// The custom function the multi-line text editor is reached through: what it was handed.
int64_t g_editedText = 0;
bool g_textMarked = false;
bool EditText(const KvResbuf* input, KvResbuf*) {
  g_editedText = input != nullptr ? input->AtObjectId(0) : 0;
  g_textMarked = KvHandedMText::Find(g_editedText) != nullptr;
  return true;
}

TEST_F(DiscreteCurve, TheDimensionLayerAndStyleAreAddedOnce) {
  const QyDbObjectId layer = KvDraw::getKvDimLayerId(database);
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(KvDraw::getKvDimLayerId(database), layer);
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(layer, false), CString(_T("KvDimLayer")));
  // Without a database, the current one: the control's.
  EXPECT_EQ(KvDraw::getKvDimLayerId(nullptr), layer);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    EXPECT_TRUE(record->color().isByColor());
    EXPECT_EQ(record->color().red(), 255);
    EXPECT_EQ(record->color().green(), 0);
    EXPECT_EQ(record->color().blue(), 0);
    EXPECT_FALSE(record->isOff());
  }
  KvDraw::showKvDimLayer(false, database);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    EXPECT_TRUE(record->isOff());
  }
  KvDraw::showKvDimLayer(true, database);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
    EXPECT_FALSE(record->isOff());
  }

  const QyDbObjectId style = KvDraw::getKvDimTextStyle(database);
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(KvDraw::getKvDimTextStyle(database), style);
  // The fonts themselves are named only where they load; the test folders hold none.
  EXPECT_EQ(KplDbgUtils::getSymbolTableRecordName(style, false), CString(_T("MyDimText")));
}

TEST_F(DiscreteCurve, TheMTextEditorIsTheHostsCustomFunction) {
  // Without the host's function there is no editor.
  EXPECT_FALSE(KvDraw::showMTextDialog(nullptr));
  ASSERT_EQ(Kv::AddCustomFunction(_T("KvCurvesTest"), _T("Kv_ShowMTextDialog"), &EditText, 0),
            Qycore::eOk);
  auto* marker = reinterpret_cast<QyDbMText*>(static_cast<intptr_t>(0x1234560));
  EXPECT_TRUE(KvDraw::showMTextDialog(marker));
  EXPECT_EQ(g_editedText, 0x1234560);
  // The text is marked as handed over for the call only.
  EXPECT_TRUE(g_textMarked);
  EXPECT_EQ(KvHandedMText::Find(0x1234560), nullptr);
  Kv::RemoveCustomFunction(_T("KvCurvesTest"), nullptr);
}

}  // namespace
