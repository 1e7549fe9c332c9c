/*
 * Declares drawing entities whose simple fields come from macro tables: a row ties a DXF group
 * code to a member, its accessors and its default, and the class hands the table to
 * ODDB_DECLARE_FIELDS. Data that does not fit one row per value, such as knots, vertices and child
 * objects, sits in hand-declared members that friend classes reach directly. A derived class whose
 * table repeats inherited fields points at them with B rows instead of declaring them twice.
 * Polylines with vertex objects and block references hold their children by object id, with smart
 * pointers for children still waiting for a database.
 */
#pragma once
// The entity classes of the kit that the bridge converts, each with its field table.
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeKnotVector.h"
#include "geometry/kit/OdGeScale3d.h"

using OdGePoint3dArray = std::vector<OdGePoint3d>;
using OdGeVector3dArray = std::vector<OdGeVector3d>;

// Common base for the curve entities, so that one OdDbCurvePtr can hold a line, an arc or a
// polyline. The protected constructor keeps a bare curve from being created; an object has to be
// one of the derived classes.
class OdDbCurve : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbCurve)
 protected:
  OdDbCurve() = default;
};

// An F row reads: group code, kind of value, C++ type, getter, setter, default, and a last flag
// that is true on rows such as thickness and normal, which DXF lets a file leave out at their
// default, and false on the two points. The getter's name also names the member, so startPoint is
// stored as m_startPoint. S names the subclass section that the rows after it belong to, so moving
// a row across an S changes its section.
#define ODDB_LINE_FIELDS(F, B, S, H)                                           \
  S("AcDbLine")                                                                \
  F(39, Double, double, thickness, setThickness, 0.0, true)                    \
  F(10, Point3d, OdGePoint3d, startPoint, setStartPoint, OdGePoint3d(), false) \
  F(11, Point3d, OdGePoint3d, endPoint, setEndPoint, OdGePoint3d(), false)     \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbLine : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbLine)
  ODDB_DECLARE_FIELDS(ODDB_LINE_FIELDS)
 public:
  // Reports failure through its return value, unlike the void and by-value methods of the later
  // classes, which have no result to carry an error code.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
};

#define ODDB_POINT_FIELDS(F, B, S, H)                                            \
  S("AcDbPoint")                                                                 \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)       \
  F(39, Double, double, thickness, setThickness, 0.0, true)                      \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  F(50, Angle, double, ecsRotation, setEcsRotation, 0.0, true)
// A point derives from OdDbEntity and not from OdDbCurve, so code that walks curves through
// OdDbCurvePtr does not meet it.
class OdDbPoint : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbPoint)
  ODDB_DECLARE_FIELDS(ODDB_POINT_FIELDS)
};

#define ODDB_CIRCLE_FIELDS(F, B, S, H)                                 \
  S("AcDbCircle")                                                      \
  F(39, Double, double, thickness, setThickness, 0.0, true)            \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false) \
  F(40, Double, double, radius, setRadius, 1.0, false)                 \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbCircle : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbCircle)
  ODDB_DECLARE_FIELDS(ODDB_CIRCLE_FIELDS)
};

// The arc's rows stand in two sections: the circle part under AcDbCircle, then the two angles
// under AcDbArc. DXF holds codes 50 and 51 in degrees and these rows use the kind Angle, while the
// ellipse's 41 and 42 are radians and use Double; keep the kinds apart when copying a row.
#define ODDB_ARC_FIELDS(F, B, S, H)                                              \
  S("AcDbCircle")                                                                \
  F(39, Double, double, thickness, setThickness, 0.0, true)                      \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)           \
  F(40, Double, double, radius, setRadius, 1.0, false)                           \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  S("AcDbArc")                                                                   \
  F(50, Angle, double, startAngle, setStartAngle, 0.0, false)                    \
  F(51, Angle, double, endAngle, setEndAngle, 0.0, false)
// Derives from OdDbCurve and not from OdDbCircle although both have a centre and a radius, so a
// cast from arc to circle does not hold. That is why the circle rows are repeated here as F rows
// with members of the arc's own; a change to the circle's rows has to be made in both tables.
class OdDbArc : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbArc)
  ODDB_DECLARE_FIELDS(ODDB_ARC_FIELDS)
};

