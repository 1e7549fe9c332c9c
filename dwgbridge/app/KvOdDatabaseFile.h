#pragma once
// Opening a drawing file or memory image as a kit database and saving a kit database to a file
// or into memory. Failures leave their reason in the caller's error text (untouched on
// success). A save to a file never touches the target until the whole drawing is written: it
// goes into a temporary file created exclusively beside the target, which then replaces it.
#include <cstdint>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/CString.h"

class KvDocBase;

// The audit run before a save: every error report sets the error flag and goes to the debugger
// output with its four texts, every information report with its one; at its end the audit says
// "Audit error" or "Audit : ok." there.
class AuditInfo : public OdDbAuditInfo {
 public:
  AuditInfo() = default;
  AuditInfo(const AuditInfo&) = delete;
  AuditInfo& operator=(const AuditInfo&) = delete;
  ~AuditInfo() override;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override;
  void printInfo(const OdString& info) override;
  bool hasError() const { return m_error; }

 private:
  bool m_error = false;
};

// The protection a password asks for: RC4 through the base DSS and Diffie-Hellman provider,
// with a 40-bit key. Only recorded on the kit database.
OdSecurityParams KvPasswordSecurityParams(const OdString& password);

// Opens a drawing: the memory image when data is given, else the file. A read that the kit
// refuses with an error is not retried; one that gives no database without saying why is read
// once more with partial loading. The multi-threading option adds 1 to the host's MtMode, the
// no-recompute option switches dimension-block recomputing off; both for this read only.
bool OpenOdDatabase(LPCTSTR fileName, KvDocBase* owner, OdDbDatabasePtr& database, CString& error,
                    int shareMode, bool allowCPConversion, LPCTSTR password,
                    const unsigned char* data, int32_t length, bool partialLoad, bool mtMode,
                    bool noRecompute);

// Saves the database to the file, or into a malloc'd buffer (the caller frees it with free)
// when both data and length are given. A password cannot protect a DXF file, so a password
// save of a DXF fails. A drawing longer than a 32-bit length cannot go into memory.
bool SaveOdDatabase(LPCTSTR fileName, OdDbDatabase* database, CString& error, LPCTSTR password,
                    int version, int type, bool thumbnail, unsigned char** data, int32_t* length);
// The save after an audit with error fixing; the progress display is cleared afterwards.
bool SaveOdDatabaseWithAudit(LPCTSTR fileName, OdDbDatabase* database, CString& error,
                             LPCTSTR password, int version, int type, bool thumbnail,
                             unsigned char** data, int32_t* length);

// The length of a written drawing as a memory save hands it out: false when it is empty or does
// not fit a 32-bit length.
bool KvMemorySaveLength(uint64_t streamLength, int32_t& length);

// Writes through a temporary file beside the target that then replaces it.
class KvSaveTempFile {
 public:
  KvSaveTempFile() = default;
  KvSaveTempFile(const KvSaveTempFile&) = delete;
  KvSaveTempFile& operator=(const KvSaveTempFile&) = delete;
  virtual ~KvSaveTempFile() = default;
  // The path to write to: the target itself when it is empty or, with onlyWhenExists, when no
  // such file exists; else the first free "<target><n>.tmp", created empty and exclusively so
  // that no other writer takes the same name.
  CString GetSaveFileName(const CString& target, bool onlyWhenExists);
  // Moves the temporary file over the target in one step (the target stays as it was when
  // that fails); true at once when nothing is pending.
  bool copySaveFileToReal();

  CString m_strReal;
  CString m_strTemp;
};
