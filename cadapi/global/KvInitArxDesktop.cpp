// The desktop family's part of the start-up: the services and steps the server family does not
// have.
#include "cadapi/global/KvInitArx.h"
#include "cadapi/global/KvExtensionCopy.h"
#include "cadapi/global/KvGlobalMisc.h"
#include "cadapi/global/KvInitArxDetail.h"
#include "cadapi/global/KvRegenExtents.h"

#include "base/core/KvBaseDll.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvQuickCommand.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/runtime/ArxData.h"

namespace {

class Regeneration : public KvRegenService {
 public:
  void RegenViewRecord(QyDbAbstractViewTableRecord* record) override {
    Kv::RegenForViewRecord(record);
  }
  // A view whose size re-centred its logic square has its document's current layout built
  // again.
  void RebuildCurrentLayout(KvDocArx* document) override {
    // The null id selects the current layout. Only the display data is built again; unlike Regen,
    // this path does not recalculate the view, so the one the new size produced stays in place.
    if (document != nullptr) Kv::BulidSpaceData(document->QyApDoc(), QyDbObjectId(), -1.0);
  }
};

class ExtensionCopy : public KvExtensionCopyService {
 public:
  bool CopyExtensionDictionary(QyDbObject* source, QyDbObject* target) override {
    return Kv::copyExtensionDictionary(source, target);
  }
};

}  // namespace

// Reads the quick command file's path from the record, so the options must be filled in before
// this runs.
void KvInitArxDetail::StartDesktop(ArxData& data) {
  data.cmdRunManager = &CCmdRunManager::Get();
  KvQuickCommand::Get().LoadAtStart(data.defQuickCommandFilePath, Kv::GetDllPath());
}

void KvInitArxDetail::LoadDesktopIcon() { Kv::LoadKvIcon(); }

// The set holds bare pointers to these objects, so they are function statics that outlive the
// call. They carry no state, and a repeated call hands out the same two instances.
void KvInitArxDetail::AddDesktopServices(KvServices::Set& services) {
  static ExtensionCopy extensionCopy;
  static Regeneration regeneration;
  services.extensionCopy = &extensionCopy;
  services.regen = &regeneration;
}

int KvInitArxDetail::ActiveJigExitStatus() {
  const KvDocArx* document = Kv::ActiveArxDoc();
  return document != nullptr ? document->getQyEdJigExitStatus() : 0;
}

namespace Kv {

HWND qyedGetAcadDwgView() {
  const KvDocArx* document = ActiveArxDoc();
  return document != nullptr ? document->GetViewWindow() : nullptr;
}

}  // namespace Kv
