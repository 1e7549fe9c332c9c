/*
 * Measures text and breaks splines into points. qyedTextBox builds a temporary text from a
 * result-buffer list and reports its size, while GetTextBox takes an existing single-line or
 * multi-line text and reports four corners. Both write their results only after the measuring has
 * succeeded, so a failed call leaves the caller's values alone.
 */
#include "cadapi/global/KvTextGeometry.h"

#include <cmath>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbSpline.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "kernel/builder/GraphUnitOpt.h"

namespace Kv {

int qyedTextBox(const resbuf* list, double lowerLeft[3], double size[3]) {
  const resbuf* text = list;
  // The list must hold the string, the height and the width factor in this order. Nodes after the
  // third are ignored.
  const resbuf* height = text != nullptr ? text->rbnext : nullptr;
  const resbuf* widthFactor = height != nullptr ? height->rbnext : nullptr;
  if (widthFactor == nullptr) return KvRb::kRejected;
  if (DXFToType(text->restype) != KvRb::kString || DXFToType(height->restype) != KvRb::kReal ||
      DXFToType(widthFactor->restype) != KvRb::kReal)
    return KvRb::kRejected;
  // The drawing supplies the text style. Its absence is an error, whereas a malformed list is
  // rejected above.
  QyDbDatabase* database = qydbCurDwg();
  if (database == nullptr) return KvRb::kError;
  auto measured = std::make_unique<QyDbText>();
  measured->setTextStyle(database->textstyle());
  measured->setHeight(height->resval.rreal);
  measured->setWidthFactor(widthFactor->resval.rreal);
  measured->setTextString(text->resval.rstring != nullptr ? text->resval.rstring : _T(""));
  QyDbExtents extents;
  if (measured->getGeomExtents(extents) != Qycore::eOk) return KvRb::kError;
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  // The lower left corner is reported as the origin wherever the extents lie. Extents from (1, 2)
  // to (7, 4) give the size (6, 2, 0). Either output may be null.
  if (lowerLeft != nullptr) lowerLeft[0] = lowerLeft[1] = lowerLeft[2] = 0.0;
  if (size != nullptr) {
    size[0] = high.x - low.x;
    size[1] = high.y - low.y;
    size[2] = 0.0;
  }
  return KvRb::kNormal;
}

bool GetTextBox(QyDbEntity* entity, QyGePoint3d& p1, QyGePoint3d& p2, QyGePoint3d& p3,
                QyGePoint3d& p4) {
  if (entity == nullptr) return false;
  QyGePoint3d corners[4];
  if (QyDbText* text = QyDbText::cast(entity)) {
    QyDbExtents extents;
    if (text->textImp()->ComputeTextBox(extents, text->textStyle(), text, nullptr, -1.0) !=
        Qycore::eOk)
      return false;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    // The corners run round the box from the lower left: (0, 0) and (6, 2) give (0, 0), (6, 0),
    // (6, 2), (0, 2).
    corners[0] = low;
    corners[1] = QyGePoint3d(high.x, low.y, 0.0);
    corners[2] = high;
    corners[3] = QyGePoint3d(low.x, high.y, 0.0);
  } else if (QyDbMText* mtext = QyDbMText::cast(entity)) {
    QyDbExtents extents;
    // The extents depend on the layout of the lines, so that has to be in place first.
    mtext->mtextImp()->EnsureLaidOut(mtext);
    if (mtext->mtextImp()->getGeomExtents(extents, mtext->textStyle(), &corners[0], &corners[1],
                                          &corners[2], &corners[3]) != Qycore::eOk)
      return false;
  } else {
    return false;
  }
  QyGePoint3d* out[4] = {&p1, &p2, &p3, &p4};
  for (int i = 0; i < 4; ++i) {
    // Only x and y are written; z keeps what the caller had in it.
    out[i]->x = corners[i].x;
    out[i]->y = corners[i].y;
  }
  return true;
}

bool DisperseNurbCurve(QyDbSpline* spline, QyArray<QyGePoint2d>& points, bool& closed) {
  if (spline == nullptr || spline->imp() == nullptr) return false;
  // The box the kernel gives is not asked for.
  QyGePoint2d minPoint(0, 0), maxPoint(0, 0);
  return GraphUnitOpt::ToolDisperseNurbCurveStatic(spline->imp()->m_curve, points, minPoint,
                                                   maxPoint, closed);
}

}  // namespace Kv
