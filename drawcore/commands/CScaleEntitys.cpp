/*
 * Measures the selection once, on construction, and afterwards scales the copies by whatever
 * factor was last set. The reference size is there for callers that turn a distance into a factor;
 * the transform itself does not use it.
 */
#include "drawcore/commands/CScaleEntitys.h"

#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"

namespace {
// Below this the selection has no size to measure a picked distance against.
constexpr double kSmallestReference = 1e-5;
}  // namespace

CScaleEntitys::CScaleEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& base)
    : KvDrawTransformPreview(ids, base) {
  QyDbExtents box;
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.object() == nullptr) continue;
    QyDbExtents extents;
    // Entities that cannot be opened or have no extents are left out; if none remain, the
    // reference size stays 1.
    if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    box.addPoint(QyGePoint3d(low.x, low.y, 0.0));
    box.addPoint(QyGePoint3d(high.x, high.y, 0.0));
  }
  if (!box.IsValid()) return;
  const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
  // A selection 60 wide and 30 high gives 30, so a point 45 away from the base stands for a factor
  // of 1.5.
  m_referenceSize = ((high.y - low.y) + (high.x - low.x)) / 3.0;
  // A lone point measures zero; 1 keeps a division by the reference defined.
  if (m_referenceSize < kSmallestReference) m_referenceSize = 1.0;
}

bool CScaleEntitys::GetTransform(QyGeMatrix3d& matrix) const {
  matrix = QyGeMatrix3d::scaling(m_factor, BasePoint());
  return true;
}

bool CScaleEntitys::Transform(QyDbEntity& copy) const {
  QyGeMatrix3d matrix;
  GetTransform(matrix);
  if (auto* text = QyDbMText::cast(&copy)) {
    text->InnerTransformBy(matrix);
    return true;
  }
  copy.transformBy(matrix);
  return true;
}
