#include "cadapi/database/QyDbRasterImageDef.h"

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeDefinition() { return new QyDbRasterImageDef(); }

// Only the desktop family counts and deletes temporary files; the server family keeps the
// names alone.
bool IsTempFileName(const CString& name) {
  return name.Find(QyDbRasterImageDef::kTempFileMarker) >= 0;
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRasterImageDef, QyDbObject, &MakeDefinition)

QyDbRasterImageDefImp::QyDbRasterImageDefImp()
    : m_deleter(new QyDbRasterImageDefImpDelTempFile()) {}

QyDbRasterImageDefImp::~QyDbRasterImageDefImp() { delete m_deleter; }

ErrorStatus QyDbRasterImageDefImp::setSourceFileName(const TCHAR* name) {
  m_sourceFileName = name != nullptr ? name : _T("");
  if constexpr (!kv::kServerFamily) {
    if (IsTempFileName(m_sourceFileName)) m_deleter->Add(m_sourceFileName);
  }
  return Qycore::eOk;
}

QyDbRasterImageDef::QyDbRasterImageDef() : m_rasterImp(new QyDbRasterImageDefImp()) {}

QyDbRasterImageDef::~QyDbRasterImageDef() { delete m_rasterImp; }

ErrorStatus QyDbRasterImageDef::setSourceFileName(const TCHAR* name) {
  modifyStep();
  return m_rasterImp->setSourceFileName(name);
}

const TCHAR* QyDbRasterImageDef::sourceFileName() const {
  assertReadEnabled();
  return m_rasterImp->sourceFileName();
}

ErrorStatus QyDbRasterImageDef::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeString(m_rasterImp->sourceFileName());
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImageDef::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  TCHAR* text = nullptr;
  filer->readString(&text);
  m_rasterImp->setSourceFileName(text);
  Kv::qyutDelString(text);
  return Qycore::eOk;
}
