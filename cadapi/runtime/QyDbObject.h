#pragma once
// The base of everything that lives in a drawing database, with the open and close protocol:
// callers open an id for read or write, use the object and close it. Opening for write
// prepares the two undo filers; every modifying member first asserts write access (which
// records the state before the first change and marks the object modified) and notifies
// reactors; closing notifies, hands the undo data on and tells the database.
//
// The database, its undo store and deep clone live above this library; they reach the
// protocol through KvObjectDatabaseLink, which they install.
#include <cstdint>
#include <set>

#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyRxObject.h"

class QyDbDwgFiler;
class QyDbDxfFiler;
class QyDbObject;
class QyDbUndoFiler;
class QyDbIdMapping;
class QyGiWorldDraw;
class KvDisplayDataControl;
struct resbuf;

// A binary attachment of an object: a data block and its length.
struct KvInnerBinData {
  void* data;
  int32_t length;
};
using KvInnerBinDataArray = QyArray<KvInnerBinData>;

// The drawable base of database objects.
class QyGiDrawable : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyGiDrawable)
};

// A transient reactor: notified, not owned.
class QyDbObjectReactor : public QyRxObject {
  QYRX_DECLARE_MEMBERS(QyDbObjectReactor)
 public:
  virtual void goodbye(const QyDbObject*) {}
  virtual void openedForModify(const QyDbObject*) {}
  virtual void unappended(const QyDbObject*) {}
  virtual void objectClose(const QyDbObject*) {}
  virtual void erased(const QyDbObject*, bool) {}
  virtual void modified(const QyDbObject*) {}
};

// The protocol's couplings to the database, its undo store and deep clone. The default does
// nothing, records nothing and clones nothing; the database installs its own.
class KvObjectDatabaseLink {
 public:
  virtual ~KvObjectDatabaseLink() = default;

  // Sets the database's modified and command-modified flags.
  virtual void setModified(QyDbDatabase*) {}
  // The database's objectModified event.
  virtual void objectModified(QyDbDatabase*, const QyDbObjectId&) {}
  // Whether the database's undo controller records.
  virtual bool undoRecording(QyDbDatabase*) { return false; }
  // The undo store hears of an added object...
  virtual void undoAdded(QyDbDatabase*, const QyDbObjectId&) {}
  // ...and takes over chains of filed items (releasing them is then its business; the
  // default releases them). `list` and `cls` are given for an erase.
  virtual void undoPartialEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items);
  virtual void undoEdit(QyDbDatabase*, const QyDbObjectId&, resbuf* items);
  virtual void undoErase(QyDbDatabase*, const QyDbObjectId&, KvIdList* list, QyRxClass* cls,
                         resbuf* items);
  // Deep clone: whether the mapping has a value for the id already...
  virtual bool cloneMapped(QyDbIdMapping&, const QyDbObjectId&, bool /*isPrimary*/) {
    return false;
  }
  // ...adding the clone to the owner (or its database); the default adds nothing and fails...
  virtual Qycore::ErrorStatus cloneAdd(QyDbObject* /*owner*/, QyDbObject* /*clone*/) {
    return Qycore::eNotApplicable;
  }
  // ...and entering the pair (source id, clone id).
  virtual void cloneMap(QyDbIdMapping&, const QyDbObjectId&, const QyDbObjectId&,
                        bool /*isPrimary*/) {}
  // Adds a new dictionary owned by `owner` to the database (with the handle when one is
  // given), closes it and gives its id; the default makes none.
  virtual Qycore::ErrorStatus addExtensionDictionary(QyDbDatabase*, const QyDbObjectId& /*owner*/,
                                                     const QyDbHandle* /*handle*/,
                                                     QyDbObjectId& /*dictionary*/) {
    return Qycore::eNotApplicable;
  }
  // Opens the database's symbol table of the class in the mode.
  virtual Qycore::ErrorStatus getSymbolTable(QyDbDatabase*, QyRxClass* /*tableClass*/,
                                             QyDb::OpenMode, QyDbObject*& /*table*/) {
    return Qycore::eNotApplicable;
  }
  // Opens the named record of the table that holds records of the class: the table is opened
  // for read, asked for the record and closed again.
  virtual Qycore::ErrorStatus getSymbolTableRecord(QyDbDatabase*, QyRxClass* /*recordClass*/,
                                                   const TCHAR* /*name*/, QyDb::OpenMode,
                                                   bool /*openErased*/, QyDbObject*& /*record*/) {
    return Qycore::eNotApplicable;
  }
  // The id of a handle in the database, without creating a stub; null when unknown.
  virtual QyDbObjectId idOfHandle(QyDbDatabase*, const QyDbHandle&) { return QyDbObjectId(); }

  // What entities ask of the symbol tables and the handle table. The records an entity refers
  // to by id and by name:
  enum class EntityRecord { kLayer, kLinetype };
  // Whether the id opens for read as a record of the kind.
  virtual bool isEntityRecord(EntityRecord, const QyDbObjectId&) { return false; }
  // The id of the named record in the database's table of the kind; 3 when the table does
  // not open or has no such record. Nothing is created.
  virtual Qycore::ErrorStatus entityRecordId(QyDbDatabase*, EntityRecord, const TCHAR* /*name*/,
                                             QyDbObjectId& /*id*/) {
    return Qycore::eInvalidInput;
  }
  // A new copy of a symbol-table record's name, or null when the record does not open...
  virtual TCHAR* recordName(const QyDbObjectId&) { return nullptr; }
  // ...and the name read in place: empty when the id reaches no record.
  virtual CString recordNameInPlace(const QyDbObjectId&) { return CString(); }
  // Takes an erased entity out of the handle table, to be deleted when it closes: 291 when its
  // owner is no block record or an iterator over the block is alive.
  virtual Qycore::ErrorStatus eraseForGood(QyDbObject* /*entity*/) {
    return Qycore::eNotApplicable;
  }
};

