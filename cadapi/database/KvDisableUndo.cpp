/*
 * Holds a CNoRecordUndoManager from construction to destruction, or none when the database, its
 * imp or its undo recorder is missing.
 */
#include "cadapi/database/KvDisableUndo.h"

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"

KvDisableUndo::KvDisableUndo() : KvDisableUndo(nullptr) {}

KvDisableUndo::KvDisableUndo(QyDbDatabase* database) {
  if (database == nullptr) database = KvServices::ActiveDocument().workingDatabase();
  KvUndo* undo = database != nullptr && database->imp() != nullptr
                     ? database->imp()->UndoController()
                     : nullptr;
  if (undo != nullptr) m_manager = new CNoRecordUndoManager(undo, false);
}

// Deleting null does nothing, which covers the guard that found no recorder.
KvDisableUndo::~KvDisableUndo() { delete m_manager; }
