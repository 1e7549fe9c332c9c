// The payloads of the builder's units: a graph unit kind is made with the current layer, builds
// its vertex buffers from the prepared geometry and is attached to the unit. A kind that could
// not build anything is deleted and the unit is left to the caller.
#include <new>
#include <typeinfo>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitLine.h"
#include "kernel/units/KvGraphUnitPattern.h"
#include "kernel/units/KvGraphUnitPoint.h"
#include "kernel/units/KvGraphUnitSolid.h"
#include "kernel/units/KvPlArcFill.h"
#include "kernel/units/KvPlDashedLineFill.h"
#include "kernel/units/KvPlLineFill.h"
#include "kernel/units/KvPooledBuffers.h"

namespace {

// A new kind of the current layer, or null when no memory is left for it.
template <class Kind>
Kind* NewKind(const Kv::stuDisplayParam* param) {
  return new (std::nothrow) Kind(param != nullptr ? param->layer : 0);
}

// Whether a crossing rectangle that holds the unit's box grown by the margin is sure to cross
// the kind: a line kind answers yes as soon as one segment of its buffers has both ends in the
// rectangle, so it is enough that the first segment of the first buffer lies in the grown box.
// Only the builder's own line kind and buffer are judged, whose crossing tests are known.
bool GeometryInGrownBox(const SpaceData::stuGraphUnit* unit, const KvGraphUnitBase* kind) {
  if (typeid(*kind) != typeid(KvGraphUnitLine) || kind->GetVboList().empty()) return false;
  const KvVBOObject* first = kind->GetVboList().front();
  if (first == nullptr || typeid(*first) != typeid(KvPooledBuffer<KvVBOV2F_C4B>)) return false;
  constexpr double m = SpaceData::c_uiGeometryMargin;
  return static_cast<const KvVBOV2F_C4B*>(first)->FirstSegmentInside(
      double(unit->x1) - m, double(unit->y1) - m, double(unit->x2) + m, double(unit->y2) + m);
}

}  // namespace

// The builder's own operations reach the steps below only through this table, installed as
// the kernel library is loaded: the builder lies below the kinds and names none of them.
const bool GraphUnitOpt::s_kindStepsInstalled = [] {
  static constexpr KindSteps steps{
      .point = &GraphUnitOpt::AttachPoint,
      .lines3d = &GraphUnitOpt::AttachLines3d,
      .segment = &GraphUnitOpt::AttachSegment,
      .lines2d = &GraphUnitOpt::AttachLines2d,
      .dashedLine = &GraphUnitOpt::AttachDashedLine,
      .quarteredCircle = &GraphUnitOpt::AttachQuarteredCircle,
      .disperseArc = &GraphUnitOpt::AttachDisperseArc,
      .solidFill = &GraphUnitOpt::AttachSolidFill,
      .pattern = &GraphUnitOpt::AttachPattern,
      .plLineFill = &GraphUnitOpt::AttachPlLineFill,
      .plArcFill = &GraphUnitOpt::AttachPlArcFill,
      .plDashedLineFill = &GraphUnitOpt::AttachPlDashedLineFill,
  };
  s_kindSteps = &steps;
  return true;
}();

bool GraphUnitOpt::AttachBuiltKind(SpaceData::stuGraphUnit* unit, KvGraphUnitBase* kind,
                                   bool built) {
  if (!built || unit == nullptr) {
    delete kind;
    return false;
  }
  unit->geometryInBox = GeometryInGrownBox(unit, kind) ? 1 : 0;
  KeepWithProperty(unit, SpaceData::kKindGraphUnitObject, kind);
  return true;
}

bool GraphUnitOpt::AttachPoint(SpaceData::stuGraphUnit* unit, const QyGePoint3d& logicPoint) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitPoint* kind = NewKind<KvGraphUnitPoint>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildPoint(logicPoint, this));
}

bool GraphUnitOpt::AttachLines3d(SpaceData::stuGraphUnit* unit,
                                 const std::vector<QyGePoint3d>& points) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildLines3d(points, this));
}

bool GraphUnitOpt::AttachSegment(SpaceData::stuGraphUnit* unit, const QyGePoint3d& logic1,
                                 const QyGePoint3d& logic2) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildSegment(logic1, logic2, this));
}

bool GraphUnitOpt::AttachLines2d(SpaceData::stuGraphUnit* unit,
                                 const std::vector<QyGePoint2d>& points, double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildLines2d(points, z, this));
}

bool GraphUnitOpt::AttachDashedLine(SpaceData::stuGraphUnit* unit,
                                    SpaceData::stuDashedLinePropery* dashes, double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildDashedLine(dashes, z, this));
}

bool GraphUnitOpt::AttachQuarteredCircle(SpaceData::stuGraphUnit* unit,
                                         SpaceData::stuQuarteredDisperseCirclePropery* circle,
                                         double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr &&
         AttachBuiltKind(unit, kind, kind->BuildQuarteredCircle(circle, z, this));
}

bool GraphUnitOpt::AttachDisperseArc(SpaceData::stuGraphUnit* unit,
                                     SpaceData::stuDisperseArcPropery* arc, double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitLine* kind = NewKind<KvGraphUnitLine>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildDisperseArc(arc, z, this));
}

bool GraphUnitOpt::AttachSolidFill(SpaceData::stuGraphUnit* unit,
                                   SpaceData::stuSolidFillPropery* loops) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitSolid* kind = NewKind<KvGraphUnitSolid>(displayParam);
  return kind != nullptr &&
         AttachBuiltKind(unit, kind,
                         kind->BuildSolidFill(loops != nullptr ? loops->first : nullptr, this));
}

bool GraphUnitOpt::AttachPattern(SpaceData::stuGraphUnit* unit,
                                 SpaceData::stuPatternFillPropery* pattern) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvGraphUnitPattern* kind = NewKind<KvGraphUnitPattern>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildPattern(pattern, this));
}

bool GraphUnitOpt::AttachPlLineFill(SpaceData::stuGraphUnit* unit,
                                    SpaceData::stuPlLineFillPropery* fill, double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvPlLineFill* kind = NewKind<KvPlLineFill>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildPlLineFill(fill, z, this));
}

bool GraphUnitOpt::AttachPlArcFill(SpaceData::stuGraphUnit* unit,
                                   SpaceData::stuPlArcFillPropery* fill, double z) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvPlArcFill* kind = NewKind<KvPlArcFill>(displayParam);
  return kind != nullptr && AttachBuiltKind(unit, kind, kind->BuildPlArcFill(fill, z, this));
}

bool GraphUnitOpt::AttachPlDashedLineFill(SpaceData::stuGraphUnit* unit,
                                          SpaceData::stuPlDashedLineFillPropery* fill, double z,
                                          int32_t width) {
  if (unit == nullptr || displayParam == nullptr) return false;
  KvPlDashedLineFill* kind = NewKind<KvPlDashedLineFill>(displayParam);
  return kind != nullptr &&
         AttachBuiltKind(unit, kind, kind->BuildPlDashedLineFill(fill, z, this, width));
}
