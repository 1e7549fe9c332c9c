#pragma once
// The geometry the axis-grid searches share: search boxes round spans and points, the nearest
// point of a bounded segment, the centre of an entity's extents and the reading direction of a
// text against a span. Every choice of the nearest candidate keeps the first met of equal keys.
#include <map>

#include "geometry/api/QyArray.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class QyDbEntity;
class QyDbText;
struct resbuf;

namespace sampleapp {

// The bounding box of P, Q and both turned by +30 and -30 degrees about their midpoint.
void SpanSearchBox(const QyGePoint3d& p, const QyGePoint3d& q, QyGePoint3d& low, QyGePoint3d& high);
// The square centred on the point whose corners lie at ±(reach, 0, 0) turned by 45 degrees.
void TurnedSquare(const QyGePoint3d& centre, double reach, QyGePoint3d& low, QyGePoint3d& high);
// The point of the segment P-Q nearest to C, not beyond either end.
QyGePoint3d NearestOnSegment(const QyGePoint3d& p, const QyGePoint3d& q, const QyGePoint3d& c);
// The centre of the entity's geometric extents; false when it has none.
bool ExtentsCentre(const QyDbEntity* entity, QyGePoint3d& centre);
// Whether the text reads along d, either way, within 3 degrees.
bool ReadsAlong(const QyDbText* text, const QyGeVector3d& d);
// The left end of a span: for a span running more along x the one of smaller x, otherwise the
// upper one.
QyGePoint3d LeftEnd(const QyGePoint3d& a, const QyGePoint3d& b);
QyGePoint3d RightEnd(const QyGePoint3d& a, const QyGePoint3d& b);

// The ids of a crossing selection (or, with a null box, of the whole current space) by the
// filter, in selection order.
void SelectIds(const QyGePoint3d* low, const QyGePoint3d* high, const resbuf* filter,
               QyArray<QyDbObjectId>& ids);

// Candidates by a distance: the first met of equal keys stays.
template <class T>
using NearestMap = std::map<double, T>;

}  // namespace sampleapp
