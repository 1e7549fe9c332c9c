#include "cadapi/runtime/QyRxDynamicLinker.h"

#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/runtime/QyRxDictionary.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/win/Debug.h"
#include "platform/win/WinPath.h"
#include "base/core/KvBaseDll.h"
#include "kernel/desktop/KvSearchPath.h"
#include "platform/win/KvFamily.h"

namespace {

QyRxObject* NewLinker() { return new QyRxDynamicLinkerImp(); }

// The version word that the file names of the suite's modules carry behind their base name; the
// server's plug-ins are built apart from the desktop's and carry a word of their own.
constexpr const TCHAR* kModuleVersionWord = kv::kServerFamily ? _T("60") : _T("52(2017)");
constexpr const TCHAR* kModulePlatformWord = _T("x64");

// A module name as the loader files it: completed, upper case, split at its last separator.
struct ModuleKey {
  CString folder;  // empty: no folder given
  CString key;
};

ModuleKey MakeKey(LPCTSTR name) {
  ModuleKey result;
  if (name == nullptr || *name == 0) return result;
  CString full = Kv::CompleteModuleName(CString(name));
  full.MakeUpper();
  int slash = -1;
  for (int i = 0; i < full.GetLength(); ++i) {
    if (full[i] == _T('\\') || full[i] == _T('/')) slash = i;
  }
  if (slash < 0) {
    result.key = full;
  } else {
    result.folder = full.Left(slash);
    result.key = full.Mid(slash + 1);
  }
  return result;
}

void DebugLine(const wchar_t* format, const CString& text) {
  CStringW line;
  line.Format(format, CStringW(text).GetString());
  OutputDebugStringW(line.GetString());
}

// The first folder of the list that holds the file, names compared without regard to case.
CString FindModuleFile(const std::vector<CString>& folders, const CString& fileName) {
  for (const CString& folder : folders) {
    if (folder.IsEmpty()) continue;
    std::string native =
        WinNativePath(folder.GetString()) + "/" + WinNativePath(fileName.GetString());
    std::string found = WinFindPathNoCase(native);
    if (!found.empty()) return CString(WinFromNativePath<TCHAR>(found).c_str());
  }
  return CString();
}

CString FolderOfModule(HMODULE module) {
  TCHAR path[4096] = {};
  DWORD n = GetModuleFileName(module, path, 4096);
  if (n == 0 || n >= 4096) return CString();
  CString text(path, static_cast<int>(n));
  int slash = text.ReverseFind(_T('/'));
  return slash > 0 ? text.Left(slash) : CString();
}

QyRxDynamicLinkerImp* RegisteredLinker() {
  QyRxDictionary* registry = ArxData::Get().sysRegistry;
  if (registry == nullptr) return nullptr;
  QyRxObject* entry = registry->at(_T("DynamicLinker"));
  return QyRxDynamicLinkerImp::cast(entry);
}

// Tells the loaded modules of shut-down and frees them once the system is down.
class QyRxDynamicLinkerImpEvent : public KvSystemEventReactor {
 public:
  QyRxDynamicLinkerImpEvent() { Kv::SystemEventManager().RegisterReactor(this); }
  QyRxDynamicLinkerImpEvent(const QyRxDynamicLinkerImpEvent&) = delete;
  QyRxDynamicLinkerImpEvent& operator=(const QyRxDynamicLinkerImpEvent&) = delete;
  ~QyRxDynamicLinkerImpEvent() { Kv::SystemEventManager().RemoveReactor(this); }

 protected:
  void SystemDestroyStarted() override {
    if (QyRxDynamicLinkerImp* linker = RegisteredLinker()) linker->NotifyAllUnload();
  }
  void SystemDestroyed() override {
    if (QyRxDynamicLinkerImp* linker = RegisteredLinker()) linker->FreeAll();
  }
};

// Registered with the kernel when the library is loaded, removed when it is unloaded.
QyRxDynamicLinkerImpEvent g_linkerEvent;

}  // namespace

QYRX_DEFINE_MEMBERS(QyRxDynamicLinker, QyRxObject, nullptr)
QYRX_DEFINE_MEMBERS(QyRxDynamicLinkerImp, QyRxDynamicLinker, NewLinker)
QYRX_DEFINE_MEMBERS(QyRxDLinkerReactor, QyRxObject, nullptr)

namespace Kv {

std::vector<CString> ModuleSearchFolders() {
  std::vector<CString> folders;
  CString program;
  CString library;
  if constexpr (kv::kServerFamily) {
    program = FolderOfModule(nullptr);
    library = FolderOfModule(WinModuleFromAddress(reinterpret_cast<const void*>(&NewLinker)));
  } else {
    // The desktop kernel's search path (the program's folder), then the libraries' folder.
    program = Kv::GetSearchPath();
    library = Kv::GetDllPath();
  }
  if (!program.IsEmpty()) folders.push_back(program);
  if (!library.IsEmpty() && library != program) folders.push_back(library);
  return folders;
}

CString CompleteModuleName(const CString& name) {
  // Only the file name may carry an extension: folders such as ~/.local/lib or app-1.2/ hold
  // dots of their own.
  int fileStart = 0;
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] == _T('\\') || name[i] == _T('/')) fileStart = i + 1;
  if (name.Find(_T('.'), fileStart) >= 0) return name;
  CString full;
  full.Format(_T("%s%s%s%s.kpl"), name.GetString(), kModuleVersionWord, kModulePlatformWord,
              _T(""));
  return full;
}

}  // namespace Kv