// The ellipse keeps the parameters the file holds (41, 42); its angles are the geometric
// angles from the major axis.
#define ODDB_ELLIPSE_FIELDS(F, B, S, H)                                                \
  S("AcDbEllipse")                                                                     \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false)                 \
  F(11, Vector3d, OdGeVector3d, majorAxis, setMajorAxis, OdGeVector3d(1, 0, 0), false) \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)       \
  F(40, Double, double, radiusRatio, setRadiusRatio, 1.0, false)                       \
  F(41, Double, double, startParam, setStartParam, 0.0, false)                         \
  F(42, Double, double, endParam, setEndParam, 6.283185307179586, false)
class OdDbEllipse : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbEllipse)
  ODDB_DECLARE_FIELDS(ODDB_ELLIPSE_FIELDS)
 public:
  // The minor axis has no field of its own: it follows from the normal, the major axis and the
  // ratio. With a major axis (2, 0, 0) and a ratio of 0.5 its length is 1. A change to any of the
  // three therefore changes it too.
  OdGeVector3d minorAxis() const;
  // Not the same number as startParam() unless the ellipse is a circle or the value falls on an
  // axis. Code that copies an ellipse must pair angles with angles and parameters with parameters.
  double startAngle() const;
  double endAngle() const;
  // The default parameters 0 and 6.283185307179586 span one full turn, which is the closed case;
  // there is no closed flag in the table.
  bool isClosed() const;
  // All at once: eInvalidInput for a null major axis or normal, a major axis not at right
  // angles to the normal, or a ratio outside [1e-6, 1]; the ellipse is unchanged then.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
           double radiusRatio, double startAngle = 0.0, double endAngle = 6.283185307179586);
  // A point at parameter t lies at major * cos t + minor * sin t, so its geometric angle a
  // satisfies tan a = ratio * tan t. With ratio 0.5, the parameter 0.7854 (45 degrees) belongs to
  // the angle 0.4636 (about 26.6 degrees). The two agree at multiples of a quarter turn, and
  // everywhere when the ratio is 1.
  static double paramAtAngle(double angle, double ratio);
  // The inverse of paramAtAngle for the same ratio; passing a different ratio to the two calls
  // does not bring back the starting value.
  static double angleAtParam(double param, double ratio);
};

// The table covers the normal, flags and degree; H() marks the place where hand-written code
// handles the rest, the point, knot and weight lists whose lengths vary. The default flags value 8
// has none of the bits 1, 2 and 4 set, so a new spline is open, not periodic and not rational.
#define ODDB_SPLINE_FIELDS(F, B, S, H)                                           \
  S("AcDbSpline")                                                                \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true) \
  F(70, Int16, int16_t, splineFlags, setSplineFlags, 8, false)                   \
  F(71, Int16, int16_t, degree, setDegree, 3, false)                             \
  H()
