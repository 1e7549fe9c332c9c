#pragma once
// Tolerant comparisons, angle normalisation, ellipse angles, arc intersection and rectangle
// helpers. The comparisons run in the innermost loops of the geometry code, so they are
// inline, take no lock and allocate nothing.
#include <cmath>
#include <numbers>

#include "platform/win/WinTypes.h"

// Constants of the library (radians; kDblEpsilon is the library-wide "is zero" tolerance,
// not the machine epsilon).
struct KvBase {
  static constexpr double kPI = std::numbers::pi;
  static constexpr double k2PI = 2 * std::numbers::pi;
  static constexpr double kPIDiv2 = std::numbers::pi / 2;
  static constexpr double k270PI = 3 * std::numbers::pi / 2;  // three right angles
  static constexpr double kPIDiv180 = std::numbers::pi / 180;
  static constexpr double k180DivPI = 180 / std::numbers::pi;
  static constexpr double kDblEpsilon = 1e-10;
#ifdef KV_SERVER_FAMILY
  static constexpr double kFloatEpsilon = 1e-5;
#endif
};

namespace KvT {

// -tol <= x <= tol, both bounds inclusive: false for a NaN x and for a negative tolerance.
// |x| <= tol is the same test in one comparison (NaN and a negative tolerance both fail it),
// which keeps these as cheap as a plain fabs loop in the geometry's hot paths.
inline bool IsZero(const double& x, const double& tol) { return std::fabs(x) <= tol; }

// The same test under the second name the geometry code uses.
inline bool IsZeroInline(const double& x, const double& tol) { return std::fabs(x) <= tol; }

// -tol <= a - b <= tol.
inline bool IsEqual(const double& a, const double& b, const double& tol) {
  return std::fabs(a - b) <= tol;
}

// Zero of either sign and every normal finite value; NaN, infinities and subnormals are not.
inline bool IsValidReal(double x) {
  const int c = std::fpclassify(x);
  return c == FP_NORMAL || c == FP_ZERO;
}

// Only NaN; infinities are not.
inline bool IsNaN(double x) { return std::isnan(x); }

// Brings an angle, or the start and end of an arc, into [0, 2*pi); after the call the end lies
// in [start, start + 2*pi). `end` may be null.
void NormalizerAng(double* start, double* end);

// toPolar == 0: polar angle of a point of the ellipse -> parameter angle; otherwise the reverse.
void ComputerEllipseArcAng(double angle, double* result, double a, double b, short toPolar);

// The two intersection points of the circles of two counter-clockwise arcs. Result -1 when the
// circles do not meet; otherwise bits 1/2 = first point on arc 1/2, 4/8 = second point on arc 1/2.
int ComputerIntersectArcAndArc(double cx1, double cy1, double r1, double start1, double end1,
                               double cx2, double cy2, double r2, double start2, double end2,
                               double& x1, double& y1, double& x2, double& y2);

// The first rectangle lies inside the second, edges included.
bool RectWithinRect(int x1, int y1, int x2, int y2, int X1, int Y1, int X2, int Y2);
bool RectWithinRect(int x1, int y1, int x2, int y2, double X1, double Y1, double X2, double Y2);
bool RectWithinRect(double x1, double y1, double x2, double y2, double X1, double Y1, double X2,
                    double Y2);

// The overlap of two rectangles; rectangles that only touch do not overlap. `firstInside` is
// written only when the first lies inside the second.
bool RectIntersect(double x1, double y1, double x2, double y2, double X1, double Y1, double X2,
                   double Y2, double& ox1, double& oy1, double& ox2, double& oy2,
                   bool& firstInside);

// The largest rectangle of proportions w:h centred in the given one.
bool CalcRectEncircle(double x1, double y1, double x2, double y2, double w, double h, double& ox1,
                      double& oy1, double& ox2, double& oy2);

// Whether a text is a number (see ClassifyNumberText in base/core/KvNumberText.h).
bool IsNumerical(const TCHAR* text);

}  // namespace KvT
