#pragma once
// Whether one curve is a moved copy of another: same class, same shape, and the ends (or
// centre) carried onto the other's by one displacement. Points match within 10 drawing units,
// radii, angles, ratios and bulges within 1e-6. A copy drawn the other way round matches; a
// turned or scaled one does not.
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"

class QyDbCurve;
class QyDbEntity;

namespace sampleapp {

// Whether the entity is a copy of the base curve, and the displacement v that carries it onto
// the base (base = copy + v). Lines, arcs, polylines, circles and ellipses only.
bool MatchBaseCurve(const QyDbCurve& base, const QyDbEntity& entity, QyGeVector3d& v);
// Whether `e` moved by v lies on the sample entity `s`.
bool MatchCurveDisplaced(const QyDbEntity& s, const QyDbEntity& e, const QyGeVector3d& v);
// Whether the entity's class is exactly one the matching compares.
bool IsMatchedCurveClass(const QyDbEntity& entity);
// A single-line text's string and insertion point, or a multi-line text's raw contents and
// location; false for any other entity.
bool ReadTextAndPosition(const QyDbEntity& entity, CString& text, QyGePoint3d& at);

}  // namespace sampleapp
