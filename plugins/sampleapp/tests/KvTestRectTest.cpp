// The test rectangle: what it explodes into (the wide outline and the two dimensions 12 units
// off, also for equal corners), grips, a transform taking it along, its filed corners through
// both filers, its command and function, and a drawing of one through DXF, audited clean by
// ezdxf and read back as a test rectangle; the freehand cloud and the text prompt from
// injected input; the user key in a message box.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/KvDrawHost.h"
#include "drawcore/control/tests/DrawCommandTestSupport.h"
#include "drawcore/control/tests/ModelSpaceIds.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/win/MessageBox.h"
#include "plugins/sampleapp/CTestRect.h"
#include "plugins/sampleapp/SampleAppRegistration.h"

namespace {

using Pieces = std::vector<std::unique_ptr<QyDbEntity>>;

Pieces Explode(const CTestRect& rectangle) {
  QyArray<void*> raw;
  EXPECT_EQ(rectangle.explode(raw), Qycore::eOk);
  Pieces pieces;
  for (int i = 0; i < raw.length(); ++i) pieces.emplace_back(static_cast<QyDbEntity*>(raw[i]));
  return pieces;
}

bool Near(const QyGePoint3d& p, double x, double y) {
  return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

constexpr const char* kReader = R"PY(
for e in d.modelspace():
    if e.dxftype() == 'LWPOLYLINE':
        print('LWPOLYLINE', int(e.closed), e.dxf.const_width,
              ' '.join('%g %g %g' % (p[0], p[1], p[4]) for p in e.get_points()))
    elif e.dxftype() == 'INSERT':
        print('-'.join(['INSERT'] + [p.dxftype() for p in d.blocks[e.dxf.name]]))
audit = d.audit()
print('audit', len(audit.errors), len(audit.fixes))
)PY";

class TestRect : public DrawCommandTest {
 protected:
  TestRect() : DrawCommandTest(kReader) {}
  void SetUp() override {
    DrawCommandTest::SetUp();
    if (SetUpStopped()) return;
    sampleapp::RegisterAll();
    KvDraw::SetCurOcxHandle(control);
    database = KvDraw::GetDatabase(control);
    // One drawing unit a pixel, so that cursor moves are measured in units.
    KvViewData* view = Doc()->ViewData();
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0),
                recomputed);
  }
  void TearDown() override {
    sampleapp::UnregisterFunctions();
    DrawCommandTest::TearDown();
  }
  bool Call(const TCHAR* name, KvResbuf* in, KvResbuf* out) {
    return Kv::CallCustomFunction(name, in, out);
  }

  QyDbDatabase* database = nullptr;
};

// Corners (10, 20) and (110, 70): the outline through the four corners, closed and 2 wide; the
// first dimension measures the left edge with its line 12 units left of it, the second the
// bottom edge with its line 12 below it, both 0.3 high at scale 20 in the drawing's style.
// Equal corners give a degenerate outline and two dimensions of length 0.
TEST_F(TestRect, ExplodeGivesTheWideOutlineAndTwoDimensionsTwelveUnitsOff) {
  const struct {
    QyGePoint3d first, second;
    QyGePoint3d leftLine, belowLine;
  } cases[] = {
      {{10, 20, 0}, {110, 70, 0}, {-2, 45, 0}, {60, 8, 0}},
      {{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}},
  };
  for (const auto& c : cases) {
    CTestRect rectangle;
    rectangle.setFirstCorner(c.first);
    rectangle.setSecondCorner(c.second);
    const Pieces pieces = Explode(rectangle);
    ASSERT_EQ(pieces.size(), 3u);
    const auto* outline = QyDbPolyline::cast(pieces[0].get());
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isClosed());
    double width = 0;
    outline->getConstantWidth(width);
    EXPECT_EQ(width, 2.0);
    const double corners[][2] = {{c.first.x, c.first.y},
                                 {c.first.x, c.second.y},
                                 {c.second.x, c.second.y},
                                 {c.second.x, c.first.y}};
    ASSERT_EQ(outline->numVerts(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
      QyGePoint2d at;
      outline->getPointAt(i, at);
      EXPECT_EQ(at.x, corners[i][0]) << i;
      EXPECT_EQ(at.y, corners[i][1]) << i;
    }
    const auto* left = QyDbAlignedDimension::cast(pieces[1].get());
    const auto* below = QyDbAlignedDimension::cast(pieces[2].get());
    ASSERT_TRUE(left != nullptr && below != nullptr);
    EXPECT_TRUE(Near(left->xLine2Point(), c.first.x, c.second.y));
    EXPECT_TRUE(Near(below->xLine2Point(), c.second.x, c.first.y));
    for (const QyDbAlignedDimension* d : {left, below}) {
      EXPECT_TRUE(Near(d->xLine1Point(), c.first.x, c.first.y));
      EXPECT_DOUBLE_EQ(d->dimtxt(), 0.3);
      EXPECT_DOUBLE_EQ(d->dimscale(), 20.0);
      EXPECT_EQ(d->dimensionStyle(), database->dimstyle());
    }
    EXPECT_TRUE(Near(left->dimLinePoint(), c.leftLine.x, c.leftLine.y))
        << left->dimLinePoint().x << " " << left->dimLinePoint().y;
    EXPECT_TRUE(Near(below->dimLinePoint(), c.belowLine.x, c.belowLine.y))
        << below->dimLinePoint().x << " " << below->dimLinePoint().y;
  }
}

