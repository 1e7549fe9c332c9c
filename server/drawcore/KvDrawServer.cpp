#include "server/drawcore/KvDrawServer.h"

#include "cadapi/database/KvMainDatabase.h"
#include "kernel/core/KvKernel.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvDrawServerImp.h"
#include "server/drawcore/KvOcxObject.h"
#include "server/platform/KvTypes.h"

namespace {

// A control object of the list with its 2000 x 2000 view; its document becomes the active one.
KvOcxObject* NewServedOcx() {
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  if (list == nullptr) return nullptr;
  KvOcxObject* ocx = list->Alloc();
  KvRect frame(0, 0, 2000, 2000);
  ocx->GetDoc()->CreateView(nullptr, nullptr, false, &frame);
  Kv::SetActiveDoc(ocx->GetDoc());
  return ocx;
}

}  // namespace

KvDrawServerImp::~KvDrawServerImp() {
  KvOcxObjectObjectAlloc* list = KvDrawData::Get().ocxList;
  if (list == nullptr) return;
  if (m_ocx != nullptr) list->Free(m_ocx);
  if (m_backgroundOcx != nullptr) list->Free(m_backgroundOcx);
}

bool KvDrawServerImp::create() {
  if (m_backgroundOcx == nullptr) {
    m_backgroundOcx = NewServedOcx();
    if (m_backgroundOcx != nullptr) m_backgroundDatabase = m_backgroundOcx->GetDoc()->DataBase();
  }
  if (m_ocx != nullptr) return true;
  m_ocx = NewServedOcx();
  if (m_ocx != nullptr) {
    m_database = m_ocx->GetDoc()->DataBase();
    Kv::SetMainDatabase(m_database, true);
  }
  return true;
}

KvDrawServer::KvDrawServer() : m_imp(new KvDrawServerImp()) {}

KvDrawServer::~KvDrawServer() { delete m_imp; }

bool KvDrawServer::create() { return m_imp->create(); }

KvOcxObject* KvDrawServer::getOcx() const { return m_imp->m_ocx; }
QyDbDatabase* KvDrawServer::getDatabase() const { return m_imp->m_database; }
KvOcxObject* KvDrawServer::getBackgroundOcx() const { return m_imp->m_backgroundOcx; }
QyDbDatabase* KvDrawServer::getBackgroundDatabase() const { return m_imp->m_backgroundDatabase; }
