// The static face's image marks: pictures from local files or web addresses, an address fetched
// into a temporary file that goes when the member returns.
#include <algorithm>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/picture/QyDbKvImageMark.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/network/CDownLoadToTempFile.h"

namespace {

using Fetched = std::vector<std::unique_ptr<CDownLoadToTempFile>>;

// The picture types a mark decodes: no extension, bmp, jpg and png; the part of an address
// after "?" does not count.
bool IsMarkPictureType(const CString& path) {
  CString name = path;
  const int query = name.Find(_T('?'));
  if (query >= 0) name = name.Left(query);
  const int slash = std::max(name.ReverseFind(_T('/')), name.ReverseFind(_T('\\')));
  const int dot = name.ReverseFind(_T('.'));
  if (dot <= slash) return true;
  CString extension = name.Mid(dot + 1);
  extension.MakeLower();
  return extension == _T("bmp") || extension == _T("jpg") || extension == _T("png");
}

// The local path of the picture: itself, or the temporary file an address was fetched into
// (kept in `fetched` until the caller is done). Empty for a refused type or a failed fetch.
CString Resolve(const CString& path, Fetched& fetched, bool& fromWeb) {
  if (!IsMarkPictureType(path)) return CString();
  fetched.push_back(std::make_unique<CDownLoadToTempFile>(path));
  fromWeb = fromWeb || fetched.back()->IsTemp();
  return fetched.back()->Path();
}

// The flashing pictures of the mark from the list; false when none could be had.
bool SetFlashPictures(QyDbKvImageMark* mark, const std::vector<CString>& paths, bool read) {
  Fetched fetched;
  bool fromWeb = false;
  CString joined;
  for (const CString& path : paths) {
    const CString local = Resolve(path, fetched, fromWeb);
    if (local.IsEmpty()) continue;
    if (joined.IsEmpty())
      joined = local;
    else
      joined.Format(_T("%s,%s"), joined.GetString(), local.GetString());
  }
  if (joined.IsEmpty()) return false;
  if (fromWeb || read) {
    mark->setTwinkeImageFile(CString());
    return mark->ReadTwinkeImageData(joined);
  }
  mark->setTwinkeImageFile(joined);
  return true;
}

QyDbDatabase* DatabaseOf(COcxDlg* control) {
  if (control != nullptr && control->GetDocument() != nullptr)
    return control->GetDocument()->GetDatabase();
  QyApDocument* active = Kv::qyDocManager()->curDocument();
  return active != nullptr ? active->database() : nullptr;
}

}  // namespace

bool KvDraw::SetImageMarkFilName(QyDbKvImageMark* mark, const CString& path) {
  if (mark == nullptr) return false;
  mark->setImageFile(path);
  mark->ClearImageData();
  if (path.IsEmpty()) return true;
  Fetched fetched;
  bool fromWeb = false;
  const CString local = Resolve(path, fetched, fromWeb);
  if (local.IsEmpty()) return false;
  // A fetched file is temporary: the mark keeps the picture itself. A picture that cannot be
  // read is a failure, not a mark that silently shows nothing.
  return !fromWeb || mark->ReadImageData(local);
}

bool KvDraw::SetImageMarkTwinkeFilName(QyDbKvImageMark* mark, const std::vector<CString>& paths) {
  return mark != nullptr && SetFlashPictures(mark, paths, false);
}

QyDbObjectId KvDraw::DrawImageMark(COcxDlg* control, const CString& path,
                                   const QyGePoint3d& position, double scale, bool drawByDC,
                                   bool drawFlag, double width, double height,
                                   const std::vector<CString>* flashPaths, const CString* text,
                                   double textHeight, int colourIndex, bool readIntoEntity,
                                   QyDbBlockTableRecord* record, double angle,
                                   const QyDbObjectId& layer) {
  QyDbDatabase* database = record != nullptr ? record->database() : DatabaseOf(control);
  if (database == nullptr) return QyDbObjectId();
  Fetched fetched;
  bool fromWeb = false;
  CString local;
  if (!path.IsEmpty()) {
    local = Resolve(path, fetched, fromWeb);
    if (local.IsEmpty()) return QyDbObjectId();
  }
  const bool read = readIntoEntity || fromWeb;
  auto mark = std::make_unique<QyDbKvImageMark>();
  if (read && !local.IsEmpty()) {
    if (!mark->ReadImageData(local)) return QyDbObjectId();
    mark->setImageFile(path);
  } else {
    mark->setImageFile(local);
  }
  mark->setWidth(width);
  mark->setHeight(height);
  mark->setPosition(position);
  mark->setCDCDraw(drawByDC);
  mark->setDrawFlag(drawFlag);
  mark->setScale(scale);
  mark->setAngel(angle);
  if (flashPaths != nullptr) SetFlashPictures(mark.get(), *flashPaths, read);
  if (text != nullptr) mark->setText(*text);
  mark->setTextHeight(textHeight);
  if (colourIndex >= 0 && colourIndex <= 256)
    mark->setColorIndex(static_cast<uint16_t>(colourIndex));
  QyDbObjectId id;
  const Qycore::ErrorStatus added = record != nullptr
                                        ? record->appendAcDbEntity(id, mark.get())
                                        : KplDbgUtils::addToCurrentSpace(mark.get(), database);
  if (added != Qycore::eOk) return QyDbObjectId();
  QyDbKvImageMark* appended = mark.release();
  Kv::SetEnityDrawOrder(appended, -1);
  if (!layer.isNull()) appended->setLayer(layer);
  const QyDbObjectId made = appended->objectId();
  appended->close();
  return made;
}
