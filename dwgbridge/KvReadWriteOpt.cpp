#include "dwgbridge/KvReadWriteOpt.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#ifndef KV_SERVER_FAMILY
#include "cadapi/fastload/KvArxLoadDwg.h"
#endif
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/app/KvOdDatabaseFile.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dwfpdf/KvExportDwfPdf.h"
#include "dwgbridge/dwfpdf/KvImportDwfPdf.h"
#include "dwgbridge/values/KvOdText.h"
#ifndef KV_SERVER_FAMILY
#include "dwgbridge/app/KvTzFileProcess.h"
#include "kernel/desktop/KvBridgeServices.h"
#endif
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
  std::string text = KvOdText::PathToUtf8(path.GetString());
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
      error = Text("文件") + KvOdText::PathInText(copy.GetString()) + Text("不存在");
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

void KvFastReadContent::dispose(KvFastReadContent* content, uint32_t readFlags, LPCTSTR path) {
#ifdef KV_SERVER_FAMILY
  (void)readFlags, (void)path;
#else
  // A drawing with TArch objects goes on to a worker, which takes the kit database's last use:
  // the converter, which looks into it, goes first. The document is looked at only when the
  // read asks for the job and the host is ready for it.
  constexpr uint32_t kReadTArchJob = 0x80000;
  QyDbDatabase* database = content != nullptr ? content->m_converter->qyDatabase() : nullptr;
  if (database != nullptr && path != nullptr && *path != 0 && (readFlags & kReadTArchJob) != 0 &&
      database->isHaveTzEntity() && Kv::isReadyProcessTz()) {
    QyApDocument* document = database != nullptr ? database->imp()->GetDocument() : nullptr;
    KvDocArx* doc = document != nullptr ? document->Doc() : nullptr;
    const HWND window = doc != nullptr ? doc->GetViewWindow() : nullptr;
    OdDbDatabasePtr kit = content->m_database;
    delete content->m_converter;
    content->m_converter = nullptr;
    content->m_database = OdDbDatabasePtr();
    KvHandOverTzDrawing(kit, readFlags, path, window);
  }
#endif
  delete content;
}