class OdDbSpline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbSpline)
  ODDB_DECLARE_FIELDS(ODDB_SPLINE_FIELDS)
 public:
  // These three answers come from the flags alone, not from the weights or knots. Flags 11 (8 + 2
  // + 1) mean closed and periodic but not rational. Code that fills m_weights directly must set
  // bit 4 as well, or the spline still reports that it is not rational.
  bool isRational() const { return (m_splineFlags & 4) != 0; }
  bool isClosed() const { return (m_splineFlags & 1) != 0; }
  bool isPeriodic() const { return (m_splineFlags & 2) != 0; }
  // Fit data counts as present as soon as there is one fit point; tangents or a tolerance without
  // points do not make it so.
  bool hasFitData() const { return !m_fitPoints.empty(); }
  int numControlPoints() const { return static_cast<int>(m_controlPoints.size()); }
  int numFitPoints() const { return static_cast<int>(m_fitPoints.size()); }
  // eInvalidIndex outside the points.
  OdGePoint3d controlPointAt(int index) const;
  OdGePoint3d fitPointAt(int index) const;
  // Weights are a separate list beside the control points, so an index that is good for
  // controlPointAt has a weight only where the weight list is filled.
  double weightAt(int index) const;
  // Fit data: eNotApplicable when the spline has none.
  void getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                  bool& tangentsExist, OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  // Both tangents are plain arguments with no flag beside them, whereas getFitData answers with a
  // single tangentsExist for the pair.
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  // Hands the whole curve out in one call, in the same order of arguments as setNurbsData takes
  // it, so a caller can read, edit and write back without mixing parts of two states.
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                    OdGePoint3dArray& controlPoints, OdGeKnotVector& knots,
                    OdGeDoubleArray& weights, double& controlPtTol) const;
  // eInvalidInput for a degree outside 1..25, fewer than degree + 1 points, a knot count that
  // is not points + degree + 1, knots that decrease, or weights that do not match the points.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic,
                    const OdGePoint3dArray& controlPoints, const OdGeKnotVector& knots,
                    const OdGeDoubleArray& weights, double controlPtTol = 1e-10);

 protected:
  // The codec reaches the lists below directly, past the checks of setNurbsData, so the rule on
  // their lengths has to hold there as well.
  friend struct OdDbSplineCodec;
  // The lists are tied together and to the degree, which lives in the field table: knots = points
  // + degree + 1. Four points of degree 3 need 8 knots, and the same points at degree 2 need 7, so
  // changing the degree alone breaks the set. Replace them together through setNurbsData.
  OdGePoint3dArray m_controlPoints;
  std::vector<double> m_knots;
  std::vector<double> m_weights;
  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent, m_endTangent;
  // Kept apart from the vectors, so that an absent tangent is told by its flag and not by the
  // vector's value. The two are separate because one end can have a tangent without the other.
  bool m_hasStartTangent = false, m_hasEndTangent = false;
  // Three separate tolerances, for knots, control points and fit points; setNurbsData takes just
  // the one for control points and setFitData just the one for fit points.
  double m_knotTol = 1e-10, m_controlTol = 1e-10, m_fitTol = 1e-10;
};

// The lightweight polyline: its vertices are written by its own code (H).
#define ODDB_POLYLINE_FIELDS(F, B, S, H) S("AcDbPolyline") H()
// Keeps its vertices as plain values in one vector, not as database objects like the polylines
// below, so they have no ids and are addressed by index. Inserting or removing a vertex shifts the
// index of those behind it.
class OdDbPolyline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbPolyline)
  ODDB_DECLARE_FIELDS(ODDB_POLYLINE_FIELDS)
 public:
  // The count is unsigned: on an empty polyline numVerts() - 1 wraps round to a huge number, so
  // test for 0 before a loop that runs to the last vertex.
  unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
  // Closing is a flag bit, not a repeated vertex: a closed square has 4 vertices, and its last
  // side runs from vertex 3 back to vertex 0, with the bulge and widths of vertex 3.
  bool isClosed() const { return (m_flags & 1) != 0; }
  void setClosed(bool closed);
  double elevation() const { return m_elevation; }
  // The elevation is held once for the whole polyline, as the points are 2d; this moves all
  // vertices together along the normal.
  void setElevation(double elevation) { m_elevation = elevation; }
  double thickness() const { return m_thickness; }
  void setThickness(double thickness) { m_thickness = thickness; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  // True when a vertex has a start or end width other than 0.
  bool hasWidth() const;
  bool hasBulges() const;
  // Gives back the stored width without looking at the vertices, which hold widths of their own;
  // hasWidth() answers for those.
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
  // The set and remove calls take an index of an existing vertex, 0 to numVerts() - 1. addVertexAt
  // alone also accepts numVerts() itself.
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
  // A vertex also describes the segment that starts at it: bulge and widths apply from this point
  // to the next one.
  struct Vertex {
    OdGePoint2d point;
    // The bulge is the tangent of a quarter of the arc's angle, positive for counterclockwise: 0
    // is straight, 0.4142 a quarter circle, 1 a half circle. From (0, 0) to (2, 0) a bulge of 1
    // dips to (1, -1), so a box over the vertices alone would be too small.
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
  };
  std::vector<Vertex> m_vertices;
  int16_t m_flags = 0;
  double m_constantWidth = 0.0, m_elevation = 0.0, m_thickness = 0.0;
  // Starts along z, where the polyline's own plane matches the world xy plane and its object
  // coordinates equal world coordinates.
  OdGeVector3d m_normal{0, 0, 1};
};

