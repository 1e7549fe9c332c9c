/*
 * Builds the packet that places external references: a header, then a matrix and three words for
 * each record with content, with the number of records written into the header last.
 */
#include "web/webscene/KvWebGlFile.h"
#include "web/webscene/RqWebSocketSendBlob.h"

void RqWebSocketSendBlob::MakeExternalReferenceProper(
    const uint32_t& idIndex, const std::list<sutExternalReferenceSendToRenderData>& records) {
  if (records.empty()) return;
  std::vector<uint8_t> packet = Header(kExternalReferences);
  PutWord(packet, 4, idIndex);
  uint32_t count = 0;
  for (const sutExternalReferenceSendToRenderData& record : records) {
    // A record without its content has nothing to place; the senders pass found ones only.
    if (record.content == nullptr) continue;
    QyGeMatrix3d inverse = record.content->dToLMatrix;
    inverse.invert();
    AppendMatrix(packet, record.matrix * inverse);
    AppendWord(packet, record.content->databaseIndex);
    AppendWord(packet, record.color);
    AppendWord(packet, uint32_t(record.layerHandle));
    ++count;
  }
  // The count is known only after the loop, since records skipped for null content are not in it.
  PutWord(packet, 12, count);
  SetPacket(std::move(packet));
}
