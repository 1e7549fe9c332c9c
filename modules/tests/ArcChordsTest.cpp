// Arcs that reach the desktop family's display as chord points, read through the DWG module
// from the page check's ezdxf drawing (web/host/tests/arcs_check.py) and shown whole: polyline
// bulges, solid hatches of an arc edge and of a bulge, and a circle and a polyline of bulges in
// a tilted plane, all of radius 100, stray from their arcs no further than the chords of a
// plain circle of radius 100 shown beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/draw/KvLineGraphProperty.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/view/KvViewData.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

struct Segment {
  QyGePoint3d a, b;
  QyGePoint3d Middle() const { return QyGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0); }
};

// The segments and triangles a display hands to a drawer, in its logic coordinates.
class Drawn : public KvVboDrawInterface {
 public:
  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    TakeLines(v, i, n, m);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    TakeLines(v, i, n, m);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE* v, const uint16_t* i, uint16_t n, uint64_t,
                       const QyGeMatrix3d* m) override {
    for (uint16_t k = 0; k + 2 < n; k += 3)
      triangles.push_back({At(v[i[k]], m), At(v[i[k + 1]], m), At(v[i[k + 2]], m)});
  }
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  std::vector<Segment> segments;
  std::vector<std::vector<QyGePoint3d>> triangles;

 private:
  template <class V>
  static QyGePoint3d At(const V& vertex, const QyGeMatrix3d* m) {
    QyGePoint3d p(vertex.x, vertex.y, 0.0);
    if (m != nullptr) p.transformBy(*m);
    return p;
  }
  template <class V>
  void TakeLines(const V* v, const uint16_t* i, uint16_t n, const QyGeMatrix3d* m) {
    for (uint16_t k = 0; k + 1 < n; k += 2)
      segments.push_back({At(v[i[k]], m), At(v[i[k + 1]], m)});
  }
};

// The drawing's entities by colour index, and a view of 1000 by 800 units showing them all.
class Shown {
 public:
  explicit Shown(QyDbDatabase* db) : m_db(db) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForRead);
    QyDbBlockTableRecordIterator* walker = nullptr;
    space->newIterator(walker);
    std::unique_ptr<QyDbBlockTableRecordIterator> it(walker);
    for (; it != nullptr && !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      QyDbExtents extents;
      if (entity.openStatus() != Qycore::eOk || entity->getGeomExtents(extents) != Qycore::eOk)
        continue;
      m_ids.emplace_back(entity->colorIndex(), id);
      m_low.x = std::min(m_low.x, extents.minPoint().x);
      m_low.y = std::min(m_low.y, extents.minPoint().y);
      m_high.x = std::max(m_high.x, extents.maxPoint().x);
      m_high.y = std::max(m_high.y, extents.maxPoint().y);
    }
  }

  // What the entities of the colour draw in that view, in drawing coordinates.
  Drawn Draw(uint16_t colour) const {
    Drawn drawer;
    void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
    KvViewData* view = KvDisplay::ViewData(handle);
    view->setViewSize(1000, 800);
    bool recomputed = false;
    const QyGeVector3d margin = (m_high - m_low) * 0.05;
    if (view->ZoomW(m_low - margin, m_high + margin, recomputed) && view->ReCalcData(-1)) {
      GraphUnitOptForSearchSpace writer(handle);
      QyGiWorldGeometryImp sink(&writer);
      QyGiSubEntityTraitsImp traits(m_db, handle, 1.0);
      QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
      int64_t owner = 1;
      for (const auto& [index, id] : m_ids) {
        if (index != colour) continue;
        QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
        writer.ReInitOpt(owner++);
        if (entity.openStatus() == Qycore::eOk) entity->worldDraw(&draw);
      }
      KvDisplay::GetDisplayWebData(nullptr, handle, &drawer, 0, nullptr);
      for (Segment& s : drawer.segments) s = {view->LToD(s.a), view->LToD(s.b)};
      for (auto& t : drawer.triangles)
        for (QyGePoint3d& p : t) p = view->LToD(p);
    }
    KvDisplay::Release(handle);
    GraphUnitPropertyManage::ReleaseDisplay(handle);
    return drawer;
  }

 private:
  QyDbDatabase* m_db;
  std::vector<std::pair<uint16_t, QyDbObjectId>> m_ids;
  QyGePoint3d m_low{1e300, 1e300, 0}, m_high{-1e300, -1e300, 0};
};

