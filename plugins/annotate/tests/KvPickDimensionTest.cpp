// The dimensions that measure a chosen entity, in a control whose view is fixed at ten pixels
// a drawing unit (texts 1.2 high): their pieces, extents, movement and filing.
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
#include "plugins/annotate/KvCADPtToLineDimension.h"

namespace {

constexpr double kH = 1.2;
constexpr double kPi = 3.14159265358979323846;

class PickDimensions : public ControlTest {
 protected:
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
    ASSERT_NEAR(KvDraw::ViewLongToDocCoord(control, 12), kH, 1e-12);
  }
  COcxDlg* control = nullptr;
};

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

double Turn(double angle) { return std::remainder(angle, 2 * kPi); }

void ExpectPoint(const QyGePoint3d& p, double x, double y, const std::string& what,
                 double tolerance = 1e-6) {
  EXPECT_NEAR(p.x, x, tolerance) << what;
  EXPECT_NEAR(p.y, y, tolerance) << what;
  EXPECT_NEAR(p.z, 0, 1e-9) << what;
}

// A line's ends and weight.
struct LineCase {
  double x1, y1, x2, y2;
  int weight;
};

void ExpectLines(const Pieces& pieces, size_t first, const std::vector<LineCase>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string what = "line " + std::to_string(first + i);
    QyDbLine* line = pieces.Line(first + i);
    ASSERT_NE(line, nullptr) << what;
    ExpectPoint(line->startPoint(), lines[i].x1, lines[i].y1, what + " start");
    ExpectPoint(line->endPoint(), lines[i].x2, lines[i].y2, what + " end");
    EXPECT_EQ(line->lineWeight(), lines[i].weight) << what;
    EXPECT_EQ(line->colorIndex(), 3) << what;
  }
}

std::unique_ptr<KvCADPtToLineDimension> PtToLine(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                                 const QyGePoint3d& p3) {
  auto dim = std::make_unique<KvCADPtToLineDimension>();
  dim->setPoint1(p1);
  dim->setPoint2(p2);
  dim->setPoint3(p3);
  dim->setColorIndex(3);
  return dim;
}

TEST_F(PickDimensions, PointToLineIsItsTextThenExtensionLinesDimensionLineAndTicks) {
  const auto dim = PtToLine({0, 5, 0}, {0, 0, 0}, {3, 5, 0});
  Pieces pieces(*dim);
  ASSERT_EQ(pieces.all.size(), 6u);
  QyDbText* text = pieces.Text(0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(CString(text->textStringConst()), KvCADFun::GetPzString(5, L"长度"));
  ExpectPoint(text->alignmentPoint(), 3 + kH / 3, 2.5, "text");
  EXPECT_NEAR(Turn(text->rotation()), -kPi / 2, 1e-6);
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
  QyDbExtents box;
  ASSERT_EQ(dim->getGeomExtents(box), Qycore::eOk);
  ExpectPoint(box.minPoint(), 0, 0, "min");
  ExpectPoint(box.maxPoint(), 3, 5, "max");
  ASSERT_EQ(dim->transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, 2, 0))), Qycore::eOk);
  ExpectPoint(dim->point1(), 1, 7, "point");
  ExpectPoint(dim->point2(), 1, 2, "foot");
  ExpectPoint(dim->point3(), 4, 7, "placed");
}

}  // namespace
