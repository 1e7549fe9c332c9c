/*
 * Reads and writes a dimension's override text and text height. Map describes the two rows, and
 * GetValue and SetValue handle them by id, passing rows of another owner class to the entity
 * provider. A new value is checked in full before the dimension is opened for writing, so a
 * refused one leaves it untouched.
 */
#include "plugins/propedit/CObjectPropertyQyDbDimension.h"

#include <cmath>

#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "plugins/propedit/CurveValues.h"
#include "plugins/propedit/TextValues.h"

namespace KvPropEdit {

namespace {
// Text heights at or below this are too small to be seen and are not taken.
constexpr double kLeastTextHeight = 1e-6;
}  // namespace

const PropertyMap* CObjectPropertyQyDbDimension::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    // The entity rows follow these two in the chain; there is no provider for a particular kind of
    // dimension in between.
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbDimension::desc();
    const char* cat = "ID_ARXOPE_TEXT";
    const wchar_t* text = L"文字";
    built.entries = {
        MakeEntry(0, kKindText, owner, cat, text, "ID_ARXOPE_Replace", L"替换", nullptr,
                  L"指定标注文字串内容", false),
        MakeEntry(1, kKindReal, owner, cat, text, "ID_ARXOPE_HEIGHT", L"高度", nullptr,
                  L"修改文字高度", false),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbDimension::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbDimension::GetValue(int propertyId, QyRxClass* ownerClass,
                                               QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbDimension::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId != 0 && propertyId != 1) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbDimension* dimension = QyDbDimension::cast(read.GetObjectW());
  if (dimension == nullptr) return nullptr;
  if (propertyId == 0) return TextList(dimension->dimensionText());
  return RealList(dimension->dimtxt());
}

bool CObjectPropertyQyDbDimension::SetValue(int propertyId, const resbuf* value,
                                            QyRxClass* ownerClass, QyDbObjectId objectId,
                                            int) const {
  if (ownerClass != QyDbDimension::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  if (propertyId != 0 && propertyId != 1) return true;
  // This check has to come before the text is written below, since that step reads the node's
  // string without testing it again.
  if (propertyId == 0 ? !IsTextNode(value) : !IsRealNode(value)) return false;
  // Filled for the height only. An entry of 2.5 is taken; -2.5 and exactly 1e-6 are not, and
  // return true with the dimension unchanged.
  double v = 0.0;
  // The sign is not dropped: a negative height is refused, as is one that is no number.
  if (propertyId == 1 && (!FiniteReal(value, v) || !(v > kLeastTextHeight))) return true;
  QyDbObjectPointer<QyDbDimension> dimension(objectId, QyDb::kForWrite);
  // A dimension that cannot be opened also counts as handled; false is left for a value of the
  // wrong kind.
  if (dimension.openStatus() != Qycore::eOk) return true;
  if (propertyId == 0)
    dimension->setDimensionText(value->resval.rstring);
  else
    dimension->setDimtxt(v);
  return true;
}

}  // namespace KvPropEdit
