// A drawing holding every kind of mark saved to DXF: ezdxf audits it clean and finds each mark
// as a reference to a block of its pieces, every cloud arc spanning what its bulge says; read
// back, saved and read again with the mark classes the marks come back, and without them the
// references keep their tags through a save, so that the classes find their marks again.
#include <map>
#include <string>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/tests/ModelSpaceIds.h"
#include "platform/testing/PythonCheck.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "cadapi/entities/QyDbLine.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvMarkEvent.h"
#include "plugins/cadtools/review/KvMarkIdSets.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"
#include "plugins/cadtools/review/tests/ReviewMarkFixture.h"

namespace {

using namespace CKvReviewcomments;

// The audit's error count; the entity types of each model-space reference's block, sorted;
// then how many bulged polyline segments there are and how many of them ezdxf's own arc of the
// bulge does not give the span 4·atan(0.9).
constexpr const char* kCheckScript = R"PY(
import sys, math, ezdxf
from ezdxf.math import bulge_to_arc
d = ezdxf.readfile(sys.argv[1])
print('audit', len(d.audit().errors))
kinds = []
arcs = bad = 0
want = 4 * math.atan(0.9)
for e in d.modelspace().query('INSERT'):
    block = d.blocks[e.dxf.name]
    kinds.append(' '.join(sorted(set(x.dxftype() for x in block))))
    for p in block.query('LWPOLYLINE'):
        pts = list(p.get_points('xyb'))
        n = len(pts) if p.closed else len(pts) - 1
        for i in range(n):
            x0, y0, b = pts[i]
            x1, y1, _ = pts[(i + 1) % len(pts)]
            if b == 0 or (x0, y0) == (x1, y1):
                continue
            arcs += 1
            c, a0, a1, r = bulge_to_arc((x0, y0), (x1, y1), b)
            span = (a1 - a0) % (2 * math.pi)
            if abs(b - 0.9) > 1e-12 or abs(span - want) > 1e-9:
                bad += 1
for k in sorted(kinds):
    print('insert', k)
print('arcs', arcs > 50, 'bad', bad)
)PY";

class ReviewMarksInDxf : public ReviewMarks {
 protected:
  QyDbObjectId Add(QyDbDatabase* into, QyDbEntity* mark) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(into->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mark), Qycore::eOk);
    mark->close();
    return id;
  }

  // A symbol block as the mark library holds one: a circle.
  void AddSymbolBlock(const wchar_t* name) {
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForWrite);
    ASSERT_EQ(table.openStatus(), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    QyDbObjectId id;
    ASSERT_EQ(table->add(id, block), Qycore::eOk);
    auto* circle = new QyDbCircle(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 2.0);
    QyDbObjectId circleId;
    EXPECT_EQ(block->appendAcDbEntity(circleId, circle), Qycore::eOk);
    circle->close();
    block->close();
  }

  void AddEveryKind() {
    auto* view = new CKvViewMarkEnt();
    view->m_secondPoint = QyGePoint3d(40, 30, 0);
    view->m_cloudStep = 4;
    view->setLabelPoint(QyGePoint3d(60, 50, 0));
    view->textBox().m_text = CString(L"尺寸缺失");
    view->statusFlag().m_number = 1;
    Add(database, view);
    auto* lead = new CKvLeadMarkEnt();
    lead->m_firstPoint = QyGePoint3d(100, 0, 0);
    lead->m_secondPoint = QyGePoint3d(140, 20, 0);
    Add(database, lead);
    auto* polygon = new CKvPolygonalMarkEnt();
    polygon->m_points = {{0, 100, 0}, {40, 100, 0}, {20, 140, 0}};
    polygon->m_cloudStep = 3;
    Add(database, polygon);
    auto* curve = new CKvCurveRangeMarkEnt();
    curve->m_points = {{100, 100, 0}, {140, 110, 0}, {120, 150, 0}};
    curve->m_cloudStep = 3;
    Add(database, curve);
    auto* free = new CKvFreeDraw();
    free->m_strokes = {{{200, 0, 0}, {210, 5, 0}, {220, 0, 0}}, {{200, 20, 0}, {230, 20, 0}}};
    Add(database, free);
    AddSymbolBlock(L"SmartMarkQRed");
    auto* symbol = new CKvSymbolMarkEnt();
    symbol->m_position = QyGePoint3d(250, 50, 0);
    symbol->m_blockName = CString(L"SmartMarkQRed");
    symbol->m_scale = 2.0f;
    Add(database, symbol);
  }

  // The model space's entities by class name.
  static std::map<std::wstring, int> Classes(QyDbDatabase* db) {
    std::map<std::wstring, int> found;
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      ++found[std::wstring(CString(entity->isA()->name()).GetString())];
    }
    return found;
  }

  template <class T>
  static std::vector<QyDbObjectId> Of(QyDbDatabase* db) {
    return kvtest::ModelSpaceIdsOf<T>(db);
  }

  QyDbDatabase* ReadInto(const std::string& path) {
    COcxDlg* other = Make();
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(KvDraw::ReadDwg(other, CString(path.c_str()), false, Qycore::kReadAll, nullptr,
                              nullptr, 0, nullptr, false, 0),
              1);
    return KvDraw::GetDatabase(other);
  }

  static bool Save(QyDbDatabase* db, const std::string& path) {
    COcxDlg* owner = nullptr;
    std::vector<COcxDlg*> live;
    KvDraw::getAllKvDraw(live);
    for (COcxDlg* control : live)
      if (KvDraw::GetDatabase(control) == db) owner = control;
    return owner != nullptr &&
           KvDraw::SaveDwg(owner, CString(path.c_str()), nullptr, 409, nullptr, nullptr) == 1;
  }

  const std::map<std::wstring, int> kEveryKind = {
      {L"CKvViewMarkEnt", 1},       {L"CKvLeadMarkEnt", 1}, {L"CKvPolygonalMarkEnt", 1},
      {L"CKvCurveRangeMarkEnt", 1}, {L"CKvFreeDraw", 1},    {L"CKvSymbolMarkEnt", 1}};
};

