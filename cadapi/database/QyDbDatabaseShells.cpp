#include "cadapi/database/QyDbDatabaseShells.h"

#include "cadapi/runtime/KvRxGlobal.h"

namespace {
template <class T>
QyRxObject* Make() {
  return new T();
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbPlotSettings, QyDbObject, &Make<QyDbPlotSettings>)
QYRX_DEFINE_MEMBERS(QyDbLayout, QyDbPlotSettings, &Make<QyDbLayout>)
QYRX_DEFINE_MEMBERS(QyDbSysVarUndoObject, QyDbObject, &Make<QyDbSysVarUndoObject>)

void QyDbSysVarUndoObject::Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  gpDesc = Kv::innerNewQyRxClass(CString(_T("QyDbSysVarUndoObject")), CString(_T("QyDbObject")),
                                 &Make<QyDbSysVarUndoObject>, dxfName, false, classNumber, appName);
}
