/*
 * Draws a named block at a point by resolving the name anew each time, so the entity stores no
 * block id. Drawing and measuring both go through explode, which builds a temporary block
 * reference from the position, the scale and the block found. The symbol blocks must already be in
 * the drawing for anything to appear, and loadMarkLibrary brings them in from the installed
 * library. Saving and loading follow one fixed field order, with the scale present from the second
 * version on.
 */
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"

#include <cmath>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {
namespace {

// These names decide whether the library counts as loaded: if one of them is missing from the
// drawing, loadMarkLibrary imports the library again.
const TCHAR* const kSymbols[] = {_T("SmartMarkQRed"), _T("SmartMarkErrRed"),
                                 _T("SmartMarkYesGreen")};

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// Looks a block up by name; a null database, an empty name, an unreadable table and an unknown
// name all come back as a null id, so callers need one test.
QyDbObjectId BlockIn(QyDbDatabase* database, const CString& name) {
  if (database == nullptr || name.IsEmpty()) return QyDbObjectId();
  QyDbSymbolTable* table = nullptr;
  if (database->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  // The id is reset on failure so that the result does not depend on what getAt left in it; the
  // table is then closed on both outcomes.
  if (table->getAt(name.GetString(), id) != Qycore::eOk) id = QyDbObjectId();
  table->close();
  return id;
}

bool HasEverySymbol(QyDbDatabase* database) {
  for (const TCHAR* name : kSymbols)
    if (BlockIn(database, CString(name)).isNull()) return false;
  return true;
}

}  // namespace

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvSymbolMarkEnt)
void CKvSymbolMarkEnt::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvSymbolMarkEnt::CKvSymbolMarkEnt() = default;
CKvSymbolMarkEnt::~CKvSymbolMarkEnt() = default;

QyRxObject* CKvSymbolMarkEnt::Create() { return new CKvSymbolMarkEnt(); }

CString CKvSymbolMarkEnt::MarkLibraryPath() {
  return KvDraw::GetOcxAppPath() + _T("/block/mark.dxf");
}

// The early check makes repeated calls cheap, as the file is read only while a symbol is missing.
// A failed insert returns false without a message, unlike a failed read.
bool CKvSymbolMarkEnt::loadMarkLibrary(QyDbDatabase* database) {
  if (database == nullptr) return false;
  if (HasEverySymbol(database)) return true;
  const CString path = MarkLibraryPath();
  // The library is read into a side database that this function owns, so it is freed on each
  // return path, after insert has used it.
  auto library = std::make_unique<QyDbDatabase>(true, false);
  if (library->readDwgFile(path.GetString(), 64, false, nullptr) != Qycore::eOk) {
    Kv::qyutPrintf(_T("\n 读取文件 \"%s\" 失败"), path.GetString());
    return false;
  }
  QyDbObjectId blockId;
  if (database->insert(blockId, _T("mark.dwg"), library.get(), true, true, false) != Qycore::eOk)
    return false;
  // A successful insert is not enough: the symbols are looked up again, since a library file may
  // lack one of them.
  return !blockId.isNull() && HasEverySymbol(database);
}

// Because the lookup runs on each call, a mark whose block is loaded later finds it at its next
// draw.
QyDbObjectId CKvSymbolMarkEnt::FindBlockId() const {
  QyDbDatabase* in = database() != nullptr ? database() : WorkingDatabase();
  return BlockIn(in, m_blockName);
}

Qycore::ErrorStatus CKvSymbolMarkEnt::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  const QyDbObjectId block = FindBlockId();
  // A missing block still reports eOk, so callers must look at the number of pieces and not at the
  // status.
  if (block.isNull()) return Qycore::eOk;
  auto reference = std::make_unique<QyDbBlockReference>(m_position, block);
  reference->setScaleFactors(QyGeScale3d(m_scale, m_scale, m_scale));
  // Ownership passes to the caller with the raw pointer; worldDraw and getGeomExtents take it back
  // into a unique_ptr.
  entitySet.append(reference.release());
  return Qycore::eOk;
}

bool CKvSymbolMarkEnt::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyArray<void*> pieces;
  explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    if (pieces.length() == 1) piece->worldDraw(worldDraw);
  }
  return true;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyArray<void*> pieces;
  explode(pieces);
  for (int i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    piece->getGeomExtents(extents);
  }
  return Qycore::eOk;
}

// The scale follows the block name under the second version, so that a symbol read back keeps
// the size the zoom commands gave it; data of the first version still reads.
Qycore::ErrorStatus CKvSymbolMarkEnt::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = WriteEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  // The version goes right after the entity fields because dwgInFields needs it before it can tell
  // whether a scale follows. A new field belongs at the end, under a higher version.
  filer->writeInt(kSecondVersion);
  filer->writePoint3d(m_position);
  filer->writeString(m_blockName.GetString());
  filer->writeDouble(m_scale);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = ReadEntityFields(*this, filer);
  if (status != Qycore::eOk) return status;
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_position);
  const TCHAR* name = nullptr;
  filer->readString(name);
  // A null string becomes an empty name, for which FindBlockId gives a null id and the mark draws
  // nothing.
  m_blockName = name != nullptr ? CString(name) : CString();
  if (version >= kSecondVersion) {
    // Starting from the current scale keeps it if the read leaves the variable alone. A stored 2.5
    // is taken, while 0, -1, NaN or 1e30 leave m_scale as it was, 1.0 in a new mark.
    double scale = m_scale;
    filer->readDouble(&scale);
    // A scale that no float holds is not one the commands gave.
    if (std::isfinite(scale) && scale > 0 && scale < 1e30) m_scale = static_cast<float>(scale);
  }
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                    QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::moveGripPointsAt(const QyArray<int>& indices,
                                                       const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  // The one grip has index 0, and only the first entry of the list is examined.
  if (indices.length() > 0 && indices[0] == 0) m_position += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  // Only the insertion point follows the matrix; m_scale is left alone, so a scaling transform
  // relocates the symbol without resizing it.
  m_position.transformBy(transform);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvSymbolMarkEnt::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                     const QyGePoint3d&, const QyGeMatrix3d&,
                                                     QyArray<QyGePoint3d>& snapPoints,
                                                     QyArray<int>&) const {
  assertReadEnabled();
  if (mode == QyDb::kOsModeEnd) snapPoints.append(m_position);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