QyRxDynamicLinkerImp::~QyRxDynamicLinkerImp() { ReleaseModuleRecords(); }

bool QyRxDynamicLinkerImp::loadModule(LPCTSTR name) {
  const ModuleKey key = MakeKey(name);
  if (key.key.IsEmpty()) return false;
  if (m_modules.count(key.key) != 0) return true;
  std::vector<CString> folders;
  if (!key.folder.IsEmpty())
    folders.push_back(key.folder);
  else
    folders = Kv::ModuleSearchFolders();
  const CString path = FindModuleFile(folders, key.key);
  if (path.IsEmpty()) {
    DebugLine(L"\n GetSearchFilePath 加载失败:%s", key.key);
    return false;
  }
  HMODULE module = LoadLibrary(path.GetString());
  if (module == nullptr) {
    DebugLine(L"\n LoadLibrary 加载失败:%s", path);
    return false;
  }
  auto entry = reinterpret_cast<QyRxEntryPointFn>(
      reinterpret_cast<void*>(GetProcAddress(module, "qyrxEntryPoint")));
  if (entry == nullptr) {
    DebugLine(L"\n qyrxEntryPoint 加载失败:%s", path);
    FreeLibrary(module);
    return false;
  }
  auto* record = new QyRxModuleRecord();
  record->module = module;
  record->entryPoint = entry;
  record->lockFlag = 1;
  if (entry(kLoadMessage, record) != 0) {
    DebugLine(L"pEntryFun 加载失败:%s", path);
    FreeLibrary(module);
    delete record;
    return false;
  }
  // The entry point may have loaded further modules; this one may even be among them.
  auto inserted = m_modules.emplace(key.key, record);
  if (!inserted.second) {
    FreeLibrary(module);
    delete record;
  }
  return true;
}

bool QyRxDynamicLinkerImp::unloadModule(LPCTSTR name) {
  // The key is made exactly as loadModule made it, so a module loaded from a given folder is
  // found again by the same text.
  const ModuleKey key = MakeKey(name);
  if (key.key.IsEmpty()) return false;
  auto it = m_modules.find(key.key);
  if (it == m_modules.end()) return true;
  QyRxModuleRecord* record = it->second;
  // Out of the map while its entry point runs, so that an unload asked from inside it (of
  // this module or through shut-down) finds nothing left to free.
  m_modules.erase(it);
  if (record->entryPoint(kUnloadMessage, record) != 0) {
    if (!m_modules.emplace(key.key, record).second) {
      FreeLibrary(record->module);
      delete record;
    }
    return false;
  }
  FreeLibrary(record->module);
  delete record;
  return true;
}

bool QyRxDynamicLinkerImp::isModuleLoaded(LPCTSTR name) {
  const ModuleKey key = MakeKey(name);
  return !key.key.IsEmpty() && m_modules.count(key.key) != 0;
}

bool QyRxDynamicLinkerImp::isModuleLocked(LPCTSTR name) {
  const ModuleKey key = MakeKey(name);
  auto it = m_modules.find(key.key);
  return it != m_modules.end() && it->second->lockFlag != 0;
}

bool QyRxDynamicLinkerImp::lockModule(QyRxModuleRecord* record) {
  if (record != nullptr) record->lockFlag = 1;
  return true;
}

bool QyRxDynamicLinkerImp::unlockModule(QyRxModuleRecord* record) {
  if (record != nullptr) record->lockFlag = 0;
  return true;
}

void QyRxDynamicLinkerImp::NotifyAllUnload() { SendToAll(kUnloadMessage); }

void QyRxDynamicLinkerImp::SendToAll(int message) {
  // By key, each looked up at its turn: an entry point may unload other modules.
  std::vector<CString> keys;
  for (auto& entry : m_modules) keys.push_back(entry.first);
  for (const CString& key : keys) {
    auto it = m_modules.find(key);
    if (it != m_modules.end()) it->second->entryPoint(message, it->second);
  }
}

void QyRxDynamicLinkerImp::FreeAll() {
  std::map<CString, QyRxModuleRecord*> modules;
  modules.swap(m_modules);
  for (auto& entry : modules) {
    FreeLibrary(entry.second->module);
    delete entry.second;
  }
}

void QyRxDynamicLinkerImp::ReleaseModuleRecords() {
  std::map<CString, QyRxModuleRecord*> modules;
  modules.swap(m_modules);
  for (auto& entry : modules) delete entry.second;
}
