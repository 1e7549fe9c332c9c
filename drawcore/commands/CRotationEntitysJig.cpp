/*
 * Each step first tries for an angle and goes on to a point when ValueEndsStep reports that no
 * value ended it. Both ways end in SetRotationAngle, with the turn counted from the preview's
 * reference angle.
 */
#include "drawcore/commands/CRotationEntitysJig.h"

#include "drawcore/commands/KvDrawShapeCommands.h"
#include "drawcore/commands/KvDrawTransformPrompt.h"
#include "geometry/api/QyGeVector3d.h"

CRotationEntitysJig::~CRotationEntitysJig() = default;

QyEdJig::DragStatus CRotationEntitysJig::sampler() {
  CCRotationEntitys* preview = m_preview.get();
  if (preview == nullptr) return kCancel;
  const QyGePoint3d base = preview->BasePoint();
  double angle = 0.0;
  DragStatus ended = kNormal;
  if (KvDrawTransformPrompt::ValueEndsStep(
          *this, [&] { return acquireAngle(angle, base); }, ended)) {
    // The acquired angle is absolute: 90 degrees against a reference of 30 turns the copies by 60.
    if (ended == kNormal) preview->SetRotationAngle(angle - preview->ReferenceAngle());
    return ended;
  }
  QyGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, KvDrawShapes::kPickEndsDrag);
  if (status != kNormal) return status;
  preview->SetCurrentPoint(point);
  // On the base point the cursor has no direction, so the last angle stays.
  if (point.isEqualTo(base)) return kNormal;
  QyGeVector3d reference = QyGeVector3d::kXAxis;
  reference.rotateBy(preview->ReferenceAngle(), QyGeVector3d::kZAxis);
  QyGeVector3d toPoint = point - base;
  // Height is dropped so that the angle is measured in the XY plane.
  toPoint.z = 0.0;
  preview->SetRotationAngle(reference.angleTo(toPoint, -QyGeVector3d::kZAxis));
  return kNormal;
}

bool CRotationEntitysJig::update() { return KvDrawShapes::JigUpdate(); }