TEST_F(ReviewMarksInDxf, EveryKindGoesThroughDxfWithAndWithoutTheClasses) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  AddEveryKind();
  const std::string first = folder->File("marks.dxf");
  ASSERT_TRUE(Save(database, first));
  const std::string script = folder->Write("check.py", kCheckScript);
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + first),
            "audit 0\ninsert HATCH LINE LWPOLYLINE TEXT\ninsert INSERT\ninsert LINE\n"
            "insert LWPOLYLINE\ninsert LWPOLYLINE\ninsert LWPOLYLINE\narcs True bad 0\n");

  QyDbDatabase* back = ReadInto(first);
  EXPECT_EQ(Classes(back), kEveryKind);
  {
    QyDbObjectPointer<CKvViewMarkEnt> view(Of<CKvViewMarkEnt>(back).at(0), QyDb::kForRead);
    EXPECT_EQ(view->textBox().m_text, CString(L"尺寸缺失"));
    EXPECT_TRUE(view->m_labelPoint.isEqualTo(QyGePoint3d(60, 50, 0)));
    EXPECT_EQ(view->statusFlag().m_statusKind, 1);
    QyDbObjectPointer<CKvFreeDraw> free(Of<CKvFreeDraw>(back).at(0), QyDb::kForRead);
    ASSERT_EQ(free->m_strokes.size(), 2u);
    EXPECT_TRUE(free->m_strokes[1][1].isEqualTo(QyGePoint3d(230, 20, 0)));
    QyDbObjectPointer<CKvSymbolMarkEnt> symbol(Of<CKvSymbolMarkEnt>(back).at(0), QyDb::kForRead);
    EXPECT_EQ(symbol->m_scale, 2.0f);
    QyDbObjectPointer<CKvPolygonalMarkEnt> polygon(Of<CKvPolygonalMarkEnt>(back).at(0),
                                                   QyDb::kForRead);
    EXPECT_EQ(polygon->m_cloudStep, 3);
  }
  const std::string second = folder->File("again.dxf");
  ASSERT_TRUE(Save(back, second));
  EXPECT_EQ(Classes(ReadInto(second)), kEveryKind);

  // Without the classes every mark is the reference to its pieces, and a save keeps its tags.
  QyRxClass* base = CKvBaseMark::desc();
  QyRxClass* symbolClass = CKvSymbolMarkEnt::desc();
  Kv::deleteQyRxClass(base);
  Kv::deleteQyRxClass(symbolClass);
  QyDbDatabase* plain = ReadInto(second);
  EXPECT_EQ(Of<QyDbBlockReference>(plain).size(), 6u);
  EXPECT_EQ(Classes(plain).count(L"CKvViewMarkEnt"), 0u);
  const std::string third = folder->File("plain.dxf");
  ASSERT_TRUE(Save(plain, third));
  EXPECT_EQ(kvtest::CommandOutput("/usr/bin/python3 " + script + " " + third).substr(0, 8),
            "audit 0\n");
  RegisterReviewMarkClasses();
  EXPECT_EQ(Classes(ReadInto(third)), kEveryKind);
}

// Opening a drawing collects every entity on the marks' layer into the drawing's own set, marks
// or not; an entity on another layer is not collected, and the first drawing's set stays its.
TEST_F(ReviewMarksInDxf, OpeningADrawingCollectsTheEntitiesOnTheMarksLayer) {
  if (const std::string why = MissingForDrawings(); !why.empty()) GTEST_SKIP() << why;
  RegistMarkEvent();
  const QyDbObjectId layer = KvDraw::getKvDimLayerId(database);
  ASSERT_FALSE(layer.isNull());
  for (int i = 0; i < 3; ++i) {
    auto* mark = new CKvViewMarkEnt();
    mark->m_firstPoint = QyGePoint3d(10.0 * i, 0, 0);
    mark->m_secondPoint = QyGePoint3d(10.0 * i + 5, 5, 0);
    mark->setLayer(layer, true);
    Add(database, mark);
  }
  auto* line = new QyDbLine(QyGePoint3d(0, 20, 0), QyGePoint3d(30, 20, 0));
  line->setLayer(layer, true);
  Add(database, line);
  Add(database, new CKvLeadMarkEnt());
  const std::string path = folder->File("layer.dxf");
  ASSERT_TRUE(Save(database, path));
  QyDbDatabase* opened = ReadInto(path);
  EXPECT_EQ(MarkIdsOf(opened).size(), 4u);
  EXPECT_TRUE(MarkIdsOf(database).empty());
}

}  // namespace
