#include "cadapi/database/KvDisableUndo.h"

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"

KvDisableUndo::KvDisableUndo() : KvDisableUndo(nullptr) {}

KvDisableUndo::KvDisableUndo(QyDbDatabase* database) {
  if (database == nullptr) {
    KvActiveDocument* document = KvActiveDocument::Get();
    database = document != nullptr ? document->workingDatabase() : nullptr;
  }
  KvUndo* undo = database != nullptr && database->imp() != nullptr
                     ? database->imp()->UndoController()
                     : nullptr;
  if (undo != nullptr) m_manager = new CNoRecordUndoManager(undo, false);
}

KvDisableUndo::~KvDisableUndo() { delete m_manager; }
