// Insert, merge and paste of one database (the source) into another (the destination). All
// three merge the layer, text style and linetype tables through the record clones, decide for
// each source block what it becomes in the destination, clone block contents, and let the id
// map translate every reference at the end. The desktop family's merge and paste live with its
// other database members and drive the same working state through QyDbDatabaseInsertDetail.h.
#include <map>
#include <random>
#include <set>
#include <vector>

#include "base/core/KvFilePath.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDatabaseInsertDetail.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "platform/win/KvFamily.h"

using Qycore::eOk;
using Qycore::ErrorStatus;
using QyDbDatabaseInsertDetail::CollectLayoutBlocks;
using QyDbDatabaseInsertDetail::Extensions;
using QyDbDatabaseInsertDetail::KvDatabaseMerge;
using QyDbDatabaseInsertDetail::Mode;
using QyDbDatabaseInsertDetail::NewGuidText;

namespace {

constexpr const TCHAR* kModelSpaceName = _T("*Model_Space");

}  // namespace

CString QyDbDatabaseInsertDetail::NewGuidText() {
  if constexpr (!kv::kServerFamily) {
    return CString(KvT::CreateGUID());
  } else {
    // The server family's base library has no GUID maker; a random (version 4) UUID in the
    // same form serves the one use, a block name no drawing holds.
    std::random_device device;
    unsigned char bytes[16];
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device() & 0xFF);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    CString text;
    text.Format(_T("%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X"),
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7],
                bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14],
                bytes[15]);
    return text;
  }
}

bool QyDbDatabaseInsertDetail::CollectLayoutBlocks(QyDbDatabase* db,
                                                   std::set<QyDbObjectId>& blocks) {
  QyDbDictionary* layouts = nullptr;
  if (db->getLayoutDictionary(layouts, QyDb::kForRead) != eOk || layouts == nullptr) return false;
  QyDbDictionaryIterator* it = layouts->newIterator();
  for (; it != nullptr && !it->done(); it->next()) {
    QyDbObjectPointer<QyDbLayout> layout(it->objectId(), QyDb::kForRead);
    if (layout.openStatus() == eOk) blocks.insert(layout->getBlockTableRecordId());
  }
  delete it;
  layouts->close();
  return true;
}

namespace {

// Exactly a block reference, not a class derived from it (the class lives above this folder).
bool IsPlainBlockReference(const QyDbEntity* entity) {
  const QyRxClass* type = entity->isA();
  return type != nullptr && CString(type->name()) == _T("QyDbBlockReference");
}

}  // namespace

class QyDbDatabaseInsertDetail::KvDatabaseMerge {
 public:
  KvDatabaseMerge(QyDbDatabase* destination, QyDbDatabase* source, Mode mode)
      : m_destination(destination), m_source(source), m_mode(mode) {
    m_mapping.setDestDb(destination);
    m_mapping.setOrigDb(source);
  }

  std::set<QyDbObjectId>& layoutBlocks() { return m_layoutBlocks; }

