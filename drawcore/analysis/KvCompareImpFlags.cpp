// The marks of a comparison's differences in the first drawing: the flags of an earlier run go,
// and one flag entity per difference shows the symbol of a changed or of an absent entity.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/core/KvBaseDll.h"
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/analysis/KvCompareFlagEntity.h"
#include "drawcore/analysis/KvCompareImp.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/core/KvDrawServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

namespace {

// At most this many differences are visited per run; the visit counter starts at 0.
constexpr int kMostVisited = 100;
// The symbol spans this share of the drawing's larger extent when no size is given.
constexpr double kExtentsShare = 600.0;
// Any size below this asks for the scale from the drawing's extents.
constexpr double kNoSize = 1e-4;

// Null when the active document is not a KvDocArx. DrawFlag makes the first drawing's document
// active just before calling this, and that is how the result comes to be the first drawing's
// database.
QyDbDatabase* WorkingDatabase() {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document != nullptr ? document->DataBase() : nullptr;
}

// Falls back to the model space when the layout does not open or names no block table record, so
// FlagScale has a space to measure in either case.
QyDbObjectId CurrentSpace(QyDbDatabase* database) {
  QyDbObjectPointer<QyDbLayout> layout(database->currentLayoutId(), QyDb::kForRead);
  if (layout.openStatus() == Qycore::eOk && !layout->getBlockTableRecordId().isNull())
    return layout->getBlockTableRecordId();
  return database->modelSpace();
}

// Every flag of the model space goes; false when the model space does not open.
bool EraseOldFlags(QyDbDatabase* database) {
  // The ids are gathered first and the flags cleared in a second pass, so no flag is opened for
  // write while the space is held open for read and the iterator is still walking it.
  std::vector<QyDbObjectId> flags;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(database->modelSpace(), QyDb::kForRead);
    if (space.openStatus() != Qycore::eOk) return false;
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    // newIterator hands back a raw pointer; this takes ownership so that the iterator is freed on
    // leaving the scope.
    const std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
    for (; it != nullptr && !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      // The typed open serves as the filter: an entity of another class does not open as a flag
      // and stays out of the list.
      QyDbObjectPointer<KvCompareFlagEntity> flag(id, QyDb::kForRead);
      if (flag.openStatus() == Qycore::eOk) flags.push_back(id);
    }
  }
  for (const QyDbObjectId& id : flags) {
    QyDbObjectPointer<KvCompareFlagEntity> flag(id, QyDb::kForWrite);
    if (flag.openStatus() == Qycore::eOk) flag->clear();
  }
  // True says that the model space could be read; a flag that did not open for write is passed
  // over without changing the result.
  return true;
}

// A given size is multiplied by the factor that PixelsToDrawing returns for the control; otherwise
// the scale comes from the larger side of the extents. A drawing of 1200 by 300 gives 1200 / 600 =
// 2.
double FlagScale(double size, QyDbDatabase* database, COcxDlg* control) {
  if (size >= kNoSize) return size * KvDrawServices::ControlHost().PixelsToDrawing(control, 1);
  // These unit bounds stay in force when no extents can be had, which gives a scale of 1 / 600.
  double minX = 0, minY = 0, maxX = 1, maxY = 1;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (Kv::GetQyDbDatabaseBound(database, x0, y0, x1, y1, CurrentSpace(database))) {
    minX = x0, minY = y0, maxX = x1, maxY = y1;
  }
  double extent = std::max(maxX - minX, maxY - minY);
  // Extents of almost no size would shrink the symbol to nothing, so 10 is used and the scale
  // becomes 10 / 600, about 0.017.
  if (extent < 0.001) extent = 10;
  return extent / kExtentsShare;
}

CString SymbolPath(const wchar_t* name) {
  CString path;
  path.Format(L"%s/blk/%s", Kv::GetDllPath().GetString(), name);
  return path;
}

}  // namespace

// A block that the drawing already has under this name is returned without reading the file, so
// later runs reuse the first import. The id is null when there is no database, the file cannot be
// read or the insertion fails.
QyDbObjectId KvCompareImp::GetFlagBlock(const CString& path, const CString& blockName,
                                        QyDbDatabase* database) {
  if (database == nullptr) return QyDbObjectId();
  {
    // The inner scope closes the block table again before insert has to add a record to it.
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForRead);
    QyDbObjectId id;
    if (table.openStatus() == Qycore::eOk &&
        table->getAt(blockName.GetString(), id) == Qycore::eOk && !id.isNull())
      return id;
  }
  QyDbDatabase symbol(true, false);
  if (symbol.readDwgFile(path.GetString(), 64, false, nullptr, Qycore::kReadAll) != Qycore::eOk)
    return QyDbObjectId();
  QyDbObjectId inserted;
  if (database->insert(inserted, blockName.GetString(), &symbol, true, true, false) != Qycore::eOk)
    return QyDbObjectId();
  return inserted;
}

void KvCompareImp::DrawFlag(double size, bool flag) {
  if (m_first == nullptr) return;
  KvDocBase* document = KvDocumentControl::DocumentOf(m_first);
  if (document == nullptr) return;
  // WorkingDatabase looks at the active document, so the switch has to come first. The first
  // drawing is still active when this method returns.
  Kv::SetActiveDoc(document);
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr || !EraseOldFlags(database)) return;
  // Tested only after the erasing, so a comparison without differences still removes the marks of
  // the run before.
  if (m_records.empty()) return;
  const double scale = FlagScale(size, database, m_first);
  const QyDbObjectId changed =
      GetFlagBlock(SymbolPath(L"ErrorFlag.dxf"), L"KvCompareDrawFlag", database);
  const QyDbObjectId absent =
      GetFlagBlock(SymbolPath(flag ? L"ErrorFlagAdd.dxf" : L"ErrorFlagErase.dxf"),
                   L"KvCompareDrawFlagErase", database);
  int visited = 0;
  for (const auto& [id, difference] : m_records) {
    if (visited > kMostVisited) {
      Kv::qyutPrintf(L"\n <提示: 不一样的地方太多，只标记了一部份...>");
      break;
    }
    // Counted before the entity is opened, so a difference that ends up without a mark uses up
    // part of the limit too.
    ++visited;
    QyDbExtents extents;
    {
      QyDbObjectPointer<QyDbEntity> marked(id, QyDb::kForRead);
      if (marked.openStatus() != Qycore::eOk || marked->getGeomExtents(extents) != Qycore::eOk)
        continue;
    }
    auto* mark = new KvCompareFlagEntity();
    mark->setPosition(difference.position);
    mark->setScale(QyGeScale3d(scale, scale, scale));
    mark->setRotation(0);
    mark->setFlagBlock(difference.code == kAbsent ? absent : changed);
    mark->setMarkedEntity(id);
    mark->setExtentsMinimum(extents.minPoint());
    mark->setExtentsMaximum(extents.maxPoint());
    // Once added, the mark belongs to the database; after a failure nobody else owns it and it has
    // to be deleted here.
    if (KplDbgUtils::addToCurrentSpaceAndClose(mark, database) != Qycore::eOk) delete mark;
  }
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}
