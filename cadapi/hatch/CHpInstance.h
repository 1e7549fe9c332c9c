#pragma once
// One line of a pattern family: its origin, where it lies across and along the family's axes,
// and its crossings with the boundary as ascending parameters along the line. The filled
// intervals are [x0, x1], [x2, x3], ... of the crossing list.
#include <cstdint>

#include "geometry/curves/RealArray.h"

class CHpFillLineVector;
class QyGePoint2d;

class CHpInstance : public CRealArray {
 public:
  CHpInstance(double originX, double originY, double across, double along,
              CHpFillLineVector* output)
      : m_originX(originX),
        m_originY(originY),
        m_across(across),
        m_along(along),
        m_output(output) {}
  ~CHpInstance() override = default;

  double OriginX() const { return m_originX; }
  double OriginY() const { return m_originY; }
  // normal . origin and direction . origin.
  double Across() const { return m_across; }
  double Along() const { return m_along; }
  int32_t CurrentCrossing() const { return m_current; }
  void SetCurrentCrossing(int32_t index) { m_current = index; }

  // Appends the piece [a, b] of the line (parameters along the direction from the origin) to
  // the output, carried by the plane matrix when there is one. False once the output holds
  // more than 100000 segments.
  bool EmitSegment(const double direction[2], double a, double b);
  // Takes the part of the line inside a text box (five points, the last closing the first,
  // with their projections on the family's normal) out of the filled intervals. 0, or 2 when
  // memory fails.
  int CutInterval(const double direction[2], const QyGePoint2d points[5],
                  const double projections[5], double tolerance);

 private:
  double m_originX;
  double m_originY;
  double m_across;
  double m_along;
  int32_t m_current = 0;
  CHpFillLineVector* m_output;
};
