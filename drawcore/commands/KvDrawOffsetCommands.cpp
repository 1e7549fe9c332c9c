#include "drawcore/commands/KvDrawOffsetCommands.h"

#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/editor/CEntSelJig.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "drawcore/commands/CSampleCurveJig.h"
#include "drawcore/commands/CTmpHighlightEntity.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// The input result of a point or a pick that came.
constexpr int kInputCame = 5100;
// The sampling drag: drawn in XOR, with the distance as its dynamic input.
constexpr int kXorPen = 1;
constexpr int kDistanceInput = 0;
// The sampling tolerances of the picked curve and of a polyline's arc segments.
constexpr double kCurveTolerance = 0.001;
constexpr double kSegmentTolerance = 0.1;
// An arc of a run is kept only below this sweep, in degrees, unless every arc is accepted.
constexpr double kMaxSweepDegrees = 150.0;
constexpr double kRoughPi = 3.14159265;

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

void Append(QyDbEntity* entity) {
  if (KplDbgUtils::addToCurrentSpaceAndClose(entity, WorkingDatabase()) != Qycore::eOk)
    delete entity;
}

// A point asked on the command line, as a world point; false when anything else came.
bool AskPoint(const QyGePoint3d* worldBase, const CString& prompt, QyGePoint3d& world) {
  double from[3] = {0, 0, 0};
  if (worldBase != nullptr) {
    const QyGePoint3d base = KplDbgUtils::wcsToUcs(*worldBase, nullptr);
    from[0] = base.x, from[1] = base.y, from[2] = base.z;
  }
  double point[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(worldBase != nullptr ? from : nullptr, prompt, point, nullptr, false) !=
      kInputCame)
    return false;
  KplDbgUtils::ucsToWcs(point, nullptr);
  world = QyGePoint3d(point[0], point[1], point[2]);
  return true;
}

// Picks one entity; false when no entity came or its name gives no id. The pick point is in
// world coordinates.
bool PickEntity(const CString& prompt, QyDbObjectId& id, QyGePoint3d& world) {
  int32_t name[2] = {0, 0};
  QyGePoint3d picked;
  if (Kv::qyedEntSel(prompt, name, picked) != kInputCame) return false;
  if (Kv::qydbGetObjectId(id, name) != Qycore::eOk || id.isNull()) return false;
  world = KplDbgUtils::ucsToWcs(picked, nullptr);
  return true;
}

// The picked entity open for read for as long as the command needs it, closed on every way
// out of the command.
class OpenForRead {
 public:
  explicit OpenForRead(const QyDbObjectId& id) {
    if (Kv::qydbOpenQyDbObject(m_object, id, QyDb::kForRead) != Qycore::eOk) m_object = nullptr;
  }
  ~OpenForRead() { Close(); }
  OpenForRead(const OpenForRead&) = delete;
  OpenForRead& operator=(const OpenForRead&) = delete;

  QyDbCurve* Curve() const { return m_object != nullptr ? QyDbCurve::cast(m_object) : nullptr; }
  void Close() {
    if (m_object != nullptr) m_object->close();
    m_object = nullptr;
  }

 private:
  QyDbObject* m_object = nullptr;
};

void AppendLine(const QyGePoint3d& from, const QyGePoint3d& to) { Append(new QyDbLine(from, to)); }

bool ArcAccepted(const QyDbArc& arc) {
  const double start = arc.startAngle() * 180.0 / kRoughPi;
  double end = arc.endAngle() * 180.0 / kRoughPi;
  if (start > end) end += 360.0;
  return std::fabs(end - start) < kMaxSweepDegrees;
}

QyArray<QyGePoint3d> Moved(const QyArray<QyGePoint3d>& points, const QyGeVector3d& by) {
  QyArray<QyGePoint3d> moved;
  for (int32_t i = 0; i < points.length(); ++i) moved.append(points[i] + by);
  return moved;
}

// A polyline is rebuilt segment by segment: lines stay lines, each arc segment becomes the arcs
// through its own samples, or stays one arc when it gives two samples or fewer.
void PlaceExplodedPolyline(const QyDbCurve& polyline, const QyGeVector3d& by) {
  QyArray<void*> segments;
  if (polyline.explode(segments) != Qycore::eOk) {
    for (int32_t i = 0; i < segments.length(); ++i) delete static_cast<QyDbEntity*>(segments[i]);
    return;
  }
  const QyGeMatrix3d move = QyGeMatrix3d::translation(by);
  for (int32_t i = 0; i < segments.length(); ++i) {
    auto* segment = static_cast<QyDbEntity*>(segments[i]);
    if (segment == nullptr) continue;
    segment->transformBy(move);
    if (QyDbLine::cast(segment) != nullptr) {
      Append(segment);
      continue;
    }
    QyDbArc* arc = QyDbArc::cast(segment);
    if (arc == nullptr) {
      delete segment;
      continue;
    }
    QyArray<QyGePoint3d> points;
    QyArray<double> params;
    arc->QYDB_CURVE_SAMPLES(kSegmentTolerance, points, params);
    if (points.length() > 2) {
      KvDrawOffset::SamplePointsToArcs(points, true);
      delete arc;
    } else {
      Append(arc);
    }
  }
}

}  // namespace

