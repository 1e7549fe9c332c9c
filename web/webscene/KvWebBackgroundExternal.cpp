/*
 * Finds the external drawings placed directly in the background's top-level space and writes one
 * record for each. The block reference map gives the handles, the database turns them into block
 * definitions, and a definition that yields no path drops its reference.
 */
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbHandle.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "web/webscene/KvWebBackground.h"

KvStringA KvWebBackground::getExternalReferenceFileName(const QyDbObjectId& id) {
  if (id.isNull()) return KvStringA();
  QyDbObjectPointer<QyDbBlockTableRecord> block(id, QyDb::kForRead);
  // The status is tested first, as a block that did not open must not be dereferenced.
  if (block.openStatus() != Qycore::eOk || !block->isFromExternalReference()) return KvStringA();
  const TCHAR* path = nullptr;
  if (block->pathName(path) != Qycore::eOk || path == nullptr) return KvStringA();
  return KvStringA(path);
}

void KvWebBackground::getExternalReferenceData(
    std::list<RqWebSocketSendBlob::sutExternalReferenceSendToRenderData>& records,
    const RqWebSocketSendBlob::BlockReferenceMap* blockReferenceMap) const {
  if (blockReferenceMap == nullptr || backgroundDatabase == nullptr) return;
  const auto top = blockReferenceMap->find(0);
  if (top == blockReferenceMap->end() || top->second == nullptr) return;
  for (const stuBlockReferencePropery* reference : *top->second) {
    if (reference == nullptr || !reference->flag) continue;
    // The 64-bit handle goes in as low half, then high half: 0x1000002AB becomes 0x2AB and 1. A
    // handle the database does not know leaves the id null, which gives an empty path below.
    const uint64_t handle = reference->blockRecordHandle;
    QyDbObjectId id;
    backgroundDatabase->getAcDbObjectId(id, false,
                                        QyDbHandle(uint32_t(handle), uint32_t(handle >> 32)));
    const KvStringA path = getExternalReferenceFileName(id);
    if (path.empty()) continue;
    RqWebSocketSendBlob::sutExternalReferenceSendToRenderData record;
    record.matrix = reference->transform;
    record.blockHandle = reference->blockRecordHandle;
    record.layerHandle = reference->layer;
    record.color = reference->color;
    record.fileName = path;
    // Two insertions of one block share blockHandle and differ in this key; sendToRenderImp looks
    // up the content with both.
    record.key = reference->entityHandle;
    records.push_back(record);
  }
}
