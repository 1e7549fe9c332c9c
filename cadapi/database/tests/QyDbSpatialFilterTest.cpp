// Spatial filters and the prepared clip: the stored clip and its filing, its transform, the
// clip polygon given back in block coordinates, and which entities lie in the clip.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/tests/ArchiveTestSupport.h"

namespace {

QyRxClass* LineClass();
QyRxClass* ShapeClass();

// A two-point entity. Made as a line it answers to the line entity's class name (the clip
// tells lines by their exact class); made as a shape it is some other entity.
class ClipTestSegment : public QyDbEntity {
 public:
  explicit ClipTestSegment(bool line, QyGePoint3d a = {}, QyGePoint3d b = {})
      : m_line(line), m_a(a), m_b(b) {}
  QyRxClass* isA() const override { return m_line ? LineClass() : ShapeClass(); }
  // A copy of this test entity, whichever class it answers to.
  QyRxObject* clone() const override { return new ClipTestSegment(m_line, m_a, m_b); }
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override {
    extents = QyDbExtents(m_a, m_a);
    extents.addPoint(m_b);
    return Qycore::eOk;
  }
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& matrix) override {
    m_a.transformBy(matrix);
    m_b.transformBy(matrix);
    return Qycore::eOk;
  }
  static bool Ends(const QyDbEntity* curve, QyGePoint3d& start, QyGePoint3d& end) {
    auto* segment = dynamic_cast<const ClipTestSegment*>(curve);
    if (segment == nullptr) return false;
    start = segment->m_a;
    end = segment->m_b;
    return true;
  }

 private:
  bool m_line;
  QyGePoint3d m_a;
  QyGePoint3d m_b;
};

QyRxObject* MakeShape() { return new ClipTestSegment(false); }
// The line entity's class: the clip compares classes, not names of its own.
QyRxClass* LineClass() {
  if (QyRxClass* line = Kv::ClassDictionaryAt(CString(_T("QyDbLine")))) return line;
  return Kv::newQyRxClass(_T("QyDbLine"), _T("QyDbEntity"), nullptr, _T("LINE"), nullptr);
}
QyRxClass* ShapeClass() {
  return Kv::newQyRxClass(_T("ClipTestShape"), _T("QyDbEntity"), &MakeShape, _T(""), nullptr);
}

QyArray<QyGePoint2d> Points(std::initializer_list<QyGePoint2d> points) {
  QyArray<QyGePoint2d> array;
  for (const QyGePoint2d& point : points) array.append(point);
  return array;
}

const QyArray<QyGePoint2d> kSquare = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
const QyArray<QyGePoint2d> kHouse = Points({{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 10}});

// The ends of the test segments, as the entities layer answers for lines.
class SegmentEnds : public KvClipService {
 public:
  bool CurveEnds(const QyDbEntity* curve, QyGePoint3d& start, QyGePoint3d& end) override {
    return ClipTestSegment::Ends(curve, start, end);
  }
};

class Clip : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Database(); }
  SegmentEnds m_ends;
  KvScopedService<KvClipService> m_installed{&m_ends};
  static KvFilter Filter(const QyArray<QyGePoint2d>& boundary, bool inverted = false,
                         const QyGeMatrix3d& matrix = QyGeMatrix3d::kIdentity) {
    return KvFilter(QyGePoint2d(0, 0), QyGePoint2d(10, boundary.length() > 4 ? 15 : 10), matrix,
                    boundary, inverted, nullptr);
  }
};

TEST_F(Clip, AnInvertedClipKeepsEveryEntity) {
  const KvFilter inverted = Filter(kSquare, true);
  const ClipTestSegment far(false, {100, 100, 0}, {200, 200, 0});
  EXPECT_TRUE(inverted.IsEntityInClip(&far, QyGeMatrix3d::kIdentity, true));
  EXPECT_FALSE(Filter(kSquare).IsEntityInClip(&far, QyGeMatrix3d::kIdentity, false));
}

