// The server family's read and save roads: through the DWG module interface alone, which the
// server's drawing library loads at its start; nothing here loads a module.
#include <utility>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "kernel/core/KvKernel.h"

using Qycore::ErrorStatus;

namespace {
// The container file module the server's drawing library installs; not owned.
IKvFile* g_fileModule = nullptr;
}  // namespace

void IKvFile::Init(IKvFile* module) { g_fileModule = module; }
void IKvFile::Uinit() { g_fileModule = nullptr; }
IKvFile* IKvFile::Get() { return g_fileModule; }

ErrorStatus QyDbDatabaseImp::readDwgFile(const char* fileName, int shareMode,
                                         bool allowCodePageConversion, const char* password,
                                         Qycore::ReadContent content,
                                         std::function<KvStringA(const KvStringA&)> mapText) {
  ReInit();
  if (fileName == nullptr || *fileName == 0) {
    EndRead(true, _T(""));
    return Qycore::eOk;
  }
  const ErrorStatus status = CTeighaOpt().readDwgFile(
      m_owner, fileName, shareMode, allowCodePageConversion, password, content, std::move(mapText));
  EndRead(status == Qycore::eOk, fileName);
  return status;
}

ErrorStatus QyDbDatabaseImp::readDwfFile(const char* fileName, bool reinitialise,
                                         unsigned long* result) {
  if (reinitialise) ReInit();
  const bool imported = CTeighaOpt().ImportDWF(m_owner, fileName, result);
  EndRead(imported, fileName != nullptr ? fileName : _T(""));
  return imported ? Qycore::eOk : Qycore::eNotApplicable;
}

ErrorStatus QyDbDatabase::readDwgFile(const char* fileName, int shareMode,
                                      bool allowCodePageConversion, const char* password,
                                      Qycore::ReadContent content,
                                      std::function<KvStringA(const KvStringA&)> mapText) {
  return m_imp->readDwgFile(fileName, shareMode, allowCodePageConversion, password, content,
                            std::move(mapText));
}

ErrorStatus QyDbDatabase::saveAs(const char* fileName, const void* reserved, const char* text,
                                 QyDb::QyDbDwgVersion version, QyDb::SaveType type,
                                 unsigned char** buffer, int32_t* bufferLength) {
  // Nothing is handed back in memory: the outputs say so rather than keep what they held.
  if (buffer != nullptr) *buffer = nullptr;
  if (bufferLength != nullptr) *bufferLength = 0;
  const ErrorStatus status = CTeighaOpt().saveAs(this, fileName, reserved, text, version, type);
  if (status == Qycore::eOk) {
    const bool toMemory = buffer != nullptr && bufferLength != nullptr;
    if (!toMemory) m_imp->SetDocumentFileName(fileName);
    m_imp->SetModifyed(false);
  }
  return status;
}

ErrorStatus QyDbDatabaseImp::readKvFile(const char* fileName, const char* text, bool reinitialise,
                                        void* contentOption) {
  if (reinitialise) ReInit();
  IKvFile* module = IKvFile::Get();
  if (module == nullptr) return Qycore::eInvalidInput;
  ErrorStatus status;
  {
    KvSetCallReadOpt reading;
    status = module->readFile(m_owner, fileName, text, contentOption);
  }
  const char* name = fileName != nullptr ? fileName : "";
  EndRead(true, name);
  if (status != Qycore::eOk) {
    KvStringA line;
    line.Format("readKvFile error:%d,%s", static_cast<int>(status), name);
    Kv::WriteLog(line);
  }
  return status;
}

ErrorStatus QyDbDatabase::writeKvFile(const char* fileName, int /*version*/, const char* text,
                                      int /*reserved*/, long contentHash, bool displayData,
                                      void* contentOption) {
  QyDbExtents extents;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (Kv::GetQyDbDatabaseBound(this, minX, minY, maxX, maxY, QyDbObjectId()))
    extents.set(QyGePoint3d(minX, minY, 0), QyGePoint3d(maxX, maxY, 0));
  IKvFile* module = IKvFile::Get();
  if (module == nullptr) return Qycore::eInvalidInput;
  const ErrorStatus status =
      module->saveAs(this, fileName, text, contentHash, &extents, displayData, contentOption);
  if (status == Qycore::eOk) {
    m_imp->SetDocumentFileName(fileName);
    m_imp->SetModifyed(false);
  }
  return status;
}

void QyDbDatabase::initCreateBackgroundObject(std::function<QyDbEntity*()> factory) {
  m_imp->initCreateBackgroundObject(std::move(factory));
}

QyDbObjectId QyDbDatabase::getBackgroundObjectId() const { return m_imp->getBackgroundObjectId(); }

void QyDbDatabaseImp::BuildBackgroundObject() {
  m_backgroundObjectId.setNull();
  if (!m_backgroundFactory) return;
  QyDbEntity* entity = m_backgroundFactory();
  if (entity == nullptr) return;
  // The object is no part of the drawing: a temporary handle keeps every handle a file may
  // bring free for the file's own objects, which would otherwise be filed under new handles and
  // lose the references to them.
  const bool foreign = entity->objectId().isValid();
  QyDbObjectId id;
  ErrorStatus status;
  {
    KvSetAllocTempObjectMaxHandle temporary(m_owner);
    status = addQyDbObject(id, entity, nullptr, false);
  }
  if (status != Qycore::eOk) {
    // An entity of another database is not this one's to delete.
    if (!foreign) delete entity;
    return;
  }
  entity->close();
  m_backgroundObjectId = id;
}

void QyDbDatabaseImp::enableUndo(bool enable) {
  m_recordUndoDefault = enable;
  delete m_undo;
  m_undo = new KvUndo(enable, this);
}
