// The server family's part of the start-up: the display data of blocks, which the documents'
// display tables keep for the block references drawn as instances.
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// Gives each block one display per document: the first request builds it, and later ones find it
// in the document's display table by the block's handle.
class DocumentBlockDisplays : public KvBlockDisplaySource {
 public:
  void* BlockDisplay(QyApDocument* document, uint64_t blockHandle, const QyDbObjectId& blockId,
                     QyGiSubEntityTraitsImp* traits) override {
    KvDocArx* owner = document != nullptr ? document->Doc() : nullptr;
    KvDispalyTable* table = owner != nullptr ? owner->DispalyTable() : nullptr;
    if (table == nullptr) return nullptr;
    // A display found here is returned as it stands; neither the block id nor the traits are
    // compared with those it was built from.
    if (void* known = table->GetBlockRecordDisplayHandle(blockHandle)) return known;
    void* handle = table->CreateBlockRecordDisplayHandle(blockHandle);
    bool done = false;
    // The zoom comes first because the recalculation and the build work on the view it sets. When
    // it returns false, the handle is still returned, but nothing is built into it.
    if (handle != nullptr && Kv::ZoomE(handle, blockId, done, nullptr)) {
      KvViewData* view = KvDisplay::ViewData(handle);
      view->ReCalcData(-1);
      view->SetArcDisplayDensityParam(0.25);
      QyDbObjectId block = blockId;
      // Outer space, colour and parent come from the request that builds the display, so `traits`
      // must not be null on this path.
      KvBulidSpaceDataOpt::Do(handle, block, traits->OuterSpaceId(), false, traits->StoredColor(),
                              true, traits->GetParent(), document);
    }
    return handle;
  }
};

}  // namespace

void KvInitArxDetail::AddServerServices(KvServices::Set& services) {
  static DocumentBlockDisplays displays;
  services.blockDisplay = &displays;
}
