#include "dwgbridge/app/KvOdDatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/sdk/OdStreamBuf.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

CString Text(const char* utf8) { return KvOdText::ToCString(OdString(utf8)); }

// Writes every byte to the descriptor; false on the first failure.
bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The written drawing goes into a file created exclusively beside the target, is flushed to the
// disk and then renamed over the target: a failure on the way leaves the target as it was.
void ReplaceFileWith(const std::string& target, const std::vector<uint8_t>& bytes) {
  std::string pattern = target + ".kvsave-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw OdError(eFileAccessError, target);
  const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(name.data(), target.c_str()) != 0) {
    ::unlink(name.data());
    throw OdError(eFileAccessError, target);
  }
}

void ClearProgress() { KvDwgApp().ResetProgress(); }

// "<what><name>失败,详细信息:<detail>", the texts of a failed read or save.
CString Failure(const char* what, const CString& name, const CString& detail) {
  return Text(what) + KvOdText::PathInText(name.GetString()) + Text("失败,详细信息:") + detail;
}

}  // namespace

AuditInfo::~AuditInfo() { OutputDebugString(m_error ? _T("Audit error") : _T("Audit : ok.")); }

void AuditInfo::printError(const OdString& name, const OdString& value, const OdString& validation,
                           const OdString& defaultValue) {
  m_error = true;
  CString line;
  line.Format(_T("%s %s %s %s\n"), KvOdText::ToCString(name).GetString(),
              KvOdText::ToCString(value).GetString(), KvOdText::ToCString(validation).GetString(),
              KvOdText::ToCString(defaultValue).GetString());
  OutputDebugString(line.GetString());
}

void AuditInfo::printInfo(const OdString& info) {
  CString line;
  line.Format(_T("%s\n"), KvOdText::ToCString(info).GetString());
  OutputDebugString(line.GetString());
}

OdSecurityParams KvPasswordSecurityParams(const OdString& password) {
  OdSecurityParams params;
  params.nFlags = 1;
  params.password = password;
  params.nProvType = 13;
  params.provName = OdString("Microsoft Base DSS and Diffie-Hellman Cryptographic Provider");
  params.nAlgId = 0x6801;
  params.nKeyLength = 40;
  return params;
}

OdDbDatabasePtr CKvDwg50App::ReadOdDatabase(KvDocBase* owner, const OdString& fileName,
                                            OdString* error, bool allowCPConversion,
                                            bool partialLoad, int shareMode,
                                            const OdString& password, const unsigned char* data,
                                            int32_t length) {
  m_pInfoOwner = owner;
  try {
    if (data != nullptr) {
      OdMemoryStreamPtr stream = OdMemoryStream::createNew(2048);
      if (stream.isNull() || length < 0) {
        if (error != nullptr) *error = OdString("分配内存失败...");
        return OdDbDatabasePtr();
      }
      stream->putBytes(data, static_cast<size_t>(length));
      stream->seek(0);
      return readFile(stream.get(), allowCPConversion, partialLoad, password);
    }
    return readFile(fileName, allowCPConversion, partialLoad, shareMode, password);
  } catch (const OdError& e) {
    if (error != nullptr) *error = OdString(e.description());
    return OdDbDatabasePtr();
  }
}

bool OpenOdDatabase(LPCTSTR fileName, KvDocBase* owner, OdDbDatabasePtr& database, CString& error,
                    int shareMode, bool allowCPConversion, LPCTSTR password,
                    const unsigned char* data, int32_t length, bool partialLoad, bool mtMode,
                    bool noRecompute) {
  const CString name = fileName != nullptr ? CString(fileName) : CString();
  try {
    OdString sdkPassword;
    if (password != nullptr && *password != 0) sdkPassword = KvOdText::FromCString(password);
    CKvDwg50App& app = KvDwgApp();
    // The options hold for this read: later reads find the host as it was.
    struct RestoreOptions {
      CKvDwg50App& app;
      int mtMode;
      bool recompute;
      ~RestoreOptions() {
        app.setMtMode(mtMode);
        app.setRecomputeDimBlocksRequired(recompute);
      }
    } restore{app, app.getMtMode(), app.getRecomputeDimBlocksRequired()};
    if (mtMode) app.setMtMode(app.getMtMode() | 1);
    if (noRecompute) app.setRecomputeDimBlocksRequired(false);
    OdString readError;
    database =
        app.ReadOdDatabase(owner, KvOdText::PathFromCString(name.GetString()), &readError,
                           allowCPConversion, partialLoad, shareMode, sdkPassword, data, length);
    if (!database.isNull()) return true;
    // The kit said why: reading again would say the same.
    if (!readError.isEmpty()) {
      error = Failure("读取文件", name, KvOdText::ToCString(readError));
      return false;
    }
    if (!partialLoad)
      return OpenOdDatabase(fileName, owner, database, error, shareMode, allowCPConversion,
                            password, data, length, true, false, false);
    error = Text("读取文件") + KvOdText::PathInText(name.GetString()) + Text("失败");
    return false;
  } catch (const OdError& e) {
    error = Failure("读取文件", name, Text(e.description()));
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // A library below the reader refused what the file held (a length, a number).
    error = Text("未知异常错误，文件存在问题");
  }
  return false;
}

