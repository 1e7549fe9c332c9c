#include "plugins/propedit/CObjectPropertyQyDbRasterImage.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/TextValues.h"

namespace KvPropEdit {

namespace {
// A side's length shown in whole units, cut toward zero; a length beyond the integers shows
// the largest one.
int WholeUnits(double length) {
  if (!(length < static_cast<double>(INT_MAX))) return std::isnan(length) ? 0 : INT_MAX;
  return static_cast<int>(length);
}
}  // namespace

const PropertyMap* CObjectPropertyQyDbRasterImage::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbRasterImage::desc();
    const char* cat = "ID_ARXOPE_IMAGE";
    const wchar_t* image = L"图片";
    built.entries = {
        MakeEntry(0, kKindInteger, owner, cat, image, "ID_ARXOPE_WIDTH", L"宽度", nullptr,
                  L"修改文字宽度", false),
        MakeEntry(1, kKindInteger, owner, cat, image, "ID_ARXOPE_HEIGHT", L"高度", nullptr,
                  L"修改文字高度", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbRasterImage::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbRasterImage::GetValue(int propertyId, QyRxClass* ownerClass,
                                                 QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbRasterImage::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId != 0 && propertyId != 1) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbRasterImage* image = QyDbRasterImage::cast(read.GetObjectW());
  if (image == nullptr) return nullptr;
  QyGePoint3d origin;
  QyGeVector3d u;
  QyGeVector3d v;
  image->getOrientation(origin, u, v);
  return IntList(WholeUnits(propertyId == 0 ? u.length() : v.length()));
}

bool CObjectPropertyQyDbRasterImage::SetValue(int propertyId, const resbuf* value,
                                              QyRxClass* ownerClass, QyDbObjectId objectId,
                                              int) const {
  if (ownerClass != QyDbRasterImage::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId != 0 && propertyId != 1) return true;
  if (!IsLongNode(value)) return false;
  // Wide enough for the absolute value of the smallest integer.
  const double n = std::fabs(static_cast<double>(value->resval.rlong));
  if (!(n > 0)) return true;
  QyDbObjectPointer<QyDbRasterImage> image(objectId, QyDb::kForWrite);
  if (image.openStatus() != Qycore::eOk) return true;
  QyGePoint3d origin;
  QyGeVector3d u;
  QyGeVector3d v;
  image->getOrientation(origin, u, v);
  if (propertyId == 0)
    u = u.normal() * n;
  else
    v = v.normal() * n;
  image->setOrientation(origin, u, v);
  return true;
}

}  // namespace KvPropEdit
