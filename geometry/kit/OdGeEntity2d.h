#pragma once
// The base of the kit's 2d entities: kind, copy, comparison and transformation.
#include "geometry/kit/OdGe.h"
#include "geometry/kit/OdGeTol.h"

class OdGeMatrix2d;

class OdGeEntity2d {
 public:
  virtual ~OdGeEntity2d() = default;

  virtual OdGe::EntityId type() const = 0;
  // A new object of the same class holding the same data.
  virtual OdGeEntity2d* copy() const = 0;
  // The same kind and the same geometry within tol.
  virtual bool isEqualTo(const OdGeEntity2d& other,
                         const OdGeTol& tol = OdGeContext::gTol) const = 0;
  // Raises the kit's error for a map the entity cannot follow (the entity keeps its data then).
  virtual OdGeEntity2d& transformBy(const OdGeMatrix2d& m) = 0;

  bool operator==(const OdGeEntity2d& other) const { return isEqualTo(other); }
  bool operator!=(const OdGeEntity2d& other) const { return !isEqualTo(other); }

 protected:
  OdGeEntity2d() = default;
  OdGeEntity2d(const OdGeEntity2d&) = default;
  OdGeEntity2d& operator=(const OdGeEntity2d&) = default;
};
