// The multiline: defaults, vertices and their element lists, filing, filed counts that are
// refused before anything is allocated, and the graphics carried by its proxy entity.
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/tests/DrawTestSupport.h"

namespace {

using Mline = CurveTest;

// Segment numbers count up from base and fill numbers count down from its negative, so a value
// tells which list it came from: Segment(2, 1, 1) holds 1 and 2 as segment parameters and -1 as
// its fill. A count of 0 leaves that list empty.
QyMLSegment Segment(int seg, int fill, double base) {
  QyMLSegment s;
  for (int i = 0; i < seg; ++i) s.m_segParams.append(base + i);
  for (int i = 0; i < fill; ++i) s.m_areaFillParams.append(-base - i);
  return s;
}

TEST_F(Mline, ADefaultMultilineHasDataButNoGraphics) {
  QyDbMline m;
  EXPECT_TRUE(m.style().isNull());
  EXPECT_EQ(m.justification(), 2);
  EXPECT_EQ(m.scale(), 1.0);
  EXPECT_EQ(m.numVertices(), 0);
  EXPECT_FALSE(m.closedMline());
  EXPECT_FALSE(m.supressStartCaps());
  EXPECT_FALSE(m.supressEndCaps());
  // With no proxy entity behind it the multiline has nothing to draw, and the extents call answers
  // eNotApplicable instead of handing back an empty box as a success.
  EXPECT_TRUE(Draw(&m).empty());
  QyDbExtents extents;
  EXPECT_EQ(m.getGeomExtents(extents), Qycore::eNotApplicable);
}

TEST_F(Mline, VerticesAndElementLists) {
  QyDbMline m;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m.appendSeg(QyGePoint3d(i, 2 * i, 1)), Qycore::eOk);
  EXPECT_EQ(m.numVertices(), 3);
  ExpectPoint(m.vertexAt(2), 2, 4, 1, 0);
  // vertexAt returns a bare point and has no status to report a bad index with; 3 and -1, just
  // outside the valid 0 to 2, both come back as the origin.
  ExpectPoint(m.vertexAt(3), 0, 0, 0, 0);
  ExpectPoint(m.vertexAt(-1), 0, 0, 0, 0);

  QyArray<QyMLSegment> two;
  two.append(Segment(2, 1, 1));
  two.append(Segment(1, 0, 5));
  ASSERT_EQ(m.mlineImp()->setParametersAtEx(1, two), Qycore::eOk);
  // setParametersAtEx adds to the vertex's list, so the same two entries given twice make four.
  // setParametersAt below replaces the list, which brings the count back to two.
  ASSERT_EQ(m.mlineImp()->setParametersAtEx(1, two), Qycore::eOk);
  QyArray<QyMLSegment> got;
  ASSERT_EQ(m.getParametersAt(1, got), Qycore::eOk);
  EXPECT_EQ(got.length(), 4);
  ASSERT_EQ(m.setParametersAt(1, two), Qycore::eOk);
  ASSERT_EQ(m.getParametersAt(1, got), Qycore::eOk);
  ASSERT_EQ(got.length(), 2);
  // The copy is the caller's own.
  got[0].m_segParams[0] = 99;
  // This overload lends a pointer to the multiline's own list, where the public one fills the
  // caller's array. Reading through it after got was overwritten with 99 still finds the 1 from
  // Segment(2, 1, 1).
  const QyArray<QyMLSegment>* own = nullptr;
  ASSERT_EQ(m.mlineImp()->getParametersAt(1, own), Qycore::eOk);
  EXPECT_EQ((*own)[0].m_segParams[0], 1);
  for (int index : {-1, 3}) {
    EXPECT_EQ(m.getParametersAt(index, got), Qycore::eInvalidInput);
    EXPECT_EQ(m.setParametersAt(index, two), Qycore::eInvalidInput);
    EXPECT_EQ(m.mlineImp()->setParametersAtEx(index, two), Qycore::eInvalidInput);
  }
}

