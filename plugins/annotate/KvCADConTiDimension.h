#pragma once
// A chain of points: the segments between consecutive points, a cross at every point, the
// length of every segment and, for three points or more, the total length.
#include "plugins/annotate/KvCADDimension.h"

class KvCADConTiDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADConTiDimension)
 public:
  // The most points a filed chain may hold.
  static constexpr int kMaxPoints = 32767;

  KvCADConTiDimension();
  explicit KvCADConTiDimension(const QyArray<QyGePoint3d>& points);
  ~KvCADConTiDimension() override;

  const QyArray<QyGePoint3d>& points() const;

  // Except for the base record's own failure, a count below 0 or beyond what the record holds
  // fails the read (eInvalidInput) and leaves no points.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Every point, grip i being point i.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // The box of the points at z = 0; without points the extents are left as they are.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // For two points or more: the total text (three or more), then per segment the cross at its
  // start, its line and its text, and the cross at the last point; the caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // The segment text of a chain: of the given height (below 0: 10 view pixels), a third of it
  // off the segment, with line weight 25.
  static QyDbText* makeChainSegmentText(const KvCADDimension& dim, const QyGePoint3d& start,
                                        const QyGePoint3d& end, double height);

 private:
  // The two diagonals of the cross at the point; v turns a quarter after each.
  void appendCross(QyArray<void*>& entitySet, const QyGePoint3d& point, QyGeVector3d& v) const;

  QyArray<QyGePoint3d> m_points;
};
