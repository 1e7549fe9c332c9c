// The hatch's members of the desktop family: elevation, the 16-bit pattern names, mirroring,
// the boundary polylines, area and perimeter, the hit test and explode, the drawing-file
// module's matrix and the explode hook the block reference calls.
#include "cadapi/hatch/QyDbHatch.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/KvHatchBuilder.h"
#include "cadapi/runtime/KvServices.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/KvClip.h"

using Qycore::ErrorStatus;

double QyDbHatch::elevation() const {
  assertReadEnabled();
  return m_imp->m_elevation;
}
ErrorStatus QyDbHatch::setElevation(double elevation) {
  AssertWrite(ChangeKind::kGraphics);
  m_imp->m_elevation = elevation;
  return Qycore::eOk;
}

namespace {
CString FromUtf16(const unsigned short* text) {
  CString out;
  if (text == nullptr) return out;
  for (const unsigned short* p = text; *p != 0; ++p) out += static_cast<TCHAR>(*p);
  return out;
}
}  // namespace

ErrorStatus QyDbHatch::_setPattern(HatchPatternType type, const unsigned short* name) {
  const CString text = FromUtf16(name);
  return setPattern(type, text.GetString());
}

ErrorStatus QyDbHatch::_setGradient(GradientPatternType type, const unsigned short* name) {
  const CString text = FromUtf16(name);
  return setGradient(type, text.GetString());
}

bool QyDbHatch::isValidPatternFillDraw() const {
  assertReadEnabled();
  return isSolid() || !m_imp->m_segments.empty();
}

ErrorStatus QyDbHatch::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  return transformBy(QyGeMatrix3d::mirroring(p1, p2));
}

namespace {

// The polylines of the hatch's boundary through a builder on the active document's display.
bool ActivePolylines(const QyDbHatchImp& imp, std::vector<QyDbPolyline*>& out) {
  KvDocBase* doc = Kv::ActiveDoc();
  if (doc == nullptr || doc->DisplayHandle() == nullptr) return false;
  GraphUnitOpt writer(doc->DisplayHandle(), false);
  KvHatchGraphUnitBuilder builder(&writer);
  return imp.BuildBoundaryPolylines(builder, out);
}

std::vector<QyGePoint2d> Vertices(const QyDbPolyline& polyline) {
  std::vector<QyGePoint2d> points;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    QyGePoint2d p;
    polyline.getPointAt(i, p);
    points.push_back(p);
  }
  return points;
}

}  // namespace

bool QyDbHatch::getPolylines(std::vector<QyDbPolyline*>& polylines) const {
  assertReadEnabled();
  return ActivePolylines(*m_imp, polylines);
}

bool QyDbHatch::clacAreaAndGirth(double& area, double& perimeter) const {
  assertReadEnabled();
  area = 0.0;
  perimeter = 0.0;
  std::vector<QyDbPolyline*> polylines;
  if (!ActivePolylines(*m_imp, polylines)) return false;
  std::vector<std::vector<QyGePoint2d>> outlines;
  for (const QyDbPolyline* p : polylines) outlines.push_back(Vertices(*p));
  for (size_t i = 0; i < polylines.size(); ++i) {
    std::unique_ptr<QyDbPolyline> polyline(polylines[i]);
    // An island inside an odd number of other loops is a hole of the fill, so its area comes
    // off; inside an even number it is filled again.
    int depth = 0;
    if (!outlines[i].empty()) {
      const QyGePoint2d probe = outlines[i][0];
      for (size_t k = 0; k < outlines.size(); ++k)
        if (k != i && KvT::PointInPolyline(outlines[k], probe.x, probe.y)) ++depth;
    }
    double value = 0.0;
    if (polyline->getArea(value) == Qycore::eOk) area += depth % 2 == 0 ? value : -value;
    double end = 0.0, length = 0.0;
    if (polyline->getEndParam(end) == Qycore::eOk &&
        polyline->getDistAtParam(end, length) == Qycore::eOk)
      perimeter += length;
  }
  return true;
}

bool QyDbHatch::isSelect(const QyGePoint3d& point) const {
  assertReadEnabled();
  QyDbExtents extents;
  if (getGeomExtents(extents) != Qycore::eOk) return false;
  const QyGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  if (point.x < lo.x || point.x > hi.x || point.y < lo.y || point.y > hi.y) return false;
  std::vector<QyDbPolyline*> polylines;
  ActivePolylines(*m_imp, polylines);
  bool hit = false;
  for (QyDbPolyline* p : polylines) {
    std::unique_ptr<QyDbPolyline> polyline(p);
    if (hit) continue;
    const std::vector<QyGePoint2d> outline = Vertices(*polyline);
    hit = outline.size() > 2 && KvT::PointInPolyline(outline, point.x, point.y);
  }
  return hit;
}

ErrorStatus QyDbHatch::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  entitySet.setLogicalLength(0);
  if (m_imp->FillsSolid()) {
    std::vector<QyDbPolyline*> polylines;
    ActivePolylines(*m_imp, polylines);
    for (QyDbPolyline* p : polylines) entitySet.append(p);
    return Qycore::eOk;
  }
  // A hatch that was never drawn has no segments yet: generate them, or its lines are lost.
  if (m_imp->m_segments.empty()) m_imp->GenerateSegments();
  for (const Kv::stuLineSeg& s : m_imp->m_segments)
    entitySet.append(new QyDbLine(QyGePoint3d(s.x1, s.y1, 0), QyGePoint3d(s.x2, s.y2, 0)));
  return Qycore::eOk;
}

namespace KvHatch {
namespace {
// A hatch copied out of a block keeps its pattern at the block's X scale.
class ScaleExplodedCopy : public KvBlockExplodeService {
 public:
  void ScaleCopy(QyDbEntity* copy, double xScale) override {
    if (copy != nullptr && copy->isA() == QyDbHatch::desc())
      static_cast<QyDbHatch*>(copy)->ScalePattern(xScale);
  }
};
}  // namespace

KvBlockExplodeService& ExplodeService() {
  static ScaleExplodedCopy service;
  return service;
}

void FileModuleOcsToWorld(const QyGeVector3d& normal, QyGeMatrix3d& matrix) {
  if (IOdbdNew2::AtuoLoadOdbd()) {
    COdDbOptNew2 module;
    if (module.IsValid()) matrix = module.GetOCSToWCSMatrix(normal);
  }
}
}  // namespace KvHatch
