#include "web/webscene/KvWebFileReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <map>

#include "cadapi/runtime/KvRxGlobal.h"
#include "platform/win/Module.h"
#include "web/geom/RqLog.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/RqSingleton.h"

class KvWebFileReaderManagerImp {
 public:
  std::map<std::string, HMODULE> modules;
  std::list<KvWebFileReaderBase*> readers;
};

namespace {

RqSingletonState<KvWebFileReaderManager> g_readerManager;

bool OwnedByUs(const struct stat& info) { return info.st_uid == geteuid() || info.st_uid == 0; }

// A folder or file this process may trust to hold code: itself no link, owned by this user or
// by root, and writable by no one else. Above a folder, no one else may swap it for another:
// each enclosing folder is ours or root's and writable only by its owner, unless it is sticky
// (as the temporary folder is), where others cannot rename what is not theirs.
bool IsTrustedPlace(const std::string& path, bool folder) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return false;
  if (!OwnedByUs(info) || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return false;
  if (!folder) return true;
  std::error_code error;
  std::filesystem::path above = std::filesystem::canonical(path, error);
  if (error) return false;
  while (above.has_parent_path() && above.parent_path() != above) {
    above = above.parent_path();
    if (stat(above.c_str(), &info) != 0 || !OwnedByUs(info)) return false;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) return false;
  }
  return true;
}

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

KvWebFileReaderManager::KvWebFileReaderManager() : m_imp(new KvWebFileReaderManagerImp()) {}

KvWebFileReaderManager::~KvWebFileReaderManager() {
  for (KvWebFileReaderBase* reader : m_imp->readers) delete reader;
  m_imp->readers.clear();
  for (auto& [name, module] : m_imp->modules) {
    using UnLoad = void (*)(int);
    if (FARPROC entry = GetProcAddress(module, "KvWebFileReaderUnLoad")) {
      reinterpret_cast<UnLoad>(reinterpret_cast<void*>(entry))(0);
    }
    FreeLibrary(module);
  }
  m_imp->modules.clear();
  delete m_imp;
}

void KvWebFileReaderManager::init(bool create, Factory factory) {
  g_readerManager.init(create, std::move(factory));
}

KvWebFileReaderManager* KvWebFileReaderManager::getInstance() {
  return g_readerManager.getInstance([] { return new KvWebFileReaderManager(); },
                                     &KvWebFileReaderManager::destroyInstance);
}

void KvWebFileReaderManager::destroyInstance() {
  g_readerManager.destroyInstance([](KvWebFileReaderManager* manager) { delete manager; });
}

void KvWebFileReaderManager::LoadAllFileReadrLib() {
  // Without the library's own folder the name would be taken from the current folder.
  const KvStringA bin = Rq::GetBinFolderPath();
  if (bin.empty()) {
    rq::Log("KvWebFileReaderManager: the library's folder is unknown; no reader loaded");
    return;
  }
  LoadFileReaderFolder(bin + "FileReader/");
}

void KvWebFileReaderManager::LoadFileReaderFolder(const KvStringA& given) {
  if (given.empty() || given[0] != '/') {
    rq::Log("KvWebFileReaderManager: reader folder %s refused: not a full path", given.c_str());
    return;
  }
  KvStringA folder = given;
  if (!folder.empty() && folder.back() != '/') folder += "/";
  const std::string place = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  const std::list<KvStringA> names = Rq::FindFolderFiles(folder);
  if (names.empty()) return;
  if (!IsTrustedPlace(place, true)) {
    rq::Log("KvWebFileReaderManager: reader folder %s refused: others may write it",
            folder.c_str());
    return;
  }
  // Libraries a module brings along in its own folder are found there.
  SetDllDirectoryA(folder.c_str());
  for (const KvStringA& name : names) {
    if (Rq::GetFileExtName(name) != "frd") continue;
    const std::string path = folder + name;
    if (!IsTrustedPlace(path, false)) {
      rq::Log("KvWebFileReaderManager: reader %s refused: not a file only its owner writes",
              path.c_str());
      continue;
    }
    if (!Kv::qyrxLoadModule(path.c_str(), false, false)) {
      rq::Log("KvWebFileReaderManager: reader %s failed to load", path.c_str());
      continue;
    }
    rq::Log("KvWebFileReaderManager: reader %s loaded", path.c_str());
    // Our own reference, so the unload entry can still be reached when the manager goes.
    if (m_imp->modules.count(path) == 0) {
      if (HMODULE module = LoadLibraryA(path.c_str())) m_imp->modules[path] = module;
    }
  }
}

Qycore::ErrorStatus KvWebFileReaderManager::AddFileReader(KvWebFileReaderBase* reader) {
  if (reader != nullptr) m_imp->readers.push_back(reader);
  return Qycore::eOk;
}

bool KvWebFileReaderManager::IsSupport(const KvStringA& extension) const {
  const std::string wanted = LowerCase(extension);
  for (const KvWebFileReaderBase* reader : m_imp->readers) {
    if (reader->GetFileExtName().count(wanted) != 0) return true;
  }
  return false;
}

Qycore::ErrorStatus KvWebFileReaderManager::ReadFile(const KvStringA& path) {
  const std::string wanted = LowerCase(Rq::GetFileExtName(path));
  for (KvWebFileReaderBase* reader : m_imp->readers) {
    if (reader->GetFileExtName().count(wanted) == 0) continue;
    const Qycore::ErrorStatus status = reader->Open(path);
    if (status != Qycore::eOk) return status;
    reader->Close();
    return Qycore::eOk;
  }
  return Qycore::eInvalidInput;
}
