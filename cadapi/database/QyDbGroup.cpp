/*
 * Implements groups as database objects whose own state sits in a separately allocated
 * implementation object that the group creates and deletes. Public readers check read access and
 * changing methods call modifyStep() before they touch a field, so the step belongs ahead of the
 * change. Filing runs the base class first and then the implementation, with writer and reader
 * keeping one field order. Iterators look at the live id set, not a copy, so they must not outlive
 * the group.
 */
#include "cadapi/database/QyDbGroup.h"

#include <vector>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeGroup() { return new QyDbGroup(); }

// A member that cannot be opened.
constexpr ErrorStatus kMemberNotOpened = static_cast<ErrorStatus>(93);

class QyDbGroupIteratorImp : public QyDbGroupIterator {
 public:
  explicit QyDbGroupIteratorImp(const std::set<QyDbObjectId>& ids)
      : m_ids(ids), m_position(ids.begin()) {}
  ErrorStatus getObject(QyDbObject*& object, QyDb::OpenMode mode) override {
    // Cleared first, so the caller finds null on both failure paths: past the end and member not
    // opened.
    object = nullptr;
    if (done()) return Qycore::eInvalidInput;
    QyDbObject* opened = nullptr;
    // Whatever status the open gives, the caller gets the one member-not-opened code.
    if (Kv::qydbOpenQyDbObject(opened, *m_position, mode, false) != Qycore::eOk ||
        opened == nullptr) {
      return kMemberNotOpened;
    }
    object = opened;
    return Qycore::eOk;
  }
  QyDbObjectId objectId() const override { return done() ? QyDbObjectId() : *m_position; }
  bool done() const override { return m_position == m_ids.end(); }
  bool next() override {
    // Moving a set iterator beyond its end is undefined, so a call at the end stays put. The
    // result is true even then, so loops have to test done().
    if (!done()) ++m_position;
    return true;
  }

 private:
  const std::set<QyDbObjectId>& m_ids;
  std::set<QyDbObjectId>::const_iterator m_position;
};

// A text read replaces the field only when there was one.
}  // namespace

void* QyDbGroupImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbGroupImp::operator delete(void* p, size_t size) {
  // The pool is given the block's size back; through the virtual destructor that is the size of
  // the object's real type.
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

ErrorStatus QyDbGroupImp::dwgOutFields(QyDbDwgFiler* filer) const {
  filer->writeString(m_description.GetString());
  filer->writeBool(m_selectable);
  filer->writeString(m_name.GetString());
  filer->writeBool(m_anonymous);
  // The count goes ahead of the ids because the reader has no other end mark: three members give a
  // 3 and then three ids.
  filer->writeInt(static_cast<int>(m_ids.size()));
  for (const QyDbObjectId& id : m_ids) filer->writeHardPointerId(QyDbHardPointerId(id));
  return Qycore::eOk;
}

ErrorStatus QyDbGroupImp::dwgInFields(QyDbDwgFiler* filer) {
  // Fields are taken in exactly the order dwgOutFields() writes them; a change to one has to be
  // mirrored in the other.
  Kv::ReadFilerText(filer, m_description, false);
  filer->readBool(&m_selectable);
  Kv::ReadFilerText(filer, m_name, false);
  filer->readBool(&m_anonymous);
  int count = 0;
  filer->readInt(&count);
  // The old members go before the count is judged, so a rejected count leaves the group empty,
  // with its texts and flags already replaced.
  m_ids.clear();
  if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
  for (int i = 0; i < count; ++i) {
    QyDbHardPointerId id;
    // The first failed read ends the loop before its id is inserted; ids read so far stay.
    if (filer->readHardPointerId(&id) != Qycore::eOk || filer->filerStatus() != Qycore::eOk) break;
    m_ids.insert(id);
  }
  return filer->filerStatus();
}

QYRX_DEFINE_MEMBERS(QyDbGroup, QyDbObject, &MakeGroup)

QyDbGroup::QyDbGroup() : m_groupImp(new QyDbGroupImp()) {}

QyDbGroup::QyDbGroup(const TCHAR* name, bool selectable) : m_groupImp(new QyDbGroupImp()) {
  m_groupImp->m_name = name != nullptr ? name : _T("");
  m_groupImp->m_selectable = selectable;
  // Left alone, the flag would say "anonymous" of a group that was given a name.
  m_groupImp->m_anonymous = false;
}

QyDbGroup::~QyDbGroup() { delete m_groupImp; }

// The pointer leads into the group's own string and holds only until the name changes or the group
// is deleted.
const TCHAR* QyDbGroup::name() const {
  assertReadEnabled();
  return m_groupImp->m_name.GetString();
}

ErrorStatus QyDbGroup::getName(TCHAR*& name) const {
  assertReadEnabled();
  name = Kv::NewString(m_groupImp->m_name.GetString());
  return Qycore::eOk;
}

// Leaves the anonymous flag as it is, unlike the constructor that takes a name.
ErrorStatus QyDbGroup::setName(const TCHAR* name) {
  modifyStep();
  m_groupImp->m_name = name != nullptr ? name : _T("");
  return Qycore::eOk;
}

const TCHAR* QyDbGroup::description() const {
  assertReadEnabled();
  return m_groupImp->m_description.GetString();
}

ErrorStatus QyDbGroup::setDescription(const TCHAR* text) {
  modifyStep();
  m_groupImp->m_description = text != nullptr ? text : _T("");
  return Qycore::eOk;
}

bool QyDbGroup::isSelectable() const {
  assertReadEnabled();
  return m_groupImp->m_selectable;
}

ErrorStatus QyDbGroup::setSelectable(bool selectable) {
  modifyStep();
  m_groupImp->m_selectable = selectable;
  return Qycore::eOk;
}

bool QyDbGroup::isAnonymous() const {
  assertReadEnabled();
  return m_groupImp->m_anonymous;
}

ErrorStatus QyDbGroup::setAnonymous(bool anonymous) {
  modifyStep();
  m_groupImp->m_anonymous = anonymous;
  return Qycore::eOk;
}

ErrorStatus QyDbGroup::append(const QyDbObjectId& id) {
  modifyStep();
  // An id that is in the set already is ignored, and the result is still eOk.
  m_groupImp->m_ids.insert(id);
  return Qycore::eOk;
}

ErrorStatus QyDbGroup::append(const QyDbObjectIdArray& ids) {
  modifyStep();
  for (int32_t i = 0; i < ids.length(); ++i) m_groupImp->m_ids.insert(ids[i]);
  return Qycore::eOk;
}

ErrorStatus QyDbGroup::clear() {
  modifyStep();
  // Name, description and flags stay.
  m_groupImp->m_ids.clear();
  return Qycore::eOk;
}

unsigned long QyDbGroup::numEntities() const {
  assertReadEnabled();
  return static_cast<unsigned long>(m_groupImp->m_ids.size());
}

bool QyDbGroup::has(const QyDbObjectId& id) const {
  assertReadEnabled();
  return m_groupImp->m_ids.count(id) != 0;
}

bool QyDbGroup::has(const QyDbEntity* entity) const {
  if (entity == nullptr) return false;
  const QyDbObjectId id = entity->objectId();
  // An entity outside a database has the null id, which must not be looked up as if it were a
  // member.
  return !id.isNull() && has(id);
}

int QyDbGroup::allEntityIds(QyDbObjectIdArray& ids) const {
  assertReadEnabled();
  std::vector<QyDbObjectId> openable;
  openable.reserve(m_groupImp->m_ids.size());
  for (const QyDbObjectId& id : m_groupImp->m_ids) {
    // The pointer object closes the entity again at the end of each pass, so no two members are
    // held open at once by this loop.
    QyDbObjectPointer<QyDbEntity> entity(id);
    if (entity.openStatus() == Qycore::eOk) openable.push_back(id);
  }
  ids.append(openable.data(), static_cast<int32_t>(openable.size()));
  // Counts what the array held before, too: two ids on entry and three openable members give 5.
  return ids.length();
}

QyDbGroupIterator* QyDbGroup::newIterator() {
  assertReadEnabled();
  // The group keeps no hold on the iterator; the caller deletes it.
  return new QyDbGroupIteratorImp(m_groupImp->m_ids);
}

ErrorStatus QyDbGroup::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  return m_groupImp->dwgOutFields(filer);
}

ErrorStatus QyDbGroup::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  // After a failed base read the group's own fields are left untouched.
  if (status != Qycore::eOk) return status;
  return m_groupImp->dwgInFields(filer);
}
