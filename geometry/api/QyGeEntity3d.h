#pragma once
// The 3d entity family of the geometry API: the base, the surface and planar-entity classes,
// and the plane (QyGePlane.h). An entity owns one implementation object that holds the kind,
// the kit's plane and the plane id.
class QyGeEntity3dImp;

class QyGeEntity3d {
 public:
  QyGeEntity3d(const QyGeEntity3d& other);
  QyGeEntity3d(QyGeEntity3d&& other) : QyGeEntity3d(static_cast<const QyGeEntity3d&>(other)) {}
  // Copies the plane id and the kit plane when the kinds are equal; otherwise nothing.
  QyGeEntity3d& operator=(const QyGeEntity3d& other);
  QyGeEntity3d& operator=(QyGeEntity3d&& other) {
    return *this = static_cast<const QyGeEntity3d&>(other);
  }
  virtual ~QyGeEntity3d();

  // Same implementation object; else same kind (a plane), both with kit objects, and then equal
  // ids when both have one, or equal kit planes (kit tolerance 1e-10) otherwise.
  bool operator==(const QyGeEntity3d& other) const;
  bool operator!=(const QyGeEntity3d& other) const { return !(*this == other); }

  QyGeEntity3dImp* imp() const { return m_imp; }

 protected:
  QyGeEntity3d() = default;
  explicit QyGeEntity3d(QyGeEntity3dImp* imp) : m_imp(imp) {}

  QyGeEntity3dImp* m_imp = nullptr;
};

class QyGeSurface : public QyGeEntity3d {
 public:
  QyGeSurface(const QyGeSurface&) = default;
  QyGeSurface(QyGeSurface&& other) : QyGeEntity3d(static_cast<const QyGeEntity3d&>(other)) {}
  QyGeSurface& operator=(const QyGeSurface&) = default;
  QyGeSurface& operator=(QyGeSurface&& other) {
    QyGeEntity3d::operator=(static_cast<const QyGeEntity3d&>(other));
    return *this;
  }
  ~QyGeSurface() override = default;

 protected:
  QyGeSurface() = default;
  using QyGeEntity3d::QyGeEntity3d;
};

class QyGePlanarEnt : public QyGeSurface {
 public:
  QyGePlanarEnt(const QyGePlanarEnt&) = default;
  QyGePlanarEnt(QyGePlanarEnt&& other) : QyGeSurface(static_cast<const QyGeSurface&>(other)) {}
  QyGePlanarEnt& operator=(const QyGePlanarEnt&) = default;
  QyGePlanarEnt& operator=(QyGePlanarEnt&& other) {
    QyGeEntity3d::operator=(static_cast<const QyGeEntity3d&>(other));
    return *this;
  }
  ~QyGePlanarEnt() override = default;

 protected:
  QyGePlanarEnt() = default;
  using QyGeSurface::QyGeSurface;
};
