#pragma once
// Axis-aligned bounding box of the 2d API, kept in a kit box: a minimum and a maximum corner.
// The default box is the single point (0, 0).
#include "geometry/api/QyGeEntity2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyOdNames.h"

KV_KIT2D_BEGIN

class QyGeBoundBlock2d : public QyGeEntity2d {
 public:
  QyGeBoundBlock2d();
  // Takes over a kit box (an OdGeBoundBlock2d); null gives the default box.
  explicit QyGeBoundBlock2d(void* kitBox);
  QyGeBoundBlock2d(const QyGeBoundBlock2d&) = default;
  QyGeBoundBlock2d(QyGeBoundBlock2d&& other)
      : QyGeEntity2d(static_cast<const QyGeEntity2d&>(other)) {}
  QyGeBoundBlock2d& operator=(const QyGeBoundBlock2d&) = default;
  QyGeBoundBlock2d& operator=(QyGeBoundBlock2d&& other) {
    QyGeEntity2d::operator=(static_cast<const QyGeEntity2d&>(other));
    return *this;
  }
  ~QyGeBoundBlock2d() override = default;

  // The two stored corners.
  void getMinMaxPoints(QyGePoint2d& min, QyGePoint2d& max) const;
};

KV_KIT2D_END
