#pragma once
// The lightweight polyline: its vertices are written by its own code (H).
#include <vector>

#include "dwgbridge/sdk/OdDbCurve.h"

#define ODDB_POLYLINE_FIELDS(F, B, S, H) S("AcDbPolyline") H()
class OdDbPolyline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbPolyline)
  ODDB_DECLARE_FIELDS(ODDB_POLYLINE_FIELDS)
 public:
  unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
  bool isClosed() const { return (m_flags & 1) != 0; }
  void setClosed(bool closed);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  // True when a vertex has a start or end width other than 0.
  bool hasWidth() const;
  bool hasBulges() const;
  double getConstantWidth() const { return m_constantWidth; }
  // Sets every vertex's widths to the width as well.
  void setConstantWidth(double width);
  // Index checks: eInvalidIndex outside the vertices.
  void getPointAt(unsigned index, OdGePoint2d& point) const;
  // The vertex in the polyline's plane with the elevation as z (object coordinates).
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  double getBulgeAt(unsigned index) const;
  void getWidthsAt(unsigned index, double& startWidth, double& endWidth) const;
  // Inserts before index (numVerts() appends); eInvalidIndex beyond numVerts().
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0,
                   double startWidth = -1.0, double endWidth = -1.0);
  void setPointAt(unsigned index, const OdGePoint2d& point);
  void setBulgeAt(unsigned index, double bulge);
  void setWidthsAt(unsigned index, double startWidth, double endWidth);
  void removeVertexAt(unsigned index);
  // The box of the vertices and of the arcs between them (object coordinates).
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // Fills this polyline from a 2d polyline; the kit leaves the conversion to its callers and
  // answers eNotImplemented.
  void convertFrom(OdDbEntity* source, bool transferId = true);

 protected:
  friend struct OdDbPolylineCodec;
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  std::vector<Vertex> m_vertices;
  int16_t m_flags = 0;
  double m_constantWidth = 0.0, m_elevation = 0.0, m_thickness = 0.0;
  OdGeVector3d m_normal{0, 0, 1};
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