// The farthest a segment's middle lies from the circle, in the plane `flat` takes it into.
template <class Flat>
double Farthest(const std::vector<Segment>& segments, Flat flat) {
  double farthest = 0.0;
  for (const Segment& s : segments) farthest = std::max(farthest, flat(s.Middle()));
  return farthest;
}

double FromCircle(const QyGePoint3d& p, double cx, double cy) {
  return std::fabs(std::hypot(p.x - cx, p.y - cy) - 100.0);
}

// The edges that belong to one triangle only: the fill's outline.
std::vector<Segment> Outline(const std::vector<std::vector<QyGePoint3d>>& triangles) {
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, int> count;
  std::map<std::pair<std::pair<double, double>, std::pair<double, double>>, Segment> edges;
  for (const auto& t : triangles)
    for (size_t k = 0; k < 3; ++k) {
      const QyGePoint3d& a = t[k];
      const QyGePoint3d& b = t[(k + 1) % 3];
      const std::pair<double, double> p(a.x, a.y), q(b.x, b.y);
      const auto key = p < q ? std::make_pair(p, q) : std::make_pair(q, p);
      ++count[key];
      edges[key] = {a, b};
    }
  std::vector<Segment> outline;
  for (const auto& [key, n] : count)
    if (n == 1) outline.push_back(edges[key]);
  return outline;
}

TEST(ArcChords, BulgesHatchArcsAndTiltedCirclesKeepToTheChordToleranceOfACircle) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  Kv::InitArx(0, nullptr);
  kvtest::TempFolder folder("kvarcchords");
  const std::string path = folder / "arcs.dxf";
  kvtest::CommandOutput("/usr/bin/python3 '" KV_ARCS_CHECK_SCRIPT "' --write '" + path + "'");
  QyDbDatabase db;
  ASSERT_EQ(db.readDwgFile(CString(path.c_str()).GetString()), Qycore::eOk);
  const Shown shown(&db);

  const std::vector<Segment> circle = shown.Draw(1).segments;
  ASSERT_GT(circle.size(), 16u);
  const double circleFarthest =
      Farthest(circle, [](const QyGePoint3d& p) { return FromCircle(p, 0, 0); });
  // The display's coordinates are floats: a little above the circle's is their rounding.
  const double bound = circleFarthest * 1.05 + 0.01;

  // Two polylines of bulges: a circle about (400, 0), a quarter turn about (700, 0).
  const std::vector<Segment> bulges = shown.Draw(3).segments;
  EXPECT_GT(bulges.size(), 16u);
  EXPECT_LE(Farthest(bulges,
                     [](const QyGePoint3d& p) { return FromCircle(p, p.x < 600 ? 400 : 700, 0); }),
            bound);

  // Two half discs: above the diameter from (-100, 300) to (100, 300) by an arc edge, below the
  // one from (300, 300) to (500, 300) by a bulge; the chords of their arcs lie off the diameter.
  const struct {
    uint16_t colour;
    double cx;
  } hatches[] = {{5, 0}, {6, 400}};
  for (const auto& h : hatches) {
    SCOPED_TRACE(h.colour);
    std::vector<Segment> arc;
    for (const Segment& s : Outline(shown.Draw(h.colour).triangles))
      if (std::fabs(s.Middle().y - 300) > 0.5) arc.push_back(s);
    EXPECT_GT(arc.size(), 8u);
    EXPECT_LE(Farthest(arc, [&h](const QyGePoint3d& p) { return FromCircle(p, h.cx, 300); }),
              bound);
  }

  // A circle about object point (0, -300) and a polyline of two half turns about (400, -300) of
  // the normal (0, 0.6, 0.8): object x is world -x, object y is world (0, -0.8, 0.6), so a
  // point of the plane seen at (x, y) from +Z is at object (-x, -y / 0.8), where their chords
  // stray from their circles as much as a circle's.
  const struct {
    uint16_t colour;
    double cx;
  } tilted[] = {{2, 0}, {4, 400}};
  for (const auto& t : tilted) {
    SCOPED_TRACE(t.colour);
    const std::vector<Segment> chords = shown.Draw(t.colour).segments;
    EXPECT_GT(chords.size(), 16u);
    EXPECT_LE(Farthest(chords,
                       [&t](const QyGePoint3d& p) {
                         return FromCircle(QyGePoint3d(-p.x, -p.y / 0.8, 0), t.cx, -300);
                       }),
              bound);
  }
}

}  // namespace
