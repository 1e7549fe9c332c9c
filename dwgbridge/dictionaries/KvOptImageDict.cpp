// Raster image definitions between the kit and the QyDb database, with the pixel sizes
// measured from the image files.
#include <optional>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbRasterImageDef.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbDictionaryObjects.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/kit/OdResultOf.h"
#include "platform/win/CFile.h"
#include "platform/win/Debug.h"

namespace {

bool IsWebPath(const CString& path) {
  // Left gives the whole string when the path is shorter, so no length check is needed.
  return path.Left(7).CompareNoCase(_T("http://")) == 0 ||
         path.Left(8).CompareNoCase(_T("https://")) == 0;
}

bool FileExists(const CString& path) {
  CFileStatus status;
  return !path.IsEmpty() && CFile::GetStatus(path, status) != FALSE;
}

// The pixel size from the image file's header.
bool MeasureImage(const CString& path, int32_t& width, int32_t& height) {
  return !path.IsEmpty() &&
         OdDbRasterImageDef::readImageSize(KvOdText::PathFromCString(path), width, height);
}

}  // namespace

// Gives the path to store in the QyDb definition. With folder "C:/jobs", the path "D:\old\pic.png"
// becomes "C:/jobs/pic.png" if the first file is missing and the second exists. Web addresses are
// returned at once, without a look at the disk.
CString KvOptObjectsDictionary::ImagePathOd2Qy(const CString& path, const CString& folder) {
  if (path.IsEmpty() || IsWebPath(path) || FileExists(path)) return path;
  // A drawing moved with its images finds them beside it; a path whose file is nowhere is
  // kept, so that saving gives the drawing back the path it had.
  int slash = path.ReverseFind(_T('\\'));
  const int other = path.ReverseFind(_T('/'));
  // The later of the two separators wins, so paths mixing both kinds are cut correctly. With
  // neither, slash is -1 and the whole path is the file name.
  if (other > slash) slash = other;
  const CString fileName = slash >= 0 ? path.Mid(slash + 1) : path;
  // A path ending in a separator names no file to look for.
  if (fileName.IsEmpty()) return path;
  // Without a folder the bare name is tested, which means relative to the current directory.
  CString beside = fileName;
  if (!folder.IsEmpty()) {
    const TCHAR last = folder[folder.GetLength() - 1];
    beside = folder + (last == _T('\\') || last == _T('/') ? _T("") : _T("/")) + fileName;
  }
  return FileExists(beside) ? beside : path;
}

// Makes one QyDb definition per kit definition and records its id and pixel size. A definition the
// dictionary refuses is dropped; no entry already there is taken in its place, as is done for
// groups.
bool KvOptObjectsDictionary::Od2Qy_ImageDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
  for (OdDbDictionaryIteratorPtr it = odDict->newIterator(); !it->done(); it->next()) {
    const CString key = KvOdText::ToCString(it->name());
    OdDbRasterImageDefPtr od;
    // A kit error while opening becomes a result code here, so it costs this one entry and not the
    // rest. An object of another class leaves `od` null and is skipped below.
    if (OdResultOf([&] { od = OdDbRasterImageDef::cast(it->objectId().openObject().get()); }) !=
        eOk)
      continue;
    if (od.isNull() || key.IsEmpty()) continue;
    const CString path =
        ImagePathOd2Qy(KvOdText::PathToCString(od->sourceFileName()), m_converter->drawingFolder());
    auto* def = new QyDbRasterImageDef();
    def->setSourceFileName(path);
    std::optional<CSetObjectHandle> keeper;
    if (m_converter->keepHandles())
      keeper.emplace(def, od->handle(), m_converter->qyDatabase(), m_converter);
    QyDbObjectId id;
    if (qyDict->setAt(key, def, id) != Qycore::eOk) {
      if (keeper) keeper->release();
      delete def;
      continue;
    }
    int32_t width = 0, height = 0;
    // Measured from the path found above, not the one the drawing gave. When measuring fails, no
    // size is recorded.
    if (MeasureImage(path, width, height))
      m_converter->recordImageDefSize(def->objectId(), width, height);
    m_converter->imageDefs().recordOd2Qy(od->objectId(), def->objectId());
    def->close();
  }
  return true;
}

// Makes a kit definition for each QyDb one. The source path is passed on without a search, and
// sizes are recorded under the QyDb id, as in the other direction.
bool KvOptObjectsDictionary::Qy2Od_ImageDict(QyDbDictionary* qyDict, OdDbDictionary* odDict) {
  std::unique_ptr<QyDbDictionaryIterator> it(qyDict->newIterator());
  for (; it && !it->done(); it->next()) {
    QyDbObjectPointer<QyDbObject> entry(it->objectId(), QyDb::kForRead);
    auto* qy =
        entry.openStatus() == Qycore::eOk ? QyDbRasterImageDef::cast(entry.object()) : nullptr;
    const CString key = it->name();
    if (qy == nullptr || key.IsEmpty()) continue;
    const CString path = qy->sourceFileName() != nullptr ? qy->sourceFileName() : _T("");
    OdDbRasterImageDefPtr od = OdDbRasterImageDef::createObject();
    od->setSourceFileName(KvOdText::PathFromCString(path));
    m_converter->addOdObjectKeepHandle(qy, od.get());
    odDict->setAt(KvOdText::FromCString(key), od.get());
    // By now the definition is in the dictionary, so a failed load is only logged and the
    // definition stays.
    if (!Kv::IsCorrectImageSize()) {
      try {
        od->load();
      } catch (const OdError&) {
        OutputDebugString(_T("OdDbRasterImageDefPtr load Failed"));
      }
    }
    int32_t width = 0, height = 0;
    if (MeasureImage(path, width, height)) {
      // Runs after load(), so the size measured from the file is the one set last.
      m_converter->recordImageDefSize(qy->objectId(), width, height);
      // The definition tells every reader the picture's size, loaded or not.
      od->setSizePoint_(OdGePoint2d(width, height));
    }
    m_converter->imageDefs().recordQy2Od(qy->objectId(), od->objectId());
  }
  return true;
}
