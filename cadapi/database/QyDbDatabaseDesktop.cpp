// The read and save roads of the database, desktop family only (see QyDbDatabaseImpDesktop.cpp).
#include "cadapi/database/QyDbDatabase.h"

#include <cstdio>
#include <cstring>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvDxfOpt.h"
#include "cadapi/runtime/ArxData.h"
#include "platform/win/CFile.h"

using Qycore::ErrorStatus;

ErrorStatus QyDbDatabase::readDwgFile(const wchar_t* fileName, int shareMode,
                                      bool allowCodePageConversion, const wchar_t* password,
                                      int content, unsigned char* data, int32_t dataLength) {
  return m_imp->readDwgFile(fileName, shareMode, allowCodePageConversion, password, true, content,
                            data, dataLength, nullptr, false, nullptr);
}

ErrorStatus QyDbDatabase::saveAs(const wchar_t* fileName, const void* reserved,
                                 const wchar_t* password, QyDb::QyDbDwgVersion version,
                                 QyDb::SaveType type, unsigned char** buffer, int32_t* bufferLength,
                                 bool keepName) {
  if (version == QyDb::kDefaultDwgVersion)
    version = static_cast<QyDb::QyDbDwgVersion>(Kv::defaultDwgVersion());
  const ErrorStatus status = COdDbOptNew2().saveAs(this, fileName, reserved, password, version,
                                                   type, buffer, bufferLength);
  if (status == Qycore::eOk && !keepName) {
    const bool toMemory = buffer != nullptr && bufferLength != nullptr;
    if (!toMemory) m_imp->SetDocumentFileName(fileName);
    m_imp->SetModifyed(false);
  }
  return status;
}

ErrorStatus QyDbDatabase::readKvFile(const wchar_t* fileName, const wchar_t* password,
                                     unsigned char* data, int32_t dataLength) {
  return m_imp->readKvFile(fileName, password, data, dataLength);
}

ErrorStatus QyDbDatabase::writeKvFile(const wchar_t* fileName, QyDb::QyDbKvgVersion version,
                                      const wchar_t* password, int option, unsigned char** buffer,
                                      int32_t* bufferLength, bool keepName) {
  return m_imp->writeKvFile(fileName, version, password, option, buffer, bufferLength, keepName);
}
