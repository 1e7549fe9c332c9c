/*
 * Serves the rows common to all entities, such as layer, linetype and line weight, and is where
 * the other providers' tables and forwarded calls end. EntityMap describes the rows; GetValue and
 * SetValue carry their values as lists, while the colour has its own pair of methods.
 * GetBasicValueKeys gives most of the same values as plain words, without building lists or text.
 * The class descriptor held here is the key by which the manager finds a class's provider.
 */
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

#include <cmath>
#include <cstring>

#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/propedit/CKvLineWeightString.h"

namespace KvPropEdit {

namespace {
// Set by HoldDesc or by the first successful lookup in desc.
QyRxClass* g_desc = nullptr;

// The entity is reached through the read guard, so the caller keeps the guard alive for as long as
// it uses the pointer.
const QyDbEntity* ReadEntity(const QyDbDirectRead& read) {
  return QyDbEntity::cast(read.GetObjectW());
}

CString Coordinate(double value) { return Kv::qydbRToS(value, -1, -1, true); }

// The normal as the row shows it. Nearly every entity has the same normal, and its text is a
// function of the three numbers alone: the last one's is kept (matched bit for bit, since a
// negative zero is written with its sign).
CString NormalText(const QyGeVector3d& normal) {
  // One per thread, so no lock is needed. The flag matters because the zeros in xyz would
  // otherwise match a first normal of (0,0,0) and return the empty text.
  struct Last {
    bool known = false;
    double xyz[3] = {0, 0, 0};
    CString text;
  };
  thread_local Last last;
  const double xyz[3] = {normal.x, normal.y, normal.z};
  if (last.known && std::memcmp(last.xyz, xyz, sizeof(xyz)) == 0) return last.text;
  last.text.Format(L"(%s,%s,%s)", Coordinate(normal.x).GetString(),
                   Coordinate(normal.y).GetString(), Coordinate(normal.z).GetString());
  std::memcpy(last.xyz, xyz, sizeof(xyz));
  last.known = true;
  return last.text;
}
}  // namespace

// This and the next three builders each make a list of one typed value; the closing 0 ends the
// arguments.
resbuf* RealList(double value) { return Kv::qyutBuildList(KvRb::kReal, value, 0); }
resbuf* TextList(const CString& text) {
  return Kv::qyutBuildList(KvRb::kString, text.GetString(), 0);
}
resbuf* PointList(const double point[3]) { return Kv::qyutBuildList(KvRb::kPoint3d, point, 0); }
resbuf* IntList(int value) { return Kv::qyutBuildList(KvRb::kLong, value, 0); }

// As long as the lookup finds nothing, each call tries again. The manager takes a null result as
// no provider for any class.
QyRxClass* CObjectPropertyQyDbEntity::desc() {
  if (g_desc == nullptr) g_desc = Kv::ClassDictionaryAt(CString(L"CObjectPropertyQyDbEntity"));
  return g_desc;
}

// Replaces the held descriptor; passing null makes the next desc() look it up again.
void CObjectPropertyQyDbEntity::HoldDesc(QyRxClass* cls) { g_desc = cls; }

QyRxClass* CObjectPropertyQyDbEntity::isA() const { return desc(); }

// Sets no base getter, which ends the chain. Ids need not follow the table's order: the line
// weight, 7, stands before 5 and 6, and the manager's merge sorts the rows of a category by id.
const PropertyMap* CObjectPropertyQyDbEntity::EntityMap() {
  static const PropertyMap map = [] {
    PropertyMap built;
    QyRxClass* owner = QyDbEntity::desc();
    const char* cat = "ID_ARXOPE_BASE";
    const wchar_t* base = L"基本";
    // Whether the layer may be edited is fixed when the table is first built.
    const bool layerReadOnly = !KvDraw::IsEditLayerForPE();
    built.entries = {
        MakeEntry(0, kKindText, owner, cat, base, "ID_ARXOPE_NAME", L"名称", nullptr, L"对象的名称",
                  true),
        MakeEntry(1, kKindColor, owner, cat, base, "ID_ARXOPE_COLOR", L"颜色", nullptr,
                  L"修改对象的颜色", false),
        MakeEntry(2, kKindLayer, owner, cat, base, "ID_ARXOPE_LAYER", L"图层", nullptr,
                  L"修改对象的图层", layerReadOnly),
        MakeEntry(3, kKindLinetype, owner, cat, base, "ID_ARXOPE_LINETYPE", L"线型", nullptr,
                  L"修改对象的线型", false),
        MakeEntry(4, kKindReal, owner, cat, base, "ID_ARXOPE_LINETYPESCALE", L"线型比例", nullptr,
                  L"修改对象的线型比例", false),
        MakeEntry(7, kKindLineWeight, owner, cat, base, "ID_ARXOPE_LINEWEIGHT", L"线宽", nullptr,
                  L"修改对象的线宽", false),
        MakeEntry(5, kKindText, owner, cat, base, "ID_ARXOPE_NORMAL", L"法向坐标", nullptr,
                  L"对象的法向坐标", true),
        MakeEntry(6, kKindText, owner, cat, base, "ID_ARXOPE_OTHERINFO", L"其它信息", nullptr,
                  L"对象的id和名柄", true),
        PropertyEntry{},
    };
    return built;
  }();
  return &map;
}

const PropertyMap* CObjectPropertyQyDbEntity::GetPropertyMap() const { return EntityMap(); }

// The colour does not travel through GetValue, which returns null for id 1. Another id or an
// unreadable entity gives a default colour.
QyCmColor CObjectPropertyQyDbEntity::GetColor(int propertyId, QyRxClass*,
                                              QyDbObjectId objectId) const {
  if (propertyId != 1) return QyCmColor();
  QyDbDirectRead read(objectId);
  const QyDbEntity* entity = ReadEntity(read);
  return entity != nullptr ? entity->color() : QyCmColor();
}

// Returns true in every case, so the result does not tell whether the colour was set.
bool CObjectPropertyQyDbEntity::SetColor(int propertyId, const QyCmColor& color, QyRxClass*,
                                         QyDbObjectId objectId) const {
  if (propertyId != 1) return true;
  QyDbObjectPointer<QyDbEntity> entity(objectId, QyDb::kForWrite);
  if (entity.openStatus() == Qycore::eOk) entity->setColor(color, true);
  return true;
}

resbuf* CObjectPropertyQyDbEntity::GetValue(int propertyId, QyRxClass* ownerClass,
                                            QyDbObjectId objectId, int) const {
  if (ownerClass != QyDbEntity::desc() || propertyId < 0 || propertyId > 7 || propertyId == 1)
    return nullptr;
  QyDbDirectRead read(objectId);
  const QyDbEntity* entity = ReadEntity(read);
  if (entity == nullptr) return nullptr;
  switch (propertyId) {
    case 0: {
      // An entity with a null or empty application name shows its class name instead.
      CString name = entity->appName() != nullptr ? entity->appName() : L"";
      if (name.IsEmpty() && entity->isA() != nullptr) name = entity->isA()->name();
      return TextList(name);
    }
    case 2:
      return TextList(entity->layerEx());
    case 3:
      return TextList(entity->linetypeEx());
    case 4:
      return RealList(entity->linetypeScale());
    case 5:
      return TextList(NormalText(entity->normal()));
    case 6: {
      CString handle;
      KplDbgUtils::objToHandleStr(entity, handle);
      CString text;
      // The formats must match the argument sizes: the id is printed as 64 bits, and the draw
      // order is cast to int for %d.
      text.Format(L"(id:%I64d,handle:%s,order:%d)", objectId.asOldId(), handle.GetString(),
                  static_cast<int>(KvDraw::GetEntityDrawOrder(const_cast<QyDbEntity*>(entity))));
      return TextList(text);
    }
    // Only 7, the line weight, arrives here: the check at the top shuts out 1 and whatever lies
    // outside 0 to 7.
    default: {
      CString text;
      CKvLineWeightString::Instance().TextOf(static_cast<int32_t>(entity->lineWeight()), text);
      return TextList(text);
    }
  }
}

bool CObjectPropertyQyDbEntity::SetValue(int propertyId, const resbuf* value, QyRxClass* ownerClass,
                                         QyDbObjectId objectId, int) const {
  // Forwarded calls end here, so a row whose owner no provider in the chain recognises gets false.
  if (ownerClass != QyDbEntity::desc()) return false;
  if (value == nullptr) return true;
  // The value is a union, so its string is looked at only when the type says it holds one.
  const bool text = value->restype == KvRb::kString && value->resval.rstring != nullptr;
  switch (propertyId) {
    case 2:
    case 3: {
      // A value of the wrong kind returns true here, where the arc, circle, block reference and
      // dimension providers return false for their own rows.
      if (!text) return true;
      QyDbObjectPointer<QyDbEntity> entity(objectId, QyDb::kForWrite);
      if (entity.openStatus() != Qycore::eOk) return true;
      if (propertyId == 2)
        entity->setLayer(value->resval.rstring, true);
      else
        entity->setLinetype(value->resval.rstring, true);
      return true;
    }
    case 4: {
      // Only a finite scale above 0 is taken.
      if (value->restype != KvRb::kReal) return true;
      const double scale = value->resval.rreal;
      if (!std::isfinite(scale) || !(scale > 0)) return true;
      QyDbObjectPointer<QyDbEntity> entity(objectId, QyDb::kForWrite);
      if (entity.openStatus() == Qycore::eOk) entity->setLinetypeScale(scale, true);
      return true;
    }
    case 7: {
      if (!text) return true;
      int32_t weight = -3;
      // Text without a known weight is stored as -3. The second assignment makes that hold
      // whatever a failed lookup left in the variable.
      if (!CKvLineWeightString::Instance().ValueOf(value->resval.rstring, weight)) weight = -3;
      QyDbObjectPointer<QyDbEntity> entity(objectId, QyDb::kForWrite);
      if (entity.openStatus() == Qycore::eOk)
        entity->setLineWeight(static_cast<QyDb::LineWeight>(weight), true);
      return true;
    }
    // The name, normal and other information are read-only, and the colour is set through
    // SetColor, so these ids change nothing.
    default:
      return true;
  }
}

// Says yes for every row; whether a row is read-only is noted in its table entry.
bool CObjectPropertyQyDbEntity::IsEditable(int, QyRxClass*) const { return true; }

// Fills keys for ids 1 to 5 and 7; the name and the other information, 0 and 6, get none. Keys
// from an earlier call are cleared first, so a false result leaves none of them behind.
bool CObjectPropertyQyDbEntity::GetBasicValueKeys(QyDbObjectId objectId,
                                                  BasicValueKeys& keys) const {
  keys = BasicValueKeys{};
  // The read guard itself, on the stack: this runs once per entity of a large selection.
  KvIdListDirectReadObject read(objectId);
  const QyDbEntity* entity = QyDbEntity::cast(read.GetObjectW());
  if (entity == nullptr) return false;
  // Copies the double's bits unchanged, so 0.0 and -0.0 get different keys, just as NormalText
  // tells them apart.
  auto bits = [](double value) {
    uint64_t word = 0;
    std::memcpy(&word, &value, sizeof(word));
    return word;
  };
  // Words a value does not need are set to 0, so that equal values agree in all three.
  auto set = [&keys](int id, uint64_t a, uint64_t b = 0, uint64_t c = 0) {
    keys.keys[id].words[0] = a;
    keys.keys[id].words[1] = b;
    keys.keys[id].words[2] = c;
    keys.known[id] = true;
  };
  set(1, entity->color().color());
  // A name is its record's: the same record, the same name.
  set(2, static_cast<uint64_t>(entity->layerId().asOldId()));
  set(3, static_cast<uint64_t>(entity->linetypeId().asOldId()));
  // No key for a NaN scale: it never equals itself.
  const double scale = entity->linetypeScale();
  if (!std::isnan(scale)) set(4, bits(scale));
  // The normal is the one value that takes all three words, one for each coordinate.
  const QyGeVector3d normal = entity->normal();
  set(5, bits(normal.x), bits(normal.y), bits(normal.z));
  set(7, static_cast<uint64_t>(static_cast<int64_t>(entity->lineWeight())));
  return true;
}

}  // namespace KvPropEdit
