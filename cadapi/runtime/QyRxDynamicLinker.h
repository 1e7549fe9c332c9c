#pragma once
// The plug-in module loader. Modules are dynamic libraries that export the C function
// qyrxEntryPoint(message, record); the loader finds a module by name, loads it, calls the
// entry point with kLoadMessage and keeps it until it is unloaded (kUnloadMessage) or the
// system shuts down.
#include <map>
#include <vector>

#include "cadapi/runtime/QyRxObject.h"
#include "platform/win/Module.h"

struct QyRxModuleRecord;

// The entry point every module exports; 0 means success, anything else a refusal.
using QyRxEntryPointFn = int (*)(int message, QyRxModuleRecord* packet);

// Owned by the loader; handed to the module with every entry-point call.
struct QyRxModuleRecord {
  HMODULE module = nullptr;
  QyRxEntryPointFn entryPoint = nullptr;
  // 1 when the record is made; the module clears it with unlockModule.
  uint8_t lockFlag = 1;
};

class QyRxDynamicLinker : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyRxDynamicLinker)
 public:
  static constexpr int kLoadMessage = 1;
  static constexpr int kUnloadMessage = 2;

  virtual bool loadModule(LPCTSTR name) = 0;
  virtual bool unloadModule(LPCTSTR name) = 0;
  virtual void reserved1() = 0;
  virtual void reserved2() = 0;
  virtual bool isModuleLoaded(LPCTSTR name) = 0;
  virtual int reserved3() = 0;
  virtual bool reserved4() = 0;
  virtual bool reserved5() = 0;
  virtual int reserved6() = 0;
  virtual bool reserved7() = 0;
  virtual bool isModuleLocked(LPCTSTR name) = 0;
  virtual bool lockModule(QyRxModuleRecord* record) = 0;
  virtual bool unlockModule(QyRxModuleRecord* record) = 0;
  virtual bool reserved8() = 0;
  virtual bool reserved9() = 0;
  virtual bool reserved10() = 0;
  virtual bool reserved11() = 0;
  virtual void reserved12() = 0;
  virtual int reserved13() = 0;
  virtual int reserved14() = 0;
};

class QyRxDynamicLinkerImp : public QyRxDynamicLinker {
  QYRX_DECLARE_MEMBERS(QyRxDynamicLinkerImp)
 public:
  QyRxDynamicLinkerImp() = default;
  QyRxDynamicLinkerImp(const QyRxDynamicLinkerImp&) = delete;
  QyRxDynamicLinkerImp& operator=(const QyRxDynamicLinkerImp&) = delete;
  // Frees the records of the map (a process ending with the CAD API started); modules still
  // loaded stay loaded and are not told.
  ~QyRxDynamicLinkerImp() override;

  QyRxObject* clone() const override { return QyRxObject::clone(); }

  // A name without a full stop is completed with the version word, "x64" and ".kpl". A name
  // with a folder (up to its last "\" or "/") is looked for in that folder only; a bare name
  // in the program's own folders (Kv::ModuleSearchFolders). Loading a module that is loaded
  // already succeeds and does nothing.
  bool loadModule(LPCTSTR name) override;
  // Tells the module with kUnloadMessage and frees it. A name that is not loaded: true. A
  // module that refuses stays loaded: false.
  bool unloadModule(LPCTSTR name) override;
  void reserved1() override {}
  void reserved2() override {}
  bool isModuleLoaded(LPCTSTR name) override;
  int reserved3() override { return 0; }
  bool reserved4() override { return false; }
  bool reserved5() override { return false; }
  int reserved6() override { return 0; }
  bool reserved7() override { return false; }
  bool isModuleLocked(LPCTSTR name) override;
  bool lockModule(QyRxModuleRecord* record) override;
  bool unlockModule(QyRxModuleRecord* record) override;
  bool reserved8() override { return false; }
  bool reserved9() override { return false; }
  bool reserved10() override { return false; }
  bool reserved11() override { return false; }
  void reserved12() override {}
  int reserved13() override { return 0; }
  int reserved14() override { return 0; }

  // Shut-down: every loaded module hears kUnloadMessage, in key order (results ignored)...
  void NotifyAllUnload();
  // ...then every library is freed and every record deleted.
  void FreeAll();
  // The server's shut-down of the module side: every record is deleted and the map emptied,
  // without telling a module or freeing a library (they stay loaded until the process ends).
  void ReleaseModuleRecords();
#ifdef KV_SERVER_FAMILY
  // Hands the message to every loaded module, in key order, without looking at the results:
  // always true.
  virtual bool sendMessageToAll(unsigned message);
#endif

 private:
  void SendToAll(int message);

  std::map<CString, QyRxModuleRecord*> m_modules;
};

// The run-time class of the loader's kernel reactor.
class QyRxDLinkerReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyRxDLinkerReactor)
};

namespace Kv {
// The folders where a module given by bare name is looked for: the program's own folders
// (the executable's folder, then the folder of the system's libraries; on the desktop the
// kernel's search path, then the base library's folder), never the current folder or the
// folder of a drawing.
std::vector<CString> ModuleSearchFolders();
// The module's file name for a name without a full stop: "<name>52(2017)x64.kpl" on the
// desktop, "<name>60x64.kpl" in the server family.
CString CompleteModuleName(const CString& name);
}  // namespace Kv
