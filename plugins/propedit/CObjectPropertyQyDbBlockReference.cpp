/*
 * Reads and writes a block reference's position, rotation, x and y scales, and reads its block's
 * name. Map lists the rows, GetValue turns the reference's state into value lists, and SetValue
 * checks a list before opening the reference, leaving the numeric rows to SetReal. Rows of another
 * owner class go to the entity provider. Angles are degrees in the rows and radians in the
 * reference.
 */
#include "plugins/propedit/CObjectPropertyQyDbBlockReference.h"

#include <algorithm>
#include <cmath>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/propedit/CurveValues.h"
#include "plugins/propedit/TextValues.h"

namespace KvPropEdit {

namespace {
// A scale is never 0: the reference would vanish and could not be scaled back.
constexpr double kLeastScale = 1e-7;

// Follows the reference to its table record and reads the name there. The result is null when the
// record cannot be read or yields no name.
resbuf* BlockName(const QyDbBlockReference* reference) {
  QyDbDirectRead read(reference->blockTableRecord());
  const QyDbSymbolTableRecord* record = QyDbSymbolTableRecord::cast(read.GetObjectW());
  const TCHAR* name = nullptr;
  if (record == nullptr || record->getName(name) != Qycore::eOk || name == nullptr) return nullptr;
  return TextList(name);
}

// Expects an id from 1 to 3 and a finite number, both checked by SetValue; an id other than 1 or 2
// is taken as the y scale.
void SetReal(QyDbBlockReference* reference, int propertyId, double v) {
  if (propertyId == 1) {
    // The whole reference turns about its insertion point, its contents with it.
    const double angle = ToRadians(v) - reference->rotation();
    // The turn is the difference between the wanted and the present angle: a reference at 30
    // degrees given 90 is turned by 60.
    reference->transformBy(
        QyGeMatrix3d::rotation(angle, QyGeVector3d::kZAxis, reference->position()));
    return;
  }
  // The factors are read as a set and written back as a set, so that changing one keeps the other
  // two.
  QyGeScale3d scale = reference->scaleFactors();
  // The sign is dropped and the floor applied: -2 becomes 2, and 0 becomes 1e-7.
  const double factor = std::max(kLeastScale, std::fabs(v));
  if (propertyId == 2)
    scale.sx = factor;
  else
    scale.sy = factor;
  reference->setScaleFactors(scale);
}
}  // namespace

const PropertyMap* CObjectPropertyQyDbBlockReference::Map() {
  static const PropertyMap map = [] {
    PropertyMap built;
    // A block reference is no curve, so its chain goes straight to the entity rows.
    built.baseGetter = &CObjectPropertyQyDbEntity::EntityMap;
    QyRxClass* owner = QyDbBlockReference::desc();
    const char* cat = "ID_ARXOPE_GEOMETRY";
    const wchar_t* geometry = L"几何图形";
    built.entries = {
        MakeEntry(0, kKindPoint, owner, cat, geometry, "ID_ARXOPE_COORID", L"位置坐标", nullptr,
                  L"提定图块的插入点", false),
        MakeEntry(1, kKindReal, owner, cat, geometry, "ID_ARXOPE_Angle", L"旋转角度", nullptr,
                  L"提定图块的旋转角度", false),
        MakeEntry(2, kKindReal, owner, cat, geometry, "ID_ARXOPE_SCALEX", L"X缩放比例", nullptr,
                  L"提定图块X方向的缩放比例", false),
        MakeEntry(3, kKindReal, owner, cat, geometry, "ID_ARXOPE_SCALEY", L"Y缩放比例", nullptr,
                  L"提定图块Y方向的缩放比例", false),
        MakeEntry(4, kKindText, owner, cat, geometry, "ID_ARXOPE_BLOCKNAME", L"图块名", nullptr,
                  L"块引用的图块名称", true),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbBlockReference::GetPropertyMap() const { return Map(); }

resbuf* CObjectPropertyQyDbBlockReference::GetValue(int propertyId, QyRxClass* ownerClass,
                                                    QyDbObjectId objectId, int) const {
  // Ids overlap between tables: 1 is the rotation here and the colour in the entity table.
  if (ownerClass != QyDbBlockReference::desc())
    return CObjectPropertyQyDbEntity::GetValue(propertyId, ownerClass, objectId, -1);
  if (propertyId < 0 || propertyId > 4) return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbBlockReference* reference = QyDbBlockReference::cast(read.GetObjectW());
  if (reference == nullptr) return nullptr;
  switch (propertyId) {
    case 0: {
      const QyGePoint3d p = reference->position();
      const double point[3] = {p.x, p.y, p.z};
      return PointList(point);
    }
    case 1:
      return RealList(ToDegrees(reference->rotation()));
    case 2:
      return RealList(reference->scaleFactors().sx);
    case 3:
      return RealList(reference->scaleFactors().sy);
    default:
      return BlockName(reference);
  }
}

bool CObjectPropertyQyDbBlockReference::SetValue(int propertyId, const resbuf* value,
                                                 QyRxClass* ownerClass, QyDbObjectId objectId,
                                                 int) const {
  if (ownerClass != QyDbBlockReference::desc())
    return CObjectPropertyQyDbEntity::SetValue(propertyId, value, ownerClass, objectId, -1);
  // The block name, id 4, is read-only: it ends here with true and nothing written.
  if (propertyId < 0 || propertyId > 3) return true;
  // False means a list of the wrong kind for the row. Unusable numbers and a failed open return
  // true and change nothing.
  if (propertyId == 0 ? !IsPointNode(value) : !IsRealNode(value)) return false;
  double v = 0.0;
  QyGePoint3d point;
  // A value that is no number is not taken.
  if (propertyId == 0 ? !FinitePoint(value, point) : !FiniteReal(value, v)) return true;
  QyDbObjectPointer<QyDbBlockReference> reference(objectId, QyDb::kForWrite);
  if (reference.openStatus() != Qycore::eOk) return true;
  if (propertyId == 0)
    reference->setPosition(point);
  else
    SetReal(reference.object(), propertyId, v);
  return true;
}

}  // namespace KvPropEdit
