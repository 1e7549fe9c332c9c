#include "cadapi/runtime/QyDbIdIndexTable.h"

#include <bit>

bool QyDbIdIndexTable::s_live = false;

QyDbIdIndexTable::QyDbIdIndexTable() { s_live = true; }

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
  // Grown first, so that the probe which finds the index free also gives its slot.
  if (2 * (m_size + 1) > m_slots.size()) Grow();
  uint64_t next = uint64_t{m_counter} + 1;
  bool restarted = false;
  size_t at = 0;
  for (;;) {
    if (next > kLastIndex) {
      if (restarted) return 0;
      restarted = true;
      next = 1;
    }
    at = Probe(static_cast<uint32_t>(next));
    if (m_slots[at].index != next) break;
    ++next;
  }
  const auto index = static_cast<uint32_t>(next);
  Slot& slot = m_slots[at];
  slot.index = index;
  slot.id = id;
  ++m_size;
  m_counter = index;
  return index;
}

size_t QyDbIdIndexTable::Probe(uint32_t index) const {
  const size_t mask = m_slots.size() - 1;
  size_t at = Home(index);
  while (m_slots[at].index != 0 && m_slots[at].index != index) at = (at + 1) & mask;
  return at;
}

void QyDbIdIndexTable::Grow() {
  // The smallest array holds two runs, so that a run's slots never pass the end.
  std::vector<Slot> old(m_slots.empty() ? size_t{2} << kGroupBits : 2 * m_slots.size());
  old.swap(m_slots);
  m_shift = 64 - std::countr_zero(m_slots.size());
  for (const Slot& slot : old)
    if (slot.index != 0) m_slots[Probe(slot.index)] = slot;
}

void QyDbIdIndexTable::Remove(uint32_t index, const QyDbObjectId& id) {
  if (index == 0 || m_slots.empty()) return;
  size_t gap = Probe(index);
  if (m_slots[gap].index != index || !(m_slots[gap].id == id)) return;
  // Close the gap: move back each later slot of the run whose home is not between the gap and
  // it, so that no probe meets a free slot before its index.
  const size_t mask = m_slots.size() - 1;
  for (size_t next = (gap + 1) & mask; m_slots[next].index != 0; next = (next + 1) & mask) {
    const size_t home = Home(m_slots[next].index);
    const bool homeAfterGap =
        gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
    if (homeAfterGap) continue;
    m_slots[gap] = m_slots[next];
    gap = next;
  }
  m_slots[gap] = Slot{};
  --m_size;
}

QyDbObjectId QyDbIdIndexTable::Find(uint32_t index) const {
  if (index == 0 || m_slots.empty()) return QyDbObjectId();
  const Slot& slot = m_slots[Probe(index)];
  return slot.index == index ? slot.id : QyDbObjectId();
}
