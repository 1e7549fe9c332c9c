/*
 * Cuts a window out of a copy of the working drawing and writes the copy to a file. The two
 * exported functions only read their arguments and meet in one routine, which copies the drawing,
 * reduces the current space to the window, clears away the other paper layouts and then saves or
 * exports. Every erase works on the copy, so the helpers must be given that database and not the
 * working one. The page settings matter only for a PDF.
 */
#include "plugins/sampleapp/SampleAppCut.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/KvDrawFileSave.h"
#include "plugins/common/KvWindowClip.h"
#include "plugins/sampleapp/KvScratchDrawing.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {
namespace {

// Also used on lists that may hold ids no longer open to writing; such an entity is skipped
// without a report.
void EraseEntity(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  if (entity.openStatus() != Qycore::eOk) return;
  // The paper layout's own viewport stays.
  if (const QyDbViewport* viewport = QyDbViewport::cast(entity.object()))
    if (!viewport->isValid()) return;
  entity->erase(true);
}

// An entity whose box overlaps the window, border included; one without a box is clipped too,
// and the clipping decides.
bool Crosses(const QyDbObjectId& id, const QyGePoint3d& min, const QyGePoint3d& max) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return false;
  QyDbExtents box;
  if (entity->getGeomExtents(box) != Qycore::eOk) return true;
  // Compares x and y only. For a window from 0 to 10 in x, a box from 10 to 15 touches the border
  // and counts, while one from 11 to 15 does not.
  return box.minPoint().x <= max.x && box.maxPoint().x >= min.x && box.minPoint().y <= max.y &&
         box.maxPoint().y >= min.y;
}

// The window's content goes into the current space; everything else of it is erased.
void KeepWindow(QyDbDatabase* db, const QyGePoint3d& min, const QyGePoint3d& max) {
  const QyDbObjectId space = Kv::CurrentSpaceId(db);
  // Listed before clipping, so pieces added to the space later are not in the list and the last
  // loop cannot erase them.
  const std::vector<QyDbObjectId> before = Kv::EntityIdsOf(space);
  // What crosses or lies in the window, as a crossing selection finds it: only these are clipped.
  QyDbObjectIdArray ids;
  for (const QyDbObjectId& id : before)
    if (Crosses(id, min, max)) ids.append(id);
  std::vector<QyDbEntity*> clipped;
  KvWindowClip::ClipEntitiesToWindow(ids, min, max, clipped);
  std::set<QyDbObjectId> keep;
  for (QyDbEntity* entity : clipped) {
    // A null id marks an entity the clipping created, which must be added to the space before it
    // has an id to keep. One that already has an id lives in the database and is kept as it is. A
    // piece the space refuses still belongs to this function and is deleted.
    if (entity->objectId().isNull() && KplDbgUtils::addToCurrentSpace(entity, db) != Qycore::eOk) {
      delete entity;
      continue;
    }
    keep.insert(entity->objectId());
    entity->close();
  }
  // Erases originals that the clipping did not hand back, such as those outside the window or
  // replaced by new pieces.
  for (const QyDbObjectId& id : before)
    if (keep.count(id) == 0) EraseEntity(id);
}

// Gives an empty string when the name cannot be read; such a layout matches neither kept name.
CString NameOf(const QyDbLayout* layout) {
  const TCHAR* name = nullptr;
  return layout->getLayoutName(name) == Qycore::eOk && name != nullptr ? CString(name) : CString();
}

bool IsKeptLayoutName(const CString& name) {
  return name.CompareNoCase(_T("Layout1")) == 0 || name.CompareNoCase(_T("Layout2")) == 0;
}

