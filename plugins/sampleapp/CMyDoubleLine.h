#pragma once
// The double line: a polyline shown together with one parallel copy at a fixed distance, so
// that one object reads as a wall, a road or a pipe. The geometry is an owned polyline in no
// database; the second line is made from it on demand.
#include "cadapi/runtime/QyDbEntity.h"

class QyDbPolyline;

namespace sampleapp {

class CMyDoubleLine : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CMyDoubleLine)
 public:
  static constexpr int kVersion = 1;

  CMyDoubleLine();
  CMyDoubleLine(const CMyDoubleLine&) = delete;
  CMyDoubleLine& operator=(const CMyDoubleLine&) = delete;
  ~CMyDoubleLine() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Only vertices and bulges are filed. A vertex count that the data cannot hold, or a read
  // the filer reports as failed, stops the read: the polyline keeps the vertices read whole
  // until then and the filer's status (3 for a count that does not fit) is returned.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The base polyline's extents; the second line is not included.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The polyline by the matrix and the distance by its scale, so that a moved, turned,
  // mirrored or scaled drawing keeps its double lines in place.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // A copy of the base polyline, then the offset curves on the side the first segment
  // chooses; the copy alone for fewer than two vertices.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // The polyline, still owned by the entity.
  QyDbPolyline* BasePolyline() const { return basePolyline; }
  // Takes the polyline over in place of the one it had (null: a new empty one).
  void SetBasePolyline(QyDbPolyline* polyline);
  // The point that tells the offset which side to take: the first vertex moved by the
  // distance along the first segment's side vector. False when there is no first segment.
  bool SidePoint(QyGePoint3d& side) const;

  double offsetDistance = 1.0;

 private:
  QyDbPolyline* basePolyline;
};

}  // namespace sampleapp
