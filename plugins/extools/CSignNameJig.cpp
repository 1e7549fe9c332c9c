/*
 * Records a signature stroke by stroke. SignNameCommand works out the step and pen width once,
 * then runs DragSignName with a new jig for each stroke until a drag ends abnormally. Within a
 * drag, sampler feeds each accepted point to both the entity, whose list becomes the stroke, and
 * the preview, which shows it.
 */
#include "plugins/extools/CSignNameJig.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyCmColor.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/common/CPencilJig.h"

namespace extools {
namespace {

constexpr int kDrawMode = 1;
constexpr std::uint16_t kWhite = 7;

// The line weight the strokes are drawn with, in pixels: the display's line-weight scale times
// the current line weight; 0 when that cannot be read.
double PenWidth(COcxDlg* control) {
  int32_t weight = 0;
  if (KplDbgUtils::getSysVar(_T("CELWEIGHT"), weight) != Qycore::eOk) weight = 0;
  // A scale of 0.1 and a weight of 25 give 2.5, which the preview's PenPixels cuts to 2.
  return KvDraw::GetShowWeightScale(control) * weight;
}

}  // namespace

CSignNameJig::~CSignNameJig() { releasePreview(); }

// Unregisters before deleting, so the view keeps no dangling pointer. The null afterwards makes
// repeated calls harmless, as when the destructor follows DragSignName.
void CSignNameJig::releasePreview() {
  if (m_preview == nullptr) return;
  KvDraw::UnRegistDynamicDrawObject(m_preview, 0);
  delete m_preview;
  m_preview = nullptr;
}

QyEdJig::DragStatus CSignNameJig::sampler() {
  QyGePoint3d point;
  UserInputEventType type = kNone;
  const DragStatus status = acquirePoint(point, &type, 2);
  if (status != kNormal) return status;
  QyArray<QyGePoint3d>& points = m_entity.m_points;
  // Only touch moves are filtered by distance; the first point and other events join the stroke
  // however close they are.
  const bool tooClose =
      type == kTouchMove && !points.isEmpty() && points.last().distanceTo(point) <= m_minDistance;
  if (!tooClose) {
    points.append(point);
    if (m_preview != nullptr) m_preview->addPoint(point);
  }
  m_entity.m_currentPoint = point;
  return kNormal;
}

// Expects a jig with no points yet. The stroke is returned in points even when the result is
// false, and cursor is both the preview's starting position and, on return, the pen's last one.
bool DragSignName(CSignNameJig& jig, std::vector<QyGePoint3d>& points, double step, double penWidth,
                  QyGePoint3d& cursor) {
  // A step of 0.01 or less leaves the jig's own minimum distance in force.
  if (step > 0.01) jig.m_minDistance = step;
  jig.m_penWidth = penWidth;
  jig.releasePreview();
  jig.m_preview =
      new CSignNameDynamicDraw(KvDraw::GetCurOcxHandle(), penWidth, cursor, PenImageFile());
  KvDraw::RegistDynamicDrawObject(jig.m_preview, 1);
  const QyEdJig::DragStatus status = jig.dragTouch(kDrawMode);
  points.clear();
  for (int i = 0; i < jig.m_entity.m_points.length(); ++i)
    points.push_back(jig.m_entity.m_points[i]);
  // The touch going up ends the stroke; it is no vertex of it.
  if (!points.empty()) points.pop_back();
  // Must be read before the preview is released on the next line; the next stroke's pen picture
  // starts from here.
  cursor = jig.m_preview->m_currentPoint;
  jig.releasePreview();
  return status == QyEdJig::kNormal;
}

void SignNameCommand() {
  COcxDlg* control = KvDraw::GetCurOcxHandle();
  int pickBox = 0;
  KvDraw::GetCursorPickRect(control, pickBox);
  const double step = KvDraw::ViewLongToDocCoord(control, pickBox);
  const double penWidth = PenWidth(control);
  QyGePoint3d cursor = KvDraw::GetInputCursorPos(control);
  if (QyDbDatabase* database = KvDraw::GetDatabase(control)) {
    // The preview takes its colour from the database, so a by-layer colour is replaced by index 7
    // before the first stroke.
    if (database->cecolor().isByLayer()) {
      QyCmColor white;
      white.setColorIndex(kWhite);
      (void)database->setCecolor(white);
    }
  }
  for (;;) {
    // A new jig starts with an empty point list; a reused one would add the earlier strokes'
    // points again.
    CSignNameJig jig;
    std::vector<QyGePoint3d> points;
    // The points of the drag that ends the loop are dropped, while strokes already added stay.
    if (!DragSignName(jig, points, step, penWidth, cursor)) break;
    (void)AddStroke(points);
  }
}

}  // namespace extools
