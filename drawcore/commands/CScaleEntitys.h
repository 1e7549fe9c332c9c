#pragma once
// The scale command's preview: the copies scaled about the base point by the scale factor. A
// picked point's distance from the base point is measured against the reference size, a third
// of the selection's width plus height, so that the cursor scales at a pace that suits the
// drawing.
#include "drawcore/commands/KvDrawTransformPreview.h"
#include "geometry/api/QyGeMatrix3d.h"

class CScaleEntitys : public KvDrawTransformPreview {
 public:
  CScaleEntitys(const QyArray<QyDbObjectId>& ids, const QyGePoint3d& base);

  // The scaling about the base point by the current factor; true.
  bool GetTransform(QyGeMatrix3d& matrix) const;

  double ReferenceSize() const { return m_referenceSize; }
  double ScaleFactor() const { return m_factor; }
  void SetScaleFactor(double factor) { m_factor = factor; }

 protected:
  // A multi-line text is scaled by its own transform.
  bool Transform(QyDbEntity& copy) const override;

 private:
  double m_referenceSize = 1.0;
  double m_factor = 1.0;
};
