/*
 * Keeps a process-wide list of entry maps, against which numbers from argument lists can be
 * checked. A set joins the list when constructed and leaves it when destroyed, so a search covers
 * only sets that still exist. The number serves purely as a lookup key, and the pointers handed
 * back are those stored by Add.
 */
#include "plugins/propedit/KvPaletteEntries.h"

#include <algorithm>
#include <vector>

namespace KvPropEdit {

namespace {

std::vector<KvPaletteEntries*>& LiveSets() {
  // Made on first use, so it exists before the first set is added, even one constructed during
  // static initialisation.
  static std::vector<KvPaletteEntries*> sets;
  return sets;
}

int64_t NumberOf(const void* address) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(address));
}

}  // namespace

KvPaletteEntries::KvPaletteEntries() { LiveSets().push_back(this); }

KvPaletteEntries::~KvPaletteEntries() {
  auto& sets = LiveSets();
  sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

void KvPaletteEntries::Add(CMFCPropertyGridProperty* property, CObjectPropertyData* row) {
  // Null is not stored, so key 0 names no entry.
  if (property == nullptr) return;
  m_entries[NumberOf(property)] = {property, row};
}

void KvPaletteEntries::Remove(CMFCPropertyGridProperty* property) {
  m_entries.erase(NumberOf(property));
}

void KvPaletteEntries::Clear() { m_entries.clear(); }

bool KvPaletteEntries::Holds(const CMFCPropertyGridProperty* property) const {
  return m_entries.count(NumberOf(property)) != 0;
}

bool KvPaletteEntries::FindEntry(int64_t property, CMFCPropertyGridProperty*& foundProperty,
                                 CObjectPropertyData*& foundRow) {
  foundProperty = nullptr;
  foundRow = nullptr;
  if (property == 0) return false;
  for (const KvPaletteEntries* set : LiveSets()) {
    auto found = set->m_entries.find(property);
    if (found == set->m_entries.end()) continue;
    foundProperty = found->second.first;
    foundRow = found->second.second;
    return foundRow != nullptr;
  }
  return false;
}

bool KvPaletteEntries::Find(int64_t property, int64_t row, CMFCPropertyGridProperty*& foundProperty,
                            CObjectPropertyData*& foundRow) {
  // An entry paired with another entry's row is refused. FindEntry may already have filled the
  // outputs by then, so they are cleared again.
  if (FindEntry(property, foundProperty, foundRow) && NumberOf(foundRow) == row) return true;
  foundProperty = nullptr;
  foundRow = nullptr;
  return false;
}

}  // namespace KvPropEdit