// Only the first listed grip moves; a transform moves both corners.
TEST_F(TestRect, GripsAndTransformsMoveItsCorners) {
  CTestRect rectangle;
  rectangle.setFirstCorner(QyGePoint3d(0, 0, 0));
  rectangle.setSecondCorner(QyGePoint3d(10, 10, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  rectangle.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  EXPECT_TRUE(Near(grips[1], 10, 10));
  const struct {
    std::vector<int> indices;
    QyGePoint3d first, second;
  } cases[] = {
      {{1}, {0, 0, 0}, {20, 10, 0}},
      {{0, 1}, {10, 0, 0}, {20, 10, 0}},
      {{5}, {10, 0, 0}, {20, 10, 0}},
  };
  for (const auto& c : cases) {
    QyArray<int> indices;
    for (int i : c.indices) indices.append(i);
    EXPECT_EQ(rectangle.moveGripPointsAt(indices, QyGeVector3d(10, 0, 0)), Qycore::eOk);
    EXPECT_TRUE(Near(rectangle.firstCorner(), c.first.x, c.first.y)) << c.indices.size();
    EXPECT_TRUE(Near(rectangle.secondCorner(), c.second.x, c.second.y)) << c.indices.size();
  }
  ASSERT_EQ(rectangle.transformBy(QyGeMatrix3d::translation(QyGeVector3d(5, -5, 0))), Qycore::eOk);
  EXPECT_TRUE(Near(rectangle.firstCorner(), 15, -5));
  EXPECT_TRUE(Near(rectangle.secondCorner(), 25, 5));
  QyDbExtents extents;
  ASSERT_EQ(rectangle.getGeomExtents(extents), Qycore::eOk);
  EXPECT_TRUE(Near(extents.minPoint(), 15, -5));
  EXPECT_TRUE(Near(extents.maxPoint(), 25, 5));
}

// Both filers give the corners back exactly, the version written first is 1, and the entity
// part is filed except for filer type 10.
TEST_F(TestRect, FilingGivesBothCornersBackExactly) {
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    CTestRect written;
    written.setFirstCorner(QyGePoint3d(0.1, 1.0 / 3.0, 7));
    written.setSecondCorner(QyGePoint3d(-1e300, 2.5, 0));
    written.setColorIndex(4);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written.dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    if (type == QyDb::kCustomEntityFiler) {
      int version = 0;
      filer.readInt(&version);
      EXPECT_EQ(version, 1);
      filer.seek(0, 0);
    }
    CTestRect read;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(read.firstCorner(), written.firstCorner());
    EXPECT_EQ(read.secondCorner(), written.secondCorner());
    if (type == QyDb::kCopyFiler) {
      EXPECT_EQ(read.colorIndex(), 4);
    }
  }
}

// The command adds one from (100, 100) to (300, 300); the function with no items one at the
// origin, and it answers its id. Saved as DXF the rectangle is a reference to a block of its
// pieces that ezdxf audits clean, and it reads back as a test rectangle.
TEST_F(TestRect, TheCommandAndTheFunctionAddRectanglesThatGoThroughDxf) {
  Run(L"sampleapp_TestRect");
  KvResbuf none, out;
  ASSERT_TRUE(Call(_T("sampleapp_DrawRect"), &none, &out));
  ASSERT_EQ(out.GetCount(), 1);
  const std::vector<QyDbObjectId> made = kvtest::ModelSpaceIdsOf<CTestRect>(database);
  ASSERT_EQ(made.size(), 2u);
  int64_t answered = 0;
  ASSERT_TRUE(out.AtObjectId(0, answered));
  QyDbObjectId atOrigin;
  atOrigin.setFromOldId(answered);
  ASSERT_TRUE(atOrigin == made[0] || atOrigin == made[1]);
  const QyDbObjectId commanded = atOrigin == made[0] ? made[1] : made[0];
  {
    QyDbObjectPointer<CTestRect> first(commanded, QyDb::kForRead);
    EXPECT_TRUE(Near(first->firstCorner(), 100, 100));
    EXPECT_TRUE(Near(first->secondCorner(), 300, 300));
    QyDbObjectPointer<CTestRect> second(atOrigin, QyDb::kForRead);
    EXPECT_TRUE(Near(second->firstCorner(), 0, 0));
    EXPECT_TRUE(Near(second->secondCorner(), 0, 0));
  }
  const std::vector<Entity> saved = Saved();
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.back().type, "audit");
  EXPECT_EQ(saved.back().numbers, (std::vector<double>{0, 0})) << "no error, nothing to fix";
  int whole = 0;
  for (const Entity& e : saved) whole += e.type == "INSERT-LWPOLYLINE-DIMENSION-DIMENSION" ? 1 : 0;
  EXPECT_EQ(whole, 2) << "each rectangle as its three pieces, also the one of size 0";

  COcxDlg* other = Make();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(folder->File("saved.dxf").c_str()), false,
                            Qycore::kReadAll, nullptr, nullptr, 0, nullptr, false, 0),
            1);
  int found = 0;
  for (const QyDbObjectId& id : kvtest::ModelSpaceIdsOf<CTestRect>(KvDraw::GetDatabase(other))) {
    QyDbObjectPointer<CTestRect> read(id, QyDb::kForRead);
    ASSERT_EQ(read.openStatus(), Qycore::eOk);
    found += Near(read->firstCorner(), 100, 100) && Near(read->secondCorner(), 300, 300) ? 1 : 0;
  }
  EXPECT_EQ(found, 1);
}

