#pragma once
// Reference statistics: every id that the live objects of a database write into their fields,
// sorted by the kind of reference, and the question whether an id is referenced in a way that
// makes its object indispensable. The server family has none.
#include <set>

#include "cadapi/runtime/QyDbDwgFiler.h"

class KvIdList;
class QyDbDatabase;

// Keeps nothing but the ids written into it, one ordered set per kind of reference; every
// other read and write does nothing.
class QyDbStatisticObjectIdFiler : public QyDbDwgFiler {
 public:
  QyDbStatisticObjectIdFiler();
  ~QyDbStatisticObjectIdFiler() override;

  Qycore::ErrorStatus writeObjectId(const QyDbObjectId& value) override;
  Qycore::ErrorStatus writeHardOwnershipId(const QyDbHardOwnershipId& value) override;
  Qycore::ErrorStatus writeSoftOwnershipId(const QyDbSoftOwnershipId& value) override;
  Qycore::ErrorStatus writeHardPointerId(const QyDbHardPointerId& value) override;
  Qycore::ErrorStatus writeSoftPointerId(const QyDbSoftPointerId& value) override;

#define KV_STAT_SIMPLE(NAME, T)                              \
  Qycore::ErrorStatus read##NAME(T* value) override {        \
    (void)value;                                             \
    return Qycore::eOk;                                      \
  }                                                          \
  Qycore::ErrorStatus write##NAME(const T& value) override { \
    (void)value;                                             \
    return Qycore::eOk;                                      \
  }
#define KV_STAT_VALUE(NAME, T)                        \
  Qycore::ErrorStatus read##NAME(T* value) override { \
    (void)value;                                      \
    return Qycore::eOk;                               \
  }                                                   \
  Qycore::ErrorStatus write##NAME(T value) override { \
    (void)value;                                      \
    return Qycore::eOk;                               \
  }
  KV_STAT_SIMPLE(Vector3d, QyGeVector3d)
  KV_STAT_SIMPLE(Vector2d, QyGeVector2d)
  KV_STAT_SIMPLE(Point3d, QyGePoint3d)
  KV_STAT_SIMPLE(Point2d, QyGePoint2d)
  KV_STAT_SIMPLE(Scale3d, QyGeScale3d)
  KV_STAT_VALUE(Int, int)
  KV_STAT_VALUE(Long, int32_t)
  KV_STAT_VALUE(Double, double)
  KV_STAT_VALUE(Int32, int32_t)
  KV_STAT_VALUE(Int16, int16_t)
  KV_STAT_VALUE(UInt32, uint32_t)
  KV_STAT_VALUE(UInt16, uint16_t)
  KV_STAT_VALUE(UInt8, uint8_t)
  KV_STAT_VALUE(Boolean, bool)
  KV_STAT_VALUE(Bool, bool)
#undef KV_STAT_VALUE
#undef KV_STAT_SIMPLE
  Qycore::ErrorStatus readObjectId(QyDbObjectId*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readHardOwnershipId(QyDbHardOwnershipId*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readSoftOwnershipId(QyDbSoftOwnershipId*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readHardPointerId(QyDbHardPointerId*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readSoftPointerId(QyDbSoftPointerId*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readColor(QyCmColor&) override { return Qycore::eOk; }
  Qycore::ErrorStatus writeColor(const QyCmColor&) override { return Qycore::eOk; }
  Qycore::ErrorStatus readString(const TCHAR*&) override { return Qycore::eOk; }
  Qycore::ErrorStatus readString(TCHAR**) override { return Qycore::eOk; }
  Qycore::ErrorStatus writeString(const TCHAR*) override { return Qycore::eOk; }
  Qycore::ErrorStatus readBChunk(qds_binary*) override { return Qycore::eOk; }
  Qycore::ErrorStatus writeBChunk(const qds_binary&) override { return Qycore::eOk; }

  const std::set<QyDbObjectId>& plainIds() const { return m_plain; }
  const std::set<QyDbObjectId>& hardOwnerIds() const { return m_hardOwner; }
  const std::set<QyDbObjectId>& softOwnerIds() const { return m_softOwner; }
  const std::set<QyDbObjectId>& hardPointerIds() const { return m_hardPointer; }
  const std::set<QyDbObjectId>& softPointerIds() const { return m_softPointer; }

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