  // Merges one table kind through the record clones.
  void MergeTable(ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode)) {
    QyDbSymbolTable* from = nullptr;
    QyDbSymbolTable* into = nullptr;
    if ((m_source->*get)(from, QyDb::kForRead) == eOk &&
        (m_destination->*get)(into, QyDb::kForWrite) == eOk)
      Kv::MergeSymbolTableRecords(from, into, m_mapping);
    if (from != nullptr) from->close();
    if (into != nullptr) into->close();
  }
  void MergeLayersStylesLinetypes() {
    MergeTable(&QyDbDatabase::getLayerTable);
    MergeTable(&QyDbDatabase::getTextStyleTable);
    MergeTable(&QyDbDatabase::getLinetypeTable);
  }

  // Walks the source block table. For insert, `blockName` names the block that receives the
  // model space (empty: none); `redefine` is argument 5. The id of the receiving block, or of
  // the current space for paste, goes to `spaceBlock`.
  void WalkBlocks(const CString& blockName, bool redefine, QyDbObjectId& spaceBlock) {
    QyDbSymbolTable* from = nullptr;
    if (m_source->getBlockTable(from, QyDb::kForRead) != eOk) return;
    QyDbSymbolTable* into = nullptr;
    if (m_destination->getBlockTable(into, QyDb::kForWrite) != eOk) {
      from->close();
      return;
    }
    QyDbSymbolTableIterator* it = nullptr;
    from->newIterator(it, true, true);
    for (; it != nullptr && !it->done(); it->step(true, true)) {
      QyDbSymbolTableRecord* base = nullptr;
      if (it->getRecord(base, QyDb::kForRead) != eOk) continue;
      if (QyDbBlockTableRecord* record = QyDbBlockTableRecord::cast(base))
        OneBlock(record, into, blockName, redefine, spaceBlock);
      base->close();
    }
    delete it;
    into->close();
    from->close();
  }

  // Clones the contents of every block in the content map, in ascending source-id order;
  // clones from the source's model space are moved by `transform` when one is given. The ids of
  // the clones placed into `collectInto` are appended to `placed`.
  void CloneContents(bool copyDrawOrder, const QyGeMatrix3d* transform,
                     const QyDbObjectId& collectInto, QyArray<QyDbObjectId>* placed,
                     Extensions extensions) {
    // Gathered first and stored once: an insert may bring a whole drawing.
    std::vector<QyDbObjectId> taken;
    for (const auto& [from, into] : m_contents) {
      QyDbObjectPointer<QyDbBlockTableRecord> source(from, QyDb::kForRead);
      QyDbObjectPointer<QyDbBlockTableRecord> target(into, QyDb::kForWrite);
      if (source.openStatus() != eOk || target.openStatus() != eOk) continue;
      QyDbBlockTableRecordIterator* it = nullptr;
      source->newIterator(it, true, true);
      for (; it != nullptr && !it->done(); it->step(true, true)) {
        QyDbEntity* entity = nullptr;
        if (it->getEntity(entity, QyDb::kForRead) != eOk) continue;
        QyDbObject* clone = nullptr;
        if (entity->deepClone(target.object(), clone, m_mapping, true) == eOk && clone != nullptr) {
          // The draw order is no filed field, so it is carried over here.
          QyDbEntity* made = QyDbEntity::cast(clone);
          if (made != nullptr && copyDrawOrder)
            Kv::SetEnityDrawOrder(made, Kv::GetEnityDrawOrder(entity));
          if (extensions == Extensions::kEvery ||
              (extensions == Extensions::kBlockReferences && IsPlainBlockReference(entity)))
            Kv::CopyExtensionDictionaryAlong(entity, clone);
          // Only the model space moves; block definitions keep their own coordinates.
          if (made != nullptr && transform != nullptr && from == m_source->modelSpace())
            made->transformBy(*transform);
          if (placed != nullptr && into == collectInto) taken.push_back(clone->objectId());
        }
        if (clone != nullptr) clone->close();
        entity->close();
      }
      delete it;
    }
    if (placed != nullptr) placed->append(taken.data(), static_cast<int32_t>(taken.size()));
  }

  QyDbIdMapping& mapping() { return m_mapping; }

 private:
  void Pair(const QyDbObjectId& from, const QyDbObjectId& into) {
    m_mapping.assign(QyDbIdPair(from, into, true, true, true));
  }

  // Adds a copy of the source block (empty, with its base point) to the table, under `name`
  // when one is given; its id, null when the add failed.
  static QyDbObjectId AddCopy(QyDbBlockTableRecord* record, QyDbSymbolTable* into,
                              const CString& name) {
    QyDbBlockTableRecord* copy = QyDbBlockTableRecord::cast(record->clone());
    if (copy == nullptr) return QyDbObjectId();
    copy->setOrigin(record->origin());
    if (!name.IsEmpty()) copy->Rename(name.GetString());
    QyDbObjectId id;
    if (into->add(id, copy) != eOk) {
      delete copy;
      return QyDbObjectId();
    }
    copy->close();
    return id;
  }

  // Erases every entity of the block (erased ones included).
  static void EraseContents(QyDbBlockTableRecord* block) {
    QyDbBlockTableRecordIterator* it = nullptr;
    block->newIterator(it, true, false);
    for (; it != nullptr && !it->done(); it->step(true, false)) {
      QyDbEntity* entity = nullptr;
      if (it->getEntity(entity, QyDb::kForWrite, true) != eOk) continue;
      entity->erase(true);
      entity->close();
    }
    delete it;
  }

  void OneBlock(QyDbBlockTableRecord* record, QyDbSymbolTable* into, const CString& blockName,
                bool redefine, QyDbObjectId& spaceBlock) {
    const TCHAR* text = nullptr;
    record->getName(text);
    const CString name(text != nullptr ? text : _T(""));
    const QyDbObjectId from = record->objectId();
    if (name.CompareNoCase(kModelSpaceName) == 0) {
      ModelSpace(record, into, blockName, spaceBlock);
      return;
    }
    QyDbObjectId existing;
    if (into->getAt(name.GetString(), existing, true) != eOk) {
      const QyDbObjectId copy = AddCopy(record, into, CString());
      Pair(from, copy);
      if (!copy.isNull()) m_contents[from] = copy;
      return;
    }
    const bool anonymous = !name.IsEmpty() && name[0] == _T('*');
    const bool layout = m_layoutBlocks.count(existing) != 0;
    if (m_mode == Mode::kMerge && layout) {
      Unerase(existing);
      Pair(from, existing);
      return;
    }
    if (anonymous && m_mode != Mode::kPaste) {
      const CString prefix = name.GetLength() >= 2 ? name.Left(2) : CString(_T("*U"));
      const QyDbObjectId copy =
          AddCopy(record, into, into->symbolTableImp()->NextAnonymousName(prefix.GetString()));
      Pair(from, copy);
      if (!copy.isNull()) m_contents[from] = copy;
      return;
    }
    if (m_mode == Mode::kInsert && redefine && !layout) {
      QyDbObjectPointer<QyDbBlockTableRecord> target(existing, QyDb::kForWrite, true);
      if (target.openStatus() == eOk) {
        target->erase(false);
        EraseContents(target.object());
        Pair(from, existing);
        m_contents[from] = existing;
        return;
      }
    }
    Unerase(existing);
    Pair(from, existing);
  }

  void ModelSpace(QyDbBlockTableRecord* record, QyDbSymbolTable* into, const CString& blockName,
                  QyDbObjectId& spaceBlock) {
    const QyDbObjectId from = record->objectId();
    if (m_mode == Mode::kPaste) {
      // No pair: the current space is no stand-in for the source's model space.
      m_contents[from] = spaceBlock;
      return;
    }
    if (m_mode == Mode::kMerge) {
      const QyDbObjectId space = m_destination->modelSpace();
      Unerase(space);
      Pair(from, space);
      m_contents[from] = space;
      return;
    }
    if (blockName.IsEmpty()) {
      Pair(from, QyDbObjectId());
      return;
    }
    QyDbObjectId target;
    if (into->getAt(blockName.GetString(), target, true) == eOk) {
      QyDbObjectPointer<QyDbBlockTableRecord> block(target, QyDb::kForWrite, true);
      if (block.openStatus() != eOk) {
        Pair(from, QyDbObjectId());
        return;
      }
      block->erase(false);
      EraseContents(block.object());
    } else {
      target = AddCopy(record, into, blockName);
    }
    if (target.isNull()) {
      Pair(from, QyDbObjectId());
      return;
    }
    {
      QyDbObjectPointer<QyDbBlockTableRecord> block(target, QyDb::kForWrite);
      if (block.openStatus() == eOk) block->setOrigin(m_source->insbase());
    }
    spaceBlock = target;
    Pair(from, target);
    m_contents[from] = target;
  }

  static void Unerase(const QyDbObjectId& id) {
    QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite, true);
    if (object.openStatus() == eOk && object->isErased()) object->erase(false);
  }

  QyDbDatabase* m_destination;
  QyDbDatabase* m_source;
  Mode m_mode;
  std::set<QyDbObjectId> m_layoutBlocks;
  // Source block -> destination block that receives clones of its entities, in source-id
  // order.
  std::map<QyDbObjectId, QyDbObjectId> m_contents;
  // Declared last: destroyed first, it translates the references once all clones exist.
  QyDbIdMapping m_mapping;
};

