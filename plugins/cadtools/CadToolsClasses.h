#pragma once
// The plug-in's custom entity classes as data, in their registration order: each row names the
// class, its parent, the descriptor the class answers from `desc` and `isA`, and the function
// that makes one. A row without that function is a base only: it registers with the short form,
// with no DXF or application name.
#include <vector>

#include "cadapi/runtime/QyRxClass.h"

namespace cadtools {

struct CadToolsClass {
  const TCHAR* name;
  const TCHAR* parent;
  QyRxClass** descriptor;
  QyRxClass::PseudoConstructor create;
};

const std::vector<CadToolsClass>& CadToolsClasses();
// Registers each row the class dictionary does not hold yet, in order; the DXF name is the class
// name and the application name "KvCAD <name> Entity". A row registered already takes the
// dictionary's descriptor, so that a repeated load changes nothing.
void RegisterCadToolsClasses(const std::vector<CadToolsClass>& rows);

}  // namespace cadtools
