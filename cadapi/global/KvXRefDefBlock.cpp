/*
 * Finds or makes a block definition for an external drawing. The record enters the block table
 * first, is then marked as a reference, and last gets its origin from the drawing read into its
 * own database. Failing to read does not undo the block.
 */
#include "cadapi/global/KvXRefDefBlock.h"

#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "platform/win/FileApi.h"

namespace {

// The folder relative paths are taken from: the document file's, else the current one.
CString BaseFolder(QyDbDatabase* db) {
  CString file = db->imp()->GetDocumentFileName();
  file.Replace(_T('\\'), _T('/'));
  const int slash = file.ReverseFind(_T('/'));
  if (slash > 0) return file.Left(slash);
  std::vector<TCHAR> buffer(4096, 0);
  const DWORD length = GetCurrentDirectory(static_cast<DWORD>(buffer.size()), buffer.data());
  // The call returns 0 on failure and the needed size when the buffer is too short; both give an
  // empty base.
  if (length == 0 || length >= buffer.size()) return CString();
  return CString(buffer.data(), static_cast<int>(length));
}

// The file the external drawing is read from.
CString PathToRead(const CString& path, const CString& base) {
  // Looks for "/" only, so the caller must have replaced the backslashes. With base C:/jobs, b.dwg
  // becomes C:/jobs/b.dwg, and so does a missing D:/old/b.dwg.
  const int slash = path.ReverseFind(_T('/'));
  if (slash < 0) return base + _T("/") + path;
  if (PathFileExists(path.GetString())) return path;
  return base + _T("/") + path.Mid(slash + 1);
}

// Reads the drawing into the external database; true when it was read.
bool ReadExternal(QyDbDatabase* external, const CString& path) {
  QyDbDatabaseImp* imp = external->imp();
  imp->ReInit();
#ifdef KV_SERVER_FAMILY
  return imp->readDwgFile(path.GetString(), 64, false, nullptr, -1, nullptr) == Qycore::eOk;
#else
  return imp->readDwgFile(path.GetString(), 64, false, nullptr, true, Qycore::kReadAll, nullptr, 0,
                          nullptr, false, nullptr) == Qycore::eOk;
#endif
}

}  // namespace

QyDbObjectId Kv::addNewXRefDefBlock(QyDbDatabase* db, CString path, const CString& name) {
  if (db == nullptr || name.IsEmpty()) return QyDbObjectId();
  const CString base = BaseFolder(db);
  QyDbSymbolTable* table = nullptr;
  if (db->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr)
    return QyDbObjectId();
  QyDbObjectId id;
  if (table->getAt(name.GetString(), id) == Qycore::eOk && !id.isNull()) {
    table->close();
    return id;
  }
  path.Replace(_T('\\'), _T('/'));
  auto* record = new QyDbBlockTableRecord();
  record->setName(name.GetString());
  record->setPathName(path.GetString());
  // Until the table accepts the record it belongs to this function and is deleted on failure;
  // afterwards the database owns it, and it may only be closed.
  if (table->add(id, record) != Qycore::eOk) {
    table->close();
    delete record;
    return QyDbObjectId();
  }
  // Closed before the drawing is read, so the table is not held open for write meanwhile.
  table->close();
  QyDbBlockTableRecordImp* imp = record->blockImp();
  imp->setIsFromExternalReference(true);
  imp->setIsFromOverlayReference(true);
  if (!path.IsEmpty()) {
    QyDbDatabase* external = imp->CreateExternalReferenceDatabase();
    if (external != nullptr && ReadExternal(external, PathToRead(path, base)))
      record->setOrigin(external->insbase());
  }
  record->close();
  return id;
}
