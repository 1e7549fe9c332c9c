/*
 * Turns spans and points into search boxes, runs selections inside them and measures the finds by
 * nearest point, extents centre or text direction. Nothing is kept between calls. A search builds
 * a box, hands its two corners to the selection and then sifts the ids itself, because a box takes
 * in more than the distance that counts.
 */
#include "plugins/sampleapp/KvAxisGeometry.h"

#include <algorithm>
#include <cmath>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbText.h"

namespace sampleapp {
namespace {

constexpr double kThirtyDegrees = 0.5235987755982988;
constexpr double kSixtyDegrees = 1.0471975511965976;
constexpr double kFortyFiveDegrees = 0.7853981633974483;
constexpr double kThreeDegrees = 0.05235987755982988;

void Grow(const QyGePoint3d& p, QyGePoint3d& low, QyGePoint3d& high) {
  low.x = std::fmin(low.x, p.x), low.y = std::fmin(low.y, p.y), low.z = std::fmin(low.z, p.z);
  high.x = std::fmax(high.x, p.x), high.y = std::fmax(high.y, p.y), high.z = std::fmax(high.z, p.z);
}

}  // namespace

void SpanSearchBox(const QyGePoint3d& p, const QyGePoint3d& q, QyGePoint3d& low,
                   QyGePoint3d& high) {
  const QyGePoint3d middle((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2);
  low = high = p;
  Grow(q, low, high);
  // Swinging the ends gives a level span a box with height: for (0,0) to (8000,0) the turned ends
  // lie 2000 above and below the middle.
  QyGePoint3d a = p, b = q;
  a.rotateBy(kThirtyDegrees, QyGeVector3d::kZAxis, middle);
  b.rotateBy(kThirtyDegrees, QyGeVector3d::kZAxis, middle);
  Grow(a, low, high);
  Grow(b, low, high);
  // Both points already stand at +30 degrees, so turning back by 60 brings them to -30.
  a.rotateBy(kSixtyDegrees, -QyGeVector3d::kZAxis, middle);
  b.rotateBy(kSixtyDegrees, -QyGeVector3d::kZAxis, middle);
  Grow(a, low, high);
  Grow(b, low, high);
}

// A reach of 1000 becomes about (707, 707), so the half side is 0.707 times the reach.
void TurnedSquare(const QyGePoint3d& centre, double reach, QyGePoint3d& low, QyGePoint3d& high) {
  QyGeVector3d v(reach, 0, 0);
  v.rotateBy(kFortyFiveDegrees, QyGeVector3d::kZAxis);
  low = high = centre + v;
  Grow(centre - v, low, high);
}

QyGePoint3d NearestOnSegment(const QyGePoint3d& p, const QyGePoint3d& q, const QyGePoint3d& c) {
  const QyGeVector3d d = q - p;
  const double length2 = d.dotProduct(d);
  // Coincident ends would make the division below one by zero.
  if (length2 <= 0) return p;
  const double t = std::clamp((c - p).dotProduct(d) / length2, 0.0, 1.0);
  return p + d * t;
}

bool ExtentsCentre(const QyDbEntity* entity, QyGePoint3d& centre) {
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return false;
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  centre = QyGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  return true;
}

bool ReadsAlong(const QyDbText* text, const QyGeVector3d& d) {
  QyGeVector3d t = QyGeVector3d::kXAxis;
  t.rotateBy(text->rotation(), QyGeVector3d::kZAxis);
  // Flipped into the half plane of d, so a text turned by 180 degrees still counts as along it.
  if (t.dotProduct(d) < 0) t = -t;
  return t.angleTo(d) <= kThreeDegrees;
}

// Equal differences fall to the y rule: of (0,0) and (5,5) the second is the left one. Both end
// functions ask this one test, so they return opposite ends.
static bool FirstIsLeft(const QyGePoint3d& a, const QyGePoint3d& b) {
  if (std::fabs(a.x - b.x) > std::fabs(a.y - b.y)) return a.x < b.x;
  return a.y > b.y;
}

QyGePoint3d LeftEnd(const QyGePoint3d& a, const QyGePoint3d& b) {
  return FirstIsLeft(a, b) ? a : b;
}

QyGePoint3d RightEnd(const QyGePoint3d& a, const QyGePoint3d& b) {
  return FirstIsLeft(a, b) ? b : a;
}

void SelectIds(const QyGePoint3d* low, const QyGePoint3d* high, const resbuf* filter,
               QyArray<QyDbObjectId>& ids) {
  KplDbgSelSet selection;
  if (low != nullptr && high != nullptr) {
    selection.crossingSelect(*low, *high, filter);
  } else {
    selection.allSelect(filter);
  }
  selection.asArray(ids);
}

}  // namespace sampleapp
