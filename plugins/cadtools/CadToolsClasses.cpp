#include "plugins/cadtools/CadToolsClasses.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "plugins/cadtools/KvCADCoorDraw.h"

namespace cadtools {

// The review marks, which follow these rows, register from their own table right after them.
const std::vector<CadToolsClass>& CadToolsClasses() {
  static const std::vector<CadToolsClass> rows = {
      {_T("KvCADCoorDraw"), _T("QyDbEntity"), &KvCADCoorDraw::gpDesc, &KvCADCoorDraw::Create},
  };
  return rows;
}

void RegisterCadToolsClasses(const std::vector<CadToolsClass>& rows) {
  for (const CadToolsClass& row : rows) {
    if (row.descriptor == nullptr) continue;
    // A drawing system started again has a dictionary of its own, where a descriptor kept from
    // the earlier one would point nowhere: the dictionary's own entry is the descriptor.
    if (QyRxClass* known = Kv::ClassDictionaryAt(CString(row.name))) {
      *row.descriptor = known;
      continue;
    }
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
