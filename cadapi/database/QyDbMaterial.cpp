#include "cadapi/database/QyDbMaterial.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* MakeMaterial() { return new QyDbMaterial(); }
constexpr uint8_t kFiledVersion = 1;
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbMaterial, QyDbObject, &MakeMaterial)

const KvStringA& QyDbMaterial::getName() const {
  assertReadEnabled();
  return m_name;
}

void QyDbMaterial::setName(const KvStringA& name) {
  assertWriteEnabled();
  if (&name != &m_name) m_name = name;
}

const KvStringA& QyDbMaterial::getThreeJSMaterial() const {
  assertReadEnabled();
  return m_threeJSMaterial;
}

void QyDbMaterial::setThreeJSMaterial(const KvStringA& material) {
  assertWriteEnabled();
  if (&material != &m_threeJSMaterial) m_threeJSMaterial = material;
}

ErrorStatus QyDbMaterial::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeUInt8(kFiledVersion);
  filer->writeString(m_name.c_str());
  filer->writeString(m_threeJSMaterial.c_str());
  return Qycore::eOk;
}

ErrorStatus QyDbMaterial::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  // Later versions add fields behind these; the version is not examined.
  uint8_t version = 0;
  filer->readUInt8(&version);
  const char* text = nullptr;
  filer->readString(text);
  if (text != nullptr) m_name = text;
  text = nullptr;
  filer->readString(text);
  if (text != nullptr) m_threeJSMaterial = text;
  return Qycore::eOk;
}

// --- The database's material dictionary ---

QyDbObjectId QyDbDatabase::materialDictionaryId() const { return m_imp->materialDictionaryId(); }

ErrorStatus QyDbDatabase::getMaterialDictionary(QyDbDictionary*& dictionary, QyDb::OpenMode mode) {
  // A wrong class closes the object again and answers 46 with no dictionary.
  return Kv::OpenObjectAs(m_imp->materialDictionaryId(), mode, false, dictionary);
}