bool KvMemorySaveLength(uint64_t streamLength, int32_t& length) {
  if (streamLength == 0 || streamLength > static_cast<uint64_t>(INT32_MAX)) return false;
  length = static_cast<int32_t>(streamLength);
  return true;
}

bool SaveOdDatabase(LPCTSTR fileName, OdDbDatabase* database, CString& error, LPCTSTR password,
                    int version, int type, bool thumbnail, unsigned char** data, int32_t* length) {
  const CString name = fileName != nullptr ? CString(fileName) : CString();
  const bool toMemory = data != nullptr && length != nullptr;
  if (toMemory) {
    *data = nullptr;
    *length = 0;
  }
  try {
    if (database == nullptr) throw OdError(eInvalidInput, "no database");
    const bool hasPassword = password != nullptr && *password != 0;
    // A DXF file cannot be protected: writing it anyway would hand out the drawing unprotected.
    if (hasPassword && type == OdDb::kDxf) {
      error = Failure("保存文件", name, Text("DXF文件不能设置密码"));
      ClearProgress();
      return false;
    }
    if (hasPassword)
      database->setSecurityParams(KvPasswordSecurityParams(KvOdText::FromCString(password)));
    database->closeInput();
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(2048);
    database->writeFile(stream.get(), static_cast<OdDb::SaveType>(type), version, thumbnail);
    if (toMemory) {
      int32_t size = 0;
      if (!KvMemorySaveLength(stream->length(), size)) return false;
      auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size)));
      if (buffer == nullptr) return false;
      stream->seek(0);
      stream->getBytes(buffer, static_cast<size_t>(size));
      *data = buffer;
      *length = size;
      return true;
    }
    ReplaceFileWith(KvOdText::PathToUtf8(name.GetString()), stream->data());
    return true;
  } catch (const OdError& e) {
    error = Failure("保存文件", name, Text(e.description()));
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    error = Text("未知异常错误");
  }
  ClearProgress();
  return false;
}

bool SaveOdDatabaseWithAudit(LPCTSTR fileName, OdDbDatabase* database, CString& error,
                             LPCTSTR password, int version, int type, bool thumbnail,
                             unsigned char** data, int32_t* length) {
  std::setlocale(LC_TIME, "");
  AuditInfo audit;
  audit.setFixErrors(true);
  audit.setPrintDest(OdDbAuditInfo::kBoth);
  bool saved = false;
  try {
    if (database != nullptr) database->auditDatabase(&audit);
    saved =
        SaveOdDatabase(fileName, database, error, password, version, type, thumbnail, data, length);
  } catch (const OdError& e) {
    error = Failure("保存文件", fileName != nullptr ? CString(fileName) : CString(),
                    Text(e.description()));
  }
  ClearProgress();
  return saved;
}

CString KvSaveTempFile::GetSaveFileName(const CString& target, bool onlyWhenExists) {
  if (target.IsEmpty()) return target;
  m_strReal.Empty();
  m_strTemp.Empty();
  const std::string real = KvOdText::PathToUtf8(target.GetString());
  if (onlyWhenExists && ::access(real.c_str(), F_OK) != 0) return target;
  for (int n = 1; n < 100000; ++n) {
    CString candidate;
    candidate.Format(_T("%s%d.tmp"), target.GetString(), n);
    const std::string path = KvOdText::PathToUtf8(candidate.GetString());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    ::close(fd);
    m_strTemp = candidate;
    m_strReal = target;
    return candidate;
  }
  return target;
}

bool KvSaveTempFile::copySaveFileToReal() {
  if (m_strTemp.IsEmpty()) return true;
  const std::string temp = KvOdText::PathToUtf8(m_strTemp.GetString());
  const std::string real = KvOdText::PathToUtf8(m_strReal.GetString());
  // One rename replaces the target: there is no moment without either file.
  const bool moved = std::rename(temp.c_str(), real.c_str()) == 0;
  if (!moved) OutputDebugString(_T("copySaveFileToReal failed"));
  m_strReal.Empty();
  m_strTemp.Empty();
  return moved;
}
