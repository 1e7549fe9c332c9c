#pragma once
// The implementation object of a 3d entity: its kind, the kit object it keeps its geometry in
// (a plane for kind 25) and the plane id (0 none, 1 xy, 2 yz, 3 zx).
#include "geometry/api/QyGe.h"

class OdGePlane;

class QyGeEntity3dImp {
 public:
  // A new default kit object of the kind (the xy plane for a plane; none for other kinds).
  explicit QyGeEntity3dImp(QyGe::EntityId kind);
  QyGeEntity3dImp(const QyGeEntity3dImp&) = delete;
  QyGeEntity3dImp& operator=(const QyGeEntity3dImp&) = delete;
  virtual ~QyGeEntity3dImp();

  QyGe::EntityId Type() const { return m_kind; }
  OdGePlane* GetOdGePlane() const { return m_plane; }
  int PlaneId() const { return m_planeId; }
  void SetPlaneId(int id) { m_planeId = id; }

 private:
  QyGe::EntityId m_kind;
  OdGePlane* m_plane = nullptr;
  int m_planeId = 0;
};
