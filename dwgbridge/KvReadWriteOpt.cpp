#include "dwgbridge/KvReadWriteOpt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvOdDatabaseFile.h"
#include "dwgbridge/KvOdText.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdResBuf.h"
#include "platform/win/CFile.h"
#include "platform/win/Debug.h"

namespace {

constexpr uint32_t kFastReading = 0x20000;

CString Text(const char* utf8) { return KvOdText::ToCString(OdString(utf8)); }

// The path with "/" for either separator.
CString Slashed(LPCTSTR path) {
  CString copy(path);
  copy.Replace(_T('\\'), _T('/'));
  return copy;
}

std::string LowerUtf8(const CString& path) {
  std::string text = KvOdText::ToUtf8(path.GetString());
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A Julian date of a universal time.
double JulianOf(std::time_t universal) {
  return static_cast<double>(universal) / 86400.0 + 2440587.5;
}

void SetJulian(OdDbDatabase* database, const char* name, double julian) {
  database->setSysVar(name, OdResBuf::newRb(40, julian).get());
}

// The kit database's ids keep their place while the reading converter looks at it; the option
// that keeps entity handles is the process's, so it is put back after each conversion.
class KeepHandleOption {
 public:
  explicit KeepHandleOption(uint32_t readFlags) : m_saved(Kv::IsSupportEntHandle()) {
    if ((readFlags & KvOptDatabase::kReadKeepEntityHandles) == 0) Kv::SetIsSupportEntHandle(false);
  }
  KeepHandleOption(const KeepHandleOption&) = delete;
  KeepHandleOption& operator=(const KeepHandleOption&) = delete;
  ~KeepHandleOption() { Kv::SetIsSupportEntHandle(m_saved); }

 private:
  bool m_saved;
};

// The document whose progress bar shows a read into the database. The server family shows it
// on the target database's own document, whose information face the host observes; none for a
// database without a document, and none in the desktop family, where reads show no progress
// here.
KvDocBase* ProgressOwnerOf(QyDbDatabase* database) {
#ifdef KV_SERVER_FAMILY
  QyApDocument* document =
      database != nullptr && database->imp() != nullptr ? database->imp()->GetDocument() : nullptr;
  return document != nullptr ? document->Doc() : nullptr;
#else
  (void)database;
  return nullptr;
#endif
}

}  // namespace

bool CheckReadFilePath(LPCTSTR path, CString& folder, CString& error) {
  const CString copy = Slashed(path != nullptr ? path : _T(""));
  if (copy.IsEmpty()) {
    error = Text("文件路径为空");
    return false;
  }
  const int at = copy.ReverseFind(_T('/'));
  if (at >= 0) folder = copy.Left(at);
  try {
    CFileStatus status;
    if (!CFile::GetStatus(copy.GetString(), status)) {
      error = Text("文件") + copy + Text("不存在");
      return false;
    }
  } catch (CFileException* e) {
    e->Delete();
    OutputDebugString(_T("CFile::GetStatus error"));
  }
  return true;
}

CString AppendShxExtension(const CString& fontName) {
  if (fontName.IsEmpty()) return fontName;
  const int dot = fontName.ReverseFind(_T('.'));
  if (dot >= 0) {
    const CString after = fontName.Mid(dot + 1);
    if (!after.IsEmpty() && after.Find(_T('\\')) < 0 && after.Find(_T('/')) < 0) return fontName;
  }
  return fontName + _T(".shx");
}

bool GetFolderOfPath(const CString& path, CString& folder) {
  const CString copy = Slashed(path.GetString());
  const int at = copy.ReverseFind(_T('/'));
  folder = at >= 0 ? copy.Left(at) : CString();
  return !folder.IsEmpty();
}

KvFastReadContent::KvFastReadContent(OdDbDatabasePtr database, KvOptDatabase* converter)
    : m_database(std::move(database)), m_converter(converter) {}

KvFastReadContent::~KvFastReadContent() {
  // The converter looks into the kit database: it goes first.
  delete m_converter;
  m_database = OdDbDatabasePtr();
}

void KvFastReadContent::dispose(KvFastReadContent* content, uint32_t, LPCTSTR) {
  // Drawings with TArch objects are not handed on in this build: the content goes at once.
  delete content;
}

bool KvReadOpt::read(QyDbDatabase* database, LPCTSTR path, int shareMode, bool allowCPConversion,
                     LPCTSTR password, uint32_t readFlags, const unsigned char* data,
                     int32_t length, bool partialLoad, LPCTSTR webFolder, bool pdf, int) {
  if (pdf) {
    m_strError = Text("导入pdf文件失败..");
    return false;
  }
  if (database == nullptr) {
    m_strError = Text("没有目标数据库");
    return false;
  }
  // A memory image has no folder of its own: nothing is looked for beside it.
  CString folder;
  if (data == nullptr && !CheckReadFilePath(path, folder, m_strError)) return false;
  const CString name = path != nullptr ? Slashed(path) : CString();
  KvDocBase* owner = ProgressOwnerOf(database);
  CKvDwg50AppSetDoc progress(owner);
  const bool fast = (readFlags & kFastReading) != 0;
  OdDbDatabasePtr kit;
  if (!OpenOdDatabase(name.GetString(), owner, kit, m_strError, shareMode, allowCPConversion,
                      password, data, length, fast ? true : partialLoad, false, false)) {
    return false;
  }
  KvOptDatabase::VisitedDrawings visited;
  if (data == nullptr) visited.insert(LowerUtf8(name));
  std::unique_ptr<KvSetFastReading> fastReading;
  if (fast) fastReading = std::make_unique<KvSetFastReading>();
  auto* content =
      new KvFastReadContent(kit, new KvOptDatabase(kit.get(), database, nullptr, folder.GetString(),
                                                   nullptr, webFolder, nullptr));
  bool converted = false;
  {
    KeepHandleOption handles(readFlags);
    converted = content->converter()->Od2Qy(visited, readFlags);
    if (!converted) m_strError = content->converter()->errorText();
  }
  KvFastReadContent::dispose(content, readFlags, converted ? name.GetString() : nullptr);
  return converted;
}

bool KvReadOpt::fastRead(QyDbDatabase*, KvArxLoadDwg*) {
  m_strError = Text("快速读取不可用");
  return false;
}

bool KvReadOpt::importDwf(QyDbDatabase*, LPCTSTR path, uint32_t*) {
  CString folder;
  if (!CheckReadFilePath(path, folder, m_strError)) return false;
  m_strError = Text("导入dwf文件失败..");
  return false;
}

double KvSaveCreationJulianDate() {
  std::tm local{};
  local.tm_year = 2006 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 1;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return JulianOf(std::mktime(&local));
}

namespace {

// The drawing's summary goes with it: its texts (the server's database keeps none) under the
// system's own comments, and its custom properties in their order.
void CopySummaryInfo(QyDbDatabase* source, OdDbDatabase* database) {
  OdDbDatabaseSummaryInfo summary = database->summaryInfo();
  summary.comments = KvOdText::FromCString(QyDbDatabaseImp::DefaultComments());
#ifndef KV_SERVER_FAMILY
  summary.title = KvOdText::FromCString(source->getTitle().GetString());
  summary.subject = KvOdText::FromCString(source->getSubject().GetString());
  summary.author = KvOdText::FromCString(source->getAuthor().GetString());
  summary.keywords = KvOdText::FromCString(source->getKeywords().GetString());
#endif
  database->setSummaryInfo(summary);
  const QyDbDatabaseImp* imp = source->imp();
  for (int i = 0; i < imp->numCustomInfo(); ++i) {
    TCHAR* key = nullptr;
    TCHAR* value = nullptr;
    if (imp->getCustomSummaryInfo(i, &key, &value))
      database->setCustomSummaryInfo(KvOdText::FromCString(key), KvOdText::FromCString(value));
    std::free(key);
    std::free(value);
  }
}

}  // namespace

bool KvWriteOpt::buildOdDatabase(QyDbDatabase* source, OdDbDatabasePtr& database,
                                 KvDocBase* document, int dwfExport, int pdfExport) {
  try {
    database = KvDwgApp().createDatabase(true);
    CopySummaryInfo(source, database.get());
    KvOptDatabase converter(database.get(), source, document, nullptr, nullptr, nullptr, nullptr);
    converter.setExportMarks(dwfExport, pdfExport);
    if (!converter.Qy2Od()) {
      m_strError = converter.errorText();
      return false;
    }
    // The stamps are the save's, whatever the source held.
    SetJulian(database.get(), "$TDUCREATE", KvSaveCreationJulianDate());
    SetJulian(database.get(), "$TDUUPDATE", JulianOf(std::time(nullptr)));
    return true;
  } catch (const OdError& e) {
    m_strError.Format(_T("Error: %s"), Text(e.description()).GetString());
  } catch (...) {
    m_strError = _T("Unexpected error.");
  }
  return false;
}

bool KvWriteOpt::write(QyDbDatabase* source, LPCTSTR path, LPCTSTR password, int version, int type,
                       unsigned char** data, int32_t* length) {
  const bool toMemory = data != nullptr && length != nullptr;
  if (toMemory) {
    *data = nullptr;
    *length = 0;
  }
  if (!toMemory && (path == nullptr || *path == 0)) {
    m_strError = Text("文件路径为空");
    return false;
  }
  if (source == nullptr) {
    m_strError = Text("没有要保存的数据库");
    return false;
  }
  CKvDwg50AppSetDoc progress(nullptr);
  OdDbDatabasePtr kit;
  if (!buildOdDatabase(source, kit, nullptr, 0, 0)) return false;
  void* preview = nullptr;
  int previewSize = 0;
  source->imp()->GetPrvViewImageData(preview, previewSize);
  const bool thumbnail = preview != nullptr && previewSize >= 1;
  if (thumbnail) {
    const auto* bytes = static_cast<const uint8_t*>(preview);
    kit->setThumbnailBitmap(std::vector<uint8_t>(bytes, bytes + previewSize));
  }
  const CString name = toMemory ? CString() : Slashed(path);
  return SaveOdDatabaseWithAudit(name.GetString(), kit.get(), m_strError, password, version, type,
                                 thumbnail, data, length);
}

bool KvWriteOpt::exportDwf(QyDbDatabase*, LPCTSTR path) {
  m_strError = Text(path == nullptr || *path == 0 ? "文件路径为空" : "导出dwf文件失败..");
  return false;
}

bool KvWriteOpt::exportPdf(QyDbDatabase*, LPCTSTR path) {
  m_strError = Text(path == nullptr || *path == 0 ? "文件路径为空" : "导出pdf文件失败..");
  return false;
}
