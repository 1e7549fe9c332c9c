// A spline replaced by arcs and lines, on ezdxf splines read into a control: the chain follows
// the spline (checked against scipy's BSpline of the same definition), and the stretches that
// give no arc, long gaps and bad input behave as the function promises.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "plugins/sampleapp/tests/SampleAppDrawingTest.h"
#include "plugins/sampleapp/SampleAppRegistration.h"
#include "platform/testing/PythonCheck.h"

namespace {

// Splines by layer: CURVE a cubic S bend, WAVE a cubic with two turns, STRAIGHT a cubic whose
// control points lie almost on one line, TWO a linear spline of two control points; a line
// on LINE.
constexpr const char* kDrawingScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
m = d.modelspace()
m.add_open_spline([(0, 0), (30, 60), (80, -20), (130, 50), (180, 0)], degree=3,
                  dxfattribs={'layer': 'CURVE'})
m.add_open_spline([(0, 100), (40, 160), (80, 100), (120, 40), (160, 100), (200, 160)],
                  degree=3, dxfattribs={'layer': 'WAVE'})
m.add_open_spline([(0, 300), (50, 300.001), (100, 300), (150, 300)], degree=3,
                  dxfattribs={'layer': 'STRAIGHT'})
m.add_open_spline([(0, 400), (100, 450)], degree=1, dxfattribs={'layer': 'TWO'})
m.add_line((0, 500), (100, 500), dxfattribs={'layer': 'LINE'})
d.saveas(sys.argv[1])
)PY";

class CurveToArc : public SampleAppDrawingTest {
 protected:
  void SetUp() override {
    SampleAppDrawingTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    path = MakeDrawing("drawing", kDrawingScript);
    ReadDrawing(path);
  }

  QyDbObjectId OnLayer(const char* layer) const {
    for (const QyDbObjectId& id : ModelSpace()) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk && CStringA(entity->layerEx()) == layer) return id;
    }
    return QyDbObjectId();
  }
  bool Call(KvResbuf& input) {
    KvResbuf output;
    return Kv::CallCustomFunction(_T("sampleapp_CurveToArc"), &input, &output);
  }
  bool Replace(const QyDbObjectId& spline, double tol, double maxLen) {
    KvResbuf input;
    input.AddObjectId(spline.asOldId());
    input.AddDouble(tol);
    input.AddDouble(maxLen);
    return Call(input);
  }
  // The entities the call added: every model-space entity not there before.
  std::vector<QyDbObjectId> Added(const std::vector<QyDbObjectId>& before) const {
    const std::set<QyDbObjectId> old(before.begin(), before.end());
    std::vector<QyDbObjectId> added;
    for (const QyDbObjectId& id : ModelSpace())
      if (old.count(id) == 0) added.push_back(id);
    return added;
  }
  static bool IsLive(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    return entity.openStatus() == Qycore::eOk;
  }

  std::string path;
};

// Points every 0.01 drawing units or closer along each added arc and line.
std::vector<QyGePoint3d> DenseSamples(const std::vector<QyDbObjectId>& ids, int& arcs) {
  std::vector<QyGePoint3d> points;
  arcs = 0;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (const QyDbLine* line = QyDbLine::cast(entity.object()); line != nullptr) {
      const QyGePoint3d a = line->startPoint(), b = line->endPoint();
      const int n = 1 + static_cast<int>(a.distanceTo(b) / 0.01);
      for (int i = 0; i <= n; ++i)
        points.emplace_back(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n, 0);
    } else if (const QyDbArc* arc = QyDbArc::cast(entity.object()); arc != nullptr) {
      ++arcs;
      double sweep = arc->endAngle() - arc->startAngle();
      while (sweep < 0) sweep += 2 * M_PI;
      const int n = 1 + static_cast<int>(sweep * arc->radius() / 0.01);
      for (int i = 0; i <= n; ++i) {
        const double angle = arc->startAngle() + sweep * i / n;
        points.emplace_back(arc->center().x + arc->radius() * std::cos(angle),
                            arc->center().y + arc->radius() * std::sin(angle), 0);
      }
    } else {
      ADD_FAILURE() << "neither a line nor an arc";
    }
  }
  return points;
}

struct FollowCase {
  const char* layer;
  double tol;
};