// The end mark that closes a list of child objects. It carries no fields; its owner remembers it
// through sequenceEndId().
class OdDbSequenceEnd : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbSequenceEnd)
};

// Polylines with vertex objects (2d, 3d, polyface mesh) own their vertices and their end mark.
class OdDbComplexEntity : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbComplexEntity)
 public:
  OdDbObjectIteratorPtr vertexIterator() const;
  // Appends a vertex object: it joins the polyline's database and is owned by the polyline.
  OdDbObjectId appendVertex(OdDbEntity* vertex);
  // Returns a reference to the live list, so appending while looping over it can invalidate the
  // iterators. Vertices still held in m_pendingVertices are not in it.
  const std::vector<OdDbObjectId>& vertexIds() const { return m_vertexIds; }
  OdDbObjectId sequenceEndId() const { return m_seqend; }

 protected:
  // Protected, so that this class serves purely as the shared base of the 2d, 3d and polyface
  // polylines.
  OdDbComplexEntity() = default;
  // The DXF reader and writer and the database work on the ids, the pending list and the end mark
  // directly, so a change to how these three relate touches those classes too.
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdDbDatabase;
  std::vector<OdDbObjectId> m_vertexIds;
  std::vector<OdSmartPtr<OdDbEntity>> m_pendingVertices;  // appended before it joined a database
  OdDbObjectId m_seqend;
};

#define ODDB_2DPOLYLINE_FIELDS(F, B, S, H)                                   \
  S("AcDb2dPolyline")                                                        \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(39, Double, double, thickness, setThickness, 0.0, true)                  \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 0, true)            \
  F(40, Double, double, defaultStartWidth, setDefaultStartWidth, 0.0, true)  \
  F(41, Double, double, defaultEndWidth, setDefaultEndWidth, 0.0, true)      \
  F(75, Int16, int16_t, curveType, setCurveType, 0, true)                    \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
// The first bit of polylineFlags is the closed state, and the elevation is the z of basePoint.
// Neither has a second copy, so setPolylineFlags can open or close the polyline and setBasePoint
// can change its elevation.
class OdDb2dPolyline : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline)
  ODDB_DECLARE_FIELDS(ODDB_2DPOLYLINE_FIELDS)
 public:
  bool isClosed() const { return (m_polylineFlags & 1) != 0; }
  void setClosed(bool closed) {
    // Touches bit 1 and leaves the other flags alone: 128 becomes 129 when closed and 128 again
    // when opened. The bit operators work in int, hence the cast back to int16_t.
    m_polylineFlags = static_cast<int16_t>(closed ? m_polylineFlags | 1 : m_polylineFlags & ~1);
  }
  double elevation() const { return m_basePoint.z; }
  void setElevation(double elevation) { m_basePoint.z = elevation; }
  OdDb::Poly2dType polyType() const;
};

#define ODDB_3DPOLYLINE_FIELDS(F, B, S, H)                                   \
  S("AcDb3dPolyline")                                                        \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 8, false)           \
  F(75, Int16, int16_t, curveType, setCurveType, 0, true)
class OdDb3dPolyline : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDb3dPolyline)
  ODDB_DECLARE_FIELDS(ODDB_3DPOLYLINE_FIELDS)
 public:
  bool isClosed() const { return (m_polylineFlags & 1) != 0; }
  void setClosed(bool closed) {
    // The flags start at 8, and that bit must survive: closing gives 9 and opening gives 8 again.
    // Assigning 0 or 1 outright would lose it.
    m_polylineFlags = static_cast<int16_t>(closed ? m_polylineFlags | 1 : m_polylineFlags & ~1);
  }
};