namespace KvDrawOffset {

void Offset() {
  Kv::qyutPrompt(Kv::GetLanguageString("ID_OFFSET_T7", L"指定偏移距离:"));
  QyGePoint3d first, second;
  if (!AskPoint(nullptr, Kv::GetLanguageString("ID_OFFSET_T1", L"\n 指定择一点："), first)) return;
  if (!AskPoint(&first, Kv::GetLanguageString("ID_OFFSET_T2", L"\n 指定第二点："), second)) return;
  const double distance = first.distanceTo(second);
  if (std::fabs(distance) <= KvBase::kDblEpsilon) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_OFFSET_T3", L"\n 偏移距离为零"));
    return;
  }
  CString told;
  told.Format(Kv::GetLanguageString("ID_OFFSET_T4", L"\n 偏移距离是%lf"), distance);
  Kv::qyutPrompt(told);

  QyDbObjectId id;
  QyGePoint3d picked;
  if (!PickEntity(Kv::GetLanguageString("ID_USER_SELECT2", L"\n 选择编移对象:"), id, picked))
    return;
  // Declared before the open curve so that the highlight comes off after the curve is closed.
  CTmpHighlightEntity highlight;
  QyArray<QyDbObjectId> ids;
  ids.append(id);
  highlight.Fill(ids);
  OpenForRead source(id);
  const QyDbCurve* curve = source.Curve();
  if (curve == nullptr) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_ARRAY_TIP", L"\n 无法偏移该对象。"));
    return;
  }
  QyGePoint3d side;
  if (!AskPoint(nullptr, Kv::GetLanguageString("ID_OFFSET_T5", L"\n 指定要偏移的那一侧上的点："),
                side))
    return;
  QyArray<void*> curves;
  if (curve->getOffsetCurvesEx(distance, curves, side) != Qycore::eOk) {
    for (int32_t i = 0; i < curves.length(); ++i) delete static_cast<QyDbEntity*>(curves[i]);
    Kv::qyutPrompt(Kv::GetLanguageString("ID_OFFSET_T6", L"\n 无法偏移该对象。"));
    return;
  }
  source.Close();
  for (int32_t i = 0; i < curves.length(); ++i)
    if (curves[i] != nullptr) Append(static_cast<QyDbEntity*>(curves[i]));
}

void SampleCurveCommand() {
  CSampleCurveJig jig;
  SampleCurve(jig);
}

void SampleCurve(CSampleCurveJig& jig) {
  const CString pickPrompt = Kv::GetLanguageString("ID_ARX_SampleCurve", L"\n 选择需要离散的实体:");
  QyDbObjectId id;
  QyGePoint3d picked;
  if (!PickEntity(pickPrompt, id, picked)) return;
  OpenForRead source(id);
  const QyDbCurve* curve = source.Curve();
  if (curve == nullptr)
    Kv::qyutPrompt(Kv::GetLanguageString("ID_ARX_SampleCurve2", L"\n 请选择曲线实体"));
  const bool isPolyline = curve != nullptr && QyDbPolyline::cast(curve) != nullptr;
  const bool isArc = curve != nullptr && QyDbArc::cast(curve) != nullptr;
  const bool isCircle = curve != nullptr && QyDbCircle::cast(curve) != nullptr;
  const bool isSpline = curve != nullptr && QyDbSpline::cast(curve) != nullptr;
  const bool isEllipse = curve != nullptr && QyDbEllipse::cast(curve) != nullptr;
  if (!isPolyline && !isArc && !isCircle && !isSpline && !isEllipse) {
    Kv::qyutPrompt(pickPrompt);
    return;
  }
  QyArray<QyGePoint3d> points;
  QyArray<double> params;
  curve->QYDB_CURVE_SAMPLES(kCurveTolerance, points, params);
  if (points.isEmpty()) {
    Kv::qyutPrompt(Kv::GetLanguageString("ID_ARX_SampleCurve2", L"\n 离散失败"));
    return;
  }
  CSampleCurveEnt& preview = jig.Preview();
  preview.currentPoint = picked;
  preview.samplePoints = points;
  if (jig.drag(nullptr, nullptr, kXorPen, kDistanceInput, 0, 0, 0) != QyEdJig::kNormal) return;

  const QyGeVector3d by = preview.currentPoint - points[0];
  if (isPolyline) {
    PlaceExplodedPolyline(*curve, by);
    return;
  }
  const QyArray<QyGePoint3d> moved = Moved(points, by);
  if (isCircle) {
    for (int32_t i = 1; i < moved.length(); ++i) AppendLine(moved[i - 1], moved[i]);
    return;
  }
  SamplePointsToArcs(moved, isArc);
}

void SamplePointsToArcs(const QyArray<QyGePoint3d>& points, bool acceptEveryArc) {
  const int32_t n = points.length();
  int32_t i = 1;
  for (; i + 1 < n; i += 2) {
    const QyGePoint3d &a = points[i - 1], &b = points[i], &c = points[i + 1];
    auto* arc = new QyDbArc();
    const bool made = arc->computeArc(a, b, c) == Qycore::eOk;
    if (made && (acceptEveryArc || ArcAccepted(*arc))) {
      Append(arc);
      continue;
    }
    delete arc;
    AppendLine(a, b);
    AppendLine(b, c);
  }
  if (i < n) AppendLine(points[i - 1], points[i]);
}

}  // namespace KvDrawOffset
