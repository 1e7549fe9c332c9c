#pragma once
// Where the server family's block references find the display data of their blocks, which
// they send as instances of it (QyDbBlockReference::CreateBlockReferenceDisplayTable_worldDraw):
// the display table of the document being drawn keeps that data per block. The documents lie
// above the block reference, so start-up installs the one source; until then no block has
// display data, and a reference drawn as an instance answers false without drawing.
//
// What a display interface reads back: a block's display data lies in the document's display
// table under the block record's handle (KvDispalyTable::GetBlockRecordDisplayHandle), built once
// however often the block is placed; each placement is one block-reference unit of the drawing's
// own display data (stuBlockReferencePropery: the block record's handle, the matrix that takes
// the block's display data into the drawing, the box and the clip boundary).
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"

class QyApDocument;
class QyGiSubEntityTraitsImp;

class KvBlockDisplaySource {
 public:
  KvBlockDisplaySource() = default;
  KvBlockDisplaySource(const KvBlockDisplaySource&) = delete;
  KvBlockDisplaySource& operator=(const KvBlockDisplaySource&) = delete;
  virtual ~KvBlockDisplaySource() = default;

  // The display handle of the block (`blockHandle` its handle, `blockId` its id) in the
  // document's display table: made, zoomed to the block and built from the block under the
  // traits on first use. Null when the document has no display table.
  virtual void* BlockDisplay(QyApDocument* document, uint64_t blockHandle,
                             const QyDbObjectId& blockId, QyGiSubEntityTraitsImp* traits) = 0;

  // The source installed at start-up, null before; it stays its installer's.
  static KvBlockDisplaySource* Installed();
  static void Install(KvBlockDisplaySource* source);
};
