#pragma once
// Filters of block references. A spatial filter keeps the clip of a block reference: a boundary
// in its own plane (two points are the opposite corners of a rectangle, three or more a closed
// polygon), the front and back clip planes and the two matrices that relate the boundary to the
// block. It is stored and filed; drawing, exploding or measuring a clipped reference asks a
// KvFilter made from it whether an entity lies in the clip. The clip planes, the normal and the
// enabled flag are kept and filed only.
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObject.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvFilter;
class QyDbEntity;

// The abstract filter: no data, never made by class.
class QyDbFilter : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbFilter)
 public:
  // The base object's filing inside the write (in) or read (out) check.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
};

class QyDbSpatialFilterImp {
 public:
  QyDbSpatialFilterImp() { m_boundary.setGrowLength(8); }
  QyDbSpatialFilterImp(const QyDbSpatialFilterImp&) = delete;
  QyDbSpatialFilterImp& operator=(const QyDbSpatialFilterImp&) = delete;
  virtual ~QyDbSpatialFilterImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  virtual void setNormal(const QyGeVector3d& normal) { m_normal = normal; }
  virtual void setFrontClipEnabled(bool on) { m_frontClipEnabled = on; }
  virtual void setBackClipDistEnabled(bool on) { m_backClipEnabled = on; }
  virtual void setFrontClipDist(double distance) { m_frontClipDist = distance; }
  virtual void setBackClipDist(double distance) { m_backClipDist = distance; }
  virtual void setOrigin(const QyGePoint3d& origin) { m_origin = origin; }
  virtual void setEnable(bool on) { m_enabled = on; }
  virtual void setBoundary(const QyArray<QyGePoint2d>& points) { m_boundary = points; }
  virtual void setInverseblockmat(const QyGeMatrix3d& matrix) { m_inverseBlock = matrix; }
  virtual void setClipboundmat(const QyGeMatrix3d& matrix) { m_clipBound = matrix; }

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;
  void transformBy(const QyGeMatrix3d& matrix);
  // The clip of the boundary for entities drawn through `transform`: null for fewer than two
  // points (the given clip is left as it was). Its matrix takes world points into the boundary's
  // plane (clip-bound matrix, back through the inverse-block matrix, then `transform`); two
  // points stand for the rectangle they span. A given clip is refilled and returned, else a new
  // one is made for the caller.
  KvFilter* MakeClipFilter(const QyGeMatrix3d& transform, KvFilter* existing) const;

  QyGeVector3d m_normal{0, 0, 0};
  bool m_frontClipEnabled = false;
  bool m_backClipEnabled = false;
  double m_frontClipDist = 0.0;
  double m_backClipDist = 0.0;
  QyGePoint3d m_origin{0, 0, 0};
  bool m_enabled = false;
  QyArray<QyGePoint2d> m_boundary;
  QyGeMatrix3d m_inverseBlock;
  QyGeMatrix3d m_clipBound;
  bool m_inverted = false;
};

class QyDbSpatialFilter : public QyDbFilter {
  QYRX_DECLARE_MEMBERS(QyDbSpatialFilter)
 public:
  QyDbSpatialFilter();
  ~QyDbSpatialFilter() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  // 0.
  virtual Qycore::ErrorStatus setNormal(const QyGeVector3d& normal);
  virtual void setFrontClipEnabled(bool on);
  virtual void setBackClipDistEnabled(bool on);
  virtual void setFrontClipDist(double distance);
  virtual void setBackClipDist(double distance);
  virtual void setOrigin(QyGePoint3d origin);
  virtual void setEnable(bool on);
  virtual void setBoundary(const QyArray<QyGePoint2d>& points);
  virtual void setInverseblockmat(const QyGeMatrix3d& matrix);
  virtual void setClipboundmat(const QyGeMatrix3d& matrix);

  QyGeVector3d normal() const;
  bool frontClipEnabled() const;
  bool backClipDistEnabled() const;
  double frontClipDist() const;
  double backClipDist() const;
  QyGePoint3d origin() const;
  bool isEnabled() const;
  // Copies the boundary out.
  void boundary(QyArray<QyGePoint2d>& points) const;
  QyGeMatrix3d inverseblockmat() const;
  QyGeMatrix3d clipboundmat() const;
  // Not filed.
  bool isFilterInverted() const;
  void setFilterInverted(bool on);
  // Moves the origin and the boundary points (taken at z 0); the normal, the distances and the
  // matrices stay. 0.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& matrix);

  QyDbSpatialFilterImp* filterImp() const { return m_filterImp; }

 private:
  QyDbSpatialFilterImp* m_filterImp;
};

// A prepared clip: the boundary's bounding box, the matrix from entity geometry into boundary
// coordinates and the boundary polygon, made by a clipped block reference while it draws,
// explodes or is measured.
class KvFilter {
 public:
  // The ends of lines and polylines and the extents of block references without their own
  // clip come from the clip service (KvServices.h): those classes live above this folder.

  // With three or more points the polygon is widened by 1.001 about the centre of the points'
  // bounding box; the corners stay as given.
  KvFilter(const QyGePoint2d& minCorner, const QyGePoint2d& maxCorner, const QyGeMatrix3d& matrix,
           const QyArray<QyGePoint2d>& boundary, bool inverted, QyDbSpatialFilterImp* owner);
  KvFilter(const KvFilter&) = default;
  KvFilter& operator=(const KvFilter&) = default;
  virtual ~KvFilter() = default;

  // Appends the polygon mapped back into block coordinates and closed, then with corners its
  // least and greatest corner; false for fewer than 3 points.
  bool GetClipPolygon(QyArray<QyGePoint2d>& points, bool withCorners) const;
  // Whether the entity lies in the clip (every entity for an inverted clip). Lines and
  // polylines count by their ends against a polygon of more than four points and by their
  // extents against the rectangle otherwise; other entities by their extents (a block
  // reference's without its own clip, when that service is installed), entirely or in part.
  // False when the entity cannot be cloned or measured.
  bool IsEntityInClip(const QyDbEntity* entity, const QyGeMatrix3d& toBlock, bool entirely) const;

  const QyArray<QyGePoint2d>& polygon() const { return m_polygon; }
  // Whether the clip keeps what lies outside its boundary.
  bool isInverted() const { return m_inverted; }
  const QyGePoint2d& minCorner() const { return m_minCorner; }
  const QyGePoint2d& maxCorner() const { return m_maxCorner; }
  const QyGeMatrix3d& matrix() const { return m_matrix; }

 private:
  bool OverlapsCorners(double minX, double minY, double maxX, double maxY) const;
  bool Inside(const QyGePoint3d& point) const;

  QyGePoint2d m_minCorner;
  QyGePoint2d m_maxCorner;
  QyGeMatrix3d m_matrix;
  QyArray<QyGePoint2d> m_polygon;
  bool m_inverted;
  QyDbSpatialFilterImp* m_owner;
};
