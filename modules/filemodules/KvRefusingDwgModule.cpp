// A DWG module whose "Init" binds an object and then refuses, for the loader's tests: the
// loader must free it and forget what it bound. It lies in a folder of its own under the DWG
// module's name, so that only a load from that folder finds it.
#include "cadapi/database/KvFileModules.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

class RefusingModule : public IOdbdNew2 {
 public:
  HBITMAP GetPreviewBmp(const wchar_t*) override { return nullptr; }
  Qycore::ErrorStatus readDwgFile(QyDbDatabase*, const wchar_t*, int, bool, const wchar_t*,
                                  Qycore::ReadContent, unsigned char*, int32_t, bool,
                                  const wchar_t*) override {
    return Qycore::eOk;
  }
  Qycore::ErrorStatus ImportPdf(QyDbDatabase*, const wchar_t*, int) override { return Qycore::eOk; }
  bool getPdfProperties(const wchar_t*, int&) override { return true; }
  Qycore::ErrorStatus FastReadDwgFile(QyDbDatabase*, KvArxLoadDwg*) override { return Qycore::eOk; }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, unsigned char**, int32_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eOk;
  }
  Qycore::ErrorStatus saveAs(QyDbDatabase*, const wchar_t*, const void*, const wchar_t*,
                             QyDb::QyDbDwgVersion, QyDb::SaveType) override {
    return Qycore::eOk;
  }
  void Reserved() override {}
  void ReleaseObject(void*) override {}
  bool ExportDWF(QyDbDatabase*, const wchar_t*) override { return true; }
  bool ImportDWF(QyDbDatabase*, const wchar_t*, uint32_t*) override { return true; }
  bool ExportPdf(QyDbDatabase*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                 const wchar_t*, const wchar_t*, double, double, bool, const CStringArray&,
                 const std::vector<std::pair<int, int>>&) override {
    return true;
  }
  bool MTextTransformBy(QyDbMText*, const QyGeMatrix3d&) override { return true; }
  QyGeMatrix3d GetOCSToWCSMatrix(const QyGeVector3d&) override { return QyGeMatrix3d(); }
  bool getCustomSummaryInfo(const wchar_t*, KvSummaryCells&) override { return true; }
  bool setCustomSummaryInfo(const wchar_t*, const KvSummaryPairs&) override { return true; }
};

RefusingModule g_module;

}  // namespace

KV_MODULE_EXPORT bool Init() {
  IOdbdNew2::Init(&g_module);
  return false;
}

KV_MODULE_EXPORT void Uninit() { IOdbdNew2::Uinit(); }
