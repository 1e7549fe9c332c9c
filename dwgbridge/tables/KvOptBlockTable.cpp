/*
 * Carries the block table records of a drawing between the kit database and the QyDb database, in
 * either direction. Each pass walks the source table, finds or creates the record of the same
 * block on the other side, copies its properties and then registers the two with the converter,
 * both as an id mapping and as a pair of open records. Entities are not copied here; Od2Qy only
 * empties records it reuses. External references take a path of their own in Qy2Od.
 */
#include "dwgbridge/tables/KvOptBlockTable.h"

#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/values/KvLayoutName.h"
#include "dwgbridge/values/KvOdText.h"
#include "geometry/kit/OdResultOf.h"
#include "platform/win/Debug.h"

namespace {

QyGePoint3d ToQy(const OdGePoint3d& p) { return QyGePoint3d(p.x, p.y, p.z); }
OdGePoint3d ToOd(const QyGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }

// The layout name a kit layout object holds (its group 1), empty when it has none.
CString LayoutNameOf(const OdDbObjectId& layoutId) {
  OdDbObjectPtr layout = layoutId.safeOpenObject();
  // A layout the kit knows by class gives its name directly; otherwise the name is searched for in
  // the raw tags kept with the object.
  if (auto* known = OdDbLayout::cast(layout.get()))
    return KvOdText::ToCString(known->getLayoutName());
  bool inLayout = false;
  for (const OdDbExtraTag& tag : layout->extraTags()) {
    // Group 1 can occur under other subclass markers too, so it counts only after "AcDbLayout". A
    // group 1 that stands under an earlier marker is passed over.
    if (!tag.marker.empty()) inLayout = tag.marker == "AcDbLayout";
    if (inLayout && tag.code == 1) return KvOdText::ToCString(OdString(tag.value));
  }
  return CString();
}

// Empties a QyDb record that is reused for a kit record of its name.
void EraseEntities(QyDbBlockTableRecord* record) {
  QyDbBlockTableRecordIterator* it = nullptr;
  record->newIterator(it);
  // The ids are collected first and the entities erased once the iterator is gone, so that erasing
  // cannot disturb the walk.
  std::vector<QyDbObjectId> ids;
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbObjectId id;
    if (it->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  delete it;
  for (const QyDbObjectId& id : ids) {
    QyDbObject* entity = nullptr;
    if (Kv::qydbOpenQyDbObject(entity, id, QyDb::kForWrite) != Qycore::eOk || entity == nullptr) {
      continue;
    }
    entity->erase(true);
    entity->close();
  }
}

// Copies the properties only; the name, the layout name and the id mapping are left to Od2Qy. The
// preview icon is taken just when the flags ask for it and the record has one.
void CopyRecordOd2Qy(const OdDbBlockTableRecord* od, QyDbBlockTableRecord* qy, uint32_t flags) {
  qy->setOrigin(ToQy(od->origin()));
  qy->setComments(KvOdText::ToCString(od->comments()));
  qy->setPathName(KvOdText::ToCString(od->pathName()));
  if ((flags & KvOptDatabase::kReadPreviewIcons) != 0 && od->hasPreviewIcon()) {
    QyArray<unsigned char> icon;
    for (unsigned char byte : od->getPreviewIcon()) icon.append(byte);
    qy->setPreviewIcon(icon);
  }
  qy->setBlockInsertUnits(od->blockInsertUnits());
  // The kit holds the scaling as a number: 1 means uniform, and every other value becomes kAny.
  // CopyRecordQy2Od maps it back to 1 or 0.
  qy->setBlockScaling(od->blockScaling() == 1 ? QyDbBlockTableRecord::kUniform
                                              : QyDbBlockTableRecord::kAny);
  qy->setExplodable(od->explodable());
  qy->setIsUnloaded(od->isUnloaded());
  qy->blockImp()->setIsFromExternalReference(od->isFromExternalReference());
  qy->blockImp()->setIsFromOverlayReference(od->isFromOverlayReference());
}

// The counterpart of CopyRecordOd2Qy. It does not carry the external reference marks, since such
// blocks go through TransferXRefToDWGdirect.
void CopyRecordQy2Od(QyDbBlockTableRecord* qy, OdDbBlockTableRecord* od) {
  od->setOrigin(ToOd(qy->origin()));
  const TCHAR* text = nullptr;
  qy->comments(text);
  od->setComments(KvOdText::FromCString(text));
  // Reset so that a call which leaves the pointer alone cannot pass the comments off as the path.
  text = nullptr;
  qy->pathName(text);
  od->setPathName(KvOdText::FromCString(text));
  if (od->hasPreviewIcon()) {
    QyArray<unsigned char> icon;
    qy->getPreviewIcon(icon);
    std::vector<unsigned char> bytes;
    for (int i = 0; i < icon.length(); ++i) bytes.push_back(icon[i]);
    od->setPreviewIcon(bytes);
  }
  od->setBlockInsertUnits(static_cast<int16_t>(qy->blockInsertUnits()));
  od->setBlockScaling(qy->blockScaling() == QyDbBlockTableRecord::kUniform ? 1 : 0);
  od->setExplodable(qy->explodable());
  od->setIsUnloaded(qy->isUnloaded());
}

// The kind of a QyDb block name: its first six characters decide, and only for a name
// longer than six, so "*MODEL" itself is an anonymous block.
enum class BlockKind { kNamed, kModel, kPaper, kAnonymous };

// For example "*Model_Space" is cut to "*Model" and gives kModel, "*Paper_Space0" gives kPaper
// whatever its number, "*U12" is anonymous, and an empty name counts as named.
BlockKind KindOf(const CString& name) {
  if (name.IsEmpty() || name[0] != _T('*')) return BlockKind::kNamed;
  if (name.GetLength() > 6) {
    CString head = name.Left(6);
    if (head.CompareNoCase(_T("*MODEL")) == 0) return BlockKind::kModel;
    if (head.CompareNoCase(_T("*PAPER")) == 0) return BlockKind::kPaper;
  }
  return BlockKind::kAnonymous;
}

}  // namespace

// Returns false when the table cannot be opened, a record cannot be added or the kit throws.
// Records converted before the failure stay in the QyDb table.
bool KvOptBlockTable::Od2Qy() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  if (qyDb->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr) return false;
  auto* qyTable = static_cast<QyDbBlockTable*>(table);
  bool ok = true;
  try {
    OdDbBlockTablePtr odTable = odDb->getBlockTableId().safeOpenObject();
    for (OdDbSymbolTableIteratorPtr it = odTable->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr odRecord = it->getRecord();
      CString name = KvOdText::ToCString(odRecord->getName());
      QyDbBlockTableRecord* qyRecord = nullptr;
      if (qyTable->getAt(name, qyRecord, QyDb::kForWrite, true) == Qycore::eOk &&
          qyRecord != nullptr) {
        // The QyDb database's own space, or a name met twice: it keeps its handle.
        qyRecord->erase(false);
        // The record may still hold entities of its own; they go, so that the block does not end
        // up with old and new contents mixed.
        EraseEntities(qyRecord);
      } else {
        qyRecord = new QyDbBlockTableRecord();
        qyRecord->setName(name);
        // Declared outside the if so that it lives until the end of this branch and is still there
        // while add() runs.
        std::unique_ptr<CSetObjectHandle> keeper;
        if (m_converter->keepHandles()) {
          keeper =
              std::make_unique<CSetObjectHandle>(qyRecord, odRecord->handle(), qyDb, m_converter);
        }
        if (qyTable->add(qyRecord) != Qycore::eOk) {
          // The keeper was given this record, so it is released before the record is deleted. The
          // break then ends the whole pass, but the table is still closed below.
          if (keeper) keeper->release();
          delete qyRecord;
          WinDebugWrite("KvOptBlockTable::Od2Qy() Error");
          ok = false;
          break;
        }
      }
      CopyRecordOd2Qy(odRecord.get(), qyRecord, m_converter->readFlags());
      if ((m_converter->readFlags() & KvOptDatabase::kReadLayoutNames) != 0 &&
          !odRecord->getLayoutId().isNull()) {
        // This inner try keeps a damaged layout from ending the pass: the block only goes without
        // its layout name.
        try {
          CString layoutName = LayoutNameOf(odRecord->getLayoutId());
          qyRecord->blockImp()->setLayoutName(TranslateLayoutName(layoutName));
        } catch (const OdError& error) {
          WinDebugWrite(std::string("得到块的布局名异常: ") + error.description() + " \n");
        }
      }
      // The QyDb record is not closed here; it is handed to the converter still open, together
      // with its kit record.
      m_converter->keepRecordPair(qyRecord, odRecord);
      QyDbObjectId qyId = qyRecord->objectId();
      m_converter->blocks().recordOd2Qy(odRecord->objectId(), qyId);
    }
  } catch (const OdError& error) {
    std::string text = std::string("dwg文件异常: ") + error.description() + " \n";
    WinDebugWrite(text);
    // A kit exception also leaves its text with the converter, whereas a failed add() is only
    // logged.
    m_converter->setErrorText(KvOdText::ToCString(OdString(text)));
    ok = false;
  }
  qyTable->close();
  return ok;
}