// The vertex and face counts are stored numbers of their own, not taken from vertexIds(). That
// list can hold mesh vertices and face records alike, since appendVertex accepts any entity, so
// its size is not the vertex count.
#define ODDB_POLYFACEMESH_FIELDS(F, B, S, H)                                 \
  S("AcDbPolyFaceMesh")                                                      \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 64, false)          \
  F(71, Int16, int16_t, numVertices, setNumVertices, 0, false)               \
  F(72, Int16, int16_t, numFaces, setNumFaces, 0, false)
class OdDbPolyFaceMesh : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMesh)
  ODDB_DECLARE_FIELDS(ODDB_POLYFACEMESH_FIELDS)
};

// Common base for the vertex objects and the face record, with a protected constructor so that a
// bare vertex cannot be created.
class OdDbVertex : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbVertex)
 protected:
  OdDbVertex() = default;
};

#define ODDB_2DVERTEX_FIELDS(F, B, S, H)                                   \
  S("AcDbVertex")                                                          \
  S("AcDb2dVertex")                                                        \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(40, Double, double, startWidth, setStartWidth, 0.0, true)              \
  F(41, Double, double, endWidth, setEndWidth, 0.0, true)                  \
  F(42, Double, double, bulge, setBulge, 0.0, true)                        \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 0, false)             \
  F(50, Angle, double, tangent, setTangent, 0.0, true)
class OdDb2dVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb2dVertex)
  ODDB_DECLARE_FIELDS(ODDB_2DVERTEX_FIELDS)
 public:
  // From the flags: 16 a spline control vertex, 8 a spline fit vertex, 1 a curve fit vertex.
  OdDb::Vertex2dType vertexType() const;
  // The type shares vertexFlags with other bits, so setting it has to work on the type's bits and
  // not on the whole value.
  void setVertexType(OdDb::Vertex2dType type);
};

// The default flags differ between the vertex classes: 32 here, 192 for a mesh vertex, 128 for a
// face record. DXF writes them all as the same kind of record, and the flags tell them apart, so
// keep these bits when changing others.
#define ODDB_3DVERTEX_FIELDS(F, B, S, H)                                   \
  S("AcDbVertex")                                                          \
  S("AcDb3dPolylineVertex")                                                \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 32, false)
class OdDb3dPolylineVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDb3dPolylineVertex)
  ODDB_DECLARE_FIELDS(ODDB_3DVERTEX_FIELDS)
 public:
  OdDb::Vertex3dType vertexType() const;
};

#define ODDB_MESHVERTEX_FIELDS(F, B, S, H)                                 \
  S("AcDbVertex")                                                          \
  S("AcDbPolyFaceMeshVertex")                                              \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 192, false)
class OdDbPolyFaceMeshVertex : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDbPolyFaceMeshVertex)
  ODDB_DECLARE_FIELDS(ODDB_MESHVERTEX_FIELDS)
};

// In DXF the four indices count the mesh's vertices from 1, 0 leaves a corner unused, and a minus
// sign hides the edge that starts there. So 1, 2, -3, 0 is a triangle of vertices 1, 2 and 3 whose
// side from 3 back to 1 is not drawn. Take the absolute value before using one as an index.
#define ODDB_FACERECORD_FIELDS(F, B, S, H)                                 \
  S("AcDbVertex")                                                          \
  S("AcDbFaceRecord")                                                      \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false) \
  F(70, Int16, int16_t, vertexFlags, setVertexFlags, 128, false)           \
  F(71, Int16, int16_t, vertexIndex1, setVertexIndex1, 0, true)            \
  F(72, Int16, int16_t, vertexIndex2, setVertexIndex2, 0, true)            \
  F(73, Int16, int16_t, vertexIndex3, setVertexIndex3, 0, true)            \
  F(74, Int16, int16_t, vertexIndex4, setVertexIndex4, 0, true)
class OdDbFaceRecord : public OdDbVertex {
  ODRX_DECLARE_MEMBERS(OdDbFaceRecord)
  ODDB_DECLARE_FIELDS(ODDB_FACERECORD_FIELDS)
};

