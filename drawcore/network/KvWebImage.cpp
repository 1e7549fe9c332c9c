#include "drawcore/network/KvWebImage.h"

#include <openssl/evp.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/core/KvError.h"
#include "base/core/KvFilePath.h"
#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/QyDbObject.h"
#include "drawcore/network/KvWebFile.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Gdiplus.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinPath.h"

namespace {

std::string Utf8(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}

// The user's own folder for fetched pictures (mode 0700), made when missing; empty when there
// is no home to put it in.
std::string CacheFolder() {
  std::string base;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/')
    base = cache;
  else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
    base = std::string(home) + "/.cache";
  if (base.empty()) return std::string();
  for (const char* part : {"", "/kvdraw", "/kvdraw/webimages"}) {
    const std::string folder = base + part;
    ::mkdir(folder.c_str(), 0700);
  }
  const std::string folder = base + "/kvdraw/webimages";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::string();
  return folder;
}

std::string Sha256Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    return std::string();
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The file to read: the path itself, or the cache file the address was fetched into; empty
// (with the error set) when there is none.
CString ImageFile(const CString& pathOrAddress) {
  if (pathOrAddress.IsEmpty()) {
    Kv::ErrObj().Set2(_T("路径名为空"));
    return CString();
  }
  if (!KvIsWebAddress(pathOrAddress)) return pathOrAddress;
  const CString file = KvWebImageCachePath(pathOrAddress);
  bool fetched = false;
  if (!file.IsEmpty()) {
    CWaitCursor wait;
    fetched = DownloadWebFileToLocal(pathOrAddress, file, true);
  }
  if (!fetched) {
    Kv::ErrObj().Set1(_T("从网址:%s读取文件失败"), pathOrAddress.GetString());
    return CString();
  }
  return file;
}

// The image dictionary of the database, opened for writing; made when missing.
QyDbDictionary* OpenImageDictionary(QyDbDatabase* db) {
  QyDbDictionary* named = nullptr;
  if (db->getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk || named == nullptr) {
    Kv::ErrObj().Set2(_T("getNamedObjectsDictionary失败"));
    return nullptr;
  }
  QyDbObject* object = nullptr;
  QyDbDictionary* images = nullptr;
  if (named->getAt(QyDbRasterImageDef::kImageDictionaryName, object, QyDb::kForWrite) ==
      Qycore::eOk) {
    images = QyDbDictionary::cast(object);
    if (images == nullptr && object != nullptr) object->close();
  } else {
    images = new QyDbDictionary();
    QyDbObjectId id;
    if (named->setAt(QyDbRasterImageDef::kImageDictionaryName, images, id) != Qycore::eOk) {
      delete images;
      images = nullptr;
    }
  }
  named->close();
  return images;
}

// The definition of the name, made with the file as its source when there is none.
QyDbObjectId ImageDefinition(QyDbDatabase* db, const CString& name, const CString& file) {
  QyDbObjectId id;
  if (QyDbDictionary* images = OpenImageDictionary(db)) {
    if (images->getAt(name, id) != Qycore::eOk) {
      auto* definition = new QyDbRasterImageDef();
      definition->setSourceFileName(file);
      if (images->setAt(name, definition, id) == Qycore::eOk) {
        definition->close();
      } else {
        delete definition;
        id = QyDbObjectId();
      }
    }
    images->close();
  }
  if (id.isNull()) Kv::ErrObj().Set2(_T("imageDefId.isNull"));
  return id;
}

struct Prepared {
  CString file;
  QyDbObjectId definition;
  UINT width = 0;
  UINT height = 0;
};

// The file, its size in pixels and the definition; false with the error set.
bool Prepare(QyDbDatabase* db, const CString& pathOrAddress, const CString& imageName,
             Prepared& out) {
  if (db == nullptr) return false;
  out.file = ImageFile(pathOrAddress);
  if (out.file.IsEmpty()) return false;
  const CString name = imageName.IsEmpty() ? KvT::AnalyzeFileName(out.file, 0) : imageName;
  if (name.IsEmpty()) {
    Kv::ErrObj().Set2(_T("取Image名称失败"));
    return false;
  }
  Gdiplus::Image picture(out.file.GetString());
  if (picture.GetLastStatus() != Gdiplus::Ok || picture.GetWidth() == 0) {
    Kv::ErrObj().Set1(_T("打开文件%s失败"), out.file.GetString());
    return false;
  }
  out.width = picture.GetWidth();
  out.height = picture.GetHeight();
  out.definition = ImageDefinition(db, name, out.file);
  return !out.definition.isNull();
}

QyDbObjectId Append(const QyDbObjectId& spaceId, const Prepared& prepared,
                    const QyGePoint3d& origin, const QyGeVector3d& u, const QyGeVector3d& v) {
  auto image = std::make_unique<QyDbRasterImage>();
  image->setOrientation(origin, u, v);
  image->setImageDefId(prepared.definition);
  QyDbObject* object = nullptr;
  QyDbBlockTableRecord* record = nullptr;
  if (Kv::qydbOpenQyDbObject(object, spaceId, QyDb::kForWrite) == Qycore::eOk)
    record = QyDbBlockTableRecord::cast(object);
  if (record == nullptr) {
    if (object != nullptr) object->close();
    Kv::ErrObj().Set2(_T("QyDbBlockTableRecord open filed"));
    return QyDbObjectId();
  }
  QyDbObjectId id;
  const bool appended = record->appendAcDbEntity(id, image.get()) == Qycore::eOk;
  record->close();
  if (!appended) return QyDbObjectId();
  image.release()->close();
  return id;
}

}  // namespace

