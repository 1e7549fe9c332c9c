/*
 * Holds the marked text in one process-wide pointer; each mark remembers the one before, so marks
 * must end in reverse order.
 */
#include "drawcore/core/KvHandedMText.h"

namespace {
QyDbMText* g_handed = nullptr;
}  // namespace

KvHandedMText::KvHandedMText(QyDbMText* text) : m_previous(g_handed) { g_handed = text; }

KvHandedMText::~KvHandedMText() { g_handed = m_previous; }

QyDbMText* KvHandedMText::Find(int64_t address) {
  if (g_handed == nullptr || address != static_cast<int64_t>(reinterpret_cast<intptr_t>(g_handed)))
    return nullptr;
  return g_handed;
}
