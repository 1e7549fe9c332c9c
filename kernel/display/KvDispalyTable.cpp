/*
 * Display handles come from KvDisplay::InitDisplay and are kept in two places, a list in creation
 * order and a map keyed by block record. Both kinds go back through KvDisplay::Release, and the
 * current handle is only a borrowed pointer that is nulled when its target goes. Each new handle's
 * space data is given this table, which answers its block lookups through BlockSpaceData.
 */
#include "kernel/display/KvDispalyTable.h"

#include <algorithm>

#include "kernel/display/KvDisplay.h"

KvDispalyTable::KvDispalyTable(KvViewBase* view) : m_current(nullptr), m_view(view) {}

KvDispalyTable::~KvDispalyTable() { Clear(); }

void* KvDispalyTable::CreateRecord(KvViewBase* view) {
  void* handle = KvDisplay::InitDisplay(view, this);
  m_handles.push_back(handle);
  return handle;
}

void* KvDispalyTable::SetCurDisplayData(void* handle) {
  void* previous = m_current;
  m_current = handle;
  return previous;
}

void KvDispalyTable::GetAllDisplayHandle(std::vector<void*>& out) const {
  out.insert(out.end(), m_handles.begin(), m_handles.end());
}

void* KvDispalyTable::CreateBlockRecordDisplayHandle(unsigned long long blockRecord) {
  const auto found = m_blockRecords.find(blockRecord);
  if (found != m_blockRecords.end()) return found->second;
  // Asking twice for record 7 makes one handle: the second call returns at the lookup above.
  void* handle = KvDisplay::InitDisplay(m_view, this);
  m_blockRecords.emplace(blockRecord, handle);
  return handle;
}

void* KvDispalyTable::GetBlockRecordDisplayHandle(unsigned long long blockRecord) const {
  const auto found = m_blockRecords.find(blockRecord);
  return found != m_blockRecords.end() ? found->second : nullptr;
}

SpaceData* KvDispalyTable::BlockSpaceData(uint64_t blockRecord) const {
  void* handle = GetBlockRecordDisplayHandle(blockRecord);
  return handle != nullptr ? KvDisplay::TraitsSearchSpace(handle) : nullptr;
}

void KvDispalyTable::RemoveRcord(void* handle) {
  if (handle == nullptr) return;
  const auto listed = std::find(m_handles.begin(), m_handles.end(), handle);
  if (listed != m_handles.end()) {
    m_handles.erase(listed);
  } else {
    // The map is keyed by block record, so finding an entry by its handle takes a scan of the
    // values.
    const auto entry = std::find_if(m_blockRecords.begin(), m_blockRecords.end(),
                                    [handle](const auto& e) { return e.second == handle; });
    if (entry != m_blockRecords.end()) m_blockRecords.erase(entry);
  }
  if (m_current == handle) m_current = nullptr;
  KvDisplay::Release(handle);
}

void KvDispalyTable::ClearBlockRecords() {
  for (auto& entry : m_blockRecords) {
    // The current handle may be one of these, so it is compared before the release; a current
    // plain handle stays current.
    if (entry.second == m_current) m_current = nullptr;
    KvDisplay::Release(entry.second);
  }
  m_blockRecords.clear();
}

void KvDispalyTable::Clear() {
  for (void* handle : m_handles) KvDisplay::Release(handle);
  m_handles.clear();
  for (auto& entry : m_blockRecords) KvDisplay::Release(entry.second);
  m_blockRecords.clear();
  m_current = nullptr;
}
