// The coordinate annotation in a started control: its six pieces in order on either side, the
// user-system coordinates it shows over the world points it keeps, its grips and extents, its
// filing (a read one has weight 25) and a DXF round trip that ezdxf reads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/control/tests/ControlTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/cadtools/CadToolsClasses.h"
#include "plugins/cadtools/KvCADCoorDraw.h"

namespace {

using cadtools::KvCADCoorDraw;

class CoorDraw : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    cadtools::RegisterCadToolsClasses(cadtools::CadToolsClasses());
    control = Make();
    ASSERT_NE(control, nullptr);
    database = KvDraw::GetDatabase(control);
    ASSERT_NE(database, nullptr);
  }

  static std::vector<std::unique_ptr<QyDbEntity>> Pieces(const QyDbEntity& entity) {
    QyArray<void*> raw;
    EXPECT_EQ(entity.explode(raw), Qycore::eOk);
    std::vector<std::unique_ptr<QyDbEntity>> pieces;
    for (int i = 0; i < raw.length(); ++i) pieces.emplace_back(static_cast<QyDbEntity*>(raw[i]));
    return pieces;
  }

  COcxDlg* control = nullptr;
  QyDbDatabase* database = nullptr;
};

struct Side {
  const char* name;
  QyGePoint3d textPoint;
  int horizontalMode;
  // +1 when texts and shelf lie right of the text point, -1 left.
  double sign;
};

// Texts above and below the shelf, half a text height off the text point on the leader's side;
// the shelf 1.1 times the wider text long; the leader; the two arrow lines of the symbol size
// at ±30° about the leader, meeting at the point.
TEST_F(CoorDraw, ExplodesIntoSixPiecesInOrderOnEitherSide) {
  const Side sides[] = {{"right", QyGePoint3d(30, 20, 0), 0, 1.0},
                        {"left", QyGePoint3d(-30, 20, 0), 2, -1.0},
                        {"straight up counts as right", QyGePoint3d(0, 20, 0), 0, 1.0}};
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    KvCADCoorDraw mark(QyGePoint3d(0, 0, 0), side.textPoint);
    mark.m_textHeight = 4;
    mark.m_symbolSize = 3;
    mark.m_lineWeight = 50;
    auto pieces = Pieces(mark);
    ASSERT_EQ(pieces.size(), 6u);
    auto* upper = QyDbText::cast(pieces[0].get());
    auto* lower = QyDbText::cast(pieces[1].get());
    ASSERT_TRUE(upper != nullptr && lower != nullptr);
    EXPECT_EQ(CString(upper->textStringConst()), CString(L"Y = 0.00"));
    EXPECT_EQ(CString(lower->textStringConst()), CString(L"X = 0.00"));
    const QyGePoint3d& t = side.textPoint;
    EXPECT_TRUE(upper->position().isEqualTo(QyGePoint3d(t.x + side.sign * 2, t.y + 1, 0)));
    EXPECT_TRUE(lower->alignmentPoint().isEqualTo(QyGePoint3d(t.x + side.sign * 2, t.y - 5, 0)));
    EXPECT_EQ(static_cast<int>(upper->horizontalMode()), side.horizontalMode);
    EXPECT_EQ(static_cast<int>(lower->verticalMode()), 1);
    EXPECT_EQ(upper->height(), 4);
    std::vector<QyDbLine*> lines;
    for (int i = 2; i < 6; ++i) lines.push_back(QyDbLine::cast(pieces[i].get()));
    for (QyDbLine* line : lines) {
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(static_cast<int>(line->lineWeight()), 50);
    }
    QyDbExtents box;
    ASSERT_EQ(upper->getGeomExtents(box), Qycore::eOk);
    const double shelf = lines[0]->endPoint().x - t.x;
    EXPECT_GT(side.sign * shelf, 1.1 * (box.maxPoint().x - box.minPoint().x) - 1e-9);
    EXPECT_TRUE(lines[0]->startPoint().isEqualTo(t));
    EXPECT_TRUE(lines[1]->startPoint().isEqualTo(QyGePoint3d(0, 0, 0)));
    EXPECT_TRUE(lines[1]->endPoint().isEqualTo(t));
    const double leader = std::atan2(t.y, t.x);
    const double turns[] = {leader + 0.5235987666666667, leader - 0.5235987666666667};
    for (int i = 0; i < 2; ++i) {
      const QyGeVector3d arm = lines[2 + i]->endPoint() - lines[2 + i]->startPoint();
      EXPECT_TRUE(lines[2 + i]->startPoint().isEqualTo(QyGePoint3d(0, 0, 0)));
      EXPECT_NEAR(arm.length(), 3, 1e-12);
      EXPECT_NEAR(std::atan2(arm.y, arm.x), turns[i], 1e-9);
    }
  }
}

