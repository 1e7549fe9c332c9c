#pragma once
// The least of the classes a new database is built from whose own code comes later: the
// layout and its plot settings. Each holds only what building and finding the default records
// needs. The object that carries header changes into undo has its own files.
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbSysVarUndoObject.h"
#include "cadapi/database/QyDbViewTable.h"

class QyDbPlotSettings : public QyDbObject {
  QYRX_DECLARE_MEMBERS(QyDbPlotSettings)
};

// A layout names itself and the block record whose entities it shows.
class QyDbLayout : public QyDbPlotSettings {
  QYRX_DECLARE_MEMBERS(QyDbLayout)
 public:
  Qycore::ErrorStatus getLayoutName(const TCHAR*& name) const {
    assertReadEnabled();
    name = m_name.GetString();
    return Qycore::eOk;
  }
  Qycore::ErrorStatus setLayoutName(LPCTSTR name) {
    modifyStep();
    m_name = name != nullptr ? name : _T("");
    return Qycore::eOk;
  }
  QyDbObjectId getBlockTableRecordId() const {
    assertReadEnabled();
    return m_block;
  }
  Qycore::ErrorStatus setBlockTableRecordId(const QyDbObjectId& id) {
    modifyStep();
    m_block = id;
    return Qycore::eOk;
  }

 private:
  CString m_name;
  QyDbObjectId m_block;
};
