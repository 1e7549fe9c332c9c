// A picture file opened as a drawing of one raster image.
#include "base/core/KvFilePath.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/picture/QyDbRasterImage.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "kernel/desktop/KvFileKinds.h"

namespace {

// The image dictionary of the database, made when missing; null when it cannot be had.
QyDbObjectId ImageDictionary(QyDbDatabase* database) {
  QyDbDictionary* named = nullptr;
  if (database->getNamedObjectsDictionary(named, QyDb::kForWrite) != Qycore::eOk ||
      named == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  if (named->getAt(QyDbRasterImageDef::kImageDictionaryName, id) != Qycore::eOk) {
    auto* images = new QyDbDictionary();
    if (named->setAt(QyDbRasterImageDef::kImageDictionaryName, images, id) == Qycore::eOk)
      images->close();
    else {
      delete images;
      id = QyDbObjectId();
    }
  }
  named->close();
  return id;
}

// Whether the definition under the key is the picture's own.
bool NamesFile(QyDbDictionary* images, const CString& key, const CString& path) {
  QyDbObject* object = nullptr;
  if (images->getAt(key.GetString(), object, QyDb::kForRead) != Qycore::eOk || object == nullptr)
    return false;
  auto* definition = QyDbRasterImageDef::cast(object);
  const bool same = definition != nullptr && path == definition->sourceFileName();
  object->close();
  return same;
}

// The picture's definition: the one of its name when that names the same file, else a new one
// under the name or, when another picture holds the name, under the first free "name_n".
QyDbObjectId ImageDefinition(const QyDbObjectId& dictionary, const CString& name,
                             const CString& path) {
  QyDbObjectPointer<QyDbDictionary> images(dictionary, QyDb::kForWrite);
  if (images.openStatus() != Qycore::eOk) return QyDbObjectId();
  CString key = name;
  for (int n = 1; images->has(key.GetString()); ++n) {
    if (NamesFile(images.object(), key, path)) {
      QyDbObjectId id;
      images->getAt(key.GetString(), id);
      return id;
    }
    key.Format(_T("%s_%d"), name.GetString(), n);
  }
  auto* definition = new QyDbRasterImageDef();
  definition->setSourceFileName(path.GetString());
  QyDbObjectId id;
  if (images->setAt(key.GetString(), definition, id) != Qycore::eOk) {
    delete definition;
    return QyDbObjectId();
  }
  definition->close();
  return id;
}

}  // namespace

namespace Kv {

bool OpenImageFileAsDrawing(KvDocArx* document, const CString& path) {
  if (document == nullptr) return false;
  ReadDrawFileImp(document, CString(), false, false, Qycore::kReadAll, nullptr, nullptr, 0, false,
                  nullptr, false, 0, false, 0);
  int width = 0, height = 0;
  if (!KvT::GetImageSize(path, width, height)) return false;
  const CString name = KvT::AnalyzeFileName(path, false);
  if (name.IsEmpty()) return false;
  QyDbDatabase* database = document->DataBase();
  const QyDbObjectId dictionary = ImageDictionary(database);
  if (dictionary.isNull()) return false;
  const QyDbObjectId definition = ImageDefinition(dictionary, name, path);
  bool placed = false;
  if (!definition.isNull()) {
    auto* image = new QyDbRasterImage();
    image->setOrientation(QyGePoint3d(0, 0, 0), QyGeVector3d::kXAxis * width,
                          QyGeVector3d::kYAxis * height);
    image->setImageDefId(definition);
    placed = KplDbgUtils::addToCurrentSpaceAndClose(image, database) == Qycore::eOk;
  }
  bool regenerated = false;
  Kv::ZoomE(document->QyApDoc(), regenerated);
  if (!regenerated) Kv::Regen(document->QyApDoc(), QyDbObjectId());
  return placed;
}

}  // namespace Kv
