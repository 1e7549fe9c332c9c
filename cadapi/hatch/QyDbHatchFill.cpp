// How a hatch becomes display data: solid and gradient hatches one solid fill of their loop
// polygons, pattern hatches the segments of their pattern lines (a hatch too small to show a
// line a solid fill), and a solid hatch that asks for it an invisible cross-hatch of
// selection lines.
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/hatch/KvHatchBuilder.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/hatch/CHpCreate.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePlane.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/KvFamily.h"

namespace {

// The display regeneration that builds a space's display data.
constexpr int kRegenDisplayData = 4;

bool Generate(const KvHatchPolygons& polygons, const std::vector<KvHatchPatternLine>& definitions,
              std::vector<Kv::stuLineSeg>& output, const QyGeMatrix3d* plane, double elevation) {
  return CHpCreate::GeneratePatternSegments(polygons.loops, polygons.chains, polygons.textBoxes,
                                            polygons.minX, polygons.minY, polygons.maxX,
                                            polygons.maxY, definitions, output, plane, elevation);
}

// The plane-to-world matrix of a normal; false when the plane is the world XY plane.
bool PlaneMatrix(const QyGeVector3d& normal, QyGeMatrix3d& matrix) {
  if (std::fabs(normal.z + 1.0) <= KvBase::kDblEpsilon) {
    matrix = QyGeMatrix3d::mirroring(QyGePlane::kYZPlane);
    return true;
  }
  if (std::fabs(normal.x) <= 1e-6 && std::fabs(normal.y) <= 1e-6) return false;
  // The desktop family asks the drawing-file module for the object-to-world matrix of a normal
  // (without it the plane is taken as it stands); the server family has the rule of its own.
  matrix = QyGeMatrix3d::kIdentity;
  if constexpr (kv::kServerFamily) matrix = KvOcs::ToWorld(normal);
  if constexpr (!kv::kServerFamily) KvHatch::FileModuleOcsToWorld(normal, matrix);
  return true;
}

// The world draw's traits; null when it has none.
QyGiSubEntityTraits* Traits(QyGiWorldDraw* draw) {
  if (draw == nullptr) return nullptr;
  if (auto* own = dynamic_cast<QyGiWorldDrawImp*>(draw)) return own->subEntityTraitsImp();
  return &draw->subEntityTraits();
}

}  // namespace

void QyDbHatchImp::BuildSelectLines(const KvHatchPolygons& polygons,
                                    std::vector<Kv::stuLineSeg>& lines) const {
  const double width = std::fabs(polygons.maxX - polygons.minX);
  if (width < 1e-8) return;
  std::vector<KvHatchPatternLine> cross(1);
  cross[0].angle = 0.785;
  cross[0].offsetX = -0.1 * width;
  cross[0].offsetY = 0.1 * width;
  Generate(polygons, cross, lines, nullptr, 0.0);
}