TEST_F(Mline, FilingRoundTripsTheListsAndKeepsTheJustification) {
  QyDbMline m;
  // A negative value other than the default 2 shows that the justification is stored and filed as
  // given, neither clamped nor reset.
  ASSERT_EQ(m.setJustification(-3), Qycore::eOk);
  ASSERT_EQ(m.setScale(2.5), Qycore::eOk);
  ASSERT_EQ(m.setClosedMline(true), Qycore::eOk);
  m.setSupressEndCaps(true);
  for (int v = 0; v < 2; ++v) {
    ASSERT_EQ(m.appendSeg(QyGePoint3d(v, 1, 0)), Qycore::eOk);
    QyArray<QyMLSegment> three;
    // The base 10 * v + e gives each element its own second number: vertex 1, element 2 holds 12
    // and 13, and the loop over the copy expects that 13. Swapped vertices or elements would show.
    for (int e = 0; e < 3; ++e) three.append(Segment(2, 0, 10 * v + e));
    ASSERT_EQ(m.setParametersAt(v, three), Qycore::eOk);
  }
  for (QyDb::FilerType type : {QyDb::kFileFiler, QyDb::kCopyFiler}) {
    std::unique_ptr<QyDbEntity> back = RoundTrip(m, type);
    auto* copy = QyDbMline::cast(back.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->justification(), -3);
    EXPECT_EQ(copy->scale(), 2.5);
    EXPECT_TRUE(copy->closedMline());
    EXPECT_FALSE(copy->supressStartCaps());
    EXPECT_TRUE(copy->supressEndCaps());
    ASSERT_EQ(copy->numVertices(), 2);
    for (int v = 0; v < 2; ++v) {
      QyArray<QyMLSegment> got;
      ASSERT_EQ(copy->getParametersAt(v, got), Qycore::eOk);
      ASSERT_EQ(got.length(), 3);
      for (int e = 0; e < 3; ++e) {
        ASSERT_EQ(got[e].m_segParams.length(), 2);
        EXPECT_EQ(got[e].m_segParams[1], 10 * v + e + 1);
        EXPECT_EQ(got[e].m_areaFillParams.length(), 0);
      }
    }
  }
}

// The entity part of a blank multiline, then the given vertex and entry counts with little
// data behind them.
Qycore::ErrorStatus ReadHostile(uint16_t vertices, int entries, int numbers) {
  // These writes follow the order in which dwgInFields reads: the style id, justification, scale,
  // three flags and vertex count, then one vertex with its entry count, number count, one number
  // and an empty fill list. A change to the filed layout has to be repeated here, or even the
  // sound case fails.
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbMline blank;
  // The qualified call writes the base class's fields alone; the multiline's own are written by
  // hand below.
  blank.QyDbEntity::dwgOutFields(&filer);
  filer.writeObjectId(QyDbObjectId());
  filer.writeInt(2);
  filer.writeDouble(1);
  filer.writeBool(false);
  filer.writeBool(false);
  filer.writeBool(false);
  filer.writeUInt16(vertices);
  filer.writePoint3d(QyGePoint3d(1, 2, 3));
  filer.writeInt(entries);
  filer.writeInt(numbers);
  filer.writeDouble(1);
  filer.writeInt(0);
  filer.Rewind();
  QyDbMline m;
  return m.dwgInFields(&filer);
}

TEST_F(Mline, FiledCountsAreCheckedBeforeAnythingIsMade) {
  struct Case {
    const char* name;
    uint16_t vertices;
    int entries, numbers;
    Qycore::ErrorStatus want;
  };
  // The sound row asks for just what ReadHostile writes, one vertex with one entry of one number.
  // The other rows each depart from it in a single count, so a refusal can only come from that
  // count.
  const Case cases[] = {
      {"sound", 1, 1, 1, Qycore::eOk},
      {"more vertices than the filer holds", 60000, 1, 1, Qycore::eInvalidInput},
      {"more entries than a style has", 1, 500, 1, Qycore::eInvalidInput},
      {"negative entries", 1, -1, 1, Qycore::eInvalidInput},
      {"numbers beyond the maximum", 1, 1, 5000, Qycore::eInvalidInput},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReadHostile(c.vertices, c.entries, c.numbers), c.want) << c.name;
}