// Creates the kit's definition block for an external reference and copies the properties that
// CopyRecordQy2Od would otherwise set, apart from comments, preview icon and explodability. Kit
// errors are thrown to the caller.
OdDbObjectId TransferXRefToDWGdirect(OdDbDatabase* odDb, QyDbBlockTableRecord* record) {
  const TCHAR* name = nullptr;
  const TCHAR* path = nullptr;
  record->getName(name);
  record->pathName(path);
  OdDbBlockTableRecordPtr xref = OdDbXRefManExt::addNewXRefDefBlock(
      odDb, KvOdText::FromCString(path), KvOdText::FromCString(name),
      record->isFromOverlayReference(), OdString());
  xref->setPathName(KvOdText::FromCString(path));
  xref->setIsUnloaded(record->isUnloaded());
  xref->setOrigin(ToOd(record->origin()));
  xref->setBlockInsertUnits(static_cast<int16_t>(record->blockInsertUnits()));
  xref->setBlockScaling(record->blockScaling() == QyDbBlockTableRecord::kUniform ? 1 : 0);
  return xref->objectId();
}

// Fails only when the QyDb table cannot be opened; a single record that does not open is skipped
// and the pass goes on.
bool KvOptBlockTable::Qy2Od() {
  OdDbDatabase* odDb = m_converter->odDatabase();
  QyDbDatabase* qyDb = m_converter->qyDatabase();
  QyDbSymbolTable* table = nullptr;
  // Without the QyDb block table there is nothing to write: the step fails.
  if (qyDb->getBlockTable(table, QyDb::kForRead) != Qycore::eOk || table == nullptr) return false;
  auto* qyTable = static_cast<QyDbBlockTable*>(table);
  OdDbBlockTablePtr odTable = odDb->getBlockTableId().safeOpenObject(true);
  QyDbBlockTableIterator* it = nullptr;
  qyTable->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbBlockTableRecord* qyRecord = nullptr;
    if (it->getRecord(qyRecord, QyDb::kForRead) != Qycore::eOk || qyRecord == nullptr) continue;
    const QyDbObjectId qyId = qyRecord->objectId();
    if (qyRecord->isFromExternalReference()) {
      OdDbObjectId xrefId;
      // The id is assigned only if the transfer returns. After an error it stays null, and the
      // block falls through to be written like an ordinary one.
      if (OdResultOf([&] { xrefId = TransferXRefToDWGdirect(odDb, qyRecord); }) != eOk)
        WinDebugWrite("TransferXRefToDWGdirect error");
      if (!xrefId.isNull()) {
        OdDbBlockTableRecordPtr odRecord = xrefId.safeOpenObject(true);
        m_converter->blocks().recordQy2Od(qyId, xrefId);
        m_converter->keepRecordPair(qyRecord, odRecord);
        continue;
      }
    }
    const TCHAR* rawName = nullptr;
    qyRecord->getName(rawName);
    const CString name = rawName != nullptr ? rawName : _T("");
    const BlockKind kind = KindOf(name);
    OdDbObjectId odId;
    // Named and model blocks reuse a record already in the kit table. An anonymous block is never
    // looked up, so it always gets a new record.
    if (kind == BlockKind::kNamed || kind == BlockKind::kModel) {
      odId = odTable->getAt(KvOdText::FromCString(name), true);
    } else if (kind == BlockKind::kPaper) {
      if (m_converter->isNewLayoutSaveStrategy()) {
        // Under this strategy paper blocks are matched by id through the converter's map, not by
        // name. One without an entry keeps a null id and gets a new record below.
        auto found = m_converter->paperBlocks().find(qyId);
        if (found != m_converter->paperBlocks().end()) odId = found->second;
      } else {
        odId = odTable->getAt(KvOdText::FromCString(name), true);
      }
    }
    if (odId.isNull()) {
      OdDbBlockTableRecordPtr created = OdRx::createObjectOf("OdDbBlockTableRecord");
      // Special blocks get a fixed kit name instead of their own: "*D7" is created as "*U", and a
      // paper block as "*Paper_Space" without its number.
      OdString odName = kind == BlockKind::kModel       ? OdString("*Model_Space")
                        : kind == BlockKind::kPaper     ? OdString("*Paper_Space")
                        : kind == BlockKind::kAnonymous ? OdString("*U")
                                                        : KvOdText::FromCString(name);
      // A name the kit refuses does not stop the pass; the block is kept under the anonymous name.
      if (OdResultOf([&] { created->setName(odName); }) != eOk) {
        WinDebugWrite("spOdRec->setName(sName) error");
        created->setName(OdString("*U"));
      }
      m_converter->addOdObjectKeepHandle(qyRecord, created.get());
      odId = odTable->add(created.get());
    }
    // The lookups above may return an erased record, so it is opened even if erased and then
    // brought back before anything is copied into it.
    OdDbBlockTableRecordPtr odRecord = odId.safeOpenObject(true, true);
    if (odRecord->isErased()) odRecord->erase(false);
    CopyRecordQy2Od(qyRecord, odRecord.get());
    m_converter->blocks().recordQy2Od(qyId, odId);
    m_converter->keepRecordPair(qyRecord, odRecord);
  }
  // The iterator belongs to the caller, and deleting it is harmless when newIterator left it null.
  delete it;
  qyTable->close();
  return true;
}
