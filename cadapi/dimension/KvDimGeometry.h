#pragma once
// The numeric helpers the dimension block builder lays dimensions out with: plane and space
// geometry with fixed tolerances on points given as three doubles (x, y, z). A missing (null)
// point is allowed where a function says so. Nothing keeps state or allocates.
namespace KvDim {
// (x + distance cos angle, y + distance sin angle, z of the base).
void PolarPoint(const double base[3], double angle, double distance, double out[3]);
// Whether a - b lies within [-tolerance, tolerance], both bounds included.
bool IsValueEqual(double a, double b, double tolerance);
// The direction from the first point to the second in the XY plane, in [0, 2 pi); 0 for a
// missing point or when both differences are within 1e-11 (bound included).
double AngleOfTwoPoints(const double from[3], const double to[3]);
// Each angle reduced into one turn (a negative angle r from the top: 2 pi - r, so a negative
// whole turn becomes 2 pi), then the difference compared with the tolerance, unreduced.
bool IsAngleEqual(double first, double second, double tolerance);
// Whether p3 to q runs the same way as p1 to p2 along the main axis of p1 to p2 (the largest
// absolute difference; y on ties between x and y, z only when strictly largest).
bool IsSameSideOnMainAxis(const double p1[3], const double p2[3], const double p3[3],
                          const double q[3]);
// 0 when both values are within the tolerance of zero or their relative difference is within
// it; else -1 when a < b, 1 when a > b. The tolerance must be above 0.
int CompareRelative(double a, double b, double tolerance);
// 0 for a missing point.
double DistanceOfTwoPoints(const double first[3], const double second[3]);
// The point in the frame at `origin` turned by the angle whose sine and cosine are given
// (x and y only: the output's z is not written), and back (z becomes the origin's).
void ToLocalFrame(const double origin[3], const double world[3], double out[3], double sine,
                  double cosine);
void FromLocalFrame(const double origin[3], const double local[3], double out[3], double sine,
                    double cosine);

// Guarded square root: 1 within 1e-16 of 1, 0 below 1e-16, else the root of |x|.
double SafeSqrt(double x);
// The two-argument arc tangent that never divides by a vanishing x: 0 for two values below
// 1e-300, +-pi/2 (y = 0 counts as negative) when x vanishes or y dwarfs it by 300 decades.
double SafeAtan2(double y, double x);
// Sorting predicate: *first >= *second.
bool CompareGreaterEqual(const double* first, const double* second);
// Every coordinate pair within the relative tolerance (near-zero q_i needs near-zero p_i).
bool IsEqualPointRelative(const double p[3], const double q[3], double tolerance);
// The unsigned angle at the vertex between the directions to a and to b (2d).
double AngleAtVertex(const double vertex[2], const double a[2], const double b[2]);
// The foot of p on the line through a and b with its distance: 1 when the foot lies on the
// segment (ends included), 0 outside it, 255 for a degenerate segment (foot a), 254 for a
// missing argument (foot 0, distance 0).
short ProjectPointToSegment(const double p[3], const double a[3], const double b[3],
                            double* distance, double foot[3]);

// The crossing of the infinite lines a1-a2 and b1-b2 in the XY plane, its z taken along a1-a2:
// -1 for lines whose determinant is below 1e-10 in magnitude (out untouched), else 1 when the
// point lies on the first segment, 2 on the second, 3 on both and 0 on neither (slack 1e-7).
int IntersectLines2d(const double a1[3], const double a2[3], const double b1[3], const double b2[3],
                     double out[3]);
// Each angle into [0, 2 pi) (within 1e-10 of either end it becomes 0; a value that is not
// finite or beyond 1,000,000 in magnitude becomes 0), then the second raised by 2 pi when it
// lies below the first, so that the pair runs counter-clockwise from the first.
void KvNormalizeAngles(double& first, double& second);
// Whether the segment start-end crosses two sides of the box of the width and height centred
// on the centre and turned by the rotation: 1 with the two crossings (the one nearer the start
// first), 0 otherwise (crossings untouched). A segment through a corner crosses there once.
int DimTextBoxCrossesLine(double width, double height, double rotation, const double centre[3],
                          const double start[3], const double end[3], double first[3],
                          double second[3]);
}  // namespace KvDim
