#pragma once
// The polygon-area dimension: a closed polygon (last vertex back to the first) drawn with its
// area and perimeter, the area text at the text position and the perimeter 1.5 text heights
// below it.
#include "plugins/annotate/KvCADDimension.h"

class KvCADArecDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADArecDimension)
 public:
  // Most vertices a filed record may hold: the count is filed as a 16-bit number.
  static constexpr int kMaxVertices = 32767;

  KvCADArecDimension();
  ~KvCADArecDimension() override;

  const QyArray<QyGePoint3d>& vertices() const;
  // More vertices than a filed record counts would be saved wrong and lost on reading: such a
  // list is refused (3) and the vertices stay as they were.
  Qycore::ErrorStatus setVertices(const QyArray<QyGePoint3d>& vertices);
  const QyGePoint3d& textPosition() const;
  void setTextPosition(const QyGePoint3d& position);
  // Whether explode makes the texts (only a preview leaves them out); not filed.
  void setShowText(bool show) { m_showText = show; }
  // The enclosed area (never negative) times the square of the scale, and the perimeter, the
  // closing side included, times the scale.
  double measuredArea() const;
  double measuredPerimeter() const;

  // After the base record: version 1, the text position, the vertex count and the vertices. A
  // count below 0 or beyond what the record still holds, or a filer failing on the way, fails
  // the read (3, or the filer's status) rather than inventing vertices.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The vertices, then the text position.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // The first index only: a vertex, or the text position after the last vertex.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The vertices in end-point mode; the text position in every mode.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // Moves the vertices and the text position.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Those of the pieces.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The sides (weight 25) and, when shown, the area and perimeter texts with the annotation
  // decimal places (truncated to whole numbers with none); the caller owns them. A dimension
  // without vertices has no pieces. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

 private:
  QyGePoint3d m_textPosition;
  bool m_showText = true;
  QyArray<QyGePoint3d> m_vertices;
};
