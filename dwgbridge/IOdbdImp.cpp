// The DWG module's entry: the exports "Init" and "Uninit" and the one interface object through
// which the CAD API reaches the module. Each operation hands its work to a road of the module
// and turns the road's result into the status the CAD API expects; the read and write
// operations leave "<build>错误:<reason>" in the process error object (a write that succeeded
// names there the entities the kit refused and it left out).
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/draw/KvOcs.h"
#include "dwgbridge/KvDwgEntityOcs.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/KvThumbnail.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/app/KvOdDatabaseFile.h"
#include "dwgbridge/sdk/OdDbMText.h"
#include "dwgbridge/sdk/OdPdfPages.h"
#include "dwgbridge/sdk/OdThumbnail.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "kernel/desktop/KvKernelSettings.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

constexpr ErrorStatus kFailed = static_cast<ErrorStatus>(3);

// The road's reason behind the build name; on success the reason is empty, or names what a
// write left out.
void Report(const CString& reason) {
  CString text;
  text.Format(_T("%s错误:%s"), Kv::GetBulidName().GetString(), reason.GetString());
  Kv::ErrObj().Set2(text.GetString());
}

class IOdbdImp : public IOdbdNew2 {
 public:
  // The BMP preview a DXF drawing carries; null for a name that is not a drawing's, for a file
  // without a preview and for a preview whose header does not match its block. WMF previews
  // have no player here.
  HBITMAP GetPreviewBmp(const wchar_t* fileName) override {
    Kv::ErrObj().Clear();
    if (fileName == nullptr) return nullptr;
    std::wstring name(fileName);
    if (name.size() < 4) return nullptr;
    std::wstring extension = name.substr(name.size() - 4);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    if (extension != L".dwg" && extension != L".dxf") return nullptr;
    try {
      OdStreamBufPtr file = OdFileStream::open(OdString(fileName).utf8(), false);
      std::vector<uint8_t> bmp;
      if (!odReadDxfThumbnail(file.get(), bmp)) return nullptr;
      return KvBitmapFromDib(bmp.data(), bmp.size());
    } catch (const OdError&) {
      return nullptr;
    }
  }

  ErrorStatus readDwgFile(QyDbDatabase* database, const wchar_t* fileName, int shareMode,
                          bool allowCodePageConversion, const wchar_t* password,
                          Qycore::ReadContent content, unsigned char* data, int32_t dataLength,
                          bool partialLoad, const wchar_t* webPath) override {
    KvReadOpt read;
    const bool ok =
        read.read(database, fileName, shareMode, allowCodePageConversion, password,
                  static_cast<uint32_t>(content), data, dataLength, partialLoad, webPath, false, 0);
    Report(read.m_strError);
    return ok ? Qycore::eOk : kFailed;
  }

  ErrorStatus ImportPdf(QyDbDatabase* database, const wchar_t* fileName, int page) override {
    KvReadOpt read;
    const bool ok =
        read.read(database, fileName, 64, true, nullptr, static_cast<uint32_t>(Qycore::kReadAll),
                  nullptr, 0, false, nullptr, true, page);
    Report(read.m_strError);
    return ok ? Qycore::eOk : kFailed;
  }

  // The pages the file's page tree holds; false for a file that cannot be read as a PDF.
  bool getPdfProperties(const wchar_t* fileName, int& pageCount) override {
    pageCount = 0;
    if (fileName == nullptr) return false;
    try {
      OdStreamBufPtr file = OdFileStream::open(OdString(fileName).utf8(), false);
      return odPdfPageCount(file.get(), pageCount);
    } catch (const OdError&) {
      return false;
    }
  }

  // The fast read reports nothing: it runs on the loader's thread. A read the loader stopped
  // fails (3).
  ErrorStatus FastReadDwgFile(QyDbDatabase* database, KvArxLoadDwg* loader) override {
    KvReadOpt read;
    return read.fastRead(database, loader) ? Qycore::eOk : kFailed;
  }