#ifndef KV_SERVER_FAMILY
TEST_F(Mline, PairsOfListsAppendOneEntryEach) {
  QyDbMline m;
  ASSERT_EQ(m.appendSeg(QyGePoint3d(0, 0, 0)), Qycore::eOk);
  const std::vector<double> seg{1, 2}, fill{3};
  // A pair points at a segment list and a fill list. A null second pointer gives an entry with an
  // empty fill list, and a null pair gives an entry with both lists empty, so the three pairs
  // below yield three entries.
  const std::pair<const std::vector<double>*, const std::vector<double>*> full(&seg, &fill),
      half(&seg, nullptr);
  ASSERT_EQ(m.mlineImp()->setParametersAtEx(0, QyDbMlineImp::ListPairs{&full, &half, nullptr}),
            Qycore::eOk);
  EXPECT_EQ(m.mlineImp()->setParametersAtEx(1, QyDbMlineImp::ListPairs{&full}),
            Qycore::eInvalidInput);
  QyArray<QyMLSegment> got;
  ASSERT_EQ(m.getParametersAt(0, got), Qycore::eOk);
  ASSERT_EQ(got.length(), 3);
  EXPECT_EQ(got[0].m_segParams.length(), 2);
  EXPECT_EQ(got[0].m_areaFillParams.length(), 1);
  EXPECT_EQ(got[1].m_areaFillParams.length(), 0);
  EXPECT_EQ(got[2].m_segParams.length(), 0);
}
#endif

// A multiline in a database with its proxy entity holding the graphics.
class MlineGraphics : public DrawTest {
 protected:
  QyDbObjectId Append(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    return id;
  }
  // A closed multiline whose proxy holds the two lines; their ids.
  QyDbObjectId MakeMline(std::vector<QyDbObjectId>& parts) {
    // The multiline has to be in the database before CreateProxyEntity, which otherwise returns a
    // null id. A second call returns the same id instead of making another proxy.
    auto* m = new QyDbMline();
    const QyDbObjectId id = Append(m);
    const QyDbObjectId proxyId = m->mlineImp()->CreateProxyEntity();
    EXPECT_FALSE(proxyId.isNull());
    EXPECT_EQ(m->mlineImp()->CreateProxyEntity(), proxyId);
    m->close();
    QyDbObjectPointer<QyDbProxyEntity> proxy(proxyId, QyDb::kForWrite);
    EXPECT_EQ(proxy->ownerId(), id);
    for (auto* line : {new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)),
                       new QyDbLine(QyGePoint3d(0, 1, 0), QyGePoint3d(10, 1, 0))}) {
      EXPECT_EQ(proxy->proxyImp()->AddEnt(line), Qycore::eOk);
      // The id is read after AddEnt has put the line in the database and before close, after which
      // the pointer must not be used.
      parts.push_back(line->objectId());
      line->close();
    }
    return id;
  }
};

TEST_F(MlineGraphics, WithoutADatabaseThereIsNoProxy) {
  QyDbMline m;
  EXPECT_TRUE(m.mlineImp()->CreateProxyEntity().isNull());
  // The void pointer stands for a list of object ids. It is set even when there is no proxy, so
  // callers test the list for emptiness and not the pointer for null.
  auto* ids = static_cast<std::list<QyDbObjectId>*>(m.GetInnerListId());
  ASSERT_NE(ids, nullptr);
  EXPECT_TRUE(ids->empty());
}

