#pragma once
// The display handles of a document: the plain handles (one per layout viewport) in creation
// order, one of them current, and the handles that hold the units of block definitions, by
// the block table record's handle. The table owns every handle it lists. Its space data find
// their blocks through it.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "kernel/space/SpaceBlockSource.h"

class KvViewBase;

class KvDispalyTable : public SpaceBlockSource {
 public:
  using BlockRecordMap = std::map<unsigned long long, void*>;

  // `view` is the document's view, used for block-record handles; not owned.
  explicit KvDispalyTable(KvViewBase* view);
  // Releases every handle.
  virtual ~KvDispalyTable();
  KvDispalyTable(const KvDispalyTable&) = delete;
  KvDispalyTable& operator=(const KvDispalyTable&) = delete;

  // A new listed handle for the view; it does not become current.
  void* CreateRecord(KvViewBase* view);
  // Makes the handle current (it is not checked against the table); the previous one.
  void* SetCurDisplayData(void* handle);
  void* DisplayHandle() const { return m_current; }
  // Appends the listed handles in creation order (block-record handles are not listed).
  void GetAllDisplayHandle(std::vector<void*>& out) const;
  // The handle of the block record, made for the table's view when there is none yet.
  void* CreateBlockRecordDisplayHandle(unsigned long long blockRecord);
  // The handle of the block record, or null.
  void* GetBlockRecordDisplayHandle(unsigned long long blockRecord) const;
  // The space data of the block record's handle, or null.
  SpaceData* BlockSpaceData(uint64_t blockRecord) const override;
  // Takes the handle out of the list, or else out of the block-record map, clears it as the
  // current handle, and releases it (also when it was in neither).
  void RemoveRcord(void* handle);
  // Releases every handle and clears the current one.
  void Clear();
  // Releases the block-record handles alone: a drawing that replaces the document's database
  // must not show the blocks of the one before it under their old handles.
  void ClearBlockRecords();

  const BlockRecordMap* GetBlockRecordDisplayData() const { return &m_blockRecords; }
  KvViewBase* GetView() const { return m_view; }

 private:
  std::list<void*> m_handles;
  void* m_current;
  BlockRecordMap m_blockRecords;
  KvViewBase* m_view;
};
