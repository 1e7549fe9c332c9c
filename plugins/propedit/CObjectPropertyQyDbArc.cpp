/*
 * Gives the property editor an arc's centre, radius and diameter, and hands rows owned by other
 * classes to the curve provider. Map describes the rows, GetValue reads the arc into a value list,
 * and SetValue checks a list before it opens the arc for writing. Ids 0 to 2 in Map are the ones
 * both methods test, so they have to change together.
 */
#include "plugins/propedit/CObjectPropertyQyDbArc.h"

#include <cmath>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/CurveValues.h"

namespace KvPropEdit {

// Built on the first call and shared afterwards, so the entry pointers the manager keeps stay
// valid. The empty last entry stops its walk.
const PropertyMap* CObjectPropertyQyDbArc::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbCurve::Map;
    QyRxClass* owner = QyDbArc::desc();
    const char* cat = "ID_ARXOPE_GEOMETRY";
    const wchar_t* geometry = L"几何图形";
    built.entries = {
        MakeEntry(0, kKindPoint, owner, cat, geometry, "ID_ARXOPE_CENTER", L"弧心坐标", nullptr,
                  L"修改弧心坐标", false),
        MakeEntry(1, kKindReal, owner, cat, geometry, "ID_ARXOPE_R", L"半径", nullptr,
                  L"修改圆弧半径", false),
        MakeEntry(2, kKindReal, owner, cat, geometry, "ID_ARXOPE_D", L"直径", nullptr,
                  L"修改圆弧直径", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbArc::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbArc::GetValue(int propertyId, QyRxClass* ownerClass,
                                         QyDbObjectId objectId, int) const {
  // An id has meaning only together with its owner class: 0 is the centre here but the length in
  // the curve's table.
  if (ownerClass != QyDbArc::desc())
    return CObjectPropertyQyDbCurve::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 2) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbArc* arc = QyDbArc::cast(read.GetObjectW());
  if (arc == nullptr) return nullptr;
  if (propertyId == 0) {
    const QyGePoint3d c = arc->center();
    const double point[3] = {c.x, c.y, c.z};
    return PointList(point);
  }
  return RealList(propertyId == 1 ? arc->radius() : arc->radius() * 2);
}

bool CObjectPropertyQyDbArc::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                      QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbArc::desc())
    return CObjectPropertyQyDbCurve::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId == 0) {
    if (!IsPointNode(value)) return false;
    QyGePoint3d point;
    if (!FinitePoint(value, point)) return true;
    QyDbObjectPointer<QyDbArc> arc(objectId, QyDb::kForWrite);
    if (arc.openStatus() == Qycore::eOk) arc->setCenter(point);
    return true;
  }
  if (propertyId != 1 && propertyId != 2) return true;
  if (!IsRealNode(value)) return false;
  double v = 0.0;
  // A value that is no number, or 0, would leave the arc without a size.
  if (!FiniteReal(value, v) || v == 0.0) return true;
  // The sign is dropped: a diameter of -6 gives radius 3.
  const double radius = propertyId == 1 ? std::fabs(v) : std::fabs(v * 0.5);
  // Halving the smallest nonzero double gives 0, which the test on v above cannot catch.
  if (radius == 0.0) return true;
  QyDbObjectPointer<QyDbArc> arc(objectId, QyDb::kForWrite);
  if (arc.openStatus() == Qycore::eOk) arc->setRadius(radius);
  return true;
}

}  // namespace KvPropEdit
