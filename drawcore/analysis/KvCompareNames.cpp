/*
 * Answers from the map after the first request, failed opens included, with a reference that later
 * insertions into std::map leave valid until Clear.
 */
#include "drawcore/analysis/KvCompareNames.h"

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

const CString& KvCompareNames::Of(const QyDbObjectId& id) {
  const auto found = m_names.find(id);
  if (found != m_names.end()) return found->second;
  CString name;
  QyDbObjectPointer<QyDbSymbolTableRecord> record(id, QyDb::kForRead);
  if (record.openStatus() == Qycore::eOk) record->getNameEx(name);
  return m_names.emplace(id, name).first->second;
}
