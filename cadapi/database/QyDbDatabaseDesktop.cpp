// The read and save roads of the database, desktop family only (see QyDbDatabaseImpDesktop.cpp),
// the insert under a new name and the merge, and the summary texts, which only the desktop
// family declares.
#include "cadapi/database/QyDbDatabase.h"

#include <cstdio>
#include <cstring>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvDxfOpt.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabaseInsertDetail.h"
#include "cadapi/runtime/ArxData.h"
#include "platform/win/CFile.h"

using Qycore::eOk;
using Qycore::ErrorStatus;
using QyDbDatabaseInsertDetail::CollectLayoutBlocks;
using QyDbDatabaseInsertDetail::DatabaseMerge;
using QyDbDatabaseInsertDetail::Extensions;
using QyDbDatabaseInsertDetail::Mode;
using QyDbDatabaseInsertDetail::NewGuidText;

CString QyDbDatabase::getTitle() const { return m_imp->getTitle(); }
// The setters of the summary texts report eOk whatever text they are given, so a caller learns
// nothing from the result.
ErrorStatus QyDbDatabase::setTitle(const TCHAR* text) {
  m_imp->setTitle(text);
  return eOk;
}
CString QyDbDatabase::getSubject() const { return m_imp->getSubject(); }
ErrorStatus QyDbDatabase::setSubject(const TCHAR* text) {
  m_imp->setSubject(text);
  return eOk;
}
CString QyDbDatabase::getAuthor() const { return m_imp->getAuthor(); }
ErrorStatus QyDbDatabase::setAuthor(const TCHAR* text) {
  m_imp->setAuthor(text);
  return eOk;
}
CString QyDbDatabase::getKeywords() const { return m_imp->getKeywords(); }
ErrorStatus QyDbDatabase::setKeywords(const TCHAR* text) {
  m_imp->setKeywords(text);
  return eOk;
}
CString QyDbDatabase::getComments() const { return m_imp->getComments(); }

ErrorStatus QyDbDatabase::readDwgFile(const wchar_t* fileName, int shareMode,
                                      bool allowCodePageConversion, const wchar_t* password,
                                      int content, unsigned char* data, int32_t dataLength) {
  // The trailing arguments mean no web path, no partial load and no time control. The
  // implementation therefore ends a DWG read with an empty current web path.
  return m_imp->readDwgFile(fileName, shareMode, allowCodePageConversion, password, true, content,
                            data, dataLength, nullptr, false, nullptr);
}

ErrorStatus QyDbDatabase::saveAs(const wchar_t* fileName, const void* reserved,
                                 const wchar_t* password, QyDb::QyDbDwgVersion version,
                                 QyDb::SaveType type, unsigned char** buffer, int32_t* bufferLength,
                                 bool keepName) {
  // The placeholder version is resolved here, so the saving module receives the configured default
  // instead.
  if (version == QyDb::kDefaultDwgVersion)
    version = static_cast<QyDb::QyDbDwgVersion>(Kv::defaultDwgVersion());
  const ErrorStatus status = COdDbOptNew2().saveAs(this, fileName, reserved, password, version,
                                                   type, buffer, bufferLength);
  // A failed save, or one with keepName, leaves both the document's name and its modified flag as
  // they were.
  if (status == Qycore::eOk && !keepName) {
    // A save counts as going to memory only when both the buffer and its length are given. The
    // document then keeps its name, since no file stands behind it, but still counts as
    // unmodified.
    const bool toMemory = buffer != nullptr && bufferLength != nullptr;
    if (!toMemory) m_imp->SetDocumentFileName(fileName);
    m_imp->SetModifyed(false);
  }
  return status;
}

ErrorStatus QyDbDatabase::readKvFile(const wchar_t* fileName, const wchar_t* password,
                                     unsigned char* data, int32_t dataLength) {
  return m_imp->readKvFile(fileName, password, data, dataLength);
}

