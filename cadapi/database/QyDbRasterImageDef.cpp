#include "cadapi/database/QyDbRasterImageDef.h"

#include <map>
#include <mutex>
#include <string>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbDwgFiler.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "base/core/KvBaseDll.h"
#include "base/core/KvDebug.h"
#include "platform/win/CFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* MakeDefinition() { return new QyDbRasterImageDef(); }

// Only the desktop family counts and deletes temporary files; the server family keeps the
// names alone.
bool IsTempFileName(const CString& name) {
  return name.Find(QyDbRasterImageDef::kTempFileMarker) >= 0;
}

// How many live deleters hold each temporary file. Definitions go on any thread (a drawing
// read in the background is torn down on its own), so the count is locked.
std::mutex g_holdersLock;
std::map<CString, int>& Holders() {
  static std::map<CString, int>* holders = new std::map<CString, int>();
  return *holders;
}

// A path in the file system's form (UTF-8, never the ANSI code page).
std::string Narrow(const CString& text) { return WinNativePath(text.GetString()); }

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

// The canonical path of the file when it may be deleted: a regular file (not a link) whose
// canonical folder is this program's temporary folder and whose own name holds the marker.
// Empty otherwise: a drawing may name any path.
std::string DeletablePath(const CString& name) {
  std::string path = Narrow(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::string();
  const std::string file = Canonical(path);
  const std::string folder = Canonical(Narrow(Kv::GetTempPathW()));
  if (file.empty() || folder.empty()) return std::string();
  const size_t slash = file.rfind('/');
  if (slash == std::string::npos || file.substr(0, slash) != folder) return std::string();
  if (file.find(Narrow(QyDbRasterImageDef::kTempFileMarker), slash) == std::string::npos)
    return std::string();
  return file;
}

void DeleteTempFile(const CString& name) {
  CFileStatus status;
  try {
    if (!CFile::GetStatus(name.GetString(), status)) return;
  } catch (CFileException* e) {
    e->Delete();
    return;
  }
  const std::string path = DeletablePath(name);
  if (path.empty()) return;
  if (!DeleteFileA(path.c_str())) {
    Kv::BugObj().OutInfoBegin(L"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(),
                              __LINE__);
    Kv::BugObj().OutInfoEndNoFormat(L"DeleFileFaild");
  }
}

}  // namespace

QYRX_DEFINE_MEMBERS(QyDbRasterImageDef, QyDbObject, &MakeDefinition)

QyDbRasterImageDefImpDelTempFile::~QyDbRasterImageDefImpDelTempFile() {
  if constexpr (!kv::kServerFamily) {
    for (const CString& name : m_files) {
      bool last = false;
      {
        std::lock_guard<std::mutex> lock(g_holdersLock);
        auto it = Holders().find(name);
        if (it != Holders().end() && --it->second <= 0) {
          Holders().erase(it);
          last = true;
        }
      }
      if (last) DeleteTempFile(name);
    }
  }
  m_files.clear();
}

void QyDbRasterImageDefImpDelTempFile::Add(const CString& fileName) {
  if (!m_files.insert(fileName).second) return;
  if constexpr (!kv::kServerFamily) {
    std::lock_guard<std::mutex> lock(g_holdersLock);
    ++Holders()[fileName];
  }
}

QyDbRasterImageDefImp::QyDbRasterImageDefImp()
    : m_deleter(new QyDbRasterImageDefImpDelTempFile()) {}

QyDbRasterImageDefImp::~QyDbRasterImageDefImp() { delete m_deleter; }

ErrorStatus QyDbRasterImageDefImp::setSourceFileName(const TCHAR* name) {
  m_sourceFileName = name != nullptr ? name : _T("");
  if constexpr (!kv::kServerFamily) {
    if (IsTempFileName(m_sourceFileName)) m_deleter->Add(m_sourceFileName);
  }
  return Qycore::eOk;
}

QyDbRasterImageDef::QyDbRasterImageDef() : m_rasterImp(new QyDbRasterImageDefImp()) {}

QyDbRasterImageDef::~QyDbRasterImageDef() { delete m_rasterImp; }

ErrorStatus QyDbRasterImageDef::setSourceFileName(const TCHAR* name) {
  modifyStep();
  return m_rasterImp->setSourceFileName(name);
}

const TCHAR* QyDbRasterImageDef::sourceFileName() const {
  assertReadEnabled();
  return m_rasterImp->sourceFileName();
}

ErrorStatus QyDbRasterImageDef::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbObject::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeString(m_rasterImp->sourceFileName());
  return Qycore::eOk;
}

ErrorStatus QyDbRasterImageDef::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbObject::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  TCHAR* text = nullptr;
  filer->readString(&text);
  m_rasterImp->setSourceFileName(text);
  Kv::qyutDelString(text);
  return Qycore::eOk;
}
