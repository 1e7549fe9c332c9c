#pragma once
// The modules a database is read from and written to files through: the DWG module, the DXF
// module and the module of the own drawing format. Each is a separately built library, found
// by file name in the folder of this library and bound through its exported "Init", which
// hands over the module's one implementation object; the API calls a module only through the
// interface below and the small forwarders made on the stack around a call. A forwarder made
// while no module is bound answers the failure its callers expect (3 for the DWG module, 3268
// for the own-format module), never a false success.
//
// The operations of each interface keep their order: the modules are built apart from this
// library and rely on it. The server family reads through its own DWG module interface.
#include <cstdint>
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "platform/win/CString.h"
#include "platform/win/CStringArray.h"
#include "platform/win/WinGdi.h"

class KvArxLoadDwg;
class KvOutTimeControl;
class QyDbDatabase;
class QyDbMText;

namespace Qycore {
// The read-content bits handed to the DWG module with a read.
using ReadContent = int32_t;
// What a read converts when nothing else is asked: every bit but 0x20000, 0x40000 and 0x80000
// after load; the host changes it with Kv::setReadContent.
extern ReadContent kReadAll;
// Asks the module to keep the entity handles of the file.
constexpr ReadContent kReadKeepHandles = 0x2;
}  // namespace Qycore

namespace QyDb {
// DWG and DXF file versions; 409 stands for the process default (Kv::setDefaultDwgVersion).
enum QyDbDwgVersion : int { kDefaultDwgVersion = 409 };
// Versions of the own drawing format.
enum QyDbKvgVersion : int { kKvgCurrentVersion = 0 };
// The formats a DWG module save writes, as save types; 4 asks for PDF.
constexpr SaveType kSaveDwg = static_cast<SaveType>(0);
constexpr SaveType kSaveDxf = static_cast<SaveType>(1);
constexpr SaveType kSavePdf = static_cast<SaveType>(4);
}  // namespace QyDb

// A module's summary cells: the key and a value the module fills with a malloc'd text.
using KvSummaryCells = std::vector<std::pair<const wchar_t*, wchar_t*>>;
using KvSummaryPairs = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// The DWG module.
class IOdbdNew2 {
 public:
  virtual ~IOdbdNew2() = default;
  virtual HBITMAP GetPreviewBmp(const wchar_t* fileName) = 0;
  virtual Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName,
                                          int shareMode, bool allowCodePageConversion,
                                          const wchar_t* password, Qycore::ReadContent content,
                                          unsigned char* data, int32_t dataLength, bool partialLoad,
                                          const wchar_t* webPath) = 0;
  virtual Qycore::ErrorStatus ImportPdf(QyDbDatabase* database, const wchar_t* fileName,
                                        int page) = 0;
  virtual bool getPdfProperties(const wchar_t* fileName, int& pageCount) = 0;
  virtual Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader) = 0;
  // Into memory: the module allocates the buffer with malloc; the caller frees it.
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, unsigned char** buffer,
                                     int32_t* bufferLength, const void* reserved,
                                     const wchar_t* password, QyDb::QyDbDwgVersion version,
                                     QyDb::SaveType type) = 0;
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                     const void* reserved, const wchar_t* password,
                                     QyDb::QyDbDwgVersion version, QyDb::SaveType type) = 0;
  virtual void Reserved() = 0;
  virtual void ReleaseObject(void* object) = 0;
  virtual bool ExportDWF(QyDbDatabase* database, const wchar_t* fileName) = 0;
  virtual bool ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result) = 0;
  virtual bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                         const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                         const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                         const CStringArray& texts,
                         const std::vector<std::pair<int, int>>& pairs) = 0;
  virtual bool MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix) = 0;
  virtual QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal) = 0;
  virtual bool getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells) = 0;
  virtual bool setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs) = 0;

  // Called by the module's "Init" and "Uninit".
  static void Init(IOdbdNew2* module);
  static void Uinit();
  static IOdbdNew2* Get();
  // Loads the module once from the folder of this library; true while it is loaded and bound.
  // A module whose "Init" refuses is freed and the answer is false.
  static bool AtuoLoadOdbd();
  // The same from the module file at the path (a ".dll" name as the platform maps it).
  static bool LoadOdbdFrom(const wchar_t* path);
  static void UnLoadOdbd();
};

