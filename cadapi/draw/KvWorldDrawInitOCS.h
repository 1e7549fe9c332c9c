#pragma once
// A scoped coordinate system for an entity that keeps its geometry in its own object
// coordinate system (texts): while it lives, the world draw's primitives pass through a sink
// that maps them from the entity's system to the world, turning about the base point. An
// entity whose normal is the Z axis, or a world draw that is not the road's own, is drawn
// unchanged.
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernelGeometry.h"

class QyGiWorldDraw;
class QyGiWorldDrawImp;
class QyGiWorldGeometryImp;

class KvWorldDrawInitOCS {
 public:
  // The entity's system maps to the world through the matrix the services object's entity
  // coordinate-system service gives for the normal (the arbitrary-axis rule when it gives
  // none), turning about the base point.
  KvWorldDrawInitOCS(const QyGeVector3d& normal, QyGiWorldDraw* worldDraw,
                     const QyGePoint3d& basePoint);
  KvWorldDrawInitOCS(const KvWorldDrawInitOCS&) = delete;
  KvWorldDrawInitOCS& operator=(const KvWorldDrawInitOCS&) = delete;
  // Puts the saved sink back and destroys the one installed.
  virtual ~KvWorldDrawInitOCS();

 private:
  QyGiWorldGeometryImp* m_previous = nullptr;
  QyGiWorldGeometryImp* m_installed = nullptr;
  QyGiWorldDrawImp* m_worldDraw = nullptr;
};
