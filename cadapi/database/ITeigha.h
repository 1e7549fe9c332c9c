#pragma once
// The server's DWG module: a separately built library, dwgbridge6, loaded by file name from the
// folder of the server's platform library and bound through its exported "Init", which hands
// over the module's one ITeigha. The module reads and writes DWG and DXF files, imports DWF and
// exports PDF on the API's databases through the API's own classes. Other code calls it only
// through CTeighaOpt, which answers the failure its callers expect while no module is bound.
//
// The operations of the interface keep their order: the module is built apart from this library
// and relies on it. Process-wide and unsynchronised: reads and writes run on the host's thread.
//
// Opening and saving a drawing through the module, once the CAD API has started:
//   ITeigha::AtuoLoadOdbd(nullptr);            // once, at start; false: no module, reads give 3
//   QyDbDatabase db;
//   db.readDwgFile("/plans/a.dxf");            // eOk, or 3 with the reason in Kv::ErrObj()
//   db.saveAs("/plans/b.dxf", nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
//             QyDb::kSaveDxf);
//   ITeigha::UnLoadOdbd();                     // at shut-down
// A DWG file is opened the same way, by its path; the module reads and writes drawings in DXF
// form only, so a binary DWG file (or a save with QyDb::kSaveDwg) fails with 3 and its reason.
// The read content -1 (the default) reads the whole drawing.
#include <functional>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "platform/win/KvStringA.h"
#include "platform/win/Module.h"

class QyDbDatabase;

class ITeigha {
 public:
  virtual ~ITeigha() = default;
  virtual Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char* fileName,
                                          int shareMode, bool allowCodePageConversion,
                                          const char* password, Qycore::ReadContent content,
                                          std::function<KvStringA(const KvStringA&)> mapText) = 0;
  virtual Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName,
                                     const void* reserved, const char* text,
                                     QyDb::QyDbDwgVersion version, QyDb::SaveType type) = 0;
  virtual bool ImportDWF(QyDbDatabase* database, const char* fileName, unsigned long* result) = 0;
  virtual bool ExportPdf(QyDbDatabase* database, const char* fileName, const char* text1,
                         const char* text2, const char* text3, const char* text4, const char* text5,
                         double pageWidth, double pageHeight, bool flag) = 0;
  virtual void initKvbin() = 0;

  // Makes the object the module interface (replacing any); Uinit clears it.
  static void Init(ITeigha* module);
  static void Uinit();
  // The module interface in use; null when there is none.
  static ITeigha* Get();
  // With an object: holds it unless an interface is held already; true, and no library is
  // loaded. Without: loads "<platform folder>/dwgbridge6.so" once and holds what its "Init"
  // hands over. A library that cannot be loaded, has no "Init" or whose "Init" hands over
  // nothing is freed again: false, and nothing is held.
  static bool AtuoLoadOdbd(ITeigha* given);
  // Clears the interface; a loaded library hears its "Uninit" (when it has one) and is freed.
  static void UnLoadOdbd();
  // The library as AtuoLoadOdbd(nullptr) loads it, from the given path.
  static bool LoadModuleFile(const char* path);

  // The module's library; null while it is not loaded.
  static HINSTANCE s_hTeighaLib;
};

// The forwarder of the DWG module. It copies the module interface when it is made and owns
// nothing; made while no module is bound, it stays invalid.
class CTeighaOpt {
 public:
  CTeighaOpt();
  CTeighaOpt(const CTeighaOpt&) = default;
  CTeighaOpt& operator=(const CTeighaOpt&) = default;
  virtual ~CTeighaOpt() = default;

  bool IsValid() const { return m_module != nullptr; }
  // 3 without a module; the reading flag is raised around the call, also lowered when the
  // module's operation ends by an exception.
  Qycore::ErrorStatus readDwgFile(QyDbDatabase* database, const char* fileName, int shareMode,
                                  bool allowCodePageConversion, const char* password,
                                  Qycore::ReadContent content,
                                  std::function<KvStringA(const KvStringA&)> mapText);
  // 3 without a module.
  Qycore::ErrorStatus saveAs(QyDbDatabase* database, const char* fileName, const void* reserved,
                             const char* text, QyDb::QyDbDwgVersion version, QyDb::SaveType type);
  // False without a module; the reading flag is raised around the call.
  bool ImportDWF(QyDbDatabase* database, const char* fileName, unsigned long* result);
  // False without a module.
  bool ExportPdf(QyDbDatabase* database, const char* fileName, const char* text1, const char* text2,
                 const char* text3, const char* text4, const char* text5, double pageWidth,
                 double pageHeight, bool flag);
  // Nothing without a module.
  void initKvbin();

 private:
  ITeigha* m_module;
};

namespace Kv {
// The module's initKvbin when a module interface is held; otherwise nothing.
void initKvbin();
}  // namespace Kv