// The older DWG module: the DWG module's operations without the two PDF ones, in the same order.
// No such module is part of this system; it is bound when one is present.
class IOdbdNew {
 public:
  virtual ~IOdbdNew() = default;
  virtual HBITMAP GetPreviewBmp(const wchar_t* fileName) = 0;
  virtual Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName,
                                          int shareMode, bool allowCodePageConversion,
                                          const wchar_t* password, Qycore::ReadContent content,
                                          unsigned char* data, int32_t dataLength, bool partialLoad,
                                          const wchar_t* webPath) = 0;
  virtual Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader) = 0;
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, unsigned char** buffer,
                                     int32_t* bufferLength, const void* reserved,
                                     const wchar_t* password, QyDb::QyDbDwgVersion version,
                                     QyDb::SaveType type) = 0;
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                     const void* reserved, const wchar_t* password,
                                     QyDb::QyDbDwgVersion version, QyDb::SaveType type) = 0;
  virtual void Reserved() = 0;
  virtual void ReleaseObject(void* object) = 0;
  virtual bool ExportDWF(QyDbDatabase* database, const wchar_t* fileName) = 0;
  virtual bool ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result) = 0;
  virtual bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                         const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                         const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                         const CStringArray& texts,
                         const std::vector<std::pair<int, int>>& pairs) = 0;
  virtual bool MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix) = 0;
  virtual QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal) = 0;
  virtual bool getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells) = 0;
  virtual bool setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs) = 0;

  static void Init(IOdbdNew* module);
  static void Uinit();
  static IOdbdNew* Get();
  // Loads the module once from the folder of this library, as the DWG module is loaded; a
  // module whose "Init" refuses is freed and the answer is false.
  static bool AtuoLoadOdbd();
  static void UnLoadOdbd();
};

// The DXF module.
class IKvDxf {
 public:
  virtual ~IKvDxf() = default;
  virtual Qycore::ErrorStatus readDxfFile(QyDbDatabase* database, const wchar_t* fileName) = 0;
  virtual Qycore::ErrorStatus writeDxfFile(QyDbDatabase* database, const wchar_t* fileName) = 0;
  virtual void Reserved() = 0;

  static void Init(IKvDxf* module);
  static void Uinit();
  static IKvDxf* Get();
  static bool AtuoLoad();
  static void UnLoad();
};

class QyDbExtents;

// The module of the own drawing format.
class IKvFile {
 public:
  virtual ~IKvFile() = default;
#ifdef KV_SERVER_FAMILY
  // The server's container files. The second text is not read; a content option, when given,
  // is where the display data stored in the file go (and, for a save, where they come from).
  virtual Qycore::ErrorStatus readFile(QyDbDatabase* database, const char* fileName,
                                       const char* text, void* contentOption) = 0;
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const char* text,
                                     long contentHash, QyDbExtents* extents, bool displayData,
                                     void* contentOption) = 0;
#else
  virtual HBITMAP GetPreviewBmp(const wchar_t* fileName) = 0;
  virtual Qycore::ErrorStatus readFile(QyDbDatabase* database, const wchar_t* fileName,
                                       const wchar_t* password, unsigned char* data,
                                       int32_t dataLength) = 0;
  // With buffer and bufferLength both given the drawing goes into a malloc'd buffer.
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName,
                                     const wchar_t* password, int option, unsigned char** buffer,
                                     int32_t* bufferLength, bool keepName) = 0;
  virtual void Reserved() = 0;
  virtual bool IsHavePassword(const wchar_t* fileName) = 0;
#endif

  static void Init(IKvFile* module);
  static void Uinit();
  static IKvFile* Get();
#ifndef KV_SERVER_FAMILY
  static bool AtuoLoad();
  static void UnLoad();
#endif
};

