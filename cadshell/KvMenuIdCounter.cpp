#include "cadshell/KvMenuIdCounter.h"

#include "cadshell/KvMenuIds.h"

KvMenuIdCounter& KvMenuIdCounter::Instance() {
  static KvMenuIdCounter counter;
  return counter;
}

KvMenuIdCounter::KvMenuIdCounter() : m_current(KvMenuIds::kFirstDynamic) {}

bool KvMenuIdCounter::Spent() const { return m_current >= KvMenuIds::kDynamicEnd; }

void KvMenuIdCounter::Advance() {
  if (!Spent()) ++m_current;
}
