#include "cadapi/runtime/QyDbIdIndexTable.h"

bool QyDbIdIndexTable::s_live = false;

QyDbIdIndexTable::QyDbIdIndexTable() : m_ids(8) {
  m_ids.max_load_factor(1.0f);
  s_live = true;
}

// Objects of databases that outlive the table (statics ended after it) find it gone.
QyDbIdIndexTable::~QyDbIdIndexTable() { s_live = false; }

void QyDbIdIndexTable::Forget(uint32_t index, const QyDbObjectId& id) {
  if (s_live) Get().Remove(index, id);
}

QyDbIdIndexTable& QyDbIdIndexTable::Get() {
  static QyDbIdIndexTable table;
  return table;
}

uint32_t QyDbIdIndexTable::Add(const QyDbObjectId& id) {
  uint64_t next = uint64_t{m_counter} + 1;
  bool restarted = false;
  for (;;) {
    if (next > kLastIndex) {
      if (restarted) return 0;
      restarted = true;
      next = 1;
    }
    if (m_ids.find(static_cast<uint32_t>(next)) == m_ids.end()) break;
    ++next;
  }
  const auto index = static_cast<uint32_t>(next);
  m_ids.emplace(index, id);
  m_counter = index;
  return index;
}

void QyDbIdIndexTable::Remove(uint32_t index, const QyDbObjectId& id) {
  auto it = m_ids.find(index);
  if (it != m_ids.end() && it->second == id) m_ids.erase(it);
}

QyDbObjectId QyDbIdIndexTable::Find(uint32_t index) const {
  auto it = m_ids.find(index);
  return it != m_ids.end() ? it->second : QyDbObjectId();
}