TEST_F(MlineGraphics, DrawsAndMeasuresThroughItsProxyAndCachesTheBox) {
  std::vector<QyDbObjectId> parts;
  const QyDbObjectId id = MakeMline(parts);
  QyDbObjectPointer<QyDbMline> m(id, QyDb::kForRead);
  ASSERT_EQ(m.openStatus(), Qycore::eOk);
  // The 5 given here is the key under which UnitsOf finds what the draw wrote, one unit for each
  // of the two lines.
  writer->ReInitOpt(5);
  EXPECT_TRUE(m->worldDraw(draw.get()));
  EXPECT_EQ(UnitsOf(5).size(), 2u);
  QyDbExtents box;
  ASSERT_EQ(m->getGeomExtents(box), Qycore::eOk);
  EXPECT_EQ(box.minPoint().y, 0);
  EXPECT_EQ(box.maxPoint().x, 10);
  EXPECT_EQ(box.maxPoint().y, 1);
  // The second answer comes from the cache: the proxy, now open for write, is not opened.
  const QyDbObjectId proxyId = static_cast<std::list<QyDbObjectId>*>(m->GetInnerListId())->front();
  QyDbObjectPointer<QyDbProxyEntity> busy(proxyId, QyDb::kForWrite);
  // Without the write lock held the second call would prove nothing about the cache, so the open
  // itself is asserted.
  ASSERT_EQ(busy.openStatus(), Qycore::eOk);
  QyDbExtents cached;
  ASSERT_EQ(m->getGeomExtents(cached), Qycore::eOk);
  EXPECT_EQ(cached.maxPoint().x, 10);
}

#ifndef KV_SERVER_FAMILY
TEST_F(MlineGraphics, ColourAndExplodeReachTheProxysParts) {
  std::vector<QyDbObjectId> parts;
  const QyDbObjectId id = MakeMline(parts);
  {
    QyDbObjectPointer<QyDbMline> m(id, QyDb::kForWrite);
    ASSERT_EQ(m->setColorIndex(1), Qycore::eOk);
    EXPECT_EQ(m->colorIndex(), 1);
    OwnedCurves pieces;
    ASSERT_EQ(m->explode(pieces.items), Qycore::eOk);
    ASSERT_EQ(pieces.items.length(), 2);
    EXPECT_EQ(pieces.at<QyDbEntity>(0)->colorIndex(), 1);
  }
  for (const QyDbObjectId& part : parts) {
    QyDbObjectPointer<QyDbLine> line(part, QyDb::kForRead);
    EXPECT_EQ(line->colorIndex(), 1);
  }
  QyDbMline alone;
  QyArray<void*> none;
  EXPECT_EQ(alone.explode(none), Qycore::eOk);
  EXPECT_TRUE(none.isEmpty());
}
#endif

// The inner list hands the proxy to a copy, which then owns it; an id of another class is kept
// but draws and measures nothing.
TEST_F(MlineGraphics, TheInnerListCarriesTheProxyToAnotherMultiline) {
  std::vector<QyDbObjectId> parts;
  const QyDbObjectId id = MakeMline(parts);
  std::list<QyDbObjectId> inner;
  {
    QyDbObjectPointer<QyDbMline> m(id, QyDb::kForRead);
    // The list is copied by value, since the pointer leads into the multiline, which closes at the
    // end of this block.
    inner = *static_cast<std::list<QyDbObjectId>*>(m->GetInnerListId());
  }
  ASSERT_EQ(inner.size(), 1u);
  auto* other = new QyDbMline();
  const QyDbObjectId otherId = Append(other);
  std::list<QyDbObjectId> empty;
  other->SetInnerListId(&empty);
  EXPECT_TRUE(static_cast<std::list<QyDbObjectId>*>(other->GetInnerListId())->empty());
  // Handing over the list also moves ownership: MakeMline left the proxy owned by id, and the
  // check below finds otherId.
  other->SetInnerListId(&inner);
  other->close();
  {
    QyDbObjectPointer<QyDbProxyEntity> proxy(inner.front(), QyDb::kForRead);
    EXPECT_EQ(proxy->ownerId(), otherId);
  }
  auto* wrong = new QyDbMline();
  Append(wrong);
  std::list<QyDbObjectId> line{parts.front()};
  wrong->SetInnerListId(&line);
  EXPECT_FALSE(wrong->worldDraw(draw.get()));
  QyDbExtents box;
  EXPECT_EQ(wrong->getGeomExtents(box), Qycore::eNotApplicable);
  wrong->close();
}

}  // namespace
