// The DWG module's entry: the exports "Init" and "Uninit" and the one interface object through
// which the CAD API reaches the module. Each operation hands its work to a road of the module
// and turns the road's result into the status the CAD API expects; the read and write
// operations leave "<build>错误:<reason>" in the process error object.
#include <cmath>
#include <cstdlib>

#include "base/KvError.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "kernel/desktop/KvKernelSettings.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

constexpr ErrorStatus kFailed = static_cast<ErrorStatus>(3);

// The road's reason behind the build name; on success the reason is empty.
void Report(const CString& reason) {
  CString text;
  text.Format(_T("%s错误:%s"), Kv::GetBulidName().GetString(), reason.GetString());
  Kv::ErrObj().Set2(text.GetString());
}

QyGeVector3d Cross(const QyGeVector3d& a, const QyGeVector3d& b) {
  return QyGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

QyGeVector3d Unit(const QyGeVector3d& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return QyGeVector3d(v.x / length, v.y / length, v.z / length);
}

class IOdbdImp : public IOdbdNew2 {
 public:
  // Thumbnails are not read in this build.
  HBITMAP GetPreviewBmp(const wchar_t*) override {
    Kv::ErrObj().Clear();
    return nullptr;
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

  bool getPdfProperties(const wchar_t*, int& pageCount) override {
    pageCount = 0;
    return false;
  }

  // The fast read reports nothing: it runs on the loader's thread.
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

  bool ExportPdf(QyDbDatabase* database, const wchar_t* fileName, const wchar_t*, const wchar_t*,
                 const wchar_t*, const wchar_t*, const wchar_t*, double, double, bool,
                 const CStringArray&, const std::vector<std::pair<int, int>>&) override {
    KvWriteOpt write;
    const bool ok = write.exportPdf(database, fileName);
    Report(write.m_strError);
    return ok;
  }

  // The kit has no multi-line text geometry in this build: the text stays as it was.
  bool MTextTransformBy(QyDbMText*, const QyGeMatrix3d&) override { return false; }

  // The arbitrary-axis rule of drawing files: the object X axis is world Y (near the poles) or
  // world Z crossed with the normal, Y completes the right-handed system.
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d& normal) override {
    const double length =
        std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
    if (length == 0.0) return QyGeMatrix3d();
    const QyGeVector3d z(normal.x / length, normal.y / length, normal.z / length);
    const double kPole = 1.0 / 64.0;
    const QyGeVector3d world = std::fabs(z.x) < kPole && std::fabs(z.y) < kPole
                                   ? QyGeVector3d(0, 1, 0)
                                   : QyGeVector3d(0, 0, 1);
    const QyGeVector3d x = Unit(Cross(world, z));
    const QyGeVector3d y = Unit(Cross(z, x));
    QyGeMatrix3d m;
    m.setCoordSystem(QyGePoint3d(0, 0, 0), x, y, z);
    return m;
  }

  // The kit keeps no summary information in this build.
  bool getCustomSummaryInfo(const wchar_t*, KvSummaryCells&) override { return false; }
  bool setCustomSummaryInfo(const wchar_t*, const KvSummaryPairs&) override { return false; }
};

IOdbdImp g_module;

}  // namespace

// The kit starts with the module; a module whose kit does not start binds nothing.
KV_MODULE_EXPORT bool Init() {
  if (!KvDwgApp().InitInstance()) return false;
  IOdbdNew2::Init(&g_module);
  return true;
}

KV_MODULE_EXPORT void Uninit() { IOdbdNew2::Uinit(); }
