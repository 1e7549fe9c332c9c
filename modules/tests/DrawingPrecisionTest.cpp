// Drawings written by python3-ezdxf and read through the DWG module keep their precision in the
// desktop family's display: shown whole as its regeneration shows them (the logic square fitted
// to the view's window), a circle of 0.1 units beside a line of 1000 units, the same a million
// units from the origin and the same a thousandth of a unit long are drawn to a millionth of
// their extent.
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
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

// The line from (x, y) 1000 * factor long and the circle of 0.05 * factor about
// (x + 500 * factor, y + 10 * factor).
struct PlacedDrawing {
  const char* name;
  double x, y, factor;
};

const char kScript[] =
    "import sys, ezdxf\n"
    "x, y, n = map(float, sys.argv[2:5])\n"
    "doc = ezdxf.new('R2010')\n"
    "msp = doc.modelspace()\n"
    "msp.add_line((x, y), (x + 1000 * n, y))\n"
    "msp.add_circle((x + 500 * n, y + 10 * n), 0.05 * n)\n"
    "doc.saveas(sys.argv[1])\n";

// The points of the lines a display hands to a drawer, in its logic coordinates.
class DrawnPoints : public KvVboDrawInterface {
 public:
  template <class V>
  void Take(const V* vertices, const uint16_t* indices, uint16_t count, const QyGeMatrix3d* m) {
    for (uint16_t k = 0; k < count; ++k) {
      QyGePoint3d p(vertices[indices[k]].x, vertices[indices[k]].y, 0.0);
      if (m != nullptr) p.transformBy(*m);
      points.push_back(p);
    }
  }
  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    Take(v, i, n, m);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    Take(v, i, n, m);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}
  std::vector<QyGePoint3d> points;
};

// A display of 1000 by 800 view units showing the entities' extents with a margin, its logic
// square fitted to that window as the regeneration fits it, every entity drawn into it.
class ShownWhole {
 public:
  explicit ShownWhole(QyDbDatabase* db) : m_handle(KvDisplay::InitDisplay(nullptr, nullptr)) {
    KvViewData* view = KvDisplay::ViewData(m_handle);
    std::vector<QyDbObjectId> ids;
    QyGePoint3d low(1e300, 1e300, 0), high(-1e300, -1e300, 0);
    {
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
        ids.push_back(id);
        low.x = std::min(low.x, extents.minPoint().x);
        low.y = std::min(low.y, extents.minPoint().y);
        high.x = std::max(high.x, extents.maxPoint().x);
        high.y = std::max(high.y, extents.maxPoint().y);
      }
    }
    view->setViewSize(1000, 800);
    const QyGeVector3d margin = (high - low) * 0.05;
    bool recomputed = false;
    m_ready = !ids.empty() && view->ZoomW(low - margin, high + margin, recomputed) &&
              view->ReCalcData(-1);
    GraphUnitOptForSearchSpace writer(m_handle);
    QyGiWorldGeometryImp sink(&writer);
    QyGiSubEntityTraitsImp traits(db, m_handle, 1.0);
    QyGiWorldDrawImp draw(&sink, &traits, false, kQyGiStandardDisplay);
    for (size_t k = 0; m_ready && k < ids.size(); ++k) {
      QyDbObjectPointer<QyDbEntity> entity(ids[k], QyDb::kForRead);
      writer.ReInitOpt(static_cast<int64_t>(k + 1));
      m_ready = entity.openStatus() == Qycore::eOk;
      // False asks for a drawing per viewport as well, which these entities do not need.
      if (m_ready) entity->worldDraw(&draw);
    }
  }
  ~ShownWhole() {
    KvDisplay::Release(m_handle);
    GraphUnitPropertyManage::ReleaseDisplay(m_handle);
  }
  ShownWhole(const ShownWhole&) = delete;
  ShownWhole& operator=(const ShownWhole&) = delete;

  bool ready() const { return m_ready; }

  // The drawn points in drawing coordinates.
  std::vector<QyGePoint3d> Points() const {
    DrawnPoints drawer;
    KvDisplay::GetDisplayWebData(nullptr, m_handle, &drawer, 0, nullptr);
    const KvViewData* view = KvDisplay::ViewData(m_handle);
    for (QyGePoint3d& p : drawer.points) p = view->LToD(p);
    return drawer.points;
  }

 private:
  void* m_handle;
  bool m_ready = false;
};

TEST(DrawingPrecision, AnEzdxfDrawingShownWholeIsDrawnToAMillionthOfItsExtent) {
  if (!kvtest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  Kv::InitArx(0, nullptr);
  kvtest::TempFolder folder("kvprecision");
  const std::string script = folder.Write("drawing.py", kScript);
  const PlacedDrawing rows[] = {{"near the origin", 0, 0, 1},
                                {"a million units away", 1e6, 1e6, 1},
                                {"a thousandth of a unit long", 0, 0, 1e-6}};
  for (const PlacedDrawing& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = folder / "drawing.dxf";
    char arguments[128];
    snprintf(arguments, sizeof arguments, " %.17g %.17g %.17g", row.x, row.y, row.factor);
    kvtest::CommandOutput("/usr/bin/python3 '" + script + "' '" + path + "'" + arguments);
    QyDbDatabase db;
    ASSERT_EQ(db.readDwgFile(CString(path.c_str()).GetString()), Qycore::eOk);
    ShownWhole shown(&db);
    ASSERT_TRUE(shown.ready());
    const double n = row.factor;
    const QyGePoint3d centre(row.x + 500 * n, row.y + 10 * n, 0);
    size_t onCircle = 0;
    double farthest = 0;
    const std::vector<QyGePoint3d> points = shown.Points();
    for (const QyGePoint3d& p : points) {
      const double fromLine = p.x < row.x ? p.distanceTo(QyGePoint3d(row.x, row.y, 0))
                              : p.x > row.x + 1000 * n
                                  ? p.distanceTo(QyGePoint3d(row.x + 1000 * n, row.y, 0))
                                  : std::fabs(p.y - row.y);
      const double fromCircle = std::fabs(p.distanceTo(centre) - 0.05 * n);
      if (fromCircle < fromLine) ++onCircle;
      farthest = std::max(farthest, std::min(fromLine, fromCircle) / (1000 * n));
    }
    EXPECT_GE(points.size(), 10u);
    EXPECT_GE(onCircle, 8u);
    EXPECT_LE(farthest, 1e-6);
  }
}

}  // namespace
