#include "drawcore/core/CKvDrawSystemEventManager.h"

#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/KvBridgeServices.h"

namespace {
// The CAD API document of a control's document; null for any other document.
QyApDocument* ApDocumentOf(KvDocBase* doc) {
  if (doc == nullptr || !doc->IsKindOf(&KvDocArx::classKvDocArx)) return nullptr;
  return static_cast<KvDocArx*>(doc)->QyApDoc();
}
}  // namespace

CKvDrawSystemEventManager& CKvDrawSystemEventManager::Get() {
  static CKvDrawSystemEventManager manager;
  return manager;
}

void CKvDrawSystemEventManager::ListenToKernel() {
  Kv::SystemEventManager().RegisterReactor(&Get());
}

template <class Notify>
bool CKvDrawSystemEventManager::WalkNewestFirst(Notify notify) {
  const std::vector<CKvDrawSystemEventReactor*> order(RBegin(), REnd());
  for (CKvDrawSystemEventReactor* reactor : order) {
    if (IsRegister(reactor) && !notify(reactor)) return false;
  }
  return true;
}

void CKvDrawSystemEventManager::FireOcxDlgCreateComplete(QyApDocument* document) {
  WalkNewestFirst([document](CKvDrawSystemEventReactor* r) {
    r->OcxDlgCreateComplete(document);
    return true;
  });
}

void CKvDrawSystemEventManager::FireOpenFileComplete(QyApDocument* document) {
  WalkNewestFirst([document](CKvDrawSystemEventReactor* r) {
    r->OpenFileComplete(document);
    return true;
  });
}

void CKvDrawSystemEventManager::FireSystemInited() {
  WalkNewestFirst([](CKvDrawSystemEventReactor* r) {
    r->SystemInited();
    return true;
  });
}

void CKvDrawSystemEventManager::FireSystemDestroyed() {
  WalkNewestFirst([](CKvDrawSystemEventReactor* r) {
    r->SystemDestroyed();
    return true;
  });
}

void CKvDrawSystemEventManager::FireCopyClip(QyApDocument* document, bool flag,
                                             QyArray<QyDbObjectId>& ids) {
  WalkNewestFirst([&](CKvDrawSystemEventReactor* r) {
    r->CopyClip(document, flag, ids);
    return true;
  });
}

void CKvDrawSystemEventManager::FirePasteClip(QyApDocument* document,
                                              const QyArray<QyDbObjectId>& ids) {
  WalkNewestFirst([&](CKvDrawSystemEventReactor* r) {
    r->PasteClip(document, ids);
    return true;
  });
}

void CKvDrawSystemEventManager::FireCopyCommand(
    QyApDocument* document, const std::map<QyDbObjectId, QyDbObjectId>& copies) {
  WalkNewestFirst([&](CKvDrawSystemEventReactor* r) {
    r->CopyCommand(document, copies);
    return true;
  });
}

bool CKvDrawSystemEventManager::AskWhetherToConvertTz() {
  if (RBegin() == REnd()) return !Kv::GetProcessTzServer().IsEmpty();
  return WalkNewestFirst([](CKvDrawSystemEventReactor* r) { return r->askWhetherToConvertTz(); });
}

void CKvDrawSystemEventManager::SystemInited() { FireSystemInited(); }

void CKvDrawSystemEventManager::SystemDestroyed() { FireSystemDestroyed(); }

void CKvDrawSystemEventManager::OcxDlgCreateComplete(KvDocBase* doc) {
  FireOcxDlgCreateComplete(ApDocumentOf(doc));
}

void CKvDrawSystemEventManager::OcxOpenDwgFile(KvDocBase* doc) {
  FireOpenFileComplete(ApDocumentOf(doc));
}
