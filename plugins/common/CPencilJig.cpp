#include "plugins/common/CPencilJig.h"

#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGePoint2d.h"
#include "plugins/common/KvStrokeTag.h"

namespace KV_PENCIL_NAMESPACE {
namespace {

constexpr int kPencilCursor = 30;
constexpr int kJigCursor = 13;
// Coordinates beside the cursor while the stroke is drawn.
constexpr int kCoordinatesInput = 2;

// One stroke; false when the user cancelled.
bool DrawStroke(double minDistance) {
  CPencilJig jig;
  if (minDistance > 0.01) jig.m_minDistance = minDistance;
  jig.setSpecialCursorType(kJigCursor);
  if (jig.drag(nullptr, nullptr, 0, kCoordinatesInput) != QyEdJig::kNormal) return false;
  jig.m_waitStart = false;
  if (jig.drag(nullptr, nullptr, 0, kCoordinatesInput) != QyEdJig::kNormal) return false;
  std::vector<QyGePoint3d> points;
  for (int i = 0; i < jig.m_entity.m_points.length(); ++i)
    points.push_back(jig.m_entity.m_points[i]);
  // The closing pick ends the stroke; it is no vertex of it.
  if (!points.empty()) points.pop_back();
  jig.releasePreview();
  (void)AddStroke(points);
  return true;
}

}  // namespace

bool AddStroke(const std::vector<QyGePoint3d>& points) {
  // A polyline needs two vertices; a click without a movement makes none.
  if (points.size() < 2) return false;
  auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  for (unsigned i = 0; i < points.size(); ++i)
    (void)polyline->addVertexAt(i, QyGePoint2d(points[i].x, points[i].y), 0, -1, -1);
  polyline->setAlwaysShowLineWeight(true);
  (void)KvStrokeTag::Tag(polyline);
  if (KplDbgUtils::addToCurrentSpace(polyline) != Qycore::eOk) {
    delete polyline;
    return false;
  }
  (void)polyline->setCreateContinuousLine();
  (void)polyline->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  polyline->close();
  KvDraw::showKvDimLayer(true, nullptr);
  return true;
}

CPencilJig::~CPencilJig() { releasePreview(); }

void CPencilJig::releasePreview() {
  if (m_preview == nullptr) return;
  KvDraw::UnRegistDynamicDrawObject(m_preview, 1);
  delete m_preview;
  m_preview = nullptr;
}

QyEdJig::DragStatus CPencilJig::sampler() {
  QyGePoint3d point;
  if (m_waitStart) {
    const DragStatus status = acquirePoint(point, nullptr, 3);
    m_entity.m_currentPoint = point;
    return status;
  }
  UserInputEventType type = kNone;
  const DragStatus status = acquirePoint(point, &type);
  if (status != kNormal) return status;
  QyArray<QyGePoint3d>& points = m_entity.m_points;
  if (type == kMove) {
    if (points.isEmpty() || points.last().distanceTo(point) > m_minDistance) {
      points.append(point);
      if (m_preview == nullptr) {
        m_preview = new CPencilDynamicDraw(KvDraw::GetCurOcxHandle());
        KvDraw::RegistDynamicDrawObject(m_preview, 1);
      }
      KvDraw::ClearTempObjectDisplayBuffer(nullptr);
      m_preview->m_points.push_back(point);
    }
  } else {
    points.append(point);
  }
  m_entity.m_currentPoint = point;
  return kNormal;
}

void PencilCommand() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  (void)KvDraw::SetCursor(control, static_cast<KvDraw::InternalCursorType>(kPencilCursor));
  int pickBox = 0;
  KvDraw::GetCursorPickRect(control, pickBox);
  const double minDistance = KvDraw::ViewLongToDocCoord(control, pickBox);
  while (DrawStroke(minDistance)) {
  }
  (void)KvDraw::SetCursor(control, KvDraw::InternalCursorType::kViewDefaultCursor);
}

}  // namespace KV_PENCIL_NAMESPACE
