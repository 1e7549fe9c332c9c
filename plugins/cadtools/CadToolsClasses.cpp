#include "plugins/cadtools/CadToolsClasses.h"

#include "cadapi/runtime/KvRxGlobal.h"

namespace cadtools {

// The coordinate mark first, then the review marks: the symbol, status and text-box marks, the
// mark base, the two-point base, the multi-point base, then the view and lead marks (two-point)
// and the polygonal, free-hand and curve-range marks (multi-point). Each joins at its place.
const std::vector<CadToolsClass>& CadToolsClasses() {
  static const std::vector<CadToolsClass> rows = {};
  return rows;
}

void RegisterCadToolsClasses(const std::vector<CadToolsClass>& rows) {
  for (const CadToolsClass& row : rows) {
    if (row.descriptor == nullptr || *row.descriptor != nullptr) continue;
    if (row.create == nullptr) {
      *row.descriptor = Kv::newQyRxClass(row.name, row.parent);
      continue;
    }
    const CString appName = CString(_T("KvCAD ")) + row.name + _T(" Entity");
    *row.descriptor = Kv::newQyRxClass(row.name, row.parent, 500, 201, 3071, row.create, row.name,
                                       appName.GetString(), nullptr);
  }
}

}  // namespace cadtools
