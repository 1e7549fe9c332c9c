#include "cadapi/database/QyDbXrecord.h"

#include <map>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* MakeXrecord() { return new QyDbXrecord(); }
const TCHAR* const kDataName = _T("QyDbXrecordData");
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbXrecord, QyDbObject, &MakeXrecord)

QyDbXrecordImp::~QyDbXrecordImp() { Kv::qyutRelRb(m_data); }

void* QyDbXrecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }

void QyDbXrecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbXrecord::QyDbXrecord() : m_xrecordImp(new QyDbXrecordImp()) {}

QyDbXrecord::~QyDbXrecord() { delete m_xrecordImp; }

ErrorStatus QyDbXrecord::rbChain(resbuf** chain, QyDbDatabase* /*database*/) const {
  assertReadEnabled();
  if (chain != nullptr) *chain = Kv::DuplicateResBuf(m_xrecordImp->m_data);
  return Qycore::eOk;
}

ErrorStatus QyDbXrecord::setFromRbChain(const resbuf* chain, QyDbDatabase* /*database*/) {
  modifyStep();
  resbuf* copy = Kv::DuplicateResBuf(chain);
  Kv::qyutRelRb(m_xrecordImp->m_data);
  m_xrecordImp->m_data = copy;
  return Qycore::eOk;
}

void QyDbXrecord::SetInnerData(resbuf* chain) {
  modifyStep();
  m_xrecordImp->m_data = chain;
}

ErrorStatus QyDbXrecord::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  std::map<CString, resbuf*> map;
  if (m_xrecordImp->m_data != nullptr) map.emplace(CString(kDataName), m_xrecordImp->m_data);
  filer->writeXdataTempToFile(map);  // the map does not own the list
  return Qycore::eOk;
}

ErrorStatus QyDbXrecord::dwgInFields(QyDbDwgFiler* filer) {
  modifyStep();
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  Kv::qyutRelRb(m_xrecordImp->m_data);
  m_xrecordImp->m_data = nullptr;
  std::map<CString, resbuf*> map;
  filer->readXdataTempToFile(map);
  // The first entry's list, whatever its name; any further ones are not kept.
  for (auto& entry : map) {
    if (m_xrecordImp->m_data == nullptr)
      m_xrecordImp->m_data = entry.second;
    else
      Kv::qyutRelRb(entry.second);
  }
  return Qycore::eOk;
}