class QyDbObjectImp {
 public:
  explicit QyDbObjectImp(QyDbObject* owner);
  QyDbObjectImp(const QyDbObjectImp&) = delete;
  QyDbObjectImp& operator=(const QyDbObjectImp&) = delete;
  virtual ~QyDbObjectImp();

  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // Null when the object is in no database.
  QyDbIdRecord* record() const { return m_id.record(); }
  bool hasValidRecord() const {
    QyDbIdRecord* r = record();
    return r != nullptr && r->isValid();
  }

  Qycore::ErrorStatus close();
  Qycore::ErrorStatus erase(bool erasing);
  bool isErased() const;
  bool isNewObject() const { return record() == nullptr; }
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNoAssert() const;
  Qycore::ErrorStatus downgradeOpen();
  // Every property read runs this, so the states that allow reading answer here, before the
  // switches are asked out of line.
  void assertReadEnabled() const {
    const QyDbIdRecord* r = record();
    if (r == nullptr || r->openState == KvOpenState::kClosed ||
        r->openState == KvOpenState::kWrite || r->openState == KvOpenState::kRead)
      return;
    AssertReadInOtherState(r);
  }
  // Bits: 0x4 record the before image; 0x2 (partial) or 0x1 from recordModified; 0x8 (do
  // not mark modified) when markModified is false.
  void assertWriteEnabled(bool autoUndo, bool recordModified, bool markModified, bool partial,
                          bool notify);
  void assertWriteEnabledImp(uint32_t flags);
  bool IsAdyEdited() const;
  void SetAdyEdited(bool on);

  bool NotifyopenedForModify();
  bool Notifyunappended();
  bool NotifyobjectClose();
  bool Notifyerased(bool erasing);
  bool Notifygoodbye();
  bool Notifymodified();

  // No asserts here.
  void addReactor(QyDbObjectReactor* reactor) { m_reactors.insert(reactor); }
  void removeReactor(QyDbObjectReactor* reactor) { m_reactors.erase(reactor); }
  const std::set<QyDbObjectReactor*>& reactors() const { return m_reactors; }

  QyDbUndoFiler* undoFiler() const;
  bool getOpenStatus(QyDb::OpenMode& mode) const;
  Qycore::ErrorStatus getAcDbHandle(QyDbHandle& handle) const;
  QyDbObjectId extensionDictionary() const { return m_extensionDictionary; }
  // 0 when the object has one already; 124 without a database; else what adding it gives.
  Qycore::ErrorStatus createExtensionDictionary(const QyDbHandle* handle = nullptr);
  QyDbObjectId ownerId() const { return m_owner; }
  Qycore::ErrorStatus setOwnerId(const QyDbObjectId& owner) {
    m_owner = owner;
    return Qycore::eOk;
  }
  void GetPersistentReactors(QyDbObjectIdArray& out) const { out = m_persistentReactors; }
  void SetPersistentReactors(const QyDbObjectIdArray& ids);