QyDbDatabaseInsertDetail::DatabaseMerge::DatabaseMerge(QyDbDatabase* destination,
                                                       QyDbDatabase* source, Mode mode)
    : m_merge(std::make_unique<KvDatabaseMerge>(destination, source, mode)) {}
QyDbDatabaseInsertDetail::DatabaseMerge::~DatabaseMerge() = default;
std::set<QyDbObjectId>& QyDbDatabaseInsertDetail::DatabaseMerge::layoutBlocks() {
  return m_merge->layoutBlocks();
}
void QyDbDatabaseInsertDetail::DatabaseMerge::MergeTable(
    ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode)) {
  m_merge->MergeTable(get);
}
void QyDbDatabaseInsertDetail::DatabaseMerge::MergeLayersStylesLinetypes() {
  m_merge->MergeLayersStylesLinetypes();
}
void QyDbDatabaseInsertDetail::DatabaseMerge::WalkBlocks(const CString& blockName, bool redefine,
                                                         QyDbObjectId& spaceBlock) {
  m_merge->WalkBlocks(blockName, redefine, spaceBlock);
}
void QyDbDatabaseInsertDetail::DatabaseMerge::CloneContents(bool copyDrawOrder,
                                                            const QyGeMatrix3d* transform,
                                                            const QyDbObjectId& collectInto,
                                                            QyArray<QyDbObjectId>* placed,
                                                            Extensions extensions) {
  m_merge->CloneContents(copyDrawOrder, transform, collectInto, placed, extensions);
}

