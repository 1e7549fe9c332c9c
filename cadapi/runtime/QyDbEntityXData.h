#pragma once
// Extended data of entities: filing the application map through the object filers, and the
// convenience layer that addresses one item by (application, group code, index), the index
// counting only the items of that code in the application's chain.
#include "cadapi/runtime/QyDbEntity.h"

class QyDbDwgFiler;

namespace KvEntityXDataFiling {
// A new chain holding only the 1001 item of the application.
resbuf* NewApplication(const TCHAR* application);
// Files the map after the cursor. The in-memory filers of copy, undo and deep clone get a
// marked group: an item -9000, then per application an item -9001 with its name followed by
// copies of its chain, then an item -9002. Other filers get the map item by item through
// their virtual operations.
void Write(QyDbDwgFiler* filer, const KvEntityXDataMap& map);
// Reads what Write filed into the (empty) map; an empty chain is not inserted.
void Read(QyDbDwgFiler* filer, KvEntityXDataMap& map);
}  // namespace KvEntityXDataFiling

// Finds or makes one item of an entity's extended data, and deletes applications by pattern.
class KvEntityxData {
 public:
  explicit KvEntityxData(QyDbEntity* entity) : m_entity(entity) {}
  KvEntityxData(const KvEntityxData&) = delete;
  KvEntityxData& operator=(const KvEntityxData&) = delete;
  virtual ~KvEntityxData() = default;

  // The application's chain (a new one with only its 1001 item when it has none) with the
  // index-th item of the code, appended (with any missing lower ones, zeroed) when needed.
  // The caller stores the value in `item`, hands the chain to setXData and releases it.
  resbuf* FindOrCreate(const TCHAR* application, short code, int index, resbuf*& item) const;
  // Removes every application whose upper-cased name matches the pattern (every one for an
  // empty pattern) and lists the removed names.
  void Delete(const TCHAR* pattern, CStringArray& deleted);

 private:
  QyDbEntity* m_entity;
};