// Paper layouts other than the current one: "Layout1" and "Layout2" stay empty, the others go
// with their block records.
bool CutLayouts(QyDbDatabase* db, CString& currentName) {
  const QyDbObjectId modelSpace = db->imp()->modelSpace();
  const QyDbObjectId current = db->currentLayoutId();
  {
    QyDbObjectPointer<QyDbLayout> layout(current, QyDb::kForRead);
    if (layout.openStatus() == Qycore::eOk) currentName = NameOf(layout.object());
  }
  // The ids are gathered first and the dictionary closed before any layout is erased, so nothing
  // changes under the iterator.
  std::vector<QyDbObjectId> others;
  QyDbDictionary* dictionary = nullptr;
  if (db->getLayoutDictionary(dictionary, QyDb::kForRead) == Qycore::eOk && dictionary != nullptr) {
    QyDbDictionaryIterator* it = dictionary->newIterator();
    for (; it != nullptr && !it->done(); it->next())
      if (it->objectId() != current) others.push_back(it->objectId());
    delete it;
    dictionary->close();
  }
  for (const QyDbObjectId& id : others) {
    QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForWrite);
    if (layout.openStatus() != Qycore::eOk) continue;
    const QyDbObjectId block = layout->getBlockTableRecordId();
    // Model space is never emptied here, even when a paper layout is being cut: that layout's
    // viewports still show its content.
    if (block == modelSpace) continue;
    if (IsKeptLayoutName(NameOf(layout.object()))) {
      // Only the content goes; the layout and its block record both remain.
      for (const QyDbObjectId& entity : Kv::EntityIdsOf(block)) EraseEntity(entity);
      continue;
    }
    layout->erase(true);
    // Closed before its block record is opened for writing. The block's id was read earlier, while
    // the layout was still open.
    layout.close();
    QyDbObjectPointer<QyDbObject> record(block, QyDb::kForWrite);
    if (record.openStatus() == Qycore::eOk) record->erase(true);
  }
  return Kv::CurrentSpaceId(db) == modelSpace;
}

}  // namespace

bool CutWindowToFile(const QyGePoint3d& min, const QyGePoint3d& max, const CString& path,
                     const CutPage& page) {
  QyDbDatabase* source = WorkingDatabase();
  if (source == nullptr || path.IsEmpty()) return false;
  const CString extension = KvDrawFileSave::Extension(path);
  // The copy is owned here and freed on every return, whether the write succeeds or not.
  const std::unique_ptr<QyDbDatabase> copy = CopyDrawing(source);
  if (copy == nullptr) return false;
  // Handles the current space only; the call after it deals with the other layouts.
  KeepWindow(copy.get(), min, max);
  CString layoutName;
  const bool model = CutLayouts(copy.get(), layoutName);
  if (extension != _T("pdf")) return SaveDrawing(copy.get(), path);
  CStringArray layouts;
  // A paper layout is exported by name. For model space the list stays empty and a null pointer is
  // passed instead.
  if (!model) layouts.Add(layoutName);
  return KvDrawFileSave::ExportPdf(copy.get(), path, page.height, page.width,
                                   page.title.IsEmpty() ? nullptr : page.title.GetString(),
                                   model ? 0 : 1, page.blackWhite ? 1 : 0,
                                   model ? nullptr : &layouts, nullptr) != 0;
}

bool CutDwg(const KvResbuf* in, KvResbuf*) {
  // Cleared first, so an error found after this call cannot stem from an earlier one.
  Kv::ClearError();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  CString path;
  // The four reals and a path that is not empty are required; the items after them only replace
  // the page defaults.
  if (in == nullptr || !in->AtDouble(0, x1) || !in->AtDouble(1, y1) || !in->AtDouble(2, x2) ||
      !in->AtDouble(3, y2) || !in->AtString(4, path) || path.IsEmpty())
    return false;
  CutPage page;
  int32_t blackWhite = 0;
  (void)in->AtDouble(5, page.width);
  (void)in->AtDouble(6, page.height);
  (void)in->AtLong(7, blackWhite);
  (void)in->AtString(8, page.title);
  // Only the value 1 selects black and white; 0, 2 or -1 leave it off.
  page.blackWhite = blackWhite == 1;
  if (WorkingDatabase() == nullptr) return false;
  // Lives until the function returns, so it covers the whole cut, the write included.
  const CSetBrowneTempSave scope;
  // Sorts each axis on its own: corners (30, 5) and (10, 20) become minimum (10, 5) and maximum
  // (30, 20).
  return CutWindowToFile(QyGePoint3d(std::min(x1, x2), std::min(y1, y2), 0),
                         QyGePoint3d(std::max(x1, x2), std::max(y1, y2), 0), path, page);
}

// Passes the points on unsorted, unlike CutDwg. The first must be the lower-left one, because the
// overlap test compares minimum and maximum as they come. Whether a drawing is open is checked in
// CutWindowToFile.
bool WdrpCutDwg(const KvResbuf* in, KvResbuf*) {
  QyGePoint3d min, max;
  CString path;
  if (in != nullptr) {
    (void)in->AtPoint(0, min);
    (void)in->AtPoint(1, max);
    (void)in->AtString(2, path);
  }
  if (path.IsEmpty()) return false;
  CutPage page;
  // The call has no page items, so the size is fixed here in place of the larger defaults of
  // CutPage.
  page.width = 297.0;
  page.height = 210.0;
  return CutWindowToFile(min, max, path, page);
}

}  // namespace sampleapp
