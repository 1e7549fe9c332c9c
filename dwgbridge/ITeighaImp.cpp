// The server's DWG module entry: the exports "Init" and "Uninit" and the one ITeigha object
// through which the server's CAD API reaches the bridge. Reads and saves run the same roads as
// the desktop module's; the reason of a failure is left in the process error object, which a
// success empties, unless it left entities the kit refused out: then it names them there.
#include "base/core/KvError.h"
#include "cadapi/database/ITeigha.h"
#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/KvReadWriteOpt.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"

#define KV_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Qycore::ErrorStatus;

constexpr ErrorStatus kFailed = static_cast<ErrorStatus>(3);

class ITeighaImp : public ITeigha {
 public:
  // The server has no fast loader: the read-content bits of the fast read and of the hand-overs
  // it lacks are dropped, so that the content -1 ("everything") reads the whole drawing. The
  // text-mapping function is not needed by these roads: names in the file are taken as they
  // stand.
  ErrorStatus readDwgFile(QyDbDatabase* database, const char* fileName, int shareMode,
                          bool allowCodePageConversion, const char* password,
                          Qycore::ReadContent content,
                          std::function<KvStringA(const KvStringA&)>) override {
    const uint32_t flags = static_cast<uint32_t>(content) & KvOptDatabase::defaultReadFlags();
    KvReadOpt read;
    const bool ok = read.read(database, fileName, shareMode, allowCodePageConversion, password,
                              flags, nullptr, 0, false, nullptr, false, 0);
    Kv::ErrObj().Set2(read.m_strError.GetString());
    return ok ? Qycore::eOk : kFailed;
  }

  // The text is the password of the save; the opaque pointer is not read.
  ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const void*, const char* text,
                     QyDb::QyDbDwgVersion version, QyDb::SaveType type) override {
    KvWriteOpt write;
    const bool ok = write.write(database, fileName, text, static_cast<int>(version),
                                static_cast<int>(type), nullptr, nullptr);
    Kv::ErrObj().Set2(write.m_strError.GetString());
    return ok ? Qycore::eOk : kFailed;
  }

  // The DWF's background colour goes to the out-pointer when one is given.
  bool ImportDWF(QyDbDatabase* database, const char* fileName, unsigned long* result) override {
    KvReadOpt read;
    uint32_t background = 0;
    const bool ok = read.importDwf(database, fileName, &background);
    if (ok && result != nullptr) *result = background;
    Kv::ErrObj().Set2(read.m_strError.GetString());
    return ok;
  }

  // The server names the page's width and height; the road takes the default page's height
  // first. The flag writes the layouts; the server gives no names or sizes for them.
  bool ExportPdf(QyDbDatabase* database, const char* fileName, const char* text1, const char* text2,
                 const char* text3, const char* text4, const char* text5, double pageWidth,
                 double pageHeight, bool flag) override {
    KvWriteOpt write;
    const bool ok = write.exportPdf(database, fileName, text1, text2, text3, text4, text5,
                                    pageHeight, pageWidth, flag, nullptr, nullptr);
    Kv::ErrObj().Set2(write.m_strError.GetString());
    return ok;
  }

  // The roads prepare what they need on each call.
  void initKvbin() override {}
};

ITeighaImp g_module;

}  // namespace

// The kit starts with the module; a module whose kit does not start hands over nothing.
KV_MODULE_EXPORT ITeigha* Init() { return KvDwgApp().InitInstance() ? &g_module : nullptr; }

// The loader has let go of the interface already; the kit stays with the mapped module.
KV_MODULE_EXPORT void Uninit() {}
