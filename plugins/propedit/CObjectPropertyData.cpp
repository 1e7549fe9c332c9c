/*
 * Carries the values of one property between the palette and its entity. A read asks the provider
 * for a resbuf list, checks the type of its first node and takes the value out before Answer
 * releases the list. A write wraps the value in a node or list, hands it to the provider and then
 * lets it go. Without a provider, reads give zero, the origin or an empty value, and writes do
 * nothing. The row adds its property id, owner class and object id to the calls for values.
 */
#include "plugins/propedit/CObjectPropertyData.h"

#include "cadapi/runtime/KvResbufNode.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"
#include "plugins/propedit/RowStorage.h"

namespace KvPropEdit {

namespace {
// The first node of the provider's answer, freed at the end of the read.
class Answer {
 public:
  explicit Answer(resbuf* list) : m_list(list) {}
  // Copying is barred because two holders would release the same list twice.
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() { Kv::qyutRelRb(m_list); }
  const resbuf* operator->() const { return m_list; }
  explicit operator bool() const { return m_list != nullptr; }

 private:
  resbuf* m_list;
};
}  // namespace

CObjectPropertyData::CObjectPropertyData(int32_t propertyId_, int32_t kind_, int32_t category_,
                                         QyRxClass* ownerClass_, QyDbObjectId objectId_,
                                         const CObjectPropertyQyDbEntity* provider_, bool readOnly_)
    : propertyId(propertyId_),
      kind(kind_),
      category(category_),
      ownerClass(ownerClass_),
      objectId(objectId_),
      provider(provider_),
      readOnly(readOnly_) {}

CObjectPropertyData::~CObjectPropertyData() = default;

// Derived rows inherit this pair, so the size can be larger than that of this class.
void* CObjectPropertyData::operator new(std::size_t size) { return RowStorage::Take(size); }

// The destructor is virtual, so deleting a merged row through a base pointer still passes the
// merged row's size here, the same that Take was given.
void CObjectPropertyData::operator delete(void* memory, std::size_t size) {
  RowStorage::Give(memory, size);
}

int32_t CObjectPropertyData::GetInt() {
  if (provider == nullptr) return 0;
  Answer answer(provider->GetValue(propertyId, ownerClass, objectId, -1));
  if (!answer) return 0;
  // Providers may answer with a short or a long; any other type reads as 0.
  if (answer->restype == KvRb::kShort) return answer->resval.rint;
  return answer->restype == KvRb::kLong ? answer->resval.rlong : 0;
}

void CObjectPropertyData::SetInt(int32_t value) {
  if (provider == nullptr) return;
  // A single node on the stack is enough for a number, so nothing is released afterwards, unlike
  // the lists in the other writers.
  resbuf node{};
  node.restype = KvRb::kLong;
  node.resval.rlong = value;
  provider->SetValue(propertyId, &node, ownerClass, objectId, -1);
}

// One row has nothing to differ from; CObjectPropertyDatas overrides these four with real
// comparisons.
bool CObjectPropertyData::IsSameValue() { return true; }
bool CObjectPropertyData::IsSameX() { return true; }
bool CObjectPropertyData::IsSameY() { return true; }
bool CObjectPropertyData::IsSameZ() { return true; }

QyCmColor CObjectPropertyData::GetColor() {
  return provider != nullptr ? provider->GetColor(propertyId, ownerClass, objectId) : QyCmColor();
}

void CObjectPropertyData::SetColor(const QyCmColor& color) {
  if (provider != nullptr) provider->SetColor(propertyId, color, ownerClass, objectId);
}

CString CObjectPropertyData::GetString() {
  if (provider == nullptr) return CString();
  Answer answer(provider->GetValue(propertyId, ownerClass, objectId, -1));
  if (!answer || answer->restype != KvRb::kString || answer->resval.rstring == nullptr)
    return CString();
  // The CString takes a copy, which it must, as the list and its string go when answer leaves
  // scope.
  return CString(answer->resval.rstring);
}

void CObjectPropertyData::SetString(CString text) {
  if (provider == nullptr) return;
  resbuf* list = TextList(text);
  provider->SetValue(propertyId, list, ownerClass, objectId, -1);
  // The list stays this method's own through SetValue and is released here.
  Kv::qyutRelRb(list);
}

// The index goes to the provider as it is: -1 by default, or a vertex number with a selector in
// its higher bits, as the palette's ChangeVertex passes it.
double CObjectPropertyData::GetDouble(int index) {
  if (provider == nullptr) return 0.0;
  Answer answer(provider->GetValue(propertyId, ownerClass, objectId, index));
  if (!answer || answer->restype != KvRb::kReal) return 0.0;
  return answer->resval.rreal;
}

void CObjectPropertyData::SetDouble(double value, int index) {
  if (provider == nullptr) return;
  resbuf* list = RealList(value);
  provider->SetValue(propertyId, list, ownerClass, objectId, index);
  Kv::qyutRelRb(list);
}

QyGePoint3d CObjectPropertyData::GetPoint(int index) {
  if (provider == nullptr) return QyGePoint3d::kOrigin;
  Answer answer(provider->GetValue(propertyId, ownerClass, objectId, index));
  // An answer of another type reads as the origin, just like no answer.
  if (!answer || answer->restype != KvRb::kPoint3d) return QyGePoint3d::kOrigin;
  return QyGePoint3d(answer->resval.rpoint[0], answer->resval.rpoint[1], answer->resval.rpoint[2]);
}

void CObjectPropertyData::SetPoint(const QyGePoint3d& point, int index) {
  if (provider == nullptr) return;
  const double value[3] = {point.x, point.y, point.z};
  resbuf* list = PointList(value);
  provider->SetValue(propertyId, list, ownerClass, objectId, index);
  Kv::qyutRelRb(list);
}

// The provider takes whole points, so one coordinate is changed by reading the point, replacing
// the axis and writing it back: (1, 2, 3) with axis 1 and value 9 becomes (1, 9, 3). Axes other
// than 0 to 2 change nothing.
void CObjectPropertyData::SetCoordinate(double value, int axis, int index) {
  if (axis < 0 || axis > 2) return;
  QyGePoint3d point = GetPoint(index);
  if (axis == 0) point.x = value;
  if (axis == 1) point.y = value;
  if (axis == 2) point.z = value;
  SetPoint(point, index);
}

int32_t CObjectPropertyData::GetKind() { return kind; }
QyRxClass* CObjectPropertyData::GetOwnerClass() { return ownerClass; }

// Searches the provider's own map first and then the maps of its bases, so the nearest entry wins.
// Both texts stay as the caller set them when no entry fits.
void CObjectPropertyData::GetNameAndDescription(CString& name, CString& description) {
  if (provider == nullptr) return;
  for (const PropertyMap* map = provider->GetPropertyMap(); map != nullptr;
       map = map->baseGetter != nullptr ? map->baseGetter() : nullptr) {
    for (const PropertyEntry& entry : map->entries) {
      // An entry without an owner class closes a map's table; the search then goes on with the
      // base map.
      if (entry.ownerClass == nullptr) break;
      if (entry.propertyId == propertyId && entry.ownerClass == ownerClass) {
        name = entry.name;
        description = entry.description;
        return;
      }
    }
  }
}

bool CObjectPropertyData::IsReadOnly() { return readOnly; }

// Asked of the provider on each call, apart from the readOnly flag fixed when the row was made.
bool CObjectPropertyData::IsEditable() {
  return provider != nullptr && provider->IsEditable(propertyId, ownerClass);
}

// Appends without clearing, so ids of several rows can be gathered in one array.
void CObjectPropertyData::CollectObjectIds(QyArray<QyDbObjectId>& ids) { ids.append(objectId); }

}  // namespace KvPropEdit