CString KvWebImageCachePath(const CString& address) {
  const std::string folder = CacheFolder();
  const std::string digest = Sha256Hex(Utf8(address));
  if (folder.empty() || digest.empty()) return CString();
  CString name(address);
  const int query = name.FindOneOf(_T("?#"));
  if (query >= 0) name = name.Left(query);
  CString extension = name.Mid(name.ReverseFind(_T('.')) + 1);
  CString kind(extension);
  kind.MakeLower();
  std::string file = folder + "/" + digest;
  if (name.ReverseFind(_T('.')) > name.ReverseFind(_T('/')) &&
      (kind == _T("bmp") || kind == _T("jpg") || kind == _T("png")))
    file += "." + Utf8(kind);
  return CString(WinFromNativePath<TCHAR>(file).c_str());
}

QyDbObjectId AddRasterImageEntity(QyDbDatabase* db, double x, double y, double scale,
                                  double angleDegrees, const CString& pathOrAddress,
                                  const QyDbObjectId& spaceId, const CString& imageName) {
  Prepared prepared;
  if (!Prepare(db, pathOrAddress, imageName, prepared)) return QyDbObjectId();
  if (KvT::IsZero(scale, KvBase::kDblEpsilon)) scale = 1.0;
  const double angle = angleDegrees * KvBase::kPIDiv180;
  QyGeVector3d u = QyGeVector3d::kXAxis * (prepared.width * scale);
  QyGeVector3d v = QyGeVector3d::kYAxis * (prepared.height * scale);
  u.rotateBy(angle, QyGeVector3d::kZAxis);
  v.rotateBy(angle, QyGeVector3d::kZAxis);
  return Append(spaceId, prepared, QyGePoint3d(x, y, 0), u, v);
}

QyDbObjectId AddRasterImageEntity2(QyDbDatabase* db, const QyGePoint3d& first,
                                   const QyGePoint3d& second, const QyGePoint3d&,
                                   const QyGePoint3d& fourth, const CString& pathOrAddress,
                                   const QyDbObjectId& spaceId, const CString& imageName) {
  Prepared prepared;
  if (!Prepare(db, pathOrAddress, imageName, prepared)) return QyDbObjectId();
  return Append(spaceId, prepared, first, fourth - first, second - first);
}
