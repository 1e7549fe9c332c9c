/*
 * Turns a linetype definition into a record and puts that record into a drawing's linetype table.
 * MakeRecord builds and names it, and AddOrReplace searches the table by that name, then adds the
 * record or copies its pattern into the one found. Replacing in place keeps the old record's id,
 * so whatever refers to the linetype by id still reaches it. Tables and records opened here are
 * closed again on each path.
 */
#include "drawcore/ui/KvLinetypeLoader.h"

#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/patterns/KvPatternFile.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "platform/win/MessageBox.h"

namespace {

// Opens the linetype table of the database; null when it cannot be had.
QyDbSymbolTable* OpenTable(QyDbDatabase* database, QyDb::OpenMode mode) {
  QyDbSymbolTable* table = nullptr;
  if (database == nullptr || database->getLinetypeTable(table, mode) != Qycore::eOk) return nullptr;
  return table;
}

// The record of the name opened for write, erased ones included; null when there is none.
QyDbLinetypeTableRecord* OpenExisting(QyDbDatabase* database, const CString& name) {
  // Reading is enough for the table, as only the record itself is to be changed.
  QyDbSymbolTable* table = OpenTable(database, QyDb::kForRead);
  if (table == nullptr) return nullptr;
  QyDbSymbolTableRecord* record = nullptr;
  const Qycore::ErrorStatus found = table->getAt(name, record, QyDb::kForWrite, true);
  // Closed before the result is tested, so a failed search leaves no table open.
  table->close();
  if (found != Qycore::eOk || record == nullptr) return nullptr;
  QyDbLinetypeTableRecord* linetype = QyDbLinetypeTableRecord::cast(record);
  if (linetype == nullptr) record->close();
  return linetype;
}

}  // namespace

void KvLinetypeLoader::CopyPattern(const QyDbLinetypeTableRecord& source,
                                   QyDbLinetypeTableRecord& target) {
  CString comments;
  source.commentsEx(comments);
  const int count = source.numDashes();
  // Emptying the pattern first gives every dash its plain defaults; a same count alone would
  // keep the old elements as they were.
  target.setNumDashes(0);
  target.setNumDashes(count);
  // A source without comments leaves the target's own comments in place.
  if (!comments.IsEmpty()) target.setComments(comments);
  target.setPatternLength(source.patternLength());
  target.setIsScaledToFit(source.isScaledToFit());
  for (int i = 0; i < count; ++i) {
    target.setDashLengthAt(i, source.dashLengthAt(i));
    const TCHAR* text = nullptr;
    const bool hasText = source.textAt(i, text) == Qycore::eOk && text != nullptr && *text != 0;
    // A plain dash or gap needs nothing beyond its length; the reset above already cleared its
    // shape and text.
    if (source.shapeNumberAt(i) == 0 && !hasText) continue;
    target.setShapeStyleAt(i, source.shapeStyleAt(i));
    target.setShapeNumberAt(i, source.shapeNumberAt(i));
    target.setShapeOffsetAt(i, source.shapeOffsetAt(i));
    target.setShapeScaleAt(i, source.shapeScaleAt(i));
    target.setShapeIsUcsOrientedAt(i, source.shapeIsUcsOrientedAt(i));
    target.setShapeRotationAt(i, source.shapeRotationAt(i));
    if (hasText) target.setTextAt(i, text);
  }
}

QyDbObjectId KvLinetypeLoader::AddOrReplace(QyDbLinetypeTableRecord* fresh, QyDbDatabase* database,
                                            Existing existing, HWND owner) {
  // Takes ownership at once, so every early return, and a refused replacement, deletes the new
  // record.
  std::unique_ptr<QyDbLinetypeTableRecord> record(fresh);
  if (record == nullptr || database == nullptr) return QyDbObjectId();
  CString name;
  record->getNameEx(name);
  if (QyDbLinetypeTableRecord* old = OpenExisting(database, name)) {
    bool replace = existing == Existing::kReplace;
    if (existing == Existing::kAsk) {
      CString question;
      question.Format(_T("线型 %s 已经加载,是否需要重载?"), name.GetString());
      replace = Kv::KvMessageBox(question, MB_YESNO, owner) == IDYES;
    }
    // Stays null when the old record is kept, which tells the caller that nothing changed.
    QyDbObjectId id;
    if (replace) {
      CopyPattern(*record, *old);
      // A record that had been erased is brought back: the caller is handed it as loaded.
      if (old->isErased()) old->erase(false);
      id = old->objectId();
    }
    old->close();
    return id;
  }
  QyDbSymbolTable* table = OpenTable(database, QyDb::kForWrite);
  if (table == nullptr) return QyDbObjectId();
  QyDbObjectId id;
  const Qycore::ErrorStatus added = table->add(id, record.get());
  table->close();
  if (added != Qycore::eOk) return QyDbObjectId();
  // After a successful add the database owns the record, so it is closed here and not deleted.
  record.release()->close();
  return id;
}

QyDbLinetypeTableRecord* KvLinetypeLoader::MakeRecord(const CString& definition,
                                                      const CString& name,
                                                      const CString& description,
                                                      QyDbDatabase* database) {
  QyDbLinetypeTableRecord* record = Kv::CreateLinetypeRecord(definition, database);
  if (record == nullptr) return nullptr;
  // The name given here, not one in the definition, is what AddOrReplace later searches for.
  record->setName(name);
  record->setComments(description);
  return record;
}
