#pragma once
// The three-point arc command's preview and the arc it builds: the line from the start to the
// second point while the second point is dragged, then the arc through the three points once
// the end point has been set. Never added to a database.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbArc;

class CDrawArcEnt : public QyDbEntity {
 public:
  // The start and second points at the picked start point.
  explicit CDrawArcEnt(const QyGePoint3d& start) : startPoint(start), secondPoint(start) {}
  ~CDrawArcEnt() override = default;

  bool worldDraw(QyGiWorldDraw* draw) override;

  // A new, unappended arc from the start through the second to the end point, running
  // counter-clockwise between the same end points when the three run clockwise; null in
  // stage 0, when two of the points coincide or when the three lie on one line. The points are
  // taken on the XY plane.
  QyDbArc* GetArc() const;
  // Whether the three points lie on one line: the cross product of the two chords from the
  // start is tested against their lengths, so that neither the chords' direction (a vertical
  // chord included) nor the drawing's scale decides.
  static bool AreCollinear(const QyGePoint3d& start, const QyGePoint3d& second,
                           const QyGePoint3d& end);

  QyGePoint3d startPoint;
  QyGePoint3d secondPoint;
  QyGePoint3d endPoint;
  // 0 while the second point is dragged, 1 while the end point is.
  int32_t stage = 0;
  bool endPointSet = false;
};