bool KvReadOpt::read(QyDbDatabase* database, LPCTSTR path, int shareMode, bool allowCPConversion,
                     LPCTSTR password, uint32_t readFlags, const unsigned char* data,
                     int32_t length, bool partialLoad, LPCTSTR webFolder, bool pdf, int page) {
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
  if (pdf) {
    if (!ImportPdfPage(name.GetString(), &kit, page)) {
      m_strError = Text("导入pdf文件失败..");
      return false;
    }
  } else if (!OpenOdDatabase(name.GetString(), owner, kit, m_strError, shareMode, allowCPConversion,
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
  if (converted) KvForgetPartialRead(database);
  return converted;
}

namespace {

// The read-content bits whose absence leaves out what a save of the drawing would lose:
// registered applications, entity handles, groups, extended data, extension records, handles.
constexpr uint32_t kWholeDrawingBits = 0x1 | 0x2 | 0x20 | 0x800 | 0x1000 | 0x4000;

// Databases a fast read filled with less than the whole drawing: database -> lower-cased path.
std::mutex g_partialReadsMutex;
std::map<const QyDbDatabase*, std::string>& PartialReads() {
  static std::map<const QyDbDatabase*, std::string> reads;
  return reads;
}

}  // namespace

void KvRememberPartialRead(const QyDbDatabase* database, LPCTSTR path, uint32_t readFlags) {
  std::lock_guard<std::mutex> lock(g_partialReadsMutex);
  if ((readFlags & kWholeDrawingBits) == kWholeDrawingBits || path == nullptr || *path == 0) {
    PartialReads().erase(database);
    return;
  }
  PartialReads()[database] = LowerUtf8(Slashed(path));
}

void KvForgetPartialRead(const QyDbDatabase* database) {
  std::lock_guard<std::mutex> lock(g_partialReadsMutex);
  PartialReads().erase(database);
}

bool KvIsPartialReadOf(const QyDbDatabase* database, LPCTSTR path) {
  if (path == nullptr || *path == 0) return false;
  std::lock_guard<std::mutex> lock(g_partialReadsMutex);
  auto found = PartialReads().find(database);
  return found != PartialReads().end() && found->second == LowerUtf8(Slashed(path));
}

bool KvReadOpt::fastRead(QyDbDatabase* database, KvArxLoadDwg* loader) {
#ifdef KV_SERVER_FAMILY
  (void)database;
  (void)loader;
  m_strError = Text("快速读取不可用");
  return false;
#else
  if (database == nullptr || loader == nullptr) {
    m_strError = Text("快速读取不可用");
    return false;
  }
  const CString path = loader->getFileName();
  CString folder;
  if (!CheckReadFilePath(path.GetString(), folder, m_strError)) return false;
  const CString name = Slashed(path.GetString());
  // Tips, print texts and progress of the module go to the loader while it reads.
  CKvDwg50App& app = KvDwgApp();
  KvArxLoadDwg* previousLoader = app.m_pFastLoader;
  app.m_pFastLoader = loader;
  const uint32_t readFlags = loader->getRC();
  OdDbDatabasePtr kit;
  bool converted = false;
  if (OpenOdDatabase(name.GetString(), nullptr, kit, m_strError, 64, false, nullptr, nullptr, 0,
                     true, true, true)) {
    KvSetFastReading fastReading;
    auto* content =
        new KvFastReadContent(kit, new KvOptDatabase(kit.get(), database, loader->document(),
                                                     folder.GetString(), nullptr, nullptr, loader));
    {
      KeepHandleOption handles(readFlags);
      converted = content->converter()->fastOd2Qy(readFlags);
      if (!converted) m_strError = content->converter()->errorText();
    }
    KvFastReadContent::dispose(content, readFlags, converted ? name.GetString() : nullptr);
  }
  app.m_pFastLoader = previousLoader;
  // A stopped read converted part of the drawing only: no success, and no save may replace
  // the file with it.
  const bool stopped = converted && loader->isStop();
  if (stopped) m_strError = Text("读取已停止,图纸不完整");
  if (converted) {
    KvRememberPartialRead(database, name.GetString(), stopped ? 0 : readFlags);
  } else {
    KvForgetPartialRead(database);
  }
  return converted && !stopped;
#endif
}

bool KvReadOpt::importDwf(QyDbDatabase* database, LPCTSTR path, uint32_t* background) {
  if (database == nullptr) {
    m_strError = Text("没有目标数据库");
    return false;
  }
  CString folder;
  if (!CheckReadFilePath(path, folder, m_strError)) return false;
  const CString name = Slashed(path);
  CKvDwg50AppSetDoc progress(ProgressOwnerOf(database));
  KvReadDwfData dwf;
  OdDbDatabasePtr kit = ImportDwfDatabase(name.GetString(), &dwf.palette, &dwf.background);
  if (!kit) {
    m_strError = Text("导入dwf文件失败..");
    return false;
  }
  if (background != nullptr) *background = dwf.background;
  const uint32_t readFlags = KvOptDatabase::defaultReadFlags();
  KvOptDatabase::VisitedDrawings visited;
  visited.insert(LowerUtf8(name));
  KvOptDatabase converter(kit.get(), database, nullptr, folder.GetString(), &dwf, nullptr, nullptr);
  KeepHandleOption handles(readFlags);
  if (!converter.Od2Qy(visited, readFlags)) {
    m_strError = converter.errorText();
    return false;
  }
  return true;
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
    m_strReport = converter.reportText();
    // The stamps are the save's, whatever the source held.
    SetJulian(database.get(), "$TDUCREATE", KvSaveCreationJulianDate());
    SetJulian(database.get(), "$TDUUPDATE", JulianOf(std::time(nullptr)));
    return true;
  } catch (const OdError& e) {
    m_strError.Format(_T("Error: %s"), Text(e.description()).GetString());
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    // A library below the kit refused (a string or container out of its range).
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
  // A fast read left parts of the drawing out: writing it over its own file would lose them.
  if (!toMemory && KvIsPartialReadOf(source, path)) {
    m_strError =
        Text("图纸是快速打开的,不含应用程序、编组、扩展数据、扩展记录和句柄,不能覆盖保存到原文件") +
        Slashed(path);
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
  if (!SaveOdDatabaseWithAudit(name.GetString(), kit.get(), m_strError, password, version, type,
                               thumbnail, data, length)) {
    return false;
  }
  m_strError = m_strReport;
  return true;
}

bool KvWriteOpt::exportDwf(QyDbDatabase* source, LPCTSTR path) {
  if (path == nullptr || *path == 0) {
    m_strError = Text("文件路径为空");
    return false;
  }
  if (source == nullptr) {
    m_strError = Text("没有要保存的数据库");
    return false;
  }
  CKvDwg50AppSetDoc progress(nullptr);
  OdDbDatabasePtr kit;
  if (!buildOdDatabase(source, kit, nullptr, 1, 0)) return false;
  ExportDwf driver;
  if (!driver.Export(kit.get(), Slashed(path).GetString())) {
    m_strError = Text("导出dwf文件失败..");
    return false;
  }
  m_strError = m_strReport;
  return true;
}

bool KvWriteOpt::exportPdf(QyDbDatabase* source, LPCTSTR path, LPCTSTR text1, LPCTSTR text2,
                           LPCTSTR text3, LPCTSTR text4, LPCTSTR text5, double firstSize,
                           double secondSize, bool layouts, const std::vector<CString>* layoutNames,
                           const std::vector<std::pair<int, int>>* pageSizes) {
  if (path == nullptr || *path == 0) {
    m_strError = Text("文件路径为空");
    return false;
  }
  if (source == nullptr) {
    m_strError = Text("没有要保存的数据库");
    return false;
  }
  OdDbDatabasePtr kit;
  if (!buildOdDatabase(source, kit, nullptr, 0, 1)) return false;
  // Files the drawing refers to are looked for beside the PDF too, while it is written.
  CKvDwg50AppSearchDir searchFolders;
  CString outputFolder;
  if (GetFolderOfPath(CString(path), outputFolder))
    KvDwgApp().m_searchFolders.push_back(outputFolder);
  const auto text = [](LPCTSTR value) { return CString(value != nullptr ? value : _T("")); };
  KvPdfExportOption option;
  option.outputPath = Slashed(path);
  option.text1 = text(text1);
  option.text2 = text(text2);
  option.text3 = text(text3);
  option.text4 = text(text4);
  option.text5 = text(text5);
  option.firstSize = firstSize;
  option.secondSize = secondSize;
  option.layouts = layouts ? 1 : 0;
  // The export runs in the Chinese locale where the system has one; the locale the process had
  // comes back afterwards, whatever happens, so that later reads and writes format numbers as
  // before.
  const char* current = std::setlocale(LC_ALL, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  std::setlocale(LC_ALL, "chs");
  bool exported = false;
  try {
    ExportPdf driver;
    exported = driver.Export(kit.get(), option, layoutNames, pageSizes);
    if (!exported && m_strError.IsEmpty()) m_strError = driver.m_strError;
  } catch (const OdError& e) {
    m_strError.Format(_T("Error: %s"), Text(e.description()).GetString());
  } catch (const std::bad_alloc&) {
    std::setlocale(LC_ALL, saved.c_str());
    throw;
  } catch (const std::exception&) {
    // The page sizes are read from the PDF writer's numbers: a library's refusal of them.
    m_strError = _T("Unexpected error.");
  }
  std::setlocale(LC_ALL, saved.c_str());
  if (exported) m_strError = m_strReport;
  return exported;
}