TEST_F(CurveToArc, TheChainOfArcsAndLinesFollowsTheSplineWithinThreeTolerances) {
  if (!kvtest::HavePythonModule("scipy")) GTEST_SKIP() << "python3-scipy is missing";
  // Coarse tolerances are where a refit through three covered samples, or a new arc snapped to
  // the tangent continuation of the one before (its centre moved by up to 40 tolerances), would
  // stray from the curve between the samples.
  const FollowCase cases[] = {{"CURVE", 0.01}, {"CURVE", 0.02}, {"CURVE", 0.05}, {"CURVE", 0.1},
                              {"CURVE", 0.2},  {"WAVE", 0.01},  {"WAVE", 0.02},  {"WAVE", 0.05},
                              {"WAVE", 0.1},   {"WAVE", 0.2}};
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.tol));
    ReadDrawing(path);
    const QyDbObjectId spline = OnLayer(c.layer);
    ASSERT_FALSE(spline.isNull());
    const std::vector<QyDbObjectId> before = ModelSpace();
    ASSERT_TRUE(Replace(spline, c.tol, 1000));
    EXPECT_FALSE(IsLive(spline));
    int arcs = 0;
    const std::vector<QyGePoint3d> points = DenseSamples(Added(before), arcs);
    EXPECT_GT(arcs, 0);
    ASSERT_FALSE(points.empty());
    std::ofstream out(folder->File("points.txt"));
    for (const QyGePoint3d& p : points) out << p.x << " " << p.y << "\n";
    out.close();
    const std::string farthest =
        kvtest::CommandOutput("/usr/bin/python3 " KV_SPLINE_CHECK_SCRIPT " " + path + " " +
                              c.layer + " " + folder->File("points.txt"));
    ASSERT_FALSE(farthest.empty());
    EXPECT_LE(std::stod(farthest), 3 * c.tol);
  }
}

struct NoArcCase {
  const char* layer;
  double tol, maxLen;
  const char* why;
};

TEST_F(CurveToArc, WhereNoArcStartsTheLinesAreAddedAndTheSplineStays) {
  const NoArcCase cases[] = {
      {"STRAIGHT", 0.5, 1000, "every sample within the tolerance of the first chord"},
      {"TWO", 0.1, 1000, "two samples only"},
      {"CURVE", 0.05, 1e-4, "every gap between samples longer than the longest bridge"},
  };
  for (const NoArcCase& c : cases) {
    SCOPED_TRACE(c.why);
    ReadDrawing(path);
    const QyDbObjectId spline = OnLayer(c.layer);
    ASSERT_FALSE(spline.isNull());
    QyGePoint3d first, last;
    {
      QyDbObjectPointer<QyDbCurve> curve(spline, QyDb::kForRead);
      ASSERT_EQ(curve.openStatus(), Qycore::eOk);
      curve->getStartPoint(first);
      curve->getEndPoint(last);
    }
    const std::vector<QyDbObjectId> before = ModelSpace();
    EXPECT_FALSE(Replace(spline, c.tol, c.maxLen));
    EXPECT_TRUE(IsLive(spline));
    const std::vector<QyDbObjectId> added = Added(before);
    ASSERT_FALSE(added.empty());
    // Lines only, joined end to start from the first sample to the last (the walk adds them
    // in order; the model-space walk meets them from the last one added).
    std::vector<QyGePoint3d> ends;
    for (auto it = added.rbegin(); it != added.rend(); ++it) {
      QyDbObjectPointer<QyDbLine> line(*it, QyDb::kForRead);
      ASSERT_EQ(line.openStatus(), Qycore::eOk) << "an arc was added";
      if (!ends.empty()) {
        EXPECT_LT(ends.back().distanceTo(line->startPoint()), 1e-9);
      }
      ends.push_back(line->startPoint());
      ends.push_back(line->endPoint());
    }
    EXPECT_LT(ends.front().distanceTo(first), 1e-6);
    EXPECT_LT(ends.back().distanceTo(last), 1e-6);
    if (c.maxLen > 1) {
      EXPECT_EQ(added.size(), 1u);
    }
  }
}

TEST_F(CurveToArc, BadInputChangesNothing) {
  const QyDbObjectId spline = OnLayer("CURVE");
  const QyDbObjectId line = OnLayer("LINE");
  ASSERT_FALSE(spline.isNull());
  ASSERT_FALSE(line.isNull());
  struct Case {
    const char* why;
    int64_t id;
    int items;  // how many of id, tol, maxLen are given
    double tol;
    bool tolAsText;
  };
  const Case cases[] = {
      {"no items", spline.asOldId(), 0, 0.01, false},
      {"no tolerance", spline.asOldId(), 1, 0.01, false},
      {"no longest bridge", spline.asOldId(), 2, 0.01, false},
      {"a text for the tolerance", spline.asOldId(), 3, 0.01, true},
      {"a line, not a spline", line.asOldId(), 3, 0.01, false},
      {"a null id", 0, 3, 0.01, false},
      {"a number no object has", spline.asOldId() + 7, 3, 0.01, false},
      {"a tolerance of 0", spline.asOldId(), 3, 0, false},
      {"a negative tolerance", spline.asOldId(), 3, -1, false},
      {"no number for a tolerance", spline.asOldId(), 3, std::nan(""), false},
  };
  const std::vector<QyDbObjectId> before = ModelSpace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    KvResbuf input;
    if (c.items > 0) input.AddObjectId(c.id);
    if (c.items > 1 && c.tolAsText) input.AddString(_T("0.01"));
    if (c.items > 1 && !c.tolAsText) input.AddDouble(c.tol);
    if (c.items > 2) input.AddDouble(1000);
    EXPECT_FALSE(Call(input));
    EXPECT_EQ(ModelSpace(), before);
  }
}

}  // namespace
