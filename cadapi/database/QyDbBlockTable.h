#pragma once
// The block table and its records. A block record is a named container of entities (the model
// space, each paper space, block definitions, anonymous blocks, external references): it keeps
// its entities' ids newest first, gives appended entities their draw order and caches the
// block's planar extents until one of its entities is appended, changed or erased.
#include <cstdint>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyArray.h"

class QyDbBlockTableRecord;
class QyDbDatabase;
class QyDbBlockTableRecordIterator;

class QyDbBlockTableIterator : public QyDbSymbolTableIterator {
 public:
  Qycore::ErrorStatus getRecord(QyDbBlockTableRecord*& record, QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbBlockTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbBlockTable : public QyDbSymbolTable {
  QYRX_DECLARE_MEMBERS(QyDbBlockTable)
 public:
  ~QyDbBlockTable() override = default;
  using QyDbSymbolTable::getAt;
  using QyDbSymbolTable::newIterator;
  // 22 unknown name, 80 erased, then the open status (46 another class, 83 open for write).
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbBlockTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  Qycore::ErrorStatus newIterator(QyDbBlockTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
};

namespace QyDb {
using UnitsValue = int32_t;
}

class QyDbBlockTableRecordImp {
 public:
  static constexpr int32_t kInvalidDrawOrder = -1;
  enum FlagBit : uint16_t {
    kFromExternalReference = 0x1,
    kFromOverlayReference = 0x2,
    kExplodable = 0x4,
    kUnloaded = 0x8,
  };

  explicit QyDbBlockTableRecordImp(QyDbBlockTableRecord* owner);
  QyDbBlockTableRecordImp(const QyDbBlockTableRecordImp&) = delete;
  QyDbBlockTableRecordImp& operator=(const QyDbBlockTableRecordImp&) = delete;
  // Deletes the entity list (and its entities), then the external reference database.
  virtual ~QyDbBlockTableRecordImp();
  virtual Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  virtual Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // 3 null entity, 124 record outside a database, else the database's add status.
  Qycore::ErrorStatus appendAcDbEntity(QyDbEntity* entity, QyDbHandle* handle);
  Qycore::ErrorStatus appendAcDbEntity(QyDbObjectId& id, QyDbEntity* entity, QyDbHandle* handle);
  Qycore::ErrorStatus newIterator(QyDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                  bool skipErased);

  QyGePoint3d origin() const { return m_origin; }
  void setOrigin(const QyGePoint3d& origin) { m_origin = origin; }
  const CString& comments() const { return m_comments; }
  void setComments(LPCTSTR text) { m_comments = text != nullptr ? text : _T(""); }
  const CString& pathName() const { return m_pathName; }
  void setPathName(LPCTSTR text) { m_pathName = text != nullptr ? text : _T(""); }
  bool hasPreviewIcon() const { return m_previewIcon.length() != 0; }
  void getPreviewIcon(QyArray<unsigned char>& icon) const { icon = m_previewIcon; }
  void setPreviewIcon(const QyArray<unsigned char>& icon) { m_previewIcon = icon; }
  uint16_t flags() const { return m_flags; }
  bool hasFlag(FlagBit bit) const { return (m_flags & bit) != 0; }
  void setFlag(FlagBit bit, bool on) {
    m_flags = static_cast<uint16_t>(on ? (m_flags | bit) : (m_flags & ~bit));
  }
  LPCTSTR getLayoutName() const { return m_layoutName.GetString(); }
  Qycore::ErrorStatus setLayoutName(LPCTSTR name) {
    m_layoutName = name != nullptr ? name : _T("");
    return Qycore::eOk;
  }
  QyDb::UnitsValue blockInsertUnits() const { return m_insertUnits; }
  void setBlockInsertUnits(QyDb::UnitsValue units) { m_insertUnits = units; }
  int32_t blockScaling() const { return m_blockScaling; }
  void setBlockScaling(int32_t scaling) { m_blockScaling = scaling; }
  bool hasAttributeDefinitions();
  void setIsFromExternalReference(bool on) { setFlag(kFromExternalReference, on); }
  void setIsFromOverlayReference(bool on) { setFlag(kFromOverlayReference, on); }
  // The database loaded for an external reference: made (with its default drawing) on the
  // first call and owned by the record.
  QyDbDatabase* CreateExternalReferenceDatabase();
  // An iterator over the model space of the external reference database: 291 (and null)
  // without that database or when its model space cannot be opened.
  Qycore::ErrorStatus NewExternalReferenceIterator(QyDbBlockTableRecordIterator*& iterator,
                                                   bool atBeginning, bool skipErased);

  KvIdList* GetIdList() const { return m_entities; }
  QyDbBlockTableRecord* owner() const { return m_owner; }
  void IncrementIteratorCount() { ++m_iteratorCount; }
  void DecrementIteratorCount() { --m_iteratorCount; }
  int32_t GetIteratorCount() const { return m_iteratorCount; }
  int32_t drawOrderCounter() const { return m_drawOrder; }

  // The planar extents of the entities that show: 0 (from the cache when it is valid), 3 no
  // entities to walk, 291 when no entity gave extents.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents);
  // The changes of a block's own entities drop its cache directly; a box that holds references
  // also goes stale when any block changes.
  bool extentsCached() const {
    return m_extentsValid != 0 &&
           (m_extentsThroughBlocks == 0 || m_extentsGeneration == ContentsGeneration());
  }
  // Drops the cached extents; for a block that is no layout's, also every box measured through
  // blocks (a reference's, an enclosing block's).
  void InvalidateExtents();
  // Moves on whenever the contents of a block that is no layout's change (an entity appended,
  // changed or erased, the origin moved): a box measured through blocks at another count is
  // stale. A layout's block is never inserted, so editing a drawing leaves it where it is.
  static uint64_t ContentsGeneration();
  // Moves the count on for a change that alters what blocks show without touching them (a
  // layer frozen, thawed, turned off or on).
  static void AdvanceContentsGeneration();

 private:
  KvIdList* m_entities;
  QyDbBlockTableRecord* m_owner;
  QyGePoint3d m_origin{0, 0, 0};
  int32_t m_drawOrder = 100;
  CString m_comments;
  CString m_pathName;
  QyArray<unsigned char> m_previewIcon;
  uint16_t m_flags = kExplodable;
  CString m_layoutName;
  QyDb::UnitsValue m_insertUnits = 0;
  int32_t m_blockScaling = 1;
  QyDbDatabase* m_externalDatabase = nullptr;
  int32_t m_iteratorCount = 0;
  double m_extentsMinX = 0;
  double m_extentsMinY = 0;
  double m_extentsMaxX = 0;
  double m_extentsMaxY = 0;
  uint8_t m_extentsValid = 0;
  uint8_t m_extentsThroughBlocks = 0;
  uint64_t m_extentsGeneration = 0;
};

class QyDbBlockTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbBlockTableRecord)
 public:
  enum BlockScaling : int32_t { kAny = 0, kUniform = 1 };

  QyDbBlockTableRecord();
  ~QyDbBlockTableRecord() override;

  Qycore::ErrorStatus appendAcDbEntity(QyDbEntity* entity);
  Qycore::ErrorStatus appendAcDbEntity(QyDbObjectId& id, QyDbEntity* entity);
  // Always 0; the caller deletes the iterator.
  Qycore::ErrorStatus newIterator(QyDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true);

  QyGePoint3d origin() const;
  Qycore::ErrorStatus setOrigin(const QyGePoint3d& origin);
  Qycore::ErrorStatus comments(TCHAR*& text) const;
  Qycore::ErrorStatus comments(const TCHAR*& text) const;
  Qycore::ErrorStatus setComments(LPCTSTR text);
  Qycore::ErrorStatus pathName(TCHAR*& text) const;
  Qycore::ErrorStatus pathName(const TCHAR*& text) const;
  Qycore::ErrorStatus setPathName(LPCTSTR text);
  bool hasPreviewIcon() const;
  Qycore::ErrorStatus getPreviewIcon(QyArray<unsigned char>& icon) const;
  Qycore::ErrorStatus setPreviewIcon(const QyArray<unsigned char>& icon);
  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  bool explodable() const;
  Qycore::ErrorStatus setExplodable(bool on);
  bool isUnloaded() const;
  Qycore::ErrorStatus setIsUnloaded(bool on);
  QyDb::UnitsValue blockInsertUnits() const;
  Qycore::ErrorStatus setBlockInsertUnits(QyDb::UnitsValue units);
  BlockScaling blockScaling() const;
  Qycore::ErrorStatus setBlockScaling(BlockScaling scaling);
  bool hasAttributeDefinitions() const;
  // Layouts are linked by name: the id is always null and cannot be set (3).
  QyDbObjectId getLayoutId() const;
  Qycore::ErrorStatus setLayoutId(const QyDbObjectId& id);
  bool isAnonymous() const { return false; }
  bool isLayout() const { return false; }
  Qycore::ErrorStatus getBlockReferenceIds(QyDbObjectIdArray&, bool = true, bool = false) const {
    return Qycore::eInvalidInput;
  }

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // An entity of this block changed or was erased: the cached extents no longer hold.
  void modified(const QyDbObject* object) override;
  void erased(const QyDbObject* object, bool erasing) override;

  QyDbBlockTableRecordImp* blockImp() const { return m_blockImp; }

 private:
  void ForgetExtentsFor(const QyDbObject* object);

  QyDbBlockTableRecordImp* m_blockImp;
};

class QyDbBlockTableRecordIteratorImp;

// Walks a block's entities: forwards from the one appended last to the one appended first.
class QyDbBlockTableRecordIterator {
 public:
  QyDbBlockTableRecordIterator(const QyDbBlockTableRecordIterator&) = delete;
  QyDbBlockTableRecordIterator& operator=(const QyDbBlockTableRecordIterator&) = delete;
  virtual ~QyDbBlockTableRecordIterator();

  void start(bool atBeginning = true, bool skipErased = true);
  void step(bool forward = true, bool skipErased = true);
  bool done() const;
  // 129 when done.
  Qycore::ErrorStatus getEntityId(QyDbObjectId& id) const;
  Qycore::ErrorStatus getEntity(QyDbEntity*& entity, QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;
  // 16 null id; 3 (and done) for an id that is not in the block.
  Qycore::ErrorStatus seek(const QyDbObjectId& id);
  Qycore::ErrorStatus seek(const QyDbEntity* entity);
  QyDbBlockTableRecord* blockTableRecord() const;

 private:
  friend class QyDbBlockTableRecordImp;
  explicit QyDbBlockTableRecordIterator(QyDbBlockTableRecordImp* record);

  QyDbBlockTableRecordIteratorImp* m_imp;
};

namespace Kv {
// Where a block record reports each entity it appends, unless the option record says not to:
// the editor's command stack installs itself here, so that a command knows what it created.
using NewEntityRecorder = void (*)(const QyDbObjectId& entity);
void SetNewEntityRecorder(NewEntityRecorder recorder);
}  // namespace Kv
