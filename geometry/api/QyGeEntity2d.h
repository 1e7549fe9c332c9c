#pragma once
// The base of the 2d entities of the geometry API. Every concrete entity owns one
// implementation object that records its kind and owns the kit object holding its geometry.
//
// Assignment between entities copies the other's kit object when both are of the same kind and
// changes nothing otherwise; comparison asks the kit (its default tolerance, 1e-10).
#include "geometry/api/QyGe.h"
#include "geometry/api/QyOdNames.h"

KV_KIT2D_BEGIN

class QyGeEntity2dImp;

class QyGeEntity2d {
 public:
  // A new implementation object of the same kind holding a copy of the kit object.
  QyGeEntity2d(const QyGeEntity2d& other);
  QyGeEntity2d(QyGeEntity2d&& other) : QyGeEntity2d(static_cast<const QyGeEntity2d&>(other)) {}
  QyGeEntity2d& operator=(const QyGeEntity2d& other);
  QyGeEntity2d& operator=(QyGeEntity2d&& other) {
    return *this = static_cast<const QyGeEntity2d&>(other);
  }
  virtual ~QyGeEntity2d();

  // The same implementation object, or the kit's equality of the two kit objects (kinds must
  // match). Polylines, whose vertices the kit does not hold, also compare their vertices and
  // bulges.
  bool operator==(const QyGeEntity2d& other) const;
  bool operator!=(const QyGeEntity2d& other) const { return !(*this == other); }

  // The kind; 0 for an entity without an implementation object.
  QyGe::EntityId Type() const;
  QyGeEntity2dImp* imp() const { return m_imp; }

 protected:
  QyGeEntity2d() = default;
  explicit QyGeEntity2d(QyGeEntity2dImp* imp) : m_imp(imp) {}

  QyGeEntity2dImp* m_imp = nullptr;
};

KV_KIT2D_END