// Solids and traces keep four corners.
#define ODDB_TRACE_FIELDS(F, B, S, H)                                  \
  S("AcDbTrace")                                                       \
  F(10, Point3d, OdGePoint3d, point0, setPoint0, OdGePoint3d(), false) \
  F(11, Point3d, OdGePoint3d, point1, setPoint1, OdGePoint3d(), false) \
  F(12, Point3d, OdGePoint3d, point2, setPoint2, OdGePoint3d(), false) \
  F(13, Point3d, OdGePoint3d, point3, setPoint3, OdGePoint3d(), false) \
  F(39, Double, double, thickness, setThickness, 0.0, true)            \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
// Solid and trace share one table, but neither derives from the other, so code for both has to
// handle two types. The outline runs through the corners in the order 0, 1, 3, 2: a unit square is
// (0, 0), (1, 0), (0, 1), (1, 1). Joining them as 0, 1, 2, 3 gives a bow tie.
class OdDbSolid : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbSolid)
  ODDB_DECLARE_FIELDS(ODDB_TRACE_FIELDS)
 public:
  // eInvalidIndex outside 0..3.
  void getPointAt(int index, OdGePoint3d& point) const;
  // The corners are four separate fields, not an array, so the index has to be mapped to point0 to
  // point3.
  void setPointAt(int index, const OdGePoint3d& point);
};
class OdDbTrace : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbTrace)
  ODDB_DECLARE_FIELDS(ODDB_TRACE_FIELDS)
 public:
  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
};

#define ODDB_RAY_FIELDS(F, B, S, H)                                          \
  S("AcDbRay")                                                               \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(11, Vector3d, OdGeVector3d, unitDir, setUnitDir, OdGeVector3d(1, 0, 0), false)
class OdDbRay : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbRay)
  ODDB_DECLARE_FIELDS(ODDB_RAY_FIELDS)
};
// Same rows as the ray under another subclass name. The difference is in the meaning: a ray starts
// at basePoint, while an xline runs through it in both directions.
#define ODDB_XLINE_FIELDS(F, B, S, H)                                        \
  S("AcDbXline")                                                             \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(11, Vector3d, OdGeVector3d, unitDir, setUnitDir, OdGeVector3d(1, 0, 0), false)
class OdDbXline : public OdDbCurve {
  ODRX_DECLARE_MEMBERS(OdDbXline)
  ODDB_DECLARE_FIELDS(ODDB_XLINE_FIELDS)
};

#define ODDB_TEXT_FIELDS(F, B, S, H)                                                         \
  S("AcDbText")                                                                              \
  F(39, Double, double, thickness, setThickness, 0.0, true)                                  \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)                   \
  F(40, Double, double, height, setHeight, 1.0, false)                                       \
  F(1, String, OdString, textString, setTextString, OdString(), false)                       \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                                     \
  F(41, Double, double, widthFactor, setWidthFactor, 1.0, true)                              \
  F(51, Angle, double, oblique, setOblique, 0.0, true)                                       \
  F(7, TextStyleName, OdDbObjectId, textStyle, setTextStyle, OdDbObjectId(), false)          \
  F(71, Int16, int16_t, generationFlags, setGenerationFlags, 0, true)                        \
  F(72, Int16, OdDb::TextHorzMode, horizontalMode, setHorizontalMode, OdDb::kTextLeft, true) \
  F(11, Point3d, OdGePoint3d, alignmentPoint, setAlignmentPoint, OdGePoint3d(), true)        \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)             \
  S("AcDbText")                                                                              \
  F(73, Int16, OdDb::TextVertMode, verticalMode, setVerticalMode, OdDb::kTextBase, true)
// The text fields that attribute definitions and attributes share with the text.
#define ODDB_TEXT_SHARED_FIELDS(B)        \
  B(39, Double, m_thickness, true)        \
  B(10, Point3d, m_position, false)       \
  B(40, Double, m_height, false)          \
  B(1, String, m_textString, false)       \
  B(50, Angle, m_rotation, true)          \
  B(41, Double, m_widthFactor, true)      \
  B(51, Angle, m_oblique, true)           \
  B(7, TextStyleName, m_textStyle, false) \
  B(71, Int16, m_generationFlags, true)   \
  B(72, Int16, m_horizontalMode, true)    \
  B(11, Point3d, m_alignmentPoint, true)  \
  B(210, Vector3d, m_normal, true)
