#pragma once
// What a hatch needs of the kernel's display builder: curve sampling for its boundary
// polygons, and the solid fill, pattern fill and selection lines it hands over when drawn.
// KvHatchGraphUnitBuilder forwards to a GraphUnitOpt; tests put a recorder in its place.
#include <cstdint>
#include <vector>

#include "cadapi/hatch/QyDbHatch.h"

class KvHatchBuilder {
 public:
  virtual ~KvHatchBuilder() = default;

  // Samples of the arc from start to end with the bulge, appended; min and max receive the
  // arc's box. The precision follows the view when it is -1.
  virtual bool DisperseArc(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                           QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                           QyGePoint2d& maxPoint, double precision) = 0;
  virtual bool DisperseArc(const KvHatchEdge::CircArc& arc, QyArray<QyGePoint2d>& points,
                           QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale,
                           double precision) = 0;
  virtual bool DisperseEllipArc(const KvHatchEdge::EllipArc& arc, QyArray<QyGePoint2d>& points,
                                QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double precision) = 0;
  virtual bool DisperseNurbCurve(const KvHatchEdge::NurbCurve& curve, QyArray<QyGePoint2d>& points,
                                 QyGePoint2d& minPoint, QyGePoint2d& maxPoint) = 0;

  // The loops (each outer loop followed by its marked islands) as one filled unit.
  virtual void SolidFill(const std::vector<GraphUnitOpt::stuLoop>& loops, double minX, double minY,
                         double maxX, double maxY, bool flag1, uint8_t alpha, bool flag2,
                         bool pathDrawn) = 0;
  virtual void PatternFill(double minX, double minY, double maxX, double maxY,
                           const std::vector<Kv::stuLineSeg>& lines) = 0;
  // An invisible line that only selection sees.
  virtual void SelectLine(const QyGePoint3d& start, const QyGePoint3d& end) = 0;
};

class KvHatchGraphUnitBuilder : public KvHatchBuilder {
 public:
  explicit KvHatchGraphUnitBuilder(GraphUnitOpt* writer) : m_writer(writer) {}

  bool DisperseArc(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                   QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint, QyGePoint2d& maxPoint,
                   double precision) override;
  bool DisperseArc(const KvHatchEdge::CircArc& arc, QyArray<QyGePoint2d>& points,
                   QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double scale,
                   double precision) override;
  bool DisperseEllipArc(const KvHatchEdge::EllipArc& arc, QyArray<QyGePoint2d>& points,
                        QyGePoint2d& minPoint, QyGePoint2d& maxPoint, double precision) override;
  bool DisperseNurbCurve(const KvHatchEdge::NurbCurve& curve, QyArray<QyGePoint2d>& points,
                         QyGePoint2d& minPoint, QyGePoint2d& maxPoint) override;
  // The kernel's fill takes loops, box and one flag: alpha and the path-drawn flag travel
  // with the traits' colour, not with the unit.
  void SolidFill(const std::vector<GraphUnitOpt::stuLoop>& loops, double minX, double minY,
                 double maxX, double maxY, bool flag1, uint8_t alpha, bool flag2,
                 bool pathDrawn) override;
  void PatternFill(double minX, double minY, double maxX, double maxY,
                   const std::vector<Kv::stuLineSeg>& lines) override;
  // This kernel has no selection-line unit: nothing is written.
  void SelectLine(const QyGePoint3d& start, const QyGePoint3d& end) override;

 private:
  GraphUnitOpt* m_writer;
};