  ErrorStatus saveAs(QyDbDatabase* database, unsigned char** buffer, int32_t* bufferLength,
                     const void*, const wchar_t* password, QyDb::QyDbDwgVersion version,
                     QyDb::SaveType type) override {
    if (buffer != nullptr) *buffer = nullptr;
    if (bufferLength != nullptr) *bufferLength = 0;
    KvWriteOpt write;
    const bool ok = write.write(database, _T(""), password, static_cast<int>(version),
                                static_cast<int>(type), buffer, bufferLength);
    Report(write.m_strError);
    if (ok && buffer != nullptr && *buffer != nullptr && bufferLength != nullptr &&
        *bufferLength > 0) {
      return Qycore::eOk;
    }
    if (buffer != nullptr && *buffer != nullptr) {
      std::free(*buffer);
      *buffer = nullptr;
    }
    if (bufferLength != nullptr) *bufferLength = 0;
    return kFailed;
  }

  ErrorStatus saveAs(QyDbDatabase* database, const wchar_t* fileName, const void*,
                     const wchar_t* password, QyDb::QyDbDwgVersion version,
                     QyDb::SaveType type) override {
    KvWriteOpt write;
    const bool ok = write.write(database, fileName, password, static_cast<int>(version),
                                static_cast<int>(type), nullptr, nullptr);
    Report(write.m_strError);
    return ok ? Qycore::eOk : kFailed;
  }

  void Reserved() override {}

  void ReleaseObject(void* object) override {
    if (object != nullptr) static_cast<OdRxObject*>(object)->release();
  }

  bool ExportDWF(QyDbDatabase* database, const wchar_t* fileName) override {
    KvWriteOpt write;
    const bool ok = write.exportDwf(database, fileName);
    Report(write.m_strError);
    return ok;
  }

  bool ImportDWF(QyDbDatabase* database, const wchar_t* fileName, uint32_t* result) override {
    KvReadOpt read;
    const bool ok = read.importDwf(database, fileName, result);
    Report(read.m_strError);
    return ok;
  }

