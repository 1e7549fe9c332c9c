/*
 * Turns a drag into a revision cloud. RevcloudCommand seeds the jig with the first point, sampler
 * adds points and arc previews while the cursor moves, and AddCloud makes the polyline from the
 * collected points. The jig owns its previews, which are also registered with the view, so
 * releasePreviews has to undo both.
 */
#include "plugins/extools/CRevcloudJig.h"

#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "geometry/api/QyGePoint2d.h"
#include "plugins/common/KvStrokeTag.h"

namespace extools {
namespace {

constexpr int kNoNullInput = 512;
constexpr int kTouchInput = 1;
constexpr int kPickBoxSteps = 5;
// Coordinates beside the cursor while the cloud is dragged.
constexpr int kCoordinatesInput = 2;

// The cloud as a closed polyline of bulged segments on the dimension layer, tagged as a stroke.
void AddCloud(const std::vector<QyGePoint3d>& points, double bulge) {
  // A single point has no segment to draw.
  if (points.size() < 2) return;
  auto* polyline = new QyDbPolyline(QyDbPolyline::kLwPolyline);
  for (unsigned i = 0; i < points.size(); ++i)
    (void)polyline->addVertexAt(i, QyGePoint2d(points[i].x, points[i].y), bulge, -1, -1);
  (void)KvStrokeTag::Tag(polyline);
  // Until it is added the polyline belongs to this function and is deleted on failure; once added
  // it is closed instead.
  if (KplDbgUtils::addToCurrentSpace(polyline) != Qycore::eOk) {
    delete polyline;
    return;
  }
  (void)polyline->setLayer(KvDraw::getKvDimLayerId(nullptr), true);
  polyline->close();
  KvDraw::showKvDimLayer(true, nullptr);
}

}  // namespace

CRevcloudJig::~CRevcloudJig() { releasePreviews(); }

void CRevcloudJig::releasePreviews() {
  // Each preview is unregistered before it is deleted, or the view would be left with a pointer to
  // freed memory. The list is then emptied, so the destructor can call this again after the
  // command has.
  for (CArcDynamicDraw* preview : m_arcPreviews) {
    KvDraw::UnRegistDynamicDrawObject(preview, 0);
    delete preview;
  }
  m_arcPreviews.clear();
}

QyEdJig::DragStatus CRevcloudJig::sampler() {
  QyGePoint3d point;
  UserInputEventType type = kNone;
  const DragStatus status = acquirePoint(point, &type, 2);
  if (status != kNormal) return status;
  QyArray<QyGePoint3d>& points = m_entity.m_points;
  // Moves are thinned out by distance: with a minimum of 50, a cursor exactly 50 away adds nothing
  // and one 50.1 away does. Other events, such as the final pick, add their point at any distance
  // and get no preview.
  if (type == kMove || type == kTouchMove) {
    if (!points.isEmpty() && points.last().distanceTo(point) > m_minDistance) {
      // Copied before the append, after which last() would be the new point.
      const QyGePoint3d from = points.last();
      points.append(point);
      auto* preview = new CArcDynamicDraw(KvDraw::GetCurOcxHandle(), from, point, m_bulge);
      KvDraw::RegistDynamicDrawObject(preview, 1);
      m_arcPreviews.push_back(preview);
    }
  } else {
    points.append(point);
  }
  // Updated even when no point was added, so the rubber band keeps up with the cursor.
  m_entity.m_currentPoint = point;
  return kNormal;
}

void RevcloudCommand() {
  CRevcloudJig jig;
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  int pickBox = 0;
  KvDraw::GetCursorPickRect(control, pickBox);
  // The step follows the zoom: a pick box that spans 2 drawing units gives a step of 10.
  const double step = kPickBoxSteps * KvDraw::ViewLongToDocCoord(control, pickBox);
  // A step of 0.01 or less is ignored, and the jig keeps its default of 50.
  if (step > 0.01) jig.m_minDistance = step;
  (void)Kv::qyedInitGet(kNoNullInput, _T(""), kTouchInput);
  const CString prompt = ML::GetLanguageString("ID_ARX_point1", L"\n 第一点：", nullptr);
  double picked[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, prompt.GetString(), picked) != KvRb::kNormal) return;
  const QyGePoint3d first = KplDbgUtils::ucsToWcs(QyGePoint3d(picked[0], picked[1], picked[2]),
                                                  KvDraw::GetDatabase(control));
  // The list must hold a point before the drag starts, because sampler ignores moves while it is
  // empty.
  jig.m_entity.m_points.append(first);
  jig.m_entity.m_currentPoint = first;
  const QyEdJig::DragStatus status = jig.drag(nullptr, nullptr, 0, kCoordinatesInput, 0, 1, 0);
  std::vector<QyGePoint3d> points;
  for (int i = 0; i < jig.m_entity.m_points.length(); ++i)
    points.push_back(jig.m_entity.m_points[i]);
  // The temporary arcs leave the view before the finished polyline is added.
  jig.releasePreviews();
  // The pick that ends the cloud is its last point.
  if (status == QyEdJig::kNormal) AddCloud(points, jig.m_bulge);
}

}  // namespace extools
