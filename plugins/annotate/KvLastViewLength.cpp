/*
 * Maps each document to the id of its last labels through one shared instance, created on first
 * use and registered with the document manager so that it hears of closing documents. Release
 * undoes both steps.
 */
#include "plugins/annotate/KvLastViewLength.h"

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace annotate {
namespace {

KvLastViewLength* g_instance = nullptr;

}  // namespace

KvLastViewLength& KvLastViewLength::Instance() {
  if (g_instance == nullptr) {
    g_instance = new KvLastViewLength();
    if (QyApDocManager* manager = Kv::qyDocManager()) manager->addReactor(g_instance);
  }
  return *g_instance;
}

void KvLastViewLength::Release() {
  if (g_instance == nullptr) return;
  // Must come before the delete, or the manager would keep a pointer to a freed reactor. A later
  // Instance call makes and registers a new one.
  if (QyApDocManager* manager = Kv::qyDocManager()) manager->removeReactor(g_instance);
  delete g_instance;
  g_instance = nullptr;
}

QyDbObjectId KvLastViewLength::last(QyApDocument* document) const {
  const auto found = m_last.find(document);
  return found == m_last.end() ? QyDbObjectId() : found->second;
}

void KvLastViewLength::setLast(QyApDocument* document, const QyDbObjectId& id) {
  // A null id, which AddDimension returns when the drawing refuses the labels, is stored as it is;
  // clearLast then skips the erasing.
  m_last[document] = id;
}

void KvLastViewLength::clearLast(QyApDocument* document) {
  // The id is copied out before the entry goes. The entry is dropped even if the labels cannot be
  // opened, so a failed erase is not tried again.
  const QyDbObjectId id = last(document);
  m_last.erase(document);
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbEntity> labels(id, QyDb::kForWrite);
  if (labels.openStatus() == Qycore::eOk) (void)labels->clear();
}

// Only the entry goes; the labels are not opened, as their document is about to be destroyed.
void KvLastViewLength::documentToBeDestroyed(QyApDocument* document) { m_last.erase(document); }

}  // namespace annotate
