/*
 * Measures the length and area of a curve for two read-only rows. Providers of particular curves,
 * such as arcs and circles, chain their tables to this one and forward the rows it owns, so both
 * are measured here whatever the curve. Rows of other owners go on to the entity provider.
 */
#include "plugins/propedit/CObjectPropertyQyDbCurve.h"

#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbXline.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

namespace KvPropEdit {

const PropertyMap* CObjectPropertyQyDbCurve::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbCurve::desc();
    const char* cat = "ID_ARXOPE_CURVEPARAM";
    const wchar_t* curve = L"曲线参数";
    built.entries = {
        MakeEntry(0, kKindReal, owner, cat, curve, "ID_ARXOPE_LEN", L"长度", cat, L"曲线的总长度",
                  true),
        MakeEntry(1, kKindReal, owner, cat, curve, "ID_ARXOPE_AREA", L"面积", cat,
                  L"闭合曲线的面积", true),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbCurve::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbCurve::GetValue(int propertyId, QyRxClass* ownerClass,
                                           QyDbObjectId objectId, int index) const {
  if (ownerClass != QyDbCurve::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId != 0 && propertyId != 1) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbCurve* curve = QyDbCurve::cast(read.GetObjectW());
  // Stays 0 when the object cannot be read as a curve or a measurement fails, so these two ids
  // give a real list in those cases too, not null.
  double value = 0.0;
  (void)index;
  // Both tests compare the exact class. Such lines have no end, so neither measure is asked for.
  if (curve != nullptr && curve->isA() != QyDbRay::desc() && curve->isA() != QyDbXline::desc()) {
    if (propertyId == 0) {
      double end = 0.0;
      double length = 0.0;
      // The distance at the end parameter is the whole length; it is asked for only once that
      // parameter is known.
      if (curve->getEndParam(end) == Qycore::eOk &&
          curve->getDistAtParam(end, length) == Qycore::eOk)
        value = length;
    } else {
      double area = 0.0;
      if (curve->getArea(area) == Qycore::eOk) value = area;
    }
  }
  return RealList(value);
}

bool CObjectPropertyQyDbCurve::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                        QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbCurve::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  // Both rows are read-only.
  return propertyId == 0 || propertyId == 1;
}

}  // namespace KvPropEdit
