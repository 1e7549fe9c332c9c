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
