#include "plugins/propedit/CObjectPropertyQyDbPolyine.h"

#include <cmath>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/CurveValues.h"

namespace KvPropEdit {

namespace {
const wchar_t kYes[] = L"是";
const wchar_t kNo[] = L"否";

// The item bits of a vertex index: the point, the start width, else the end width.
constexpr int kItemMask = 0xF000;
constexpr int kVertexMask = 0xFFF;
constexpr int kItemPoint = 0x1000;
constexpr int kItemStartWidth = 0x2000;

resbuf* VertexValue(const QyDbPolyline* polyline, int index) {
  const unsigned int vertex = static_cast<unsigned int>(index & kVertexMask);
  if ((index & kItemMask) == kItemPoint) {
    QyGePoint3d p = QyGePoint3d::kOrigin;
    if (polyline->getPointAt(vertex, p) != Qycore::eOk) p = QyGePoint3d::kOrigin;
    const double point[3] = {p.x, p.y, p.z};
    return PointList(point);
  }
  double start = 0.0;
  double end = 0.0;
  polyline->getWidthsAt(vertex, start, end);
  return RealList((index & kItemMask) == kItemStartWidth ? start : end);
}

bool SetVertexValue(QyDbPolyline* polyline, int index, const resbuf* value) {
  const unsigned int vertex = static_cast<unsigned int>(index & kVertexMask);
  if ((index & kItemMask) == kItemPoint) {
    if (!IsPointNode(value)) return false;
    QyGePoint3d point;
    if (FinitePoint(value, point)) polyline->setPointAt(vertex, point);
    return true;
  }
  if (!IsRealNode(value)) return false;
  double v = 0.0;
  if (!FiniteReal(value, v)) return true;
  double start = 0.0;
  double end = 0.0;
  polyline->getWidthsAt(vertex, start, end);
  if ((index & kItemMask) == kItemStartWidth)
    polyline->setWidthsAt(vertex, std::fabs(v), end);
  else
    polyline->setWidthsAt(vertex, start, std::fabs(v));
  return true;
}
}  // namespace

const PropertyMap* CObjectPropertyQyDbPolyine::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbCurve::Map;
    QyRxClass* owner = QyDbPolyline::desc();
    const char* cat = "ID_ARXOPE_GEOMETRY";
    const wchar_t* geometry = L"几何图形";
    built.entries = {
        MakeEntry(0, kKindVertices, owner, cat, geometry, "ID_ARXOPE_VERITEX", L"顶点", nullptr,
                  L"修改顶点数据", false),
        MakeEntry(1, kKindReal, owner, cat, geometry, "ID_ARXOPE_PLWIDTH", L"全局线宽", nullptr,
                  L"修改全局线宽", false),
        MakeEntry(2, kKindClosed, owner, cat, geometry, "ID_ARXOPE_PLCLOSED", L"闭合", nullptr,
                  L"修改闭合属性", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbPolyine::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbPolyine::GetValue(int propertyId, QyRxClass* ownerClass,
                                             QyDbObjectId objectId, int index) const {
  if (ownerClass != QyDbPolyline::desc())
    return CObjectPropertyQyDbCurve::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 2 || (index != -1 && propertyId != 0)) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbPolyline* polyline = QyDbPolyline::cast(read.GetObjectW());
  if (polyline == nullptr) return nullptr;
  if (index != -1) return VertexValue(polyline, index);
  if (propertyId == 0) return IntList(static_cast<int>(polyline->numVerts()));
  if (propertyId == 1) {
    double width = 0.0;
    polyline->getConstantWidth(width);
    return RealList(width);
  }
  return TextList(polyline->isClosed() ? kYes : kNo);
}

bool CObjectPropertyQyDbPolyine::SetValue(int propertyId, const resbuf* value,
                                          QyRxClass* ownerClass, QyDbObjectId objectId,
                                          int index) const {
  if (ownerClass != QyDbPolyline::desc())
    return CObjectPropertyQyDbCurve::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (index != -1) {
    if (propertyId != 0) return false;
    QyDbObjectPointer<QyDbPolyline> polyline(objectId, QyDb::kForWrite);
    if (polyline.openStatus() != Qycore::eOk) return false;
    return SetVertexValue(polyline.object(), index, value);
  }
  if (propertyId == 1) {
    double v = 0.0;
    if (!FiniteReal(value, v)) return false;
    QyDbObjectPointer<QyDbPolyline> polyline(objectId, QyDb::kForWrite);
    if (polyline.openStatus() == Qycore::eOk) polyline->setConstantWidth(std::fabs(v));
  } else if (propertyId == 2 && value != nullptr && value->restype == KvRb::kString &&
             value->resval.rstring != nullptr) {
    const CString text = value->resval.rstring;
    if (text == kYes || text == kNo) {
      QyDbObjectPointer<QyDbPolyline> polyline(objectId, QyDb::kForWrite);
      if (polyline.openStatus() == Qycore::eOk) polyline->setClosed(text == kYes);
    }
  }
  return false;
}

}  // namespace KvPropEdit
