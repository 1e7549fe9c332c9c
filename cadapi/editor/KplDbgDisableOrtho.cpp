/*
 * Adds a bit to a database's point-input status for the life of a guard object and writes the
 * earlier value back on destruction. The plug-in classes settle which database to use, then own
 * one inner guard on the heap. Overlapping guards on one database must end in reverse order,
 * because each restores the whole value it read.
 */
#include "cadapi/editor/KplDbgDisableOrtho.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"

namespace {

const TCHAR kStatus[] = _T("GETPOINTESTATUS");

QyDbDatabase* DatabaseOrActive(QyDbDatabase* database) {
  if (database != nullptr) return database;
  return KvServices::ActiveDocument().workingDatabase();
}

}  // namespace

QyEdImpJigStatusBitTmpSet::QyEdImpJigStatusBitTmpSet(QyDbDatabase* database, int32_t bit)
    : m_database(database) {
  if (m_database == nullptr) return;
  int value = 0;
  if (!m_database->imp()->SysVar().GetSysVar(kStatus, value)) value = 0;
  m_saved = value;
  // The OR keeps bits already set: a saved 0x2 with bit 0x4 writes 0x6, and the destructor returns
  // it to 0x2.
  m_database->imp()->SysVar().SetSysVar(kStatus, static_cast<int32_t>(m_saved | bit), false);
}

QyEdImpJigStatusBitTmpSet::~QyEdImpJigStatusBitTmpSet() {
  if (m_database != nullptr) m_database->imp()->SysVar().SetSysVar(kStatus, m_saved, false);
}

KplDbgDisableOrtho::KplDbgDisableOrtho(QyDbDatabase* database)
    : m_guard(new QyEdImpJigOrthoTmpDisable(DatabaseOrActive(database))) {}

KplDbgDisableOrtho::~KplDbgDisableOrtho() { delete m_guard; }

KplDbgDisableOsnap::KplDbgDisableOsnap(QyDbDatabase* database)
    : m_guard(new QyEdImpJigOsnapTmpDisable(DatabaseOrActive(database))) {}

KplDbgDisableOsnap::~KplDbgDisableOsnap() { delete m_guard; }