  // Empty lists stand for none: every layout, and the default page for each.
  bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t* text1,
                 const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                 const wchar_t* text5, double firstSize, double secondSize, bool layouts,
                 const CStringArray& names,
                 const std::vector<std::pair<int, int>>& pairs) override {
    std::vector<CString> layoutNames;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) layoutNames.push_back(names.GetAt(i));
    KvWriteOpt write;
    const bool ok = write.exportPdf(
        database, fileName, text1, text2, text3, text4, text5, firstSize, secondSize, layouts,
        layoutNames.empty() ? nullptr : &layoutNames, pairs.empty() ? nullptr : &pairs);
    Report(write.m_strError);
    return ok;
  }

  // The text's frame through the kit's multi-line text, which is handed no direction so that
  // it places the X axis by the rotation in the plane of the normal. A text that is not open
  // for write, or a transform that flattens it, stays as it was.
  bool MTextTransformBy(QyDbMText* text, const QyGeMatrix3d& matrix) override {
    if (text == nullptr || !text->isWriteEnabled()) return false;
    OdDbMTextPtr od = OdDbMText::createObject();
    od->setLocation(KvGe::ToOd(text->location()));
    od->setRotation(text->rotation());
    od->setDirection(OdGeVector3d(0, 0, 0));
    od->setTextHeight(text->textHeight());
    od->setWidth(text->width());
    od->setNormal(KvGe::ToOd(text->normal()));
    OdGeMatrix3d transform;
    for (unsigned row = 0; row < 4; ++row)
      for (unsigned column = 0; column < 4; ++column) transform(row, column) = matrix(row, column);
    if (od->transformBy(transform) != eOk) return false;
    text->setLocation(KvGe::ToQy(od->location()));
    text->setNormal(KvGe::ToQy(od->normal()));
    text->setDirection(KvGe::ToQy(od->direction()));
    text->setRotation(od->rotation());
    text->setWidth(od->width());
    text->setTextHeight(od->textHeight());
    text->setNormal(KvGe::ToQy(od->normal()));
    return true;
  }

  // The arbitrary-axis rule of drawing files, the one the entity coordinate system serves.
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal) override {
    return KvOcs::ToWorld(normal);
  }

  // The custom properties of a drawing file: each key found gets a malloc'd copy of its value;
  // keys the drawing lacks leave their cells as they were.
  bool getCustomSummaryInfo(const wchar_t* fileName, KvSummaryCells& cells) override {
    OdDbDatabasePtr database;
    CString error;
    if (!OpenOdDatabase(fileName, nullptr, database, error, 64, true, nullptr, nullptr, 0, true,
                        false, false)) {
      return false;
    }
    const auto pairs = database->customSummaryInfo();
    for (auto& cell : cells) {
      if (cell.first == nullptr) continue;
      const std::string key = OdString(cell.first).utf8();
      for (const auto& pair : pairs) {
        if (pair.first.utf8() != key) continue;
        const std::wstring value = pair.second.wide();
        auto* copy = static_cast<wchar_t*>(std::malloc((value.size() + 1) * sizeof(wchar_t)));
        if (copy == nullptr) return false;
        std::wmemcpy(copy, value.c_str(), value.size() + 1);
        cell.second = copy;
        break;
      }
    }
    return true;
  }

  // Writes the properties into the drawing file, which keeps its type, its version (a version
  // the kit cannot write becomes the newest it can) and its preview.
  bool setCustomSummaryInfo(const wchar_t* fileName, const KvSummaryPairs& pairs) override {
    OdDbDatabasePtr database;
    CString error;
    if (!OpenOdDatabase(fileName, nullptr, database, error, 64, true, nullptr, nullptr, 0, true,
                        false, false)) {
      return false;
    }
    for (const auto& pair : pairs) {
      if (pair.first == nullptr) continue;
      database->setCustomSummaryInfo(OdString(pair.first),
                                     OdString(pair.second != nullptr ? pair.second : L""));
    }
    // The preview stays with the file.
    try {
      OdStreamBufPtr file = OdFileStream::open(OdString(fileName).utf8(), false);
      std::vector<uint8_t> preview;
      if (odReadDxfThumbnail(file.get(), preview)) database->setThumbnailBitmap(std::move(preview));
    } catch (const OdError&) {
    }
    std::setlocale(LC_TIME, "");
    int version = database->originalFileVersion();
    if (version > 31) version = 31;
    if (version < 23) version = 23;
    bool saved = false;
    {
      AuditInfo audit;
      audit.setFixErrors(true);
      database->auditDatabase(&audit);
      // Only DXF drawings can be read here, so the file is written back as DXF.
      saved = SaveOdDatabase(fileName, database.get(), error, nullptr, version, OdDb::kDxf,
                             !database->thumbnailBitmap().empty(), nullptr, nullptr);
      KvDwgApp().ResetProgress();
    }
    return saved;
  }
};

IOdbdImp g_module;

}  // namespace

// The kit starts with the module; a module whose kit does not start binds nothing. A bound
// module serves the entity coordinate system (unless a service of its own was installed
// before), and takes it out again when it goes.
KV_MODULE_EXPORT bool Init() {
  if (!KvDwgApp().InitInstance()) return false;
  IOdbdNew2::Init(&g_module);
  KvServices::InstallOverDefault<KvEntityOcsService>(&KvDwgEntityOcs::Get());
  // The module is the last part of a desktop program's start: once the CAD API has started,
  // every service the program needs is in place now. (A folder's test program that links the
  // API's objects of its own meets the module's API unstarted: it has nothing to check.)
  if (ArxData::Get().servicesInstalled) KvServices::CheckRequired();
  return true;
}

KV_MODULE_EXPORT void Uninit() {
  if (&KvServices::EntityOcs() == &KvDwgEntityOcs::Get())
    KvServices::Exchange<KvEntityOcsService>(nullptr);
  IOdbdNew2::Uinit();
  KvDwgApp().ExitInstance();
}
