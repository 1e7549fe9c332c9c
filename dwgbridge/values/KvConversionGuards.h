// The switches a read holds while it converts a drawing into the database: no graphics updates,
// no undo records, no view-record close events, write and read checks, open notices, close
// options or command-stack additions. Both the plain and the fast read hold them, in this order.
#pragma once

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"

class KvConversionGuards {
 public:
  explicit KvConversionGuards(QyDbDatabase* database)
      : m_noGraphics(database), m_noUndo(database->imp()->UndoController(), true) {}
  KvConversionGuards(const KvConversionGuards&) = delete;
  KvConversionGuards& operator=(const KvConversionGuards&) = delete;

 private:
  CNoAutoUpdateGraphicsManager m_noGraphics;
  CNoRecordUndoManager m_noUndo;
  CTempDisableQyDbAbstractViewTableRecordCloseEvent m_noViewClose;
  CDisableAssertWrite m_noAssertWrite;
  CDisableAssertRead m_noAssertRead;
  CDisablOpenNotify m_noOpenNotify;
  CDisableCloseOption m_noCloseOption;
  CDisableCommandStackAddNewObjectOption m_noCommandStack;
};
