// The grid position of an entity: the labels of the axis below it and of the axis left of it.
#include <cmath>

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/KvAxisGeometry.h"
#include "plugins/sampleapp/KvAxisGrid.h"

namespace sampleapp {
namespace {

constexpr double kFortyFiveDegrees = 0.7853981633974483;
// Added to the distance of an axis on the other side, so that one on the preferred side wins.
constexpr double kOtherSide = 1000000;

// Finds the label by the bubble nearest one end of the axis: the left end when it runs more along
// x, otherwise the lower end. The answer is empty when the axis does not open or no bubble with
// text is near, and the caller takes that as failure.
CString FindAxisLabel(const QyDbObjectId& axisId, const CString& blockName) {
  QyDbObjectPointer<QyDbCurve> axis(axisId, QyDb::kForRead);
  if (axis.openStatus() != Qycore::eOk) return CString();
  QyGePoint3d s, e;
  axis->getStartPoint(s);
  axis->getEndPoint(e);
  QyGePoint3d p =
      std::fabs(s.x - e.x) > std::fabs(s.y - e.y) ? (s.x < e.x ? s : e) : (s.y < e.y ? s : e);
  // Heights are flattened here and on the bubbles, so the nearest one is judged in plan.
  p.z = 0;
  const QyGePoint3d low(p.x - 10000, p.y - 10000, 0), high(p.x + 10000, p.y + 10000, 0);
  resbuf* filter = Kv::qyutBuildList(2, blockName.GetString(), 0);
  QyArray<QyDbObjectId> ids;
  SelectIds(&low, &high, filter, ids);
  Kv::qyutRelRb(filter);
  NearestMap<CString> labels;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> bubble(ids[i], QyDb::kForRead);
    if (bubble.openStatus() != Qycore::eOk) continue;
    QyGePoint3d at = bubble->position();
    at.z = 0;
    for (const QyDbObjectId& id : bubble->attributeIds()) {
      QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
      if (attribute.openStatus() != Qycore::eOk) continue;
      const TCHAR* text = attribute->textStringConst();
      // The first attribute with text speaks for its bubble; blank ones are passed over, and a
      // bubble with nothing but blanks is no candidate.
      if (text == nullptr || text[0] == 0) continue;
      labels.emplace(at.distanceTo(p), CString(text));
      break;
    }
  }
  return labels.empty() ? CString() : labels.begin()->second;
}

}  // namespace

bool AxisPosFunction(const KvResbuf* input, KvResbuf* output) {
  int64_t value = 0;
  int32_t small = 0;
  CString layer, blockName;
  if (input == nullptr) return false;
  // The id may arrive as a plain long or as an object id item; both end up in the same 64-bit
  // value.
  if (input->AtLong(0, small)) {
    value = small;
  } else if (!input->AtObjectId(0, value)) {
    return false;
  }
  QyDbObjectId entityId;
  if (!KvCallerIds::FromCaller(value, entityId) || !input->AtString(1, layer) ||
      !input->AtString(2, blockName))
    return false;
  QyGePoint3d c;
  {
    QyDbObjectPointer<QyDbEntity> entity(entityId, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk || !ExtentsCentre(entity.object(), c)) return false;
  }
  const QyGePoint3d low(c.x - 8000, c.y - 8000, 0), high(c.x + 8000, c.y + 8000, 0);
  resbuf* filter = Kv::qyutBuildList(8, layer.GetString(), 0);
  QyArray<QyDbObjectId> ids;
  SelectIds(&low, &high, filter, ids);
  Kv::qyutRelRb(filter);
  NearestMap<QyDbObjectId> horizontal, vertical;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbCurve> curve(ids[i], QyDb::kForRead);
    if (curve.openStatus() != Qycore::eOk) continue;
    QyGePoint3d f;
    QyGeVector3d direction;
    if (curve->getClosestPointTo(c, f, false) != Qycore::eOk ||
        curve->getFirstDeriv(f, direction) != Qycore::eOk)
      continue;
    // Pointing every direction towards positive x makes the drawing direction irrelevant: an axis
    // drawn right to left has an angle near 0 instead of 180 degrees. At exactly 45 degrees an
    // axis counts as vertical.
    if (direction.dotProduct(QyGeVector3d::kXAxis) < 0) direction = -direction;
    double g = f.distanceTo(c);
    if (direction.angleTo(QyGeVector3d::kXAxis) < kFortyFiveDegrees) {
      // Negative when the entity lies below the axis. An axis 3000 below the entity keeps the key
      // 3000, while one 500 above gets 1000500, so the farther one below wins; the one above
      // serves when there is none below.
      if ((c - f).dotProduct(QyGeVector3d::kYAxis) < 0) g += kOtherSide;
      horizontal.emplace(g, ids[i]);
    } else {
      // The same rule sideways: axes to the left of the entity are preferred, and one running
      // through its centre gets no addition.
      if ((c - f).dotProduct(QyGeVector3d::kXAxis) < 0) g += kOtherSide;
      vertical.emplace(g, ids[i]);
    }
  }
  // A position needs one axis of each kind, and below a label for both; half a position is not
  // reported.
  if (horizontal.empty() || vertical.empty()) return false;
  const CString h = FindAxisLabel(horizontal.begin()->second, blockName);
  const CString v = FindAxisLabel(vertical.begin()->second, blockName);
  if (h.IsEmpty() || v.IsEmpty()) return false;
  if (output != nullptr) output->AddString((h + _T(",") + v).GetString());
  return true;
}

}  // namespace sampleapp
