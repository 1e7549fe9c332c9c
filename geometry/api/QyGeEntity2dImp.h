#pragma once
// The implementation object of a 2d entity: its kind and the kit object it keeps its geometry
// in. The DWG bridge reads kit objects through the accessors (which lend the object; the
// implementation keeps it) and hands kit objects in through the entities' constructors from a
// kit object.
#include "geometry/api/QyGe.h"
#include "geometry/api/QyOdNames.h"

class OdGeBoundBlock2d;
class OdGeCircArc2d;
class OdGeCurve2d;
class OdGeEllipArc2d;
class OdGeEntity2d;
class OdGeLine2d;
class OdGeLineSeg2d;
class OdGeLinearEnt2d;
class OdGeNurbCurve2d;
class OdGePolyline2d;
class OdGeRay2d;
class OdGeSplineEnt2d;

KV_KIT2D_BEGIN

class QyGeEntity2dImp {
 public:
  // Takes the kit object when it is not null (it must be of the kind's kit class); otherwise a
  // default kit object of the kind.
  QyGeEntity2dImp(QyGe::EntityId kind, OdGeEntity2d* object);
  // Same kind, a new default kit object, then assigned from the source's.
  QyGeEntity2dImp(const QyGeEntity2dImp& other);
  // The kit class's own assignment; nothing for the same object or different kinds.
  QyGeEntity2dImp& operator=(const QyGeEntity2dImp& other);
  virtual ~QyGeEntity2dImp();

  // The same object, or the same kind and equal kit objects (kit tolerance 1e-10); false when
  // either kit object is missing.
  bool operator==(const QyGeEntity2dImp& other) const;
  bool operator!=(const QyGeEntity2dImp& other) const { return !(*this == other); }

  QyGe::EntityId Type() const { return m_kind; }
  // The kit object, null only when its allocation failed.
  OdGeEntity2d* Object() const { return m_object; }

  // The kit object as the named class. No kind check: the caller asks for the class that
  // matches the entity.
  OdGeBoundBlock2d& GetOdGeBoundBlock2d() const;
  OdGeCircArc2d& GetOdGeCircArc2d() const;
  OdGeCurve2d& GetOdGeCurve2d() const;
  OdGeEllipArc2d& GetOdGeEllipArc2d() const;
  OdGeLine2d& GetOdGeLine2d() const;
  OdGeLineSeg2d& GetOdGeLineSeg2d() const;
  OdGeLinearEnt2d& GetOdGeLinearEnt2d() const;
  OdGeNurbCurve2d& GetOdGeNurbCurve2d() const;
  OdGePolyline2d& GetOdGePolyline2d() const;
  OdGeRay2d& GetOdGeRay2d() const;
  OdGeSplineEnt2d& GetOdGeSplineEnt2d() const;

 private:
  // A default kit object of the kind; null for any other kind.
  OdGeEntity2d* NewObject(QyGe::EntityId kind) const;

  QyGe::EntityId m_kind;
  OdGeEntity2d* m_object = nullptr;
};

KV_KIT2D_END
