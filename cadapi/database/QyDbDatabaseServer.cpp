// The server family's read and save roads: through the DWG module interface alone, which the
// server's drawing library loads at its start; nothing here loads a module.
#include <utility>

#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"

using Qycore::ErrorStatus;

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
