#include "drawcore/commands/CCRotationEntitys.h"

#include "cadapi/text/QyDbMText.h"
#include "geometry/api/QyGeVector3d.h"

bool CCRotationEntitys::GetTransform(QyGeMatrix3d& matrix) const {
  matrix = QyGeMatrix3d::rotation(m_angle, QyGeVector3d::kZAxis, BasePoint());
  return true;
}

bool CCRotationEntitys::Transform(QyDbEntity& copy) const {
  QyGeMatrix3d matrix;
  GetTransform(matrix);
  if (auto* text = QyDbMText::cast(&copy)) {
    text->InnerTransformBy(matrix);
    text->reCompute();
    return true;
  }
  copy.transformBy(matrix);
  return true;
}