namespace Kv {
bool CopyExtensionDictionaryAlong(QyDbObject* source, QyDbObject* target) {
  return source != nullptr && target != nullptr &&
         KvServices::ExtensionCopy().CopyExtensionDictionary(source, target);
}
}  // namespace Kv

ErrorStatus QyDbDatabase::InsertBlock(QyDbObjectId& blockId, LPCTSTR name, QyDbDatabase* source,
                                      bool, bool redefine, bool copyExtensionDictionary) {
  blockId.setNull();
  if (source == nullptr || source == this) return Qycore::eInvalidInput;
  KvDatabaseMerge merge(this, source, Mode::kInsert);
  if (!CollectLayoutBlocks(this, merge.layoutBlocks())) return Qycore::eNotApplicable;
  CString blockName(name != nullptr ? name : _T(""));
  const bool wantBlock = !blockName.IsEmpty();
  if (!wantBlock) {
    blockName = NewGuidText();
    redefine = false;
  } else {
    // A layout's block is never emptied to receive a drawing: no block comes out.
    QyDbSymbolTable* blocks = nullptr;
    if (getBlockTable(blocks, QyDb::kForRead) == eOk) {
      QyDbObjectId existing;
      const bool layout = blocks->getAt(blockName.GetString(), existing, true) == eOk &&
                          merge.layoutBlocks().count(existing) != 0;
      blocks->close();
      if (layout) return Qycore::eInvalidInput;
    }
  }
  // A source block that carries the name steps aside under a generated name for the copy, and
  // takes its own name back afterwards: the source ends as it was.
  QyDbObjectId stepsAside;
  CString ownName;
  {
    QyDbSymbolTable* blocks = nullptr;
    if (source->getBlockTable(blocks, QyDb::kForRead) != eOk) return Qycore::eInvalidInput;
    QyDbObjectId same;
    const bool taken = blocks->getAt(blockName.GetString(), same, true) == eOk;
    blocks->close();
    if (taken) {
      QyDbObjectPointer<QyDbSymbolTableRecord> record(same, QyDb::kForWrite, true);
      if (record.openStatus() != eOk) return Qycore::eInvalidInput;
      const TCHAR* current = nullptr;
      if (record->getName(current) == eOk && current != nullptr) ownName = current;
      if (record->setName(_T("")) != eOk) return Qycore::eInvalidInput;
      stepsAside = same;
    }
  }
  merge.MergeLayersStylesLinetypes();
  QyDbObjectId space;
  merge.WalkBlocks(wantBlock ? blockName : CString(), redefine, space);
  merge.MergeTable(&QyDbDatabase::getDimStyleTable);
  merge.CloneContents(true, nullptr, QyDbObjectId(), nullptr,
                      copyExtensionDictionary ? Extensions::kEvery : Extensions::kNone);
  if (!stepsAside.isNull()) {
    QyDbObjectPointer<QyDbSymbolTableRecord> record(stepsAside, QyDb::kForWrite, true);
    if (record.openStatus() == eOk) record->setName(ownName.GetString());
  }
  blockId = space;
  if (wantBlock && space.isNull()) return Qycore::eInvalidInput;
  return eOk;
}
