#pragma once
// Object ids: an id is nothing but the pointer to its object's id record (see KvIdList.h), so
// it is a cheap value that outlives its object. The kinds of id matter only to filers and
// deep clone. Also the sub-entity id and the full sub-entity path.
#include <cstdint>

#include "cadapi/runtime/QyDbHandle.h"
#include "geometry/api/QyArray.h"

class QyDbDatabase;
class QyRxClass;
struct QyDbIdRecord;

class QyDbObjectId {
 public:
  static const QyDbObjectId kNull;

  QyDbObjectId() = default;
  QyDbObjectId(const QyDbObjectId&) = default;
  QyDbObjectId& operator=(const QyDbObjectId&) = default;
#ifndef KV_SERVER_FAMILY
  // The desktop id is polymorphic (its kinds have their own virtual tables); the server id is
  // the record pointer alone.
  virtual ~QyDbObjectId() = default;
#endif

  bool isNull() const { return m_record == nullptr; }
  void setNull() { m_record = nullptr; }
  // The record exists and is linked into a list.
  bool isValid() const;
  int64_t asOldId() const { return reinterpret_cast<int64_t>(m_record); }
  QyDbObjectId& setFromOldId(int64_t oldId) {
    m_record = reinterpret_cast<QyDbIdRecord*>(oldId);
    return *this;
  }

  bool operator==(const QyDbObjectId& o) const { return asOldId() == o.asOldId(); }
  bool operator!=(const QyDbObjectId& o) const { return asOldId() != o.asOldId(); }
  bool operator<(const QyDbObjectId& o) const { return asOldId() < o.asOldId(); }
  bool operator>(const QyDbObjectId& o) const { return asOldId() > o.asOldId(); }
  bool operator<=(const QyDbObjectId& o) const { return asOldId() <= o.asOldId(); }
  bool operator>=(const QyDbObjectId& o) const { return asOldId() >= o.asOldId(); }

  // These read the record (and the object's back links) directly, without opening the
  // object: opening would fail on an object open for write and would reset the open state
  // of another holder. Null handle, null database and "erased" for an invalid id.
  QyDbHandle handle() const;
  QyDbDatabase* database() const;
  QyDbDatabase* originalDatabase() const { return database(); }
  bool isErased() const;

  QyDbIdRecord* record() const { return m_record; }
  void setRecord(QyDbIdRecord* record) { m_record = record; }

 private:
  QyDbIdRecord* m_record = nullptr;
};

class QyDbHardOwnershipId : public QyDbObjectId {
 public:
  QyDbHardOwnershipId() = default;
  QyDbHardOwnershipId(const QyDbObjectId& id) : QyDbObjectId(id) {}
};
class QyDbSoftOwnershipId : public QyDbObjectId {
 public:
  QyDbSoftOwnershipId() = default;
  QyDbSoftOwnershipId(const QyDbObjectId& id) : QyDbObjectId(id) {}
};
class QyDbHardPointerId : public QyDbObjectId {
 public:
  QyDbHardPointerId() = default;
  QyDbHardPointerId(const QyDbObjectId& id) : QyDbObjectId(id) {}
};
class QyDbSoftPointerId : public QyDbObjectId {
 public:
  QyDbSoftPointerId() = default;
  QyDbSoftPointerId(const QyDbObjectId& id) : QyDbObjectId(id) {}
};

using QyDbObjectIdArray = QyArray<QyDbObjectId>;

class QyDbSubentId {
 public:
  QyDbSubentId() = default;
  QyDbSubentId(uint32_t type, int32_t index) : m_type(type), m_index(index) {}
  // A sub-entity of a class: type 5.
  QyDbSubentId(QyRxClass* typeClass, int32_t index)
      : m_type(5), m_index(index), m_typeClass(typeClass) {}

  uint32_t type() const { return m_type; }
  void setType(uint32_t type) { m_type = type; }
  int32_t index() const { return m_index; }
  void setIndex(int32_t index) { m_index = index; }
  QyRxClass* typeClass() const { return m_typeClass; }
  void setTypeClass(QyRxClass* typeClass) { m_typeClass = typeClass; }

  bool operator==(const QyDbSubentId& o) const {
    return m_type == o.m_type && m_index == o.m_index && m_typeClass == o.m_typeClass;
  }
  bool operator!=(const QyDbSubentId& o) const { return !(*this == o); }

 private:
  uint32_t m_type = 0;
  int32_t m_index = 0;
  QyRxClass* m_typeClass = nullptr;
};

class QyDbFullSubentPath {
 public:
  static const QyDbFullSubentPath kNullSubent;

  QyDbFullSubentPath() = default;
  QyDbFullSubentPath(uint32_t type, int32_t index) : m_subent(type, index) {}

  QyDbObjectIdArray& objectIds() { return m_ids; }
  void objectIds(QyDbObjectIdArray& out) const { out = m_ids; }
  QyDbSubentId& subentId() { return m_subent; }
  QyDbSubentId subentId() const { return m_subent; }

 private:
  QyDbObjectIdArray m_ids;
  QyDbSubentId m_subent;
};
