#pragma once
// Reference statistics: every id that the live objects of a database write into their fields,
// sorted by the kind of reference, and the question whether an id is referenced in a way that
// makes its object indispensable. The server family has none.
#include <set>

#include "cadapi/runtime/QyDbDwgFilerAdapter.h"

class KvIdList;
class QyDbDatabase;

// Keeps nothing but the ids written into it, one ordered set per kind of reference; every
// other read and write does nothing.
class QyDbStatisticObjectIdFiler : public QyDbDwgFilerAdapter {
 public:
  QyDbStatisticObjectIdFiler();
  ~QyDbStatisticObjectIdFiler() override;

  // A colour read leaves the colour as it was (the adapter's read would set its word).
  Qycore::ErrorStatus readColor(QyCmColor&) override { return Qycore::eOk; }

  const std::set<QyDbObjectId>& plainIds() const { return m_plain; }
  const std::set<QyDbObjectId>& hardOwnerIds() const { return m_hardOwner; }
  const std::set<QyDbObjectId>& softOwnerIds() const { return m_softOwner; }
  const std::set<QyDbObjectId>& hardPointerIds() const { return m_hardPointer; }
  const std::set<QyDbObjectId>& softPointerIds() const { return m_softPointer; }

 protected:
  // Each id written joins the set of its kind.
  Qycore::ErrorStatus writeId(const QyDbObjectId& value, IdKind kind) override;

 private:
  std::set<QyDbObjectId> m_plain;
  std::set<QyDbObjectId> m_hardOwner;
  std::set<QyDbObjectId> m_softOwner;
  std::set<QyDbObjectId> m_hardPointer;
  std::set<QyDbObjectId> m_softPointer;
};

class KvQyDbObjectIdStatisticImp {
 public:
  KvQyDbObjectIdStatisticImp() = default;
  KvQyDbObjectIdStatisticImp(const KvQyDbObjectIdStatisticImp&) = delete;
  KvQyDbObjectIdStatisticImp& operator=(const KvQyDbObjectIdStatisticImp&) = delete;
  ~KvQyDbObjectIdStatisticImp() { delete m_filer; }

  // 0; 44 without a readable block table; 291 when the block table cannot be iterated.
  Qycore::ErrorStatus Statistic(QyDbDatabase* database);
  // Every live object of the list writes its fields into the filer; 3 without a list.
  Qycore::ErrorStatus WalkIdList(KvIdList* list);
  const QyDbStatisticObjectIdFiler* filer() const { return m_filer; }

 private:
  QyDbStatisticObjectIdFiler* m_filer = nullptr;
};

class KvQyDbObjectIdStatistic {
 public:
  KvQyDbObjectIdStatistic() : m_imp(new KvQyDbObjectIdStatisticImp()) {}
  // A copy starts without a snapshot of its own rather than sharing one.
  KvQyDbObjectIdStatistic(const KvQyDbObjectIdStatistic&)
      : m_imp(new KvQyDbObjectIdStatisticImp()) {}
  KvQyDbObjectIdStatistic& operator=(const KvQyDbObjectIdStatistic&) = delete;
  virtual ~KvQyDbObjectIdStatistic() { delete m_imp; }

  // Replaces the snapshot by one of this database.
  Qycore::ErrorStatus Statistic(QyDbDatabase* database) { return m_imp->Statistic(database); }
  // Written as a hard-ownership, hard-pointer or plain id in the snapshot.
  bool IsHardReference(const QyDbObjectId& id) const;

 private:
  KvQyDbObjectIdStatisticImp* m_imp;
};
