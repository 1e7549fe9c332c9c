// The commands that measure an entity chosen under the cursor, in a control with a drawing made
// by ezdxf: the cursor takes only entities of the wanted kinds, a click beside them keeps the
// prompt, the foot is found on the extended line or as a polyline's nearest point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "plugins/annotate/AnnotateRegistration.h"
#include "plugins/annotate/AnnotationScale.h"
#include "plugins/annotate/KvCADArcLengthDimension.h"
#include "plugins/annotate/KvCADComCircleDimension.h"
#include "plugins/annotate/KvCADConTiDimension.h"
#include "plugins/annotate/KvCADPtToLineDimension.h"
#include "plugins/annotate/KvCADViewLengthDimension.h"
#include "plugins/annotate/KvLastViewLength.h"
#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "kernel/view/KvViewData.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/database/QyDbDatabase.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// A line, a circle, an arc and a polyline apart from each other.
constexpr const char* kDrawing = R"PY(
import sys, ezdxf
d = ezdxf.new()
m = d.modelspace()
m.add_line((-10, 0), (10, 0))
m.add_circle((30, 0), 3)
m.add_arc((0, 30), 10, 0, 90)
m.add_lwpolyline([(40, 0), (50, 0), (50, 10)])
d.saveas(sys.argv[1])
)PY";

// The audit's error and fix counts; then each model-space entity by its type, a block reference
// with the number of its block's pieces, texts and arcs.
constexpr const char* kReader = R"PY(
auditor = d.audit()
print('AUDIT', len(auditor.errors), len(auditor.fixes))
for e in d.modelspace():
    if e.dxftype() != 'INSERT':
        print(e.dxftype())
        continue
    block = list(d.blocks.get(e.dxf.name))
    print('INSERT', len(block), sum(p.dxftype() == 'TEXT' for p in block),
          sum(p.dxftype() == 'ARC' for p in block))
)PY";

class PickCommands : public DrawCommandTest {
 protected:
  PickCommands() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    annotate::RegisterAll();
    annotate::SetCurrentAnnotationScale(1.0);
    ASSERT_TRUE(OpenMade(folder->Write("made.py", kDrawing), "made.dxf"));
    // The whole drawing in view, the pick window under three units across. The selection finds
    // what the display data holds, rebuilt for this view.
    KvViewData* view = Doc()->ViewData();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(-15, -10, 0), QyGePoint3d(65, 50, 0), recomputed);
    ASSERT_LT(KvDraw::ViewLongToDocCoord(control, 20), 4.0);
    QyDbObjectId space = Doc()->GetDatabase()->modelSpace();
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(Doc()->DisplayHandle(), space, nullptr, false, false, 0.0));
  }
  template <class T>
  std::vector<QyDbObjectId> Of() {
    std::vector<QyDbObjectId> found;
    for (const QyDbObjectId& id : ModelSpaceEntities()) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      if (e.openStatus() == Qycore::eOk && T::cast(e.object()) != nullptr) found.push_back(id);
    }
    return found;
  }
};

