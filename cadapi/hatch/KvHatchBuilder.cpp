/*
 * Forwards each sampling and fill request of a hatch to the kernel's GraphUnitOpt, dropping the
 * arguments that the kernel call has no place for. The builder keeps the writer pointer without
 * owning it and uses it unchecked, so a non-null writer has to outlive the builder.
 */
#include "cadapi/hatch/KvHatchBuilder.h"

bool KvHatchGraphUnitBuilder::DisperseArc(const QyGePoint2d& start, const QyGePoint2d& end,
                                          double bulge, QyArray<QyGePoint2d>& points,
                                          QyGePoint2d& minPoint, QyGePoint2d& maxPoint,
                                          double /*precision*/) {
  // The kernel samples a bulged segment at the view's own precision.
  return m_writer->ToolDisperseArc(start, end, bulge, points, minPoint, maxPoint);
}

bool KvHatchGraphUnitBuilder::DisperseArc(const KvHatchEdge::CircArc& arc,
                                          QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                          QyGePoint2d& maxPoint, double scale,
                                          double /*precision*/) {
  // The scale goes on to the kernel, but the precision does not: a caller cannot refine a circular
  // arc through it.
  return m_writer->ToolDisperseArc(arc, points, minPoint, maxPoint, scale);
}

bool KvHatchGraphUnitBuilder::DisperseEllipArc(const KvHatchEdge::EllipArc& arc,
                                               QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                               QyGePoint2d& maxPoint, double precision) {
  // The one sampling call here that hands the caller's precision on.
  return m_writer->ToolDisperseEllipArc(arc, points, minPoint, maxPoint, precision);
}

bool KvHatchGraphUnitBuilder::DisperseNurbCurve(const KvHatchEdge::NurbCurve& curve,
                                                QyArray<QyGePoint2d>& points, QyGePoint2d& minPoint,
                                                QyGePoint2d& maxPoint) {
  return m_writer->ToolDisperseNurbCurve(curve, points, minPoint, maxPoint);
}

void KvHatchGraphUnitBuilder::SolidFill(const std::vector<GraphUnitOpt::stuLoop>& loops,
                                        double minX, double minY, double maxX, double maxY,
                                        bool flag1, uint8_t /*alpha*/, bool /*flag2*/,
                                        bool /*pathDrawn*/) {
  // The loops pass unchanged, so their order, with islands after their outer loop, must already be
  // right here.
  m_writer->SolidFill(loops, minX, minY, maxX, maxY, flag1);
}

void KvHatchGraphUnitBuilder::PatternFill(double minX, double minY, double maxX, double maxY,
                                          const std::vector<Kv::stuLineSeg>& lines) {
  // The box goes first and the segments last, the reverse of SolidFill, which starts with its
  // loops.
  m_writer->PatternFill(minX, minY, maxX, maxY, lines);
}

void KvHatchGraphUnitBuilder::SelectLine(const QyGePoint3d& /*start*/, const QyGePoint3d& /*end*/) {
}
