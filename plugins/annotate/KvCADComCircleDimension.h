#pragma once
// A circle's area, perimeter and radius as three stacked text lines at a chosen point. The
// values are those of the circle when the label was made, unscaled; the annotation scale is
// applied only when they are shown. The label draws nothing but its texts.
#include "plugins/annotate/KvCADDimension.h"

class KvCADComCircleDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADComCircleDimension)
 public:
  KvCADComCircleDimension();
  KvCADComCircleDimension(const QyGePoint3d& textPosition, double area, double perimeter,
                          double radius);
  ~KvCADComCircleDimension() override;

  const QyGePoint3d& textPosition() const;
  double area() const;
  double perimeter() const;
  double radius() const;

  // The three texts, 12 view pixels high, drawn with weight 25; true.
  bool worldDraw(QyGiWorldDraw* draw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The text position, grip 0.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // Moves the text position, so a moved label goes with the drawing; the values stay.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Those of the texts.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The area, perimeter and radius texts, top to bottom, owned by the caller: what it draws, so
  // a drawing saved through the pieces keeps it. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  QyGePoint3d m_textPosition;
  double m_area = 0;
  double m_perimeter = 0;
  double m_radius = 0;
};