// The texts show the point in the current user system while the entity keeps world points; a
// point at the text point gives arrow lines of no length rather than undefined ones.
TEST_F(CoorDraw, ShowsUserCoordinatesOfTheWorldPoint) {
  database->imp()->setUcsMatrix(QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0)));
  KvCADCoorDraw mark(QyGePoint3d(15.5, 27.25, 0), QyGePoint3d(15.5, 27.25, 0));
  auto pieces = Pieces(mark);
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(CString(QyDbText::cast(pieces[0].get())->textStringConst()), CString(L"Y = 7.25"));
  EXPECT_EQ(CString(QyDbText::cast(pieces[1].get())->textStringConst()), CString(L"X = 5.50"));
  EXPECT_TRUE(mark.m_point.isEqualTo(QyGePoint3d(15.5, 27.25, 0)));
  const QyDbLine* arm = QyDbLine::cast(pieces[4].get());
  EXPECT_TRUE(arm->endPoint().isEqualTo(arm->startPoint()));
}

// Grip 1 moves only the text point, grip 0 only the point; the extents are the two points'.
TEST_F(CoorDraw, GripsAndExtentsAreTheTwoPoints) {
  KvCADCoorDraw mark(QyGePoint3d(0, 0, 0), QyGePoint3d(30, 20, 0));
  QyArray<QyGePoint3d> grips;
  QyArray<int> modes, ids;
  ASSERT_EQ(mark.getGripPoints(grips, modes, ids), Qycore::eOk);
  ASSERT_EQ(grips.length(), 2);
  QyArray<int> which;
  which.append(1);
  mark.moveGripPointsAt(which, QyGeVector3d(5, -5, 0));
  EXPECT_TRUE(mark.m_point.isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(mark.m_textPoint.isEqualTo(QyGePoint3d(35, 15, 0)));
  auto pieces = Pieces(mark);
  EXPECT_TRUE(QyDbLine::cast(pieces[2].get())->startPoint().isEqualTo(QyGePoint3d(35, 15, 0)));
  QyDbExtents box;
  ASSERT_EQ(mark.getGeomExtents(box), Qycore::eOk);
  EXPECT_TRUE(box.minPoint().isEqualTo(QyGePoint3d(0, 0, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(QyGePoint3d(35, 15, 0)));
}

// Both filers give back the points and sizes; the custom-entity filer leaves out the entity
// data; the line weight is not kept.
TEST_F(CoorDraw, ReadsBackWhatItWroteWithWeight25) {
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    SCOPED_TRACE(static_cast<int>(type));
    KvCADCoorDraw written(QyGePoint3d(1, 2, 0), QyGePoint3d(-3, 4, 0));
    written.m_textHeight = 2.5;
    written.m_symbolSize = 1.5;
    written.m_lineWeight = 70;
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written.dwgOutFields(&filer), Qycore::eOk);
    if (type == QyDb::kCustomEntityFiler) {
      EXPECT_EQ(filer.tell(), 5);
    }
    filer.seek(0, 0);
    KvCADCoorDraw read;
    read.m_lineWeight = 9;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_TRUE(read.m_point.isEqualTo(QyGePoint3d(1, 2, 0)));
    EXPECT_TRUE(read.m_textPoint.isEqualTo(QyGePoint3d(-3, 4, 0)));
    EXPECT_EQ(read.m_textHeight, 2.5);
    EXPECT_EQ(read.m_symbolSize, 1.5);
    EXPECT_EQ(read.m_lineWeight, 25);
  }
}

// What ezdxf finds in the saved drawing: one reference to a block of two texts and four lines.
constexpr const char* kCheckScript = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
for e in d.modelspace().query('INSERT'):
    block = d.blocks[e.dxf.name]
    print(' '.join(x.dxftype() for x in block))
    print(' | '.join(x.dxf.text for x in block.query('TEXT')))
)PY";

TEST_F(CoorDraw, GoesThroughDxfAndComesBack) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  auto* mark = new KvCADCoorDraw(QyGePoint3d(12, 34, 0), QyGePoint3d(40, 50, 0));
  mark->m_textHeight = 3;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
  }
  const std::string path = folder->File("coor.dxf");
  ASSERT_EQ(KvDraw::SaveDwg(control, CString(path.c_str()), nullptr, 409, nullptr, nullptr), 1);
  const std::string script = folder->Write("check.py", kCheckScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + path),
            "audit 0\nTEXT TEXT LINE LINE LINE LINE\nY = 34.00 | X = 12.00\n");

  COcxDlg* other = Make();
  ASSERT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                            0, nullptr, false, 0),
            1);
  QyDbObjectPointer<QyDbBlockTableRecord> space(KvDraw::GetDatabase(other)->modelSpace(),
                                                QyDb::kForRead);
  QyDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
  int found = 0;
  for (; !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    const KvCADCoorDraw* back = KvCADCoorDraw::cast(entity.object());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->m_point.isEqualTo(QyGePoint3d(12, 34, 0)));
    EXPECT_TRUE(back->m_textPoint.isEqualTo(QyGePoint3d(40, 50, 0)));
    EXPECT_EQ(back->m_textHeight, 3);
    EXPECT_EQ(back->m_lineWeight, 25);
    ++found;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
