#include "plugins/propedit/SameValueWalk.h"

#include <typeinfo>

#include "cadapi/runtime/KvIdList.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/PropertyMap.h"

namespace KvPropEdit {

bool BasicKeyReader::KeyOf(const CObjectPropertyData& row, PropertyValueKey& key) {
  // Only a plain row reads its value straight from its provider (the class records compared
  // by address: a row class of another module never passes).
  if (&typeid(row) != &typeid(CObjectPropertyData) || row.provider == nullptr ||
      row.ownerClass != m_entityClass || row.propertyId < 0 ||
      row.propertyId >= BasicValueKeys::kCount)
    return false;
  const int64_t id = row.objectId.asOldId();
  if (!m_read || row.provider != m_provider || id != m_objectId) {
    m_readable = row.provider->GetBasicValueKeys(row.objectId, m_keys);
    m_provider = row.provider;
    m_objectId = id;
    m_read = true;
  }
  if (!m_readable || !m_keys.known[row.propertyId]) return false;
  key = m_keys.keys[row.propertyId];
  return true;
}

void BasicKeyReader::Ahead(const CObjectPropertyData& row, bool object) {
  const QyDbIdRecord* record = row.objectId.record();
  if (record == nullptr) return;
  if (!object)
    __builtin_prefetch(record);
  else if (record->object != nullptr)
    __builtin_prefetch(record->object);
}

SameValueWalk::SameValueWalk(const CObjectPropertyDatas& rows, BasicKeyReader& keys)
    : m_rows(&rows.rows), m_keys(&keys) {
  if (m_rows->size() < 2) return;
  CObjectPropertyData& first = *m_rows->front();
  m_kind = first.GetKind();
  if (m_kind != kKindVertices) m_keyed = m_keys->KeyOf(first, m_key);
  switch (m_kind) {
    case kKindInteger:
      m_int = first.GetInt();
      break;
    case kKindColor:
      m_color = first.GetColor().color();
      break;
    case kKindLayer:
    case kKindText:
    case kKindLinetype:
    case kKindTextStyle:
    case kKindLineWeight:
    case kKindClosed:
    case kKindAttachment:
      m_text = first.GetString();
      break;
    case kKindReal:
      m_real = first.GetDouble(-1);
      break;
    case kKindPoint:
      m_point = first.GetPoint(-1);
      break;
    case kKindVertices:
      // A vertex list never counts as the same.
      m_same = false;
      break;
    default:
      // Nothing to compare: the same.
      m_next = m_rows->size();
      break;
  }
}

bool SameValueWalk::Equal(CObjectPropertyData& row) const {
  PropertyValueKey key;
  if (m_keyed && m_keys->KeyOf(row, key) && key == m_key) return true;
  switch (m_kind) {
    case kKindInteger:
      return row.GetInt() == m_int;
    case kKindColor:
      return row.GetColor().color() == m_color;
    case kKindReal:
      // Exactly equal: a NaN on either side counts as different.
      return row.GetDouble(-1) == m_real;
    case kKindPoint:
      return row.GetPoint(-1).isEqualTo(m_point);
    default:
      return row.GetString() == m_text;
  }
}

void SameValueWalk::Step() {
  if (!Pending()) return;
  // The rows lie one after another; the walks of the other rows between two steps of this one
  // leave the memory no time to guess so.
  if (const CObjectPropertyData* later = Upcoming(16)) __builtin_prefetch(later);
  m_same = Equal(*(*m_rows)[m_next]);
  ++m_next;
}

}  // namespace KvPropEdit
