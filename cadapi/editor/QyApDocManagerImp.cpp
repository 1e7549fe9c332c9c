/*
 * Implements the process-wide document manager: reactor notification, lookup of API documents and
 * the stack of resource handles. Lookups go through the library's live documents and hand out the
 * API object each one carries. The handle stack and the module state change together, so each push
 * needs its pop in reverse order.
 */
#include "cadapi/editor/QyApDocManagerImp.h"

#include "base/core/KvDebug.h"
#include "base/core/KvError.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/core/KvKernel.h"
#include "platform/win/Module.h"

QYRX_DEFINE_MEMBERS(QyApDocManagerImp, QyApDocManager, nullptr)

namespace {

// The cast gives null when no document is active or the active one is not a KvDocArx;
// ApiDocumentOf passes that null on to curDocument's caller.
KvDocArx* ActiveArxDoc() { return dynamic_cast<KvDocArx*>(Kv::ActiveDoc()); }

QyApDocument* ApiDocumentOf(const KvDocArx* document) {
  return document != nullptr ? document->QyApDoc() : nullptr;
}

}  // namespace

QyApDocManagerImp& QyApDocManagerImp::Get() {
  static QyApDocManagerImp* manager = new QyApDocManagerImp();  // lives to the end of the process
  return *manager;
}

QyApDocManagerImp::~QyApDocManagerImp() {
#ifdef KV_SERVER_FAMILY
  Kv::qyutRelRb(m_arguments);
#endif
}

void QyApDocManagerImp::FireDocumentCreatedEvent(QyApDocument* document) {
  Walk([document](QyApDocManagerReactor* reactor) { reactor->documentCreated(document); });
}

void QyApDocManagerImp::FireDocumentBeDestroyedEvent(QyApDocument* document) {
  Walk([document](QyApDocManagerReactor* reactor) { reactor->documentToBeDestroyed(document); });
}

void QyApDocManagerImp::FireDocumentDestroyedEvent(const TCHAR* fileName) {
  Walk([fileName](QyApDocManagerReactor* reactor) { reactor->documentDestroyed(fileName); });
}

QyApDocument* QyApDocManagerImp::curDocument() const { return ApiDocumentOf(ActiveArxDoc()); }

void QyApDocManagerImp::GetRecentCommands(std::vector<CString>& commands) {
  // Entries already in the caller's vector stay in front.
  commands.insert(commands.end(), m_recent.begin(), m_recent.end());
}

QyApDocument* QyApDocManagerImp::document(const QyDbDatabase* database) const {
  if (database == nullptr) return nullptr;
  // The first live document working on the database, also one that was given it to work on;
  // else the document the database names.
  for (KvDocArx* live : KvDocArx::AllDocuments()) {
    if (live->DataBase() == database) return live->QyApDoc();
  }
  return database->imp()->GetDocument();
}

Qycore::ErrorStatus QyApDocManagerImp::openDocument(const TCHAR*) { return kNotImplemented; }
Qycore::ErrorStatus QyApDocManagerImp::newDocument() { return kNotImplemented; }
Qycore::ErrorStatus QyApDocManagerImp::closeDocument(QyApDocument*) { return kNotImplemented; }

void QyApDocManagerImp::pushResourceHandle(HINSTANCE instance) {
  // Saves what was current before the push. With A installed, pushing X then Y stores A, X and
  // leaves Y current; the first pop restores X, the second A.
  m_handles.push_back(m_pushed != nullptr ? m_pushed : AfxGetResourceHandle());
  m_pushed = instance;
  AfxSetResourceHandle(instance);
}

void QyApDocManagerImp::popResourceHandle() {
  if (m_handles.empty()) return;
  HINSTANCE restored = m_handles.back();
  m_handles.pop_back();
  AfxSetResourceHandle(restored);
  // The restored handle counts as pushed only while an older one remains saved. After the last pop
  // null is stored, so the next push reads the module state afresh.
  m_pushed = m_handles.empty() ? nullptr : restored;
}

namespace Kv {
QyApDocManager* qyDocManager() { return &QyApDocManagerImp::Get(); }
}  // namespace Kv
