#pragma once
// The rotate command's preview: the copies turned about the base point by the rotation angle.
#include "drawcore/commands/KvDrawTransformPreview.h"
#include "geometry/api/QyGeMatrix3d.h"

class CCRotationEntitys : public KvDrawTransformPreview {
 public:
  CCRotationEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& base)
      : KvDrawTransformPreview(ids, base) {}

  // The rotation about +Z through the base point by the current angle; true.
  bool GetTransform(QyGeMatrix3d& matrix) const;

  double RotationAngle() const { return m_angle; }
  void SetRotationAngle(double angle) { m_angle = angle; }
  // The direction (turned from the X axis about +Z) that the cursor's angle is measured from.
  double ReferenceAngle() const { return m_reference; }
  void SetReferenceAngle(double angle) { m_reference = angle; }

 protected:
  // A multi-line text is turned by its own transform and laid out again.
  bool Transform(QyDbEntity& copy) const override;

 private:
  double m_angle = 0.0;
  double m_reference = 0.0;
};
