#pragma once
// Switches a database's undo recording off for the guard's lifetime and puts back what it
// found; the undo and redo lists stay as they are. Guards nest.
class CNoRecordUndoManager;
class QyDbDatabase;

class KvDisableUndo {
 public:
  // The database of the active document.
  KvDisableUndo();
  // Null: the database of the active document. Without either, or without an undo recorder,
  // the guard does nothing.
  explicit KvDisableUndo(QyDbDatabase* database);
  KvDisableUndo(const KvDisableUndo&) = delete;
  KvDisableUndo& operator=(const KvDisableUndo&) = delete;
  virtual ~KvDisableUndo();

 private:
  CNoRecordUndoManager* m_manager = nullptr;
};