class OdDbText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbText)
  ODDB_DECLARE_FIELDS(ODDB_TEXT_FIELDS)
 public:
  // Bits 2 and 4 are independent, so flags of 6 mean mirrored both ways.
  bool isMirroredInX() const { return (m_generationFlags & 2) != 0; }
  bool isMirroredInY() const { return (m_generationFlags & 4) != 0; }
  void mirrorInX(bool mirror);
  void mirrorInY(bool mirror);
  // In DXF, left and baseline text is placed by position, and other alignments by alignmentPoint.
  // Test this before choosing which of the two points to use.
  bool isDefaultAlignment() const {
    return m_horizontalMode == OdDb::kTextLeft && m_verticalMode == OdDb::kTextBase;
  }
};

// The text's fields come in as B rows, naming members inherited from OdDbText; F rows would
// declare a second set that hides them. The vertical mode is left out of the shared rows because
// its code differs: 73 in plain text, but 74 here, where 73 is the field length.
#define ODDB_ATTDEF_FIELDS(F, B, S, H)                               \
  S("AcDbText")                                                      \
  ODDB_TEXT_SHARED_FIELDS(B)                                         \
  S("AcDbAttributeDefinition")                                       \
  F(3, String, OdString, prompt, setPrompt, OdString(), false)       \
  F(2, String, OdString, tag, setTag, OdString(), false)             \
  F(70, Int16, int16_t, attributeFlags, setAttributeFlags, 0, false) \
  F(73, Int16, int16_t, fieldLength, setFieldLength, 0, true)        \
  B(74, Int16, m_verticalMode, true)
class OdDbAttributeDefinition : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition)
  ODDB_DECLARE_FIELDS(ODDB_ATTDEF_FIELDS)
 public:
  // The four bits combine freely: attributeFlags of 5 mean invisible and verifiable, neither
  // constant nor preset.
  bool isInvisible() const { return (m_attributeFlags & 1) != 0; }
  bool isConstant() const { return (m_attributeFlags & 2) != 0; }
  bool isVerifiable() const { return (m_attributeFlags & 4) != 0; }
  bool isPreset() const { return (m_attributeFlags & 8) != 0; }
  void setInvisible(bool on);
  void setConstant(bool on);
  void setVerifiable(bool on);
  void setPreset(bool on);
};

#define ODDB_ATTRIB_FIELDS(F, B, S, H)                               \
  S("AcDbText")                                                      \
  ODDB_TEXT_SHARED_FIELDS(B)                                         \
  S("AcDbAttribute")                                                 \
  F(2, String, OdString, tag, setTag, OdString(), false)             \
  F(70, Int16, int16_t, attributeFlags, setAttributeFlags, 0, false) \
  F(73, Int16, int16_t, fieldLength, setFieldLength, 0, true)        \
  B(74, Int16, m_verticalMode, true)
// Has its own tag and flags, stored apart from those of a definition, so changing one does not
// change the other.
class OdDbAttribute : public OdDbText {
  ODRX_DECLARE_MEMBERS(OdDbAttribute)
  ODDB_DECLARE_FIELDS(ODDB_ATTRIB_FIELDS)
 public:
  bool isInvisible() const { return (m_attributeFlags & 1) != 0; }
  bool isConstant() const { return (m_attributeFlags & 2) != 0; }
  void setInvisible(bool on);
};

