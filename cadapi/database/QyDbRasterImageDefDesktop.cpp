// The desktop family's parts of raster image definitions: the deep clone, which only the desktop
// family declares (the copy goes into a dictionary of the destination), and the counting and
// deleting of temporary image files.
#include "cadapi/database/QyDbRasterImageDef.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

#include "base/core/KvBaseDll.h"
#include "base/core/KvDebug.h"
#include "platform/win/CFile.h"
#include "platform/win/FileApi.h"

using Qycore::ErrorStatus;

namespace {

// The dictionary a copy goes into: the owner when it is one, else the image dictionary of the
// owner's database, made when missing. Null when there is none; `opened` tells whether the
// caller closes it.
QyDbDictionary* TargetDictionary(QyDbObject* owner, bool& opened) {
  opened = false;
  if (QyDbDictionary* dictionary = QyDbDictionary::cast(owner)) return dictionary;
  QyDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
  if (db == nullptr) return nullptr;
  QyDbObjectId imageId;
  {
    QyDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk) return nullptr;
    if (named->getAt(QyDbRasterImageDef::kImageDictionaryName, imageId) != Qycore::eOk) {
      auto* images = new QyDbDictionary();
      if (named->setAt(QyDbRasterImageDef::kImageDictionaryName, images, imageId) == Qycore::eOk) {
        images->close();
      } else {
        delete images;
        imageId = QyDbObjectId();
      }
    }
    named->close();
  }
  if (imageId.isNull()) return nullptr;
  QyDbObject* object = nullptr;
  if (Kv::qydbOpenQyDbObject(object, imageId, QyDb::kForWrite) != Qycore::eOk) return nullptr;
  QyDbDictionary* images = QyDbDictionary::cast(object);
  if (images == nullptr) {
    object->close();
    return nullptr;
  }
  opened = true;
  return images;
}

// Enters the pair, or replaces the key's entry.
void Record(QyDbIdMapping& mapping, const QyDbIdPair& pair) {
  if (mapping.assign(pair) != Qycore::eOk) mapping.change(pair);
}

}  // namespace

ErrorStatus QyDbRasterImageDef::deepClone(QyDbObject* owner, QyDbObject*& clone,
                                          QyDbIdMapping& mapping, bool) const {
  assertReadEnabled();
  clone = nullptr;
  QyDbIdPair pair(objectId(), QyDbObjectId(), false, true, true);
  if (mapping.compute(pair) && !pair.value().isNull()) return Qycore::eOk;
  QyRxClass* cls = isA();
  QyRxObject* object = cls != nullptr ? cls->create() : nullptr;
  if (object == nullptr) return Qycore::eNoObjectMade;
  QyDbRasterImageDef* made = QyDbRasterImageDef::cast(object);
  if (made == nullptr) {
    delete object;
    return Qycore::eInvalidInput;
  }
  {
    QyDbDeepCloneFiler filer;
    dwgOutFields(&filer);
    filer.Rewind();
    made->dwgInFields(&filer);
  }
  bool opened = false;
  QyDbDictionary* dictionary = TargetDictionary(owner, opened);
  QyDbObjectId madeId;
  const bool added =
      dictionary != nullptr && dictionary->setAt(_T(""), made, madeId) == Qycore::eOk;
  if (opened) dictionary->close();
  if (!added) {
    delete made;
    pair.setValue(QyDbObjectId());
    pair.setIsCloned(false);
    Record(mapping, pair);
    return Qycore::eInvalidInput;
  }
  pair.setValue(madeId);
  pair.setIsCloned(true);
  Record(mapping, pair);
  clone = made;
  return Qycore::eOk;
}

namespace {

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

QyDbRasterImageDefImpDelTempFile::~QyDbRasterImageDefImpDelTempFile() {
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
  m_files.clear();
}

void QyDbRasterImageDefImpDelTempFile::Add(const CString& fileName) {
  if (!m_files.insert(fileName).second) return;
  std::lock_guard<std::mutex> lock(g_holdersLock);
  ++Holders()[fileName];
}