bool QyDbHatchImp::DrawFill(QyGiWorldDraw* draw, KvHatchBuilder& builder, uint8_t alpha,
                            const QyGeMatrix3d* plane, const QyDbHatch* hatch) {
  const bool solid = FillsSolid();
  const bool pathDrawn = ArxData::Get().usingPathDrawSolid;
  KvHatchPolygons polygons;
  // The loops lie at the elevation of the plane: out of the XY plane that moves them too.
  QyGeMatrix3d raised;
  if (plane != nullptr)
    raised = *plane * QyGeMatrix3d::translation(QyGeVector3d(0, 0, m_elevation));
  // Pattern lines are generated in plane coordinates and mapped segment by segment.
  ListPolygons(builder, solid && plane != nullptr ? &raised : nullptr, -1.0, true, pathDrawn,
               polygons);
  if (polygons.loops.empty()) return true;

  if (solid) {
    QyGiSubEntityTraits* traits = Traits(draw);
    auto* traitsImp = dynamic_cast<QyGiSubEntityTraitsImp*>(traits);
    const bool recolour = m_hatchObjectType == 1 && !m_gradientColors.isEmpty() && traits;
    QyCmColor saved;
    if (recolour) {
      // A gradient is drawn as a solid fill in its first colour.
      saved = traits->trueColor();
      traits->setTrueColor(m_gradientColors[0]);
      if (traitsImp != nullptr) traitsImp->UpdateLineGraphProperty();
    }
    builder.SolidFill(polygons.loops, polygons.minX, polygons.minY, polygons.maxX, polygons.maxY,
                      false, alpha, false, pathDrawn);
    if (recolour) traits->setTrueColor(saved);
    const bool wanted =
        ArxData::Get().fillInSelect || (hatch != nullptr && hatch->isDrawSelectLine());
    if (draw != nullptr && static_cast<int>(draw->regenType()) == kRegenDisplayData && wanted) {
      std::vector<Kv::stuLineSeg> lines;
      BuildSelectLines(polygons, lines);
      if (traitsImp != nullptr) traitsImp->UpdateLineGraphProperty();
      for (const Kv::stuLineSeg& s : lines)
        builder.SelectLine(QyGePoint3d(s.x1, s.y1, 0), QyGePoint3d(s.x2, s.y2, 0));
    }
    return true;
  }

  if (m_definitions.empty()) return true;
  m_segments.clear();
  if (!Generate(polygons, m_definitions, m_segments, plane, m_elevation)) {
    m_segments.clear();
    return true;
  }
  QyGePoint3d lo(polygons.minX, polygons.minY, 0), hi(polygons.maxX, polygons.maxY, 0);
  if (plane != nullptr) {
    lo.transformBy(*plane);
    hi.transformBy(*plane);
  }
  if (!m_segments.empty()) {
    builder.PatternFill(lo.x, lo.y, hi.x, hi.y, m_segments);
    return true;
  }
  for (const GraphUnitOpt::stuLoop& loop : polygons.loops)
    if (loop.closedByAppending != 0) return true;
  // No line crosses the hatch: it is too small to show its pattern, so it is filled.
  std::vector<GraphUnitOpt::stuLoop> loops = polygons.loops;
  if (plane != nullptr) {
    for (GraphUnitOpt::stuLoop& loop : loops) {
      for (int i = 0; i < loop.points.length(); ++i) {
        QyGePoint3d p(loop.points[i].x, loop.points[i].y, 0);
        p.transformBy(raised);
        loop.points[i].set(p.x, p.y);
      }
    }
  }
  builder.SolidFill(loops, lo.x, lo.y, hi.x, hi.y, false, alpha, false, false);
  return true;
}

bool QyDbHatchImp::GenerateSegments() {
  m_segments.clear();
  if (m_definitions.empty()) return false;
  KvDocBase* doc = Kv::ActiveDoc();
  GraphUnitOpt writer(doc != nullptr ? doc->DisplayHandle() : nullptr, false);
  KvHatchGraphUnitBuilder builder(&writer);
  KvHatchPolygons polygons;
  ListPolygons(builder, nullptr, -1.0, true, false, polygons);
  if (!Generate(polygons, m_definitions, m_segments, nullptr, m_elevation)) {
    m_segments.clear();
    return false;
  }
  return !m_segments.empty();
}

bool QyDbHatch::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (worldDraw == nullptr) return false;
  auto* sink = dynamic_cast<QyGiWorldGeometryImp*>(&worldDraw->geometry());
  if (sink == nullptr) return false;
  QyGeMatrix3d planeMatrix;
  bool hasPlane = PlaneMatrix(normal(), planeMatrix);
  // A sink that already maps its primitives (a block's contents) puts its matrix in front.
  if (auto* ecs = dynamic_cast<QyGiWorldGeometryImpWithEcs*>(sink)) {
    planeMatrix = hasPlane ? ecs->GetTransformMatrix() * planeMatrix : ecs->GetTransformMatrix();
    hasPlane = true;
  }
  const QyCmTransparency t = transparency();
  const uint8_t alpha = t.method() == QyCmTransparency::kByAlpha ? t.alpha() : 255;
  // The sink's properties travel with every unit.
  if (QyGiSubEntityTraitsImp* traits = sink->GetTraits()) {
    traits->UpdateLineGraphProperty();
    if (sink->GetWriter() != nullptr)
      sink->GetWriter()->SetDisplayParam(&traits->GetDisplayParam());
  }
  // A sink that records the hatch's fills itself takes them directly.
  if (auto* own = dynamic_cast<KvHatchBuilder*>(sink))
    return m_imp->DrawFill(worldDraw, *own, alpha, hasPlane ? &planeMatrix : nullptr, this);
  if (sink->GetWriter() == nullptr) return false;
  KvHatchGraphUnitBuilder builder(sink->GetWriter());
  return m_imp->DrawFill(worldDraw, builder, alpha, hasPlane ? &planeMatrix : nullptr, this);
}
