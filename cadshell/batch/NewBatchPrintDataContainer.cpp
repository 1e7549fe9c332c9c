/*
 * Supplies the creation and deletion of per-document settings to the data manager, and publishes
 * the first live container through a global pointer.
 */
#include "cadshell/batch/NewBatchPrintDataContainer.h"

namespace {
NewBatchPrintDataContainer* g_container = nullptr;
}  // namespace

NewBatchPrintDataContainer::NewBatchPrintDataContainer() {
  if (g_container == nullptr) g_container = this;
}

NewBatchPrintDataContainer::~NewBatchPrintDataContainer() {
  // Only the published container withdraws the pointer; destroying another leaves it alone.
  // clear() runs here while virtual calls still reach this class's deleteData.
  if (g_container == this) g_container = nullptr;
  clear();
}

NewBatchPrintDataContainer* NewBatchPrintDataContainer::Instance() { return g_container; }

NewBatchPrintData* NewBatchPrintDataContainer::DataForCurrentDocument() {
  QyApDocument* document = Kv::qyDocManager()->curDocument();
  return document != nullptr ? DataForDocument(document) : nullptr;
}

void NewBatchPrintDataContainer::deleteData(NewBatchPrintData* data) { delete data; }

NewBatchPrintData* NewBatchPrintDataContainer::createData(QyApDocument*) {
  return new NewBatchPrintData();
}