  QyDbObjectId id() const { return m_id; }
  void SetId(const QyDbObjectId& id) { m_id = id; }
  QyDbDatabase* database() const { return m_database; }
  void SetDatabase(QyDbDatabase* database) { m_database = database; }
  QyDbObject* object() const { return m_object; }
#ifdef KV_SERVER_FAMILY
  // The server family keeps an object's handle and its process-wide index here (its id records
  // carry no handle).
  QyDbHandle handle() const { return m_handle; }
  void SetHandle(const QyDbHandle& handle) { m_handle = handle; }
  uint32_t GetIdIndex() const { return m_idIndex; }
  void SetIdIndex(uint32_t index) { m_idIndex = index; }
#endif
  // The display-data control, owned (null: the base control's behaviour, nothing); setting
  // one deletes the old one.
  KvDisplayDataControl* displayDataControl() const { return m_display; }
  void SetDisplayDataControl(KvDisplayDataControl* control);
  // Made in its object's own block (QyDbObject::operator new): ended with the object, not
  // deleted apart.
  bool inObjectBlock() const { return m_inObjectBlock; }
  void SetInObjectBlock() { m_inObjectBlock = true; }

 private:
  enum NotifyBit : uint16_t {
    kObjectClose = 0x1,
    kOpenedForModify = 0x2,
    kUnappended = 0x4,
    kGoodbye = 0x8,
    kErased = 0x10,
    kModified = 0x20,
  };
  // The read check of a record in none of the states that allow reading: throws unless the
  // assert is switched off or the record is marked to assert nothing.
  static void AssertReadInOtherState(const QyDbIdRecord* r);
  template <class ObjectCall, class ReactorCall>
  bool Notify(NotifyBit bit, bool reactorsToo, ObjectCall onObject, ReactorCall onReactor);

  QyDbObjectId m_id;
  QyDbDatabase* m_database = nullptr;
  QyDbObject* m_object;
  KvDisplayDataControl* m_display = nullptr;
  QyDbObjectIdArray m_persistentReactors;
  std::set<QyDbObjectReactor*> m_reactors;
  uint16_t m_notifying = 0;
  bool m_inObjectBlock = false;
  QyDbObjectId m_extensionDictionary;
  QyDbObjectId m_owner;
#ifdef KV_SERVER_FAMILY
  QyDbHandle m_handle;
  uint32_t m_idIndex = 0;
#endif
};

class QyDbObject : public QyGiDrawable {
  QYRX_DECLARE_MEMBERS(QyDbObject)
 public:
  QyDbObject();
  ~QyDbObject() override;
  QyDbObject(const QyDbObject&) = delete;
  QyDbObject& operator=(const QyDbObject&) = delete;

  // The object's block holds its implementation object behind it: one allocation, and the two
  // side by side in memory.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // A new object of the same class filled through a copy filer; it is in no database. Null
  // when the class makes no database object.
  QyRxObject* clone() const override;
  virtual bool worldDraw(QyGiWorldDraw*) { return true; }
  virtual Qycore::ErrorStatus erase(bool erasing = true);
  // Asserts write; there is nothing to clear in the base: 291.
  virtual Qycore::ErrorStatus clear();
  // Files the source into this object through a copy filer; 3 for a source that is no
  // database object.
  virtual Qycore::ErrorStatus copyFrom(const QyRxObject* source);
  virtual Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer);
  virtual Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const;
  // Asserts write without a before image and notifies modified; reads nothing.
  virtual Qycore::ErrorStatus applyPartialUndo(QyDbDwgFiler* filer, QyRxClass* cls);
  virtual Qycore::ErrorStatus deepClone(QyDbObject* owner, QyDbObject*& clone,
                                        QyDbIdMapping& mapping, bool isPrimary = true) const;
#ifdef KV_SERVER_FAMILY
  // The server's close and attribute-modified events; empty in the base.
  virtual void OnObjectCloseEvent() {}
  virtual void OnObjectAttributeModiftEvent() {}