ErrorStatus QyDbDatabase::writeKvFile(const wchar_t* fileName, QyDb::QyDbKvgVersion version,
                                      const wchar_t* password, int option, unsigned char** buffer,
                                      int32_t* bufferLength, bool keepName) {
  return m_imp->writeKvFile(fileName, version, password, option, buffer, bufferLength, keepName);
}

// The source's model space becomes the contents of the block called name, whose id comes back in
// blockId. With a null or empty name no block receives it: blockId stays null, yet the result can
// be eOk.
ErrorStatus QyDbDatabase::insert(QyDbObjectId& blockId, const wchar_t* name, QyDbDatabase* source,
                                 bool preserveSourceDatabase, bool redefine,
                                 bool copyExtensionDictionary) {
  return InsertBlock(blockId, name, source, preserveSourceDatabase, redefine,
                     copyExtensionDictionary);
}

ErrorStatus QyDbDatabase::insert(const QyGeMatrix3d& transform, QyDbDatabase* source,
                                 bool preserveSourceDatabase) {
  if (source == nullptr || source == this) return Qycore::eInvalidInput;
  const CString name = NewGuidText();
  // The transform acts through the base point alone; the entities keep their coordinates. A base
  // of (10,0,0) under a shift of (5,0,0) gives (15,0,0). It must be set before the insert, which
  // copies the source's base point into the new block's origin.
  QyGePoint3d base = source->insbase();
  base.transformBy(transform);
  source->setInsbase(base);
  QyDbObjectId blockId;
  // Redefinition is on, so a destination block that shares a name with a source block is emptied
  // and refilled from the source, unless it belongs to a layout. The new block's id is not handed
  // back.
  return insert(blockId, name.GetString(), source, preserveSourceDatabase, true, false);
}

ErrorStatus QyDbDatabase::Marge(QyDbDatabase* source, const QyGeMatrix3d* transform) {
  if (source == nullptr || source == this) return Qycore::eInvalidInput;
  std::set<QyDbObjectId> layoutBlocks;
  // This comes before the undo guard, so a layout dictionary that does not open ends the call with
  // the undo records still in place.
  if (!CollectLayoutBlocks(this, layoutBlocks)) return Qycore::eNotApplicable;
  CNoAutoUpdateGraphicsManager noGraphicsUpdate(this);
  // A merge is not undoable: the destination's undo and redo records go first, and nothing the
  // merge changes is recorded.
  CNoRecordUndoManager noUndo(imp()->UndoController(), true);
  CTempDisableQyDbAbstractViewTableRecordCloseEvent noViewCloseEvent;
  CDisableAssertWrite noWriteAssert;
  CDisableAssertRead noReadAssert;
  CDisablOpenNotify noOpenNotify;
  CDisableCloseOption noCloseOption;
  CDisableCommandStackAddNewObjectOption noCommandStack;
  {
    // The inner scope destroys the merge, and with it translates the references, while all the
    // guards above still hold.
    DatabaseMerge merge(this, source, Mode::kMerge);
    // Needed before the walk: a source block named like one of these is paired with it and its
    // contents stay behind. Without the set, a source "*Paper_Space" would be added again under a
    // generated "*P" name.
    merge.layoutBlocks() = layoutBlocks;
    merge.MergeLayersStylesLinetypes();
    QyDbObjectId space;
    // In this mode the two model spaces are paired directly, so the name is empty and space stays
    // null. Where an ordinary block name exists on both sides, the destination's definition
    // stands.
    merge.WalkBlocks(CString(), false, space);
    merge.MergeTable(&QyDbDatabase::getDimStyleTable);
    // Must follow the walk, which decides which blocks are filled. The transform moves only clones
    // from the source's model space, and a null one moves nothing.
    merge.CloneContents(true, transform, QyDbObjectId(), nullptr, Extensions::kBlockReferences);
  }
  // Reports that the merge ran; records and entities that would not open or clone were passed
  // over.
  return eOk;
}
