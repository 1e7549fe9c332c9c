/*
 * Ties each flashing manager to its document: a kernel document is first turned into its API
 * document, which is the key the data is kept under. Find only looks, Of also creates, and
 * IsFlashing goes through Find so that a mere question never makes a manager.
 */
#include "drawcore/output/CKvTwinkleManagerDataContainer.h"

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "drawcore/output/CKvTwinkleManager.h"

namespace {
// Made as the library loads, so that every document made afterwards gets its manager.
[[maybe_unused]] CKvTwinkleManagerDataContainer& s_containerAtLoad =
    CKvTwinkleManagerDataContainer::Get();

// Null for a document that is not a KvDocArx, which callers answer with null.
QyApDocument* ApiDocument(KvDocBase* document) {
  auto* own = dynamic_cast<KvDocArx*>(document);
  return own != nullptr ? own->QyApDoc() : nullptr;
}
}  // namespace

CKvTwinkleManagerDataContainer& CKvTwinkleManagerDataContainer::Get() {
  // Derived only to reach the protected constructor and destructor.
  struct LibraryContainer : CKvTwinkleManagerDataContainer {};
  // A local static is built on the first call, so the load-time reference above can rely on it
  // whatever the initialization order.
  static LibraryContainer container;
  return container;
}

CKvTwinkleManager* CKvTwinkleManagerDataContainer::Find(KvDocBase* document) {
  QyApDocument* api = ApiDocument(document);
  // hasData is asked first because docData would make a manager that is missing.
  return api != nullptr && hasData(api) ? docData(api) : nullptr;
}

CKvTwinkleManager* CKvTwinkleManagerDataContainer::Of(KvDocBase* document) {
  QyApDocument* api = ApiDocument(document);
  return api != nullptr ? docData(api) : nullptr;
}

bool CKvTwinkleManagerDataContainer::IsFlashing(KvDocBase* document, const QyDbObjectId& entity) {
  CKvTwinkleManager* manager = Find(document);
  return manager != nullptr && manager->IsTwinkling(entity);
}

void CKvTwinkleManagerDataContainer::deleteData(CKvTwinkleManager* manager) { delete manager; }

CKvTwinkleManager* CKvTwinkleManagerDataContainer::createData(QyApDocument* document) {
  if (document == nullptr) return nullptr;
  return new CKvTwinkleManager(document->Doc());
}
