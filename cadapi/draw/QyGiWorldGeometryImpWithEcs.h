#pragma once
// A geometry sink that puts an entity coordinate system in front of another sink: every
// primitive is mapped through the matrix (planar primitives through its part about the Z
// axis) and handed to the wrapped sink's writer. Curves stay kernel circles and arcs when the
// caller allows transforming them (a conformal matrix); otherwise they are written as their
// chords. Sinks nest: the inner one multiplies the matrices and scales and allows curves only
// when both do. It lives only while one entity draws, in front of a sink that outlives it.
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

class QyGiWorldGeometryImpWithEcs : public QyGiWorldGeometryImp {
  QYRX_DECLARE_MEMBERS(QyGiWorldGeometryImpWithEcs)
 public:
  // Takes the world draw, writer and traits of the wrapped sink; the scale is the matrix's
  // length factor (its absolute value is kept).
  QyGiWorldGeometryImpWithEcs(QyGiWorldGeometryImp* wrapped, const QyGeMatrix3d& matrix,
                              bool transformCurves, double scale);
  QyGiWorldGeometryImpWithEcs(const QyGiWorldGeometryImpWithEcs&) = default;
  QyGiWorldGeometryImpWithEcs& operator=(const QyGiWorldGeometryImpWithEcs&) = default;
  ~QyGiWorldGeometryImpWithEcs() override = default;

  bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) override;
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override;
  bool circle(const QyGePoint3d& centre, double radius, const QyGeVector3d& normal) override;
  bool Arc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle) override;
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, LPCTSTR text,
            int32_t length, bool raw, const QyGiTextStyle& style, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert, double extra) override;
  bool text(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, double height,
            double widthFactor, double obliquingAngle, LPCTSTR text, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert) override;
  using QyGiGeometry::text;
  bool shape(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation,
             double height, double widthFactor, double obliquingAngle, short shapeNumber,
             const QyGiTextStyle& style, QyDb::TextHorzMode horz, QyDb::TextVertMode vert) override;
  void Ellipse(const QyGePoint3d& centre, double majorRadius, double minorRadius, double rotation,
               double startAngle, double endAngle) override;
  bool xline(const QyGePoint3d& p1, const QyGePoint3d& p2) override;
  bool ray(const QyGePoint3d& base, const QyGeVector3d& direction) override;
  bool lines(const std::vector<QyGePoint2d>& points, const std::vector<double>* dashes) override;
  // The spline draws itself through this sink's matrix.
  bool Spline(const QyDbSplineImp* spline) override;
  // The polyline draws itself through this sink's matrix, curve permission and scale.
  bool pline(const QyDbPolyline& polyline, uint32_t fromIndex, uint32_t numSegs,
             bool continuous) override;
  bool Solid(const QyGePoint2d& p1, const QyGePoint2d& p2, const QyGePoint2d& p3,
             const QyGePoint2d& p4) override;
  bool Wiepout(const std::vector<QyGePoint3d>& points, bool flag) override;
  // Corners, clip points and boxes through the planar part.
  bool DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                 const QyGePoint2d& p3, Gdiplus::Image* image,
                 const std::vector<QyGePoint2d>& clip) override;
  bool OleDraw(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
               const QyGePoint2d& p3, COleDocument* document, COleClientItem* item) override;
  bool OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight, void* record,
                 KvOwnerDrawProc draw, KvOwnerFreeProc free, bool cdcDraw, bool drawFlag) override;
  bool SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) override;
  // The point through the matrix.
  bool PermanentGrid(const QyGePoint3d& point, unsigned long color, int size) override;
  bool MText(const QyGePoint3d& position, const QyGeVector3d& normal, double rotation, LPCTSTR text,
             int32_t length, bool raw, const QyGiTextStyle& style, QyDb::TextHorzMode horz,
             QyDb::TextVertMode vert, const QyGeMatrix2d* placement) override;

  const QyGeMatrix3d& GetTransformMatrix() const { return m_matrix; }
  const QyGeMatrix2d& GetPlanarMatrix() const { return m_planar; }
  bool IsTransformCurves() const { return m_transformCurves; }
  double GetScale() const { return m_scale; }

  // An arc through a matrix: a kernel arc when no matrix is given or curves may be
  // transformed, its chords otherwise; radius 0 gives a zero-length line at the centre.
  static bool ImpArc(const QyGePoint2d& centre, double radius, double startAngle, double endAngle,
                     GraphUnitOpt* writer, const QyGeMatrix3d* matrix, bool transform,
                     double scale);

 private:
  QyGeMatrix3d m_matrix;
  QyGeMatrix2d m_planar;
  bool m_transformCurves;
  double m_scale;
  QyGiWorldGeometryImp* m_wrapped;
};
