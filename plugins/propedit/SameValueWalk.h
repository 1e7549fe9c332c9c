#pragma once
// The sameness test of a multi-row taken one row at a time. The palette walks the tests of all
// its multi-rows side by side, so that each selected entity is read for every row while it is
// at hand instead of once per row over the whole selection; the answer is the multi-row's own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

class CObjectPropertyData;
class CObjectPropertyDatas;

// The keys of the basic properties of the entity read last, so that the rows of one entity
// read it once for all of them during one comparison.
class BasicKeyReader {
 public:
  // The key of a plain row's value; false when it has none.
  bool KeyOf(const CObjectPropertyData& row, PropertyValueKey& key);
  // Asks the memory for the entity of a row to come: its id record, or its object once the
  // record is there. A walk over a large selection otherwise waits for each in turn.
  static void Ahead(const CObjectPropertyData& row, bool object);

 private:
  const QyRxClass* m_entityClass = QyDbEntity::desc();
  const CObjectPropertyQyDbEntity* m_provider = nullptr;
  int64_t m_objectId = 0;
  bool m_read = false;
  bool m_readable = false;
  BasicValueKeys m_keys;
};

class SameValueWalk {
 public:
  // Reads the first row's value, as the multi-row's test does; the keys come through `keys`.
  SameValueWalk(const CObjectPropertyDatas& rows, BasicKeyReader& keys);

  // Whether a row is left to compare: none after the first difference.
  bool Pending() const { return m_same && m_next < m_rows->size(); }
  // Compares the next row's value with the first one's.
  void Step();
  bool Same() const { return m_same; }
  // The row `ahead` places after the next one, when there is one.
  const CObjectPropertyData* Upcoming(size_t ahead) const {
    return m_next + ahead < m_rows->size() ? (*m_rows)[m_next + ahead] : nullptr;
  }

 private:
  bool Equal(CObjectPropertyData& row) const;

  const std::vector<CObjectPropertyData*>* m_rows;
  BasicKeyReader* m_keys;
  int32_t m_kind = -1;
  size_t m_next = 1;
  bool m_same = true;
  int32_t m_int = 0;
  uint32_t m_color = 0;
  CString m_text;
  double m_real = 0.0;
  QyGePoint3d m_point;
  // The first row's key, when it has one.
  bool m_keyed = false;
  PropertyValueKey m_key;
};

}  // namespace KvPropEdit
