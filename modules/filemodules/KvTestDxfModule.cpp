// The DXF module stand-in. It holds no DXF codec: it reads and writes through the DWG module's
// road (the DWG module's forwarder, never the database's own read, which would come back here
// on a failure), writing DXF at the process default version.
#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvFileModules.h"
#include "platform/win/Debug.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

class DxfModule : public IKvDxf {
 public:
  ErrorStatus readDxfFile(QyDbDatabase* database, const wchar_t* fileName) override {
    OutputDebugStringA("dxfio readDxfFile");
    return COdDbOptNew2().readDwgFile(database, fileName, 0x40, true, nullptr, Qycore::kReadAll,
                                      nullptr, 0, false, nullptr, nullptr);
  }
  ErrorStatus writeDxfFile(QyDbDatabase* database, const wchar_t* fileName) override {
    OutputDebugStringA("dxfio writeDxfFile");
    return COdDbOptNew2().saveAs(database, fileName, nullptr, nullptr,
                                 static_cast<QyDb::QyDbDwgVersion>(Kv::defaultDwgVersion()),
                                 QyDb::kSaveDxf, nullptr, nullptr);
  }
  void Reserved() override {}
};

DxfModule g_module;

}  // namespace

KV_MODULE_EXPORT bool Init() {
  IKvDxf::Init(&g_module);
  return true;
}

KV_MODULE_EXPORT void Uninit() { IKvDxf::Uinit(); }
