#pragma once
// Groups: named collections of entity ids kept as database objects in the group dictionary.
// A group keeps only the ids, ordered by id and without repeats; it neither owns nor watches
// its members, so an erased member stays in the group. The server family has no groups.
#include <set>

#include "cadapi/runtime/QyDbObject.h"
#include "platform/win/CString.h"

class QyDbEntity;

class QyDbGroupImp {
 public:
  QyDbGroupImp() = default;
  QyDbGroupImp(const QyDbGroupImp&) = default;
  QyDbGroupImp& operator=(const QyDbGroupImp&) = default;
  virtual ~QyDbGroupImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  virtual Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  virtual Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;

  CString m_description;
  bool m_selectable = true;
  CString m_name;
  bool m_anonymous = true;
  std::set<QyDbObjectId> m_ids;
};

// Walks the live member set of a group in id order; changing the members invalidates it.
class QyDbGroupIterator {
 public:
  virtual ~QyDbGroupIterator() = default;
  // 3 when done; 93 when the member cannot be opened (erased ones are not opened).
  virtual Qycore::ErrorStatus getObject(QyDbObject*& object, QyDb::OpenMode mode) = 0;
  // The null id when done.
  virtual QyDbObjectId objectId() const = 0;
  virtual bool done() const = 0;
  virtual bool next() = 0;
};

class QyDbGroup : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbGroup)
 public:
  // An empty group, selectable and anonymous.
  QyDbGroup();
  // A named group is not anonymous.
  QyDbGroup(const TCHAR* name, bool selectable = true);
  ~QyDbGroup() override;

  const TCHAR* name() const;
  // A copy the caller frees (Kv::qyutDelString).
  Qycore::ErrorStatus getName(TCHAR*& name) const;
  Qycore::ErrorStatus setName(const TCHAR* name);
  const TCHAR* description() const;
  Qycore::ErrorStatus setDescription(const TCHAR* text);
  bool isSelectable() const;
  Qycore::ErrorStatus setSelectable(bool selectable);
  bool isAnonymous() const;
  Qycore::ErrorStatus setAnonymous(bool anonymous);
  bool isNotAccessible() const { return false; }

  Qycore::ErrorStatus append(const QyDbObjectId& id);
  Qycore::ErrorStatus append(const QyDbObjectIdArray& ids);
  Qycore::ErrorStatus clear() override;
  unsigned long numEntities() const;
  bool has(const QyDbObjectId& id) const;
  // Membership of the entity's id; false for null or an entity outside any database.
  bool has(const QyDbEntity* entity) const;
  // Appends the members that open as entities; the array's length afterwards.
  int allEntityIds(QyDbObjectIdArray& ids) const;
  QyDbGroupIterator* newIterator();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbGroupImp* groupImp() const { return m_groupImp; }

 private:
  QyDbGroupImp* m_groupImp;
};
