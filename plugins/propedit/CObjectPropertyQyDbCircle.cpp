/*
 * Shows a circle's centre and four measures of its size, all of which can be edited. The circle's
 * radius is the one size used: GetValue derives the other measures from it, and SetValue turns an
 * entered measure back into a radius. Rows owned by other classes are passed to the curve
 * provider. A new measure needs an entry in Map and a formula in both directions.
 */
#include "plugins/propedit/CObjectPropertyQyDbCircle.h"

#include <cmath>

#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/CurveValues.h"

namespace KvPropEdit {

namespace {
constexpr double kPi = 3.141592653589793;
// Used for reading and for writing the circumference, so that a value read and entered again gives
// the same radius up to rounding.
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

const PropertyMap* CObjectPropertyQyDbCircle::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    // The curve table adds a length and an area of its own, both read-only; the ones below can be
    // written.
    built.baseGetter = &CObjectPropertyQyDbCurve::Map;
    QyRxClass* owner = QyDbCircle::desc();
    const char* cat = "ID_ARXOPE_GEOMETRY";
    const wchar_t* geometry = L"几何图形";
    built.entries = {
        MakeEntry(0, kKindPoint, owner, cat, geometry, "ID_ARXOPE_CENTER", L"圆心坐标", nullptr,
                  L"修改圆心坐标", false),
        MakeEntry(1, kKindReal, owner, cat, geometry, "ID_ARXOPE_R", L"半径", nullptr,
                  L"修改圆半径", false),
        MakeEntry(2, kKindReal, owner, cat, geometry, "ID_ARXOPE_D", L"直径", nullptr,
                  L"修改圆直径", false),
        MakeEntry(3, kKindReal, owner, cat, geometry, "ID_ARXOPE_AREA", L"面积", nullptr,
                  L"修改圆面积", false),
        MakeEntry(4, kKindReal, owner, cat, geometry, "ID_ARXOPE_LEN", L"周长", nullptr,
                  L"修改圆周长", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbCircle::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbCircle::GetValue(int propertyId, QyRxClass* ownerClass,
                                            QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbCircle::desc())
    return CObjectPropertyQyDbCurve::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 4) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbCircle* circle = QyDbCircle::cast(read.GetObjectW());
  if (circle == nullptr) return nullptr;
  // With a radius of 3 the rows show a diameter of 6, an area of about 28.27 and a circumference
  // of about 18.85.
  const double r = circle->radius();
  switch (propertyId) {
    case 0: {
      const QyGePoint3d c = circle->center();
      const double point[3] = {c.x, c.y, c.z};
      return PointList(point);
    }
    case 1:
      return RealList(r);
    case 2:
      return RealList(r * 2);
    case 3:
      return RealList(r * (r * kPi));
    default:
      return RealList(r * kTwoPi);
  }
}

bool CObjectPropertyQyDbCircle::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                         QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbCircle::desc())
    return CObjectPropertyQyDbCurve::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId == 0) {
    if (!IsPointNode(value)) return false;
    QyGePoint3d point;
    // A point that fails this check is dropped before the circle is opened, still with true; false
    // is kept for a list of the wrong kind.
    if (!FinitePoint(value, point)) return true;
    QyDbObjectPointer<QyDbCircle> circle(objectId, QyDb::kForWrite);
    if (circle.openStatus() == Qycore::eOk) circle->setCenter(point);
    return true;
  }
  if (propertyId < 1 || propertyId > 4) return true;
  if (!IsRealNode(value)) return false;
  double v = 0.0;
  // A value that is no number, or 0, would leave the circle without a size.
  if (!FiniteReal(value, v) || v == 0.0) return true;
  // Each measure is undone to a radius without its sign. An entry of 10 gives 10 as radius, 5 as
  // diameter, about 1.784 as area and about 1.592 as circumference.
  double radius = std::fabs(v);
  if (propertyId == 2) radius = std::fabs(v * 0.5);
  if (propertyId == 3) radius = std::sqrt(std::fabs(v) / kPi);
  if (propertyId == 4) radius = std::fabs(v) / kTwoPi;
  // A tiny entry can underflow to 0 when halved or divided, so the result is tested as well as the
  // entry.
  if (!std::isfinite(radius) || radius == 0.0) return true;
  QyDbObjectPointer<QyDbCircle> circle(objectId, QyDb::kForWrite);
  if (circle.openStatus() == Qycore::eOk) circle->setRadius(radius);
  return true;
}

}  // namespace KvPropEdit