// The three scale rows have setters with a trailing underscore that take one factor each;
// setScaleFactors is the call that checks all three. The factors default to 1, so a reference
// without them shows its block at full size.
#define ODDB_INSERT_FIELDS(F, B, S, H)                                                        \
  S("AcDbBlockReference")                                                                     \
  H()                                                                                         \
  F(2, BlockName, OdDbObjectId, blockTableRecord, setBlockTableRecord, OdDbObjectId(), false) \
  F(10, Point3d, OdGePoint3d, position, setPosition, OdGePoint3d(), false)                    \
  F(41, Double, double, xScale, setXScale_, 1.0, true)                                        \
  F(42, Double, double, yScale, setYScale_, 1.0, true)                                        \
  F(43, Double, double, zScale, setZScale_, 1.0, true)                                        \
  F(50, Angle, double, rotation, setRotation, 0.0, true)                                      \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbBlockReference : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbBlockReference)
  ODDB_DECLARE_FIELDS(ODDB_INSERT_FIELDS)
 public:
  // Put together from the three separate fields at each call; changing the returned object does
  // not change the reference.
  OdGeScale3d scaleFactors() const { return OdGeScale3d(m_xScale, m_yScale, m_zScale); }
  // eInvalidInput when a factor is zero (below 1e-10 in size) or not finite.
  void setScaleFactors(const OdGeScale3d& scale);
  OdDbObjectIteratorPtr attributeIterator() const;
  // Appends an attribute: it joins the reference's database and is owned by the reference.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  const std::vector<OdDbObjectId>& attributeIds() const { return m_attributeIds; }
  OdDbObjectId sequenceEndId() const { return m_seqend; }

 protected:
  friend class OdDxfIn;
  friend class OdDxfOut;
  friend class OdDbDatabase;
  std::vector<OdDbObjectId> m_attributeIds;
  // Attributes appended before the reference is in a database wait here, as m_pendingVertices does
  // for polylines; the smart pointers keep them alive meanwhile. attributeIds() does not show
  // them.
  std::vector<OdSmartPtr<OdDbAttribute>> m_pendingAttributes;
  OdDbObjectId m_seqend;
};

// Repeats the block reference's rows as B rows, because those members are inherited, and adds F
// rows for the grid alone. With 3 columns, 2 rows and a column spacing of 10 the block appears 6
// times, its columns at 0, 10 and 20. The defaults of 1 and 1 give a single copy, for which the
// spacings of 0 do not matter.
#define ODDB_MINSERT_FIELDS(F, B, S, H)                             \
  S("AcDbMInsertBlock")                                             \
  H()                                                               \
  B(2, BlockName, m_blockTableRecord, false)                        \
  B(10, Point3d, m_position, false)                                 \
  B(41, Double, m_xScale, true)                                     \
  B(42, Double, m_yScale, true)                                     \
  B(43, Double, m_zScale, true)                                     \
  B(50, Angle, m_rotation, true)                                    \
  F(70, Int16, int16_t, columns, setColumns, 1, false)              \
  F(71, Int16, int16_t, rows, setRows, 1, false)                    \
  F(44, Double, double, columnSpacing, setColumnSpacing, 0.0, true) \
  F(45, Double, double, rowSpacing, setRowSpacing, 0.0, true)       \
  B(210, Vector3d, m_normal, true)
// A block reference repeated in rows and columns.
class OdDbMInsertBlock : public OdDbBlockReference {
  ODRX_DECLARE_MEMBERS(OdDbMInsertBlock)
  ODDB_DECLARE_FIELDS(ODDB_MINSERT_FIELDS)
};

using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;
using OdDbLinePtr = OdSmartPtr<OdDbLine>;
using OdDbPointPtr = OdSmartPtr<OdDbPoint>;
using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;
using OdDbArcPtr = OdSmartPtr<OdDbArc>;
using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;
using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
using OdDbSequenceEndPtr = OdSmartPtr<OdDbSequenceEnd>;
using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
using OdDbPolyFaceMeshPtr = OdSmartPtr<OdDbPolyFaceMesh>;
using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
using OdDb3dPolylineVertexPtr = OdSmartPtr<OdDb3dPolylineVertex>;
using OdDbPolyFaceMeshVertexPtr = OdSmartPtr<OdDbPolyFaceMeshVertex>;
using OdDbFaceRecordPtr = OdSmartPtr<OdDbFaceRecord>;
using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
using OdDbRayPtr = OdSmartPtr<OdDbRay>;
using OdDbXlinePtr = OdSmartPtr<OdDbXline>;
using OdDbTextPtr = OdSmartPtr<OdDbText>;
using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