// A first point, cursor moves 49 units (nothing) and 51 units (a point) from the last one, and
// a pick: a closed polyline of clockwise arcs through the first point, the 51-unit move and
// the pick. Esc at the first point or during the drag adds nothing, and the answer is true.
TEST_F(TestRect, TheFreehandCloudTakesMovesOfMoreThanFiftyUnits) {
  const QyGePoint3d first = Click(100, 100);
  const POINT start = Pixel(first.x, first.y);
  input->Move(start.x + 49, start.y);
  input->Move(start.x + 51, start.y);
  const QyGePoint3d far = Drawing(POINT{start.x + 51, start.y});
  ASSERT_NEAR(far.distanceTo(first), 51, 1e-6) << "a unit a pixel";
  // The cursor's move to the pick lays down a point, and the pick one more.
  const QyGePoint3d last = Click(far.x, far.y + 80);
  KvResbuf none;
  EXPECT_TRUE(Call(_T("MyTest"), &none, nullptr));
  const std::vector<Entity> saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  ASSERT_EQ(saved[0].type, "LWPOLYLINE");
  ExpectNumbers(saved[0], {1, 0, first.x, first.y, -0.9, far.x, far.y, -0.9, last.x, last.y, -0.9,
                           last.x, last.y, -0.9});

  for (int escapes : {1, 2}) {
    input->Esc();
    if (escapes == 2) {
      Click(100, 100);
      input->Move(start.x + 200, start.y).Esc();
    }
    EXPECT_TRUE(Call(_T("MyTest"), &none, nullptr));
    EXPECT_EQ(ModelSpaceEntities().length(), 1) << escapes;
  }
}

// The typed text is answered; Esc and an empty answer answer nothing.
TEST_F(TestRect, TheTextPromptAnswersWhatWasTyped) {
  KvResbuf in, out;
  in.AddString(_T("名称"));
  Type(L"first floor");
  ASSERT_TRUE(Call(_T("sampleapp_GetString"), &in, &out));
  ASSERT_EQ(out.GetCount(), 1);
  CString text;
  ASSERT_TRUE(out.AtString(0, text));
  EXPECT_EQ(text, CString(_T("first floor")));
  input->Esc();
  EXPECT_FALSE(Call(_T("sampleapp_GetString"), &in, &out));
  input->Enter();
  EXPECT_FALSE(Call(_T("sampleapp_GetString"), nullptr, &out));
  EXPECT_EQ(out.GetCount(), 1);
}

// The control's "MyKey" shows in a message box with an OK button, an empty one without it.
TEST_F(TestRect, TheUserKeyShowsInAMessageBox) {
  WinMessageBoxScript boxes;
  boxes.Answer(IDOK).Answer(IDOK);
  KvResbuf none;
  EXPECT_TRUE(Call(_T("sampleapp_Test"), &none, nullptr));
  Kv::AddUserParam(control, _T("mykey"), _T("abc"));
  EXPECT_TRUE(Call(_T("sampleapp_Test"), &none, nullptr));
  const std::vector<WinMessageBoxRecord> shown = boxes.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "");
  EXPECT_EQ(shown[1].text, "abc") << "the key is found whatever its case";
  EXPECT_EQ(shown[1].type & 0xF, static_cast<unsigned>(MB_OK));
}

}  // namespace