void ExpectPoint(const QyGePoint3d& p, double x, double y, const char* what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST_F(PickCommands, TheFootIsOnTheLineUnderTheCursorExtendedOrThePolylinesNearestPoint) {
  const struct {
    const char* name;
    const wchar_t* point;
    double pointX;
    double clickX, clickY;
    double footX, footY;
  } cases[] = {
      {"perpendicular", L"0,5", 0, 5, 0, 0, 0},
      {"beyond the line's end", L"15,5", 15, -5, 0, 15, 0},
      {"polyline corner", L"55,-5", 55, 45, 0, 50, 0},
  };
  for (const auto& c : cases) {
    Type(c.point);
    Click(c.clickX, c.clickY);
    Type(L"3,5");
    Run(L"Kv_PtToLine");
  }
  const auto made = Of<KvCADPtToLineDimension>();
  ASSERT_EQ(made.size(), std::size(cases));
  // Told apart by their measured point, whatever order the space keeps them in.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool seen = false;
    for (const QyDbObjectId& id : made) {
      QyDbObjectPointer<KvCADPtToLineDimension> dim(id, QyDb::kForRead);
      ASSERT_EQ(dim.openStatus(), Qycore::eOk);
      if (dim->point1().x != c.pointX) continue;
      seen = true;
      ExpectPoint(dim->point2(), c.footX, c.footY, "foot");
      ExpectPoint(dim->point3(), 3, 5, "placed");
      EXPECT_EQ(dim->layerId(), KvDraw::getKvDimLayerId(nullptr));
      EXPECT_EQ(dim->lineWeight(), 9);
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(PickCommands, OnlyLinesArePickedAndAClickBesideThemKeepsThePrompt) {
  // The circle, the arc, empty paper: the prompt is asked again each time; then the line.
  Type(L"0,5");
  Click(33, 0);
  Click(10, 30);
  Click(20, 20);
  Click(-5, 0);
  Type(L"3,5");
  Run(L"Kv_PtToLine");
  const auto made = Of<KvCADPtToLineDimension>();
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<KvCADPtToLineDimension> dim(made[0], QyDb::kForRead);
  ExpectPoint(dim->point2(), 0, 0, "the foot on the line, the last clicked");
  // Only beside the line, then Esc: nothing.
  Type(L"0,5");
  Click(33, 0);
  input->Esc();
  Run(L"Kv_PtToLine");
  EXPECT_EQ(Of<KvCADPtToLineDimension>().size(), 1u);
}

TEST_F(PickCommands, TheArcAndTheCircleUnderTheCursorAreMeasuredAndOthersPassedOver) {
  // The line and the circle are passed over at the arc's prompt, the arc at the circle's.
  Click(5, 0);
  Click(33, 0);
  Click(10 * std::cos(0.7), 30 + 10 * std::sin(0.7));
  Type(L"0,45");
  Run(L"Kv_ArcLength");
  Click(10 * std::cos(0.7), 30 + 10 * std::sin(0.7));
  Click(30, 3);
  Type(L"30,10");
  Run(L"Kv_CompCircle");
  const auto arcs = Of<KvCADArcLengthDimension>();
  ASSERT_EQ(arcs.size(), 1u);
  QyDbObjectPointer<KvCADArcLengthDimension> arc(arcs[0], QyDb::kForRead);
  ExpectPoint(arc->center(), 0, 30, "centre");
  EXPECT_DOUBLE_EQ(arc->radius(), 10);
  EXPECT_NEAR(arc->startAngle(), 0, 1e-12);
  EXPECT_NEAR(arc->endAngle(), 3.14159265358979323846 / 2, 1e-12);
  ExpectPoint(arc->arcPoint(), 0, 45, "placed");
  EXPECT_EQ(arc->layerId(), KvDraw::getKvDimLayerId(nullptr));
  const auto labels = Of<KvCADComCircleDimension>();
  ASSERT_EQ(labels.size(), 1u);
  QyDbObjectPointer<KvCADComCircleDimension> label(labels[0], QyDb::kForRead);
  EXPECT_DOUBLE_EQ(label->radius(), 3);
  EXPECT_DOUBLE_EQ(label->perimeter(), 3 * 2 * 3.1415926);
  EXPECT_DOUBLE_EQ(label->area(), 3 * 3 * 3.1415926);
  ExpectPoint(label->textPosition(), 30, 10, "placed");
}

TEST_F(PickCommands, SavedAsDxfEachIsWhatItDrawsAuditCleanAndReadBackItsClassAgain) {
  Type(L"0,5");
  Click(5, 0);
  Type(L"3,5");
  Run(L"Kv_PtToLine");
  Click(10 * std::cos(0.7), 30 + 10 * std::sin(0.7));
  Type(L"0,45");
  Run(L"Kv_ArcLength");
  Click(30, 3);
  Type(L"30,10");
  Run(L"Kv_SetupAnno");
  for (const wchar_t* p : {L"60,0", L"70,0", L"70,5"}) Type(p);
  input->Enter();
  Run(L"Kv_Conti");
  const std::vector<Entity> saved = Saved();
  ASSERT_FALSE(saved.empty());
  ExpectNumbers(saved[0], {0, 0});
  std::vector<std::vector<double>> blocks;
  for (const Entity& e : saved)
    if (e.type == "INSERT") blocks.push_back(e.numbers);
  // Pieces, texts, arcs: the circle label, the point-to-line dimension, the arc length, the
  // chain (its total, two segments with their texts and three crosses).
  std::sort(blocks.begin(), blocks.end());
  EXPECT_EQ(blocks,
            (std::vector<std::vector<double>>{{3, 3, 0}, {6, 1, 0}, {6, 1, 1}, {11, 3, 0}}));

  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(folder->File("saved.dxf").c_str()), false,
                            Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0),
            Kv::kReadDrawOk);
  control = other;
  const auto lines = Of<KvCADPtToLineDimension>();
  const auto arcs = Of<KvCADArcLengthDimension>();
  const auto labels = Of<KvCADComCircleDimension>();
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(arcs.size(), 1u);
  ASSERT_EQ(labels.size(), 1u);
  QyDbObjectPointer<KvCADPtToLineDimension> line(lines[0], QyDb::kForRead);
  ExpectPoint(line->point2(), 0, 0, "foot");
  QyDbObjectPointer<KvCADArcLengthDimension> arc(arcs[0], QyDb::kForRead);
  EXPECT_DOUBLE_EQ(arc->radius(), 10);
  ExpectPoint(arc->arcPoint(), 0, 45, "placed");
  QyDbObjectPointer<KvCADComCircleDimension> label(labels[0], QyDb::kForRead);
  EXPECT_DOUBLE_EQ(label->area(), 9 * 3.1415926);
  const auto chains = Of<KvCADConTiDimension>();
  ASSERT_EQ(chains.size(), 1u);
  QyDbObjectPointer<KvCADConTiDimension> chain(chains[0], QyDb::kForRead);
  ASSERT_EQ(chain->points().length(), 3);
  EXPECT_TRUE(chain->points()[2].isEqualTo({70, 5, 0}));
}

TEST_F(PickCommands, TheChainTakesPointsStepsBackWithUAndEscapeMakesNone) {
  for (const wchar_t* p : {L"0,0", L"7,7", L"U", L"10,0"}) Type(p);
  input->Enter();
  Run(L"Kv_Conti");
  for (const wchar_t* p : {L"0,0", L"10,0"}) Type(p);
  input->Esc();
  Run(L"Kv_Conti");
  const auto made = Of<KvCADConTiDimension>();
  ASSERT_EQ(made.size(), 1u);
  QyDbObjectPointer<KvCADConTiDimension> chain(made[0], QyDb::kForRead);
  ASSERT_EQ(chain->points().length(), 2);
  EXPECT_TRUE(chain->points()[1].isEqualTo({10, 0, 0}));
  EXPECT_EQ(chain->layerId(), KvDraw::getKvDimLayerId(nullptr));
  EXPECT_EQ(chain->lineWeight(), 9);
}

TEST_F(PickCommands, ViewLengthLabelsGoWhenTheCommandEndsAndTheirMemoryWithTheDrawing) {
  for (const wchar_t* p : {L"60,20", L"70,20", L"70,25"}) Type(p);
  input->Enter();
  Run(L"Kv_Conti");
  ASSERT_EQ(Of<KvCADConTiDimension>().size(), 1u);
  QyDbObjectId space = Doc()->GetDatabase()->modelSpace();
  ASSERT_TRUE(KvBulidSpaceDataOpt::Do(Doc()->DisplayHandle(), space, nullptr, false, false, 0.0));
  // Two clicks on the chain, one beside everything, then Esc. After each click one set of
  // labels stands, with the chain's points, the new one in place of the one before; at the end
  // none.
  std::vector<QyDbObjectId> standing;
  const auto look = [&] {
    const auto labels = Of<KvCADViewLengthDimension>();
    EXPECT_EQ(labels.size(), 1u);
    if (labels.size() != 1) return;
    standing.push_back(labels[0]);
    QyDbObjectPointer<KvCADViewLengthDimension> dim(labels[0], QyDb::kForRead);
    EXPECT_EQ(dim->points().length(), 3);
  };
  Click(65, 20);
  input->Call(look);
  Click(70, 23);
  input->Call(look);
  Click(20, 20);
  input->Call(look);
  input->Esc();
  Run(L"Kv_ViewLength");
  // (A cleared record gives its handle back: the new labels may take the same id.)
  EXPECT_EQ(standing.size(), 3u) << "a click beside the chain labels the one found last";
  EXPECT_TRUE(Of<KvCADViewLengthDimension>().empty());
  EXPECT_EQ(Of<KvCADConTiDimension>().size(), 1u) << "the chain itself stays";

  // Labels remembered for a drawing are forgotten when its control goes, never opened later.
  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  KvDraw::SetCurOcxHandle(other);
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  ASSERT_NE(document, nullptr);
  annotate::KvLastViewLength& last = annotate::KvLastViewLength::Instance();
  last.setLast(document, Of<KvCADConTiDimension>().at(0));
  KvDraw::FreeKvDrawMem(other);
  EXPECT_TRUE(last.last(document).isNull());
}

}  // namespace