TEST_F(Clip, LinesCountByExtentsAgainstARectangleAndByTheirEndsAgainstAPolygon) {
  struct Case {
    const char* what;
    const QyArray<QyGePoint2d>* boundary;
    QyGePoint3d a, b;
    bool inside;
  };
  const Case cases[] = {
      {"crossing the rectangle", &kSquare, {-5, 5, 0}, {15, 5, 0}, true},
      {"crossing the polygon", &kHouse, {-5, 5, 0}, {15, 5, 0}, false},
      {"inside the polygon", &kHouse, {2, 2, 0}, {8, 12, 0}, true},
      {"one end out of the polygon", &kHouse, {2, 2, 0}, {8, 20, 0}, false},
      {"beside the rectangle", &kSquare, {11, 0, 0}, {12, 10, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClipTestSegment line(true, c.a, c.b);
    for (bool entirely : {false, true}) {
      EXPECT_EQ(Filter(*c.boundary).IsEntityInClip(&line, QyGeMatrix3d::kIdentity, entirely),
                c.inside);
    }
  }
  // The line is cloned and moved by the block's and the filter's matrices: the entity itself
  // stays where it is.
  const ClipTestSegment line(true, {12, 2, 0}, {18, 8, 0});
  const QyGeMatrix3d left = QyGeMatrix3d::translation(QyGeVector3d(-10, 0, 0));
  EXPECT_TRUE(Filter(kHouse).IsEntityInClip(&line, left, false));
  EXPECT_TRUE(Filter(kHouse, false, left).IsEntityInClip(&line, QyGeMatrix3d::kIdentity, false));
  EXPECT_FALSE(Filter(kHouse).IsEntityInClip(&line, QyGeMatrix3d::kIdentity, false));
  // Without the entities layer's answer for the ends, a line against a polygon is not in.
  const KvScopedService<KvClipService> noEnds(nullptr);
  EXPECT_FALSE(Filter(kHouse).IsEntityInClip(&line, left, false));
}

TEST_F(Clip, OtherEntitiesCountByExtentsInPartWithinTheToleranceOrEntirely) {
  struct Case {
    const char* what;
    const QyArray<QyGePoint2d>* boundary;
    QyGePoint3d a, b;
    bool inPart, entirely;
  };
  const Case cases[] = {
      {"touching within 1e-6", &kSquare, {10 + 5e-7, 2, 0}, {20, 4, 0}, true, false},
      {"apart by more", &kSquare, {10 + 2e-6, 2, 0}, {20, 4, 0}, false, false},
      {"within", &kSquare, {1, 1, 0}, {10, 10, 0}, true, true},
      {"polygon, one corner in", &kHouse, {5, 5, 0}, {20, 20, 0}, true, false},
      {"polygon, both corners in", &kHouse, {1, 1, 0}, {9, 9, 0}, true, true},
      {"polygon, none in", &kHouse, {-5, 5, 0}, {15, 5, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClipTestSegment shape(false, c.a, c.b);
    const KvFilter filter = Filter(*c.boundary);
    EXPECT_EQ(filter.IsEntityInClip(&shape, QyGeMatrix3d::kIdentity, false), c.inPart);
    EXPECT_EQ(filter.IsEntityInClip(&shape, QyGeMatrix3d::kIdentity, true), c.entirely);
  }
  // An entity without extents is not in.
  const QyDbEntity bare;
  EXPECT_FALSE(Filter(kSquare).IsEntityInClip(&bare, QyGeMatrix3d::kIdentity, false));
}

TEST_F(Clip, TheClipPolygonComesBackClosedInBlockCoordinates) {
  const QyGeMatrix3d shift = QyGeMatrix3d::translation(QyGeVector3d(5, 0, 0));
  const KvFilter triangle(QyGePoint2d(0, 0), QyGePoint2d(10, 10), shift,
                          Points({{0, 0}, {10, 0}, {5, 10}}), false, nullptr);
  QyArray<QyGePoint2d> out;
  ASSERT_TRUE(triangle.GetClipPolygon(out, false));
  ASSERT_EQ(out.length(), 4);
  EXPECT_TRUE(out[3].isEqualTo(out[0]));
  // Widened by 1.001 about (5, 5), then moved back by the filter's matrix.
  EXPECT_NEAR(out[0].x, 5 - 5 * 1.001 - 5, 1e-12);
  EXPECT_NEAR(out[0].y, 5 - 5 * 1.001, 1e-12);
  const KvFilter closed(QyGePoint2d(0, 0), QyGePoint2d(10, 10), QyGeMatrix3d::kIdentity,
                        Points({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), false, nullptr);
  QyArray<QyGePoint2d> ring;
  ASSERT_TRUE(closed.GetClipPolygon(ring, true));
  ASSERT_EQ(ring.length(), 6);
  EXPECT_NEAR(ring[4].x, 5 - 5 * 1.001, 1e-12);
  EXPECT_NEAR(ring[5].y, 5 + 5 * 1.001, 1e-12);
  QyArray<QyGePoint2d> none;
  const KvFilter two(QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGeMatrix3d::kIdentity,
                     Points({{0, 0}, {1, 1}}), false, nullptr);
  EXPECT_FALSE(two.GetClipPolygon(none, true));
  EXPECT_EQ(none.length(), 0);
  // With fewer than three points the points are kept as given.
  EXPECT_EQ(two.polygon()[1].x, 1);
}

TEST_F(Clip, ANewFilterHoldsTheDefaults) {
  const QyDbSpatialFilter filter;
  EXPECT_EQ(filter.normal(), QyGeVector3d(0, 0, 0));
  EXPECT_FALSE(filter.frontClipEnabled());
  EXPECT_FALSE(filter.backClipDistEnabled());
  EXPECT_EQ(filter.frontClipDist(), 0.0);
  EXPECT_EQ(filter.backClipDist(), 0.0);
  EXPECT_EQ(filter.origin(), QyGePoint3d(0, 0, 0));
  EXPECT_FALSE(filter.isEnabled());
  QyArray<QyGePoint2d> boundary;
  filter.boundary(boundary);
  EXPECT_TRUE(boundary.isEmpty());
  EXPECT_EQ(filter.inverseblockmat(), QyGeMatrix3d::kIdentity);
  EXPECT_EQ(filter.clipboundmat(), QyGeMatrix3d::kIdentity);
  EXPECT_FALSE(filter.isFilterInverted());
}

TEST_F(Clip, ATranslationMovesTheOriginAndTheBoundaryOnly) {
  QyDbSpatialFilter filter;
  filter.setNormal(QyGeVector3d(0, 0, 1));
  filter.setOrigin(QyGePoint3d(1, 2, 0));
  filter.setBoundary(kSquare);
  const QyGeMatrix3d scaleMatrix = QyGeMatrix3d::translation(QyGeVector3d(3, 4, 5));
  filter.setClipboundmat(scaleMatrix);
  ASSERT_EQ(filter.transformBy(QyGeMatrix3d::translation(QyGeVector3d(10, 20, 0))), Qycore::eOk);
  EXPECT_EQ(filter.origin(), QyGePoint3d(11, 22, 0));
  QyArray<QyGePoint2d> boundary;
  filter.boundary(boundary);
  ASSERT_EQ(boundary.length(), 4);
  EXPECT_EQ(boundary[2], QyGePoint2d(20, 30));
  EXPECT_EQ(filter.normal(), QyGeVector3d(0, 0, 1));
  EXPECT_EQ(filter.clipboundmat(), scaleMatrix);
}

TEST_F(Clip, AFiledFilterKeepsEverythingButTheInvertedFlag) {
  QyDbSpatialFilter filter;
  filter.setNormal(QyGeVector3d(0, 1, 0));
  filter.setFrontClipEnabled(true);
  filter.setBackClipDistEnabled(true);
  filter.setFrontClipDist(2.5);
  filter.setBackClipDist(-1.5);
  filter.setOrigin(QyGePoint3d(7, 8, 9));
  filter.setEnable(true);
  filter.setBoundary(kHouse);
  QyGeMatrix3d inverse = QyGeMatrix3d::translation(QyGeVector3d(1, 2, 3));
  inverse(0, 1) = 0.25;
  filter.setInverseblockmat(inverse);
  filter.setClipboundmat(QyGeMatrix3d::translation(QyGeVector3d(-4, 0, 0)));
  filter.setFilterInverted(true);
  std::unique_ptr<QyRxObject> made(filter.clone());
  const QyDbSpatialFilter* copy = QyDbSpatialFilter::cast(made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->normal(), QyGeVector3d(0, 1, 0));
  EXPECT_TRUE(copy->frontClipEnabled());
  EXPECT_TRUE(copy->backClipDistEnabled());
  EXPECT_EQ(copy->frontClipDist(), 2.5);
  EXPECT_EQ(copy->backClipDist(), -1.5);
  EXPECT_EQ(copy->origin(), QyGePoint3d(7, 8, 9));
  EXPECT_TRUE(copy->isEnabled());
  QyArray<QyGePoint2d> boundary;
  copy->boundary(boundary);
  ASSERT_EQ(boundary.length(), kHouse.length());
  for (int32_t i = 0; i < boundary.length(); ++i) EXPECT_EQ(boundary[i], kHouse[i]);
  for (unsigned row = 0; row < 4; ++row) {
    for (unsigned column = 0; column < 4; ++column) {
      EXPECT_EQ(copy->inverseblockmat()(row, column), inverse(row, column));
    }
  }
  EXPECT_EQ(copy->clipboundmat(), filter.clipboundmat());
  EXPECT_FALSE(copy->isFilterInverted());
}

}  // namespace

namespace {

// The boundary's clip for entities drawn through a transform: two points span a rectangle, the
// matrix runs through both stored matrices and the transform, a given clip is refilled, and
// a boundary of fewer than two points makes none.
TEST_F(Clip, TheBoundaryMakesTheClipOfItsTransform) {
  QyDbSpatialFilter filter;
  QyDbSpatialFilterImp* imp = filter.filterImp();
  EXPECT_EQ(imp->MakeClipFilter(QyGeMatrix3d::kIdentity, nullptr), nullptr);
  filter.setBoundary(Points({{4, 6}, {0, 2}}));
  filter.setClipboundmat(QyGeMatrix3d::translation(QyGeVector3d(100, 0, 0)));
  filter.setInverseblockmat(QyGeMatrix3d::translation(QyGeVector3d(0, 10, 0)));
  filter.setFilterInverted(true);
  const QyGeMatrix3d toBlock = QyGeMatrix3d::translation(QyGeVector3d(-1, 0, 0));
  std::unique_ptr<KvFilter> clip(imp->MakeClipFilter(toBlock, nullptr));
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->isInverted());
  EXPECT_EQ(clip->minCorner(), QyGePoint2d(0, 2));
  EXPECT_EQ(clip->maxCorner(), QyGePoint2d(4, 6));
  // Clip-bound matrix, back through the inverse-block matrix, then the transform.
  QyGePoint3d probe(0, 0, 0);
  probe.transformBy(clip->matrix());
  EXPECT_EQ(probe, QyGePoint3d(99, -10, 0));
  // The rectangle's four corners, widened like any polygon of three or more points.
  ASSERT_EQ(clip->polygon().length(), 4);
  EXPECT_NEAR(clip->polygon()[1].x, 2 - 2 * 1.001, 1e-12);
  EXPECT_NEAR(clip->polygon()[1].y, 4 + 2 * 1.001, 1e-12);

  filter.setBoundary(kSquare);
  filter.setFilterInverted(false);
  KvFilter* kept = clip.get();
  EXPECT_EQ(imp->MakeClipFilter(QyGeMatrix3d::kIdentity, kept), kept);
  EXPECT_FALSE(clip->isInverted());
  EXPECT_EQ(clip->maxCorner(), QyGePoint2d(10, 10));
  filter.setBoundary(Points({{1, 1}}));
  EXPECT_EQ(imp->MakeClipFilter(QyGeMatrix3d::kIdentity, kept), nullptr);
}

// The boundary count comes from the data: one beyond what is left, or data cut short, ends the
// read with a status (a count of two thousand million over an archive once ran for as long as
// it said).
TEST_F(Clip, AFiledBoundaryCountIsCheckedAgainstTheDataLeft) {
  QyDbSpatialFilter from;
  from.setBoundary(kSquare);
  const std::vector<unsigned char> bytes = kvtest::ArchiveBytes(from);
  const size_t points = bytes.size() - 2 * 16 * 8 - 4 * 16;  // two matrices, four points
  {
    QyDbSpatialFilter to;
    ASSERT_EQ(kvtest::ReadArchiveBytes(to, bytes), Qycore::eOk);
    QyArray<QyGePoint2d> boundary;
    to.boundary(boundary);
    EXPECT_EQ(boundary.length(), 4);
  }
  for (int32_t claimed : {0x7FFFFFFF, 40}) {
    SCOPED_TRACE(claimed);
    std::vector<unsigned char> changed = bytes;
    kvtest::PutInt32(changed, points - 4, claimed);
    QyDbSpatialFilter to;
    EXPECT_EQ(kvtest::ReadArchiveBytes(to, changed), Qycore::eInvalidInput);
  }
  QyDbSpatialFilter cut;
  EXPECT_EQ(kvtest::ReadArchiveBytes(cut, {bytes.begin(), bytes.end() - 1}), Qycore::eInvalidInput);
}

}  // namespace
