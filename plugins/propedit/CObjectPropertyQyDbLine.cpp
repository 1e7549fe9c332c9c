#include "plugins/propedit/CObjectPropertyQyDbLine.h"

#include <cmath>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/CurveValues.h"

namespace KvPropEdit {

namespace {
constexpr double kPi = 3.141592653589793;
}

const PropertyMap* CObjectPropertyQyDbLine::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbCurve::Map;
    QyRxClass* owner = QyDbLine::desc();
    const char* cat = "ID_ARXOPE_GEOMETRY";
    const wchar_t* geometry = L"几何图形";
    built.entries = {
        MakeEntry(0, kKindPoint, owner, cat, geometry, "ID_ARXOPE_STARTPOINT", L"开始点", nullptr,
                  L"修改对象开始点", false),
        MakeEntry(1, kKindPoint, owner, cat, geometry, "ID_ARXOPE_ENDPOINT", L"结束点", nullptr,
                  L"修改对象结束点", false),
        MakeEntry(2, kKindReal, owner, cat, geometry, "ID_ARXOPE_AddX", L"增量X", nullptr,
                  L"指定直线的增量", true),
        MakeEntry(3, kKindReal, owner, cat, geometry, "ID_ARXOPE_AddY", L"增量Y", nullptr,
                  L"指定直线的增量", true),
        MakeEntry(4, kKindReal, owner, cat, geometry, "ID_ARXOPE_AddZ", L"增量Z", nullptr,
                  L"指定直线的增量", true),
        MakeEntry(5, kKindReal, owner, cat, geometry, "ID_ARXOPE_Angle", L"角度", nullptr,
                  L"指定直线的角度", true),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbLine::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbLine::GetValue(int propertyId, QyRxClass* ownerClass,
                                          QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbLine::desc())
    return CObjectPropertyQyDbCurve::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 5) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbLine* line = QyDbLine::cast(read.GetObjectW());
  if (line == nullptr) return nullptr;
  const QyGePoint3d start = line->startPoint();
  const QyGePoint3d end = line->endPoint();
  switch (propertyId) {
    case 0:
    case 1: {
      const QyGePoint3d& p = propertyId == 0 ? start : end;
      const double point[3] = {p.x, p.y, p.z};
      return PointList(point);
    }
    case 2:
      return RealList(std::fabs(start.x - end.x));
    case 3:
      return RealList(std::fabs(start.y - end.y));
    case 4:
      return RealList(std::fabs(start.z - end.z));
    default: {
      const QyGeVector3d along = end - start;
      return RealList(along.angleTo(QyGeVector3d::kXAxis, -QyGeVector3d::kZAxis) * 180.0 / kPi);
    }
  }
}

bool CObjectPropertyQyDbLine::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                       QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbLine::desc())
    return CObjectPropertyQyDbCurve::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId > 5) return false;
  if (propertyId != 0 && propertyId != 1) return true;
  if (!IsPointNode(value)) return false;
  QyGePoint3d point;
  // A point with a coordinate that is no number is not taken.
  if (!FinitePoint(value, point)) return true;
  QyDbObjectPointer<QyDbLine> line(objectId, QyDb::kForWrite);
  if (line.openStatus() != Qycore::eOk) return true;
  if (propertyId == 0)
    line->setStartPoint(point);
  else
    line->setEndPoint(point);
  return true;
}

}  // namespace KvPropEdit