// The forwarder of the DWG module: making one loads the module on first need.
class COdDbOptNew2 {
 public:
  COdDbOptNew2();
  virtual ~COdDbOptNew2() = default;
  bool IsValid() const { return m_module != nullptr; }
  // The preview picture stored in the drawing file, owned by the caller; null without a module.
  HBITMAP GetPreviewBmp(const wchar_t* fileName);
  // 3 without a module; the reading mark is on and the error object cleared around the call.
  // The time-out control is accepted and not handed on.
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName, int shareMode,
                                  bool allowCodePageConversion, const wchar_t* password,
                                  Qycore::ReadContent content, unsigned char* data,
                                  int32_t dataLength, bool partialLoad, const wchar_t* webPath,
                                  KvOutTimeControl* control);
  Qycore::ErrorStatus ImportPdf(QyDbDatabase* database, const wchar_t* fileName, int page);
  Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader);
  // Into memory when buffer and bufferLength are both given, else to the file; 3 without a
  // module.
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const void* reserved,
                             const wchar_t* password, QyDb::QyDbDwgVersion version,
                             QyDb::SaveType type, unsigned char** buffer, int32_t* bufferLength);
  // False without a module.
  bool ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result);
  // The drawing as a DWF or PDF file; false without a module.
  bool ExportDWF(QyDbDatabase* database, const wchar_t* fileName);
  bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                 const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                 const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                 const CStringArray& texts, const std::vector<std::pair<int, int>>& pairs);
  // The module's object-to-world matrix of the normal; the identity without a module.
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal);
  // The page count of a PDF file; false (and the count untouched) without a module.
  bool getPdfProperties(const wchar_t* fileName, int& pageCount);
  // Transforms a text open for write; false without a module.
  bool MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix);
  // The custom summary information of a drawing file; false without a module.
  bool getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells);
  bool setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs);

 private:
  IOdbdNew2* m_module;
};

// The forwarder of the older DWG module: making one loads it on first need. Without a module
// every operation answers as for a missing DWG module: 3 for reads and saves, false, null, the
// identity matrix, nothing.
class COdDbOptNew {
 public:
  COdDbOptNew();
  virtual ~COdDbOptNew() = default;
  bool IsValid() const { return m_module != nullptr; }
  HBITMAP GetPreviewBmp(const wchar_t* fileName);
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName, int shareMode,
                                  bool allowCodePageConversion, const wchar_t* password,
                                  Qycore::ReadContent content, unsigned char* data,
                                  int32_t dataLength, bool partialLoad, const wchar_t* webPath,
                                  KvOutTimeControl* control);
  Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader);
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const void* reserved,
                             const wchar_t* password, QyDb::QyDbDwgVersion version,
                             QyDb::SaveType type, unsigned char** buffer, int32_t* bufferLength);
  // Saves of chosen objects are not supported: 3 whenever ids are given.
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const void* reserved,
                             const QyDbObjectIdArray* ids, const wchar_t* password,
                             QyDb::QyDbDwgVersion version, QyDb::SaveType type);
  void ReleaseObject(void* object);
  bool ExportDWF(QyDbDatabase* database, const wchar_t* fileName);
  bool ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result);
  bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                 const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                 const wchar_t* text5, double pageHeight, double pageWidth, bool flag,
                 const CStringArray& texts, const std::vector<std::pair<int, int>>& pairs);
  bool MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix);
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal);
  bool getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells);
  bool setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs);

 private:
  IOdbdNew* m_module;
};

// The forwarder of the own-format module; it loads nothing. Without a module both operations
// record "not loaded" in the process error object and answer 3268.
class CKvFileOpt {
 public:
  CKvFileOpt();
  virtual ~CKvFileOpt() = default;
  bool IsValid() const { return m_module != nullptr; }
  Qycore::ErrorStatus readFile(QyDbDatabase* database, const wchar_t* fileName,
                               const wchar_t* password, unsigned char* data, int32_t dataLength);
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName,
                             const wchar_t* password, int option, unsigned char** buffer,
                             int32_t* bufferLength, bool keepName);
  bool IsHavePassword(const wchar_t* fileName);
  // The preview picture stored in the file, owned by the caller; null without a module.
  HBITMAP GetPreviewBmp(const wchar_t* fileName);

 private:
  IKvFile* m_module;
};

namespace Kv {
// Sets Qycore::kReadAll.
void setReadContent(Qycore::ReadContent content);
// An own-format drawing: the first 64 bytes read, of which the first 24 are the UTF-16 text
// "KvDraw File" and a zero character.
bool IsKvgFile(const CString& fileName);
// The same test on a memory image; false for 64 bytes or fewer.
bool IsKvgFile(const unsigned char* data, int32_t length);
}  // namespace Kv