#endif
  // The notifications of the object itself and, for a persistent reactor object, of the
  // objects it watches.
  virtual void objectClose(const QyDbObject*) { subClose(); }
  virtual void openedForModify(const QyDbObject*) {}
  virtual void unappended(const QyDbObject*) {}
  virtual void goodbye(const QyDbObject*) {}
  virtual void erased(const QyDbObject*, bool) {}
  virtual void modified(const QyDbObject*) {}
  // Binary attachments: a new array that the caller frees, or null (the base has none).
  virtual KvInnerBinDataArray* GetInnerAryBinData() const { return nullptr; }
  // Frees the data block of every attachment (with free); the array stays the caller's.
  virtual void SetInnerAryBinData(KvInnerBinDataArray* items);
  virtual Qycore::ErrorStatus subClose() { return Qycore::eOk; }
  virtual QyDbObjectId id() const { return objectId(); }
#ifndef KV_SERVER_FAMILY
  virtual Qycore::ErrorStatus dxfInFields(QyDbDxfFiler*) { return Qycore::eNotSupported; }
  virtual Qycore::ErrorStatus dxfOutFields(QyDbDxfFiler*) const { return Qycore::eNotSupported; }
  // The modifying step only: persistent reactors are set with the implementation's
  // SetPersistentReactors.
  virtual void addPersistentReactor(const QyDbObjectId& reactor);
  // The modifying step; 1.
  virtual Qycore::ErrorStatus removePersistentReactor(const QyDbObjectId& reactor);
  virtual void cancelled(const QyDbObject*) {}
  virtual void copied(const QyDbObject*, const QyDbObject*) {}
  virtual bool isModifiedGraphics() const { return false; }
  virtual void modifiedXData(const QyDbObject*) {}
  virtual void modifyUndone(const QyDbObject*) {}
  virtual void objectClosed(const QyDbObjectId&) {}
  virtual void reappended(const QyDbObject*) {}
  virtual void subObjModified(const QyDbObject*, const QyDbObject*) {}
#endif

  Qycore::ErrorStatus close();
  Qycore::ErrorStatus upgradeOpen();
  Qycore::ErrorStatus downgradeOpen();
  bool isErased() const;
  bool isReadEnabled() const { return m_imp->isReadEnabled(); }
  bool isWriteEnabled() const { return m_imp->isWriteEnabled(); }
  bool isNoAssert() const { return m_imp->isNoAssert(); }
  bool isNewObject() const { return m_imp->isNewObject(); }
  void assertReadEnabled() const { m_imp->assertReadEnabled(); }
  // Asserts write (the before image with autoUndo; the modified mark unless markModified is
  // false) and notifies modified. Throws "assertWriteEnabled" when the object is not open
  // for write.
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true,
                          bool markModified = true);
  QyDbDatabase* database() const;
  QyDbObjectId objectId() const { return m_imp->id(); }
  QyDbObjectId ownerId() const { return m_imp->ownerId(); }
  Qycore::ErrorStatus setOwnerId(const QyDbObjectId& owner) { return m_imp->setOwnerId(owner); }
  QyDbObjectId extensionDictionary() const { return m_imp->extensionDictionary(); }
  Qycore::ErrorStatus createExtensionDictionary();
  Qycore::ErrorStatus getAcDbHandle(QyDbHandle& handle) const;
  QyDbUndoFiler* undoFiler() { return m_imp->undoFiler(); }
  void addReactor(QyDbObjectReactor* reactor);
  void removeReactor(QyDbObjectReactor* reactor);
  bool hasPersistentReactor(const QyDbObjectId&) const { return false; }
  Qycore::ErrorStatus dwgIn(QyDbDwgFiler* filer) { return dwgInFields(filer); }
  Qycore::ErrorStatus dwgOut(QyDbDwgFiler* filer) const { return dwgOutFields(filer); }

  QyDbObjectImp* imp() const { return m_imp; }

 protected:
  // The step every modifying member starts with: when the write assert applies, assert
  // write (recording the before image) and notify modified.
  void modifyStep();

 private:
  // Reads this object's fields into `target` through a filer of the given type.
  Qycore::ErrorStatus FileInto(QyDbObject* target, QyDb::FilerType type) const;

  QyDbObjectImp* m_imp;
};

namespace Kv {
// Opens the object of an id: 16 null or invalid id, 80 erased (unless openErased or the
// override), 83 open for write (unless the override), 3 another mode.
Qycore::ErrorStatus qydbOpenQyDbObject(QyDbObject*& object, const QyDbObjectId& id,
                                       QyDb::OpenMode mode, bool openErased = false);
}  // namespace Kv
