#pragma once
// The read and write roads between a drawing file (or memory image) and a QyDbDatabase: the
// path check, opening or building the kit database, the conversion, and the disposal of what
// the conversion produced. Each call uses one object on the caller's stack, whose error text
// the module's interface object reports. One road runs at a time in the process.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dwgbridge/sdk/OdDbDatabase.h"
#include "platform/win/CString.h"

class KvArxLoadDwg;
class KvDocBase;
class KvOptDatabase;
class QyDbDatabase;

// Copies the path (either separator taken; "/" produced), gives its folder (what comes before
// the last separator, or the path itself when it has none) and checks that the file exists:
// "文件路径为空" for an empty path, "文件%s不存在" for a missing file. A status query that
// raises is not a failure ("CFile::GetStatus error" to the debugger output).
bool CheckReadFilePath(LPCTSTR path, CString& folder, CString& error);

// The font name with ".shx" when it has no extension (a "." followed by a non-empty text
// without separator).
CString AppendShxExtension(const CString& fontName);
// The folder of a path: what comes before its last separator; false when that is empty.
bool GetFolderOfPath(const CString& path, CString& folder);

// What one read produced: the kit database and the converter, released together.
class KvFastReadContent {
 public:
  KvFastReadContent(OdDbDatabasePtr database, KvOptDatabase* converter);
  KvFastReadContent(const KvFastReadContent&) = delete;
  KvFastReadContent& operator=(const KvFastReadContent&) = delete;
  virtual ~KvFastReadContent();
  KvOptDatabase* converter() const { return m_converter; }
  // Ends the content's life. The path is null after a failed conversion.
  static void dispose(KvFastReadContent* content, uint32_t readFlags, LPCTSTR path);

 private:
  OdDbDatabasePtr m_database;
  KvOptDatabase* m_converter;
};

// The databases a fast read filled with less than the whole drawing, by the file read; a
// whole read forgets the database. A save over that file is refused.
void KvRememberPartialRead(const QyDbDatabase* database, LPCTSTR path, uint32_t readFlags);
void KvForgetPartialRead(const QyDbDatabase* database);
bool KvIsPartialReadOf(const QyDbDatabase* database, LPCTSTR path);

class KvReadOpt {
 public:
  KvReadOpt() = default;
  KvReadOpt(const KvReadOpt&) = delete;
  KvReadOpt& operator=(const KvReadOpt&) = delete;
  virtual ~KvReadOpt() = default;

  // Reads the file, or the memory image when data is given, into the database. In PDF mode the
  // page of the PDF file is imported (page 1 for a page below 1) and converted instead;
  // "导入pdf文件失败.." when the import gives no drawing.
  bool read(QyDbDatabase* database, LPCTSTR path, int shareMode, bool allowCPConversion,
            LPCTSTR password, uint32_t readFlags, const unsigned char* data, int32_t length,
            bool partialLoad, LPCTSTR webFolder, bool pdf, int page);
  // The fast read of the loader's file on the loader's reader thread (desktop family; the
  // server's fails with a text and leaves the database as it was).
  bool fastRead(QyDbDatabase* database, KvArxLoadDwg* loader);
  // Imports the DWF file and converts it into the database; the DWF's background colour goes
  // to the out-pointer when one is given. "导入dwf文件失败.." when the import gives no drawing.
  bool importDwf(QyDbDatabase* database, LPCTSTR path, uint32_t* background);

  CString m_strError;
};

// Entities the kit refuses are left out of what a write produces, one by one: the others are
// written, and a write that succeeds leaves the entities it left out (class, handle and the
// kit's reason) in its error text, which is empty when it left out none.
class KvWriteOpt {
 public:
  KvWriteOpt() = default;
  KvWriteOpt(const KvWriteOpt&) = delete;
  KvWriteOpt& operator=(const KvWriteOpt&) = delete;
  virtual ~KvWriteOpt() = default;

  // A new kit database holding the source's drawing; false with the converter's text.
  bool buildOdDatabase(QyDbDatabase* source, OdDbDatabasePtr& database, KvDocBase* document,
                       int dwfExport, int pdfExport);
  // Saves to the path, or into a malloc'd buffer when both data and length are given (the
  // empty path then); "文件路径为空" when neither is given.
  bool write(QyDbDatabase* source, LPCTSTR path, LPCTSTR password, int version, int type,
             unsigned char** data, int32_t* length);
  // Exports the drawing as DWF; "文件路径为空" for an empty path, "导出dwf文件失败.." when the
  // exporter fails or warns.
  bool exportDwf(QyDbDatabase* source, LPCTSTR path);
  // Exports the drawing as PDF: the five texts are author, keywords, creator, title and
  // producer; the first size is the default page's height and the second its width (in
  // millimetres); with layouts the named layouts (or, without names, the model and every paper
  // layout that holds something) are written, each on the page of the size pair at the name's
  // position, else the model space alone. "文件路径为空" for an empty path; the exporter's
  // number and text, "Error: <kit error>" or "Unexpected error." on failure.
  bool exportPdf(QyDbDatabase* source, LPCTSTR path, LPCTSTR text1, LPCTSTR text2, LPCTSTR text3,
                 LPCTSTR text4, LPCTSTR text5, double firstSize, double secondSize, bool layouts,
                 const std::vector<CString>* layoutNames,
                 const std::vector<std::pair<int, int>>* pageSizes);

  CString m_strError;
  // What the last built database left out.
  CString m_strReport;
};

// The creation stamp every saved drawing carries: 1 January 2006, 12:00 local time, as a
// universal-time Julian date.
double KvSaveCreationJulianDate();
