// The multiline: defaults, vertices and their element lists, filing, and filed counts that
// are refused before anything is allocated.
#include <memory>

#include "cadapi/entities/QyDbMline.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

namespace {

using Mline = CurveTest;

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
  EXPECT_TRUE(Draw(&m).empty());
  QyDbExtents extents;
  EXPECT_EQ(m.getGeomExtents(extents), Qycore::eNotApplicable);
}

TEST_F(Mline, VerticesAndElementLists) {
  QyDbMline m;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m.appendSeg(QyGePoint3d(i, 2 * i, 1)), Qycore::eOk);
  EXPECT_EQ(m.numVertices(), 3);
  ExpectPoint(m.vertexAt(2), 2, 4, 1, 0);
  ExpectPoint(m.vertexAt(3), 0, 0, 0, 0);
  ExpectPoint(m.vertexAt(-1), 0, 0, 0, 0);

  QyArray<QyMLSegment> two;
  two.append(Segment(2, 1, 1));
  two.append(Segment(1, 0, 5));
  ASSERT_EQ(m.imp()->setParametersAtEx(1, two), Qycore::eOk);
  ASSERT_EQ(m.imp()->setParametersAtEx(1, two), Qycore::eOk);
  QyArray<QyMLSegment> got;
  ASSERT_EQ(m.getParametersAt(1, got), Qycore::eOk);
  EXPECT_EQ(got.length(), 4);
  ASSERT_EQ(m.setParametersAt(1, two), Qycore::eOk);
  ASSERT_EQ(m.getParametersAt(1, got), Qycore::eOk);
  ASSERT_EQ(got.length(), 2);
  // The copy is the caller's own.
  got[0].m_segParams[0] = 99;
  const QyArray<QyMLSegment>* own = nullptr;
  ASSERT_EQ(m.imp()->getParametersAt(1, own), Qycore::eOk);
  EXPECT_EQ((*own)[0].m_segParams[0], 1);
  for (int index : {-1, 3}) {
    EXPECT_EQ(m.getParametersAt(index, got), Qycore::eInvalidInput);
    EXPECT_EQ(m.setParametersAt(index, two), Qycore::eInvalidInput);
    EXPECT_EQ(m.imp()->setParametersAtEx(index, two), Qycore::eInvalidInput);
  }
}

TEST_F(Mline, FilingRoundTripsTheListsAndKeepsTheJustification) {
  QyDbMline m;
  ASSERT_EQ(m.setJustification(-3), Qycore::eOk);
  ASSERT_EQ(m.setScale(2.5), Qycore::eOk);
  ASSERT_EQ(m.setClosedMline(true), Qycore::eOk);
  m.setSupressEndCaps(true);
  for (int v = 0; v < 2; ++v) {
    ASSERT_EQ(m.appendSeg(QyGePoint3d(v, 1, 0)), Qycore::eOk);
    QyArray<QyMLSegment> three;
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
  QyDbDwgFiler filer(QyDb::kFileFiler, QyDb::kCurrentEntityVersion);
  QyDbMline blank;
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
}  // namespace
