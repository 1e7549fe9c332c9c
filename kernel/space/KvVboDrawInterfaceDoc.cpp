// Drawing a display unit of a document: block references find their block's display data in
// the document's display table. Waits for documents to own their display table
// (KvDocBase::DispalyTable()); then it joins the library's sources.
#include "kernel/space/KvVboDrawInterface.h"

#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvDocBase.h"

void KvVboDrawInterface::DrawGraphUnit(SpaceData::stuGraphUnit* unit, KvDocBase* doc,
                                       const QyGeMatrix3d* matrix) {
  std::vector<uint64_t> path;
  if (doc == nullptr || doc->DispalyTable() == nullptr) {
    DrawGraphUnit(unit, nullptr, matrix, path);
    return;
  }
  KvDispalyTable* table = doc->DispalyTable();
  const BlockLookup lookup = [table](uint64_t blockRecordHandle) -> SpaceData* {
    void* handle = table->GetBlockRecordDisplayHandle(blockRecordHandle);
    return handle != nullptr ? KvDisplay::TraitsSearchSpace(handle) : nullptr;
  };
  DrawGraphUnit(unit, &lookup, matrix, path);
}
