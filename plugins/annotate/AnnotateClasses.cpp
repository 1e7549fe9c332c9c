/*
 * Ties each dimension class to a run-time class descriptor that can make an object of it by name.
 * One table holds what differs between the classes, and one loop creates the descriptors from it.
 * The loop writes through the address of each class's static gpDesc, so the classes themselves
 * hold the result and also serve as the record of what is registered already.
 */
#include "plugins/annotate/AnnotateClasses.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "plugins/annotate/KvCADAlignedDimension.h"
#include "plugins/annotate/KvCADArcLengthDimension.h"
#include "plugins/annotate/KvCADComCircleDimension.h"
#include "plugins/annotate/KvCADConTiDimension.h"
#include "plugins/annotate/KvCADArecDimension.h"
#include "plugins/annotate/KvCADDimension.h"
#include "plugins/annotate/KvCADLinearDimension.h"
#include "plugins/annotate/KvCADMatrixArecDimension.h"
#include "plugins/annotate/KvCADPtToLineDimension.h"
#include "plugins/annotate/KvCADViewLengthDimension.h"

namespace annotate {
namespace {

// Gives each class a plain function whose address fits the descriptor's creation callback, as a
// constructor has no address. The new object belongs to whoever calls it.
template <class T>
QyRxObject* Create() {
  return new T();
}

// One class to register. The descriptor is held by address, because the loop both tests the
// class's static pointer and fills it in.
struct ClassRow {
  QyRxClass** descriptor;
  const TCHAR* name;
  const TCHAR* parent;
  const TCHAR* application;
  QyRxClass::PseudoConstructor create;
};

}  // namespace

void RegisterDimensionClasses() {
  // The base row must stay first: the other nine name KvCADDimension as their parent by string, so
  // its class has to exist when they are created. QyDbEntity has no row and must be registered
  // beforehand.
  const ClassRow rows[] = {
      {&KvCADDimension::gpDesc, _T("KvCADDimension"), _T("QyDbEntity"),
       _T("KvCAD KvCADDimension Entity"), &Create<KvCADDimension>},
      {&KvCADAlignedDimension::gpDesc, _T("KvCADAlignedDimension"), _T("KvCADDimension"),
       _T("KvCAD AlignedDimension Entity"), &Create<KvCADAlignedDimension>},
      {&KvCADLinearDimension::gpDesc, _T("KvCADLinearDimension"), _T("KvCADDimension"),
       _T("KvCAD KvCADLinearDimension Entity"), &Create<KvCADLinearDimension>},
      // The area and point-to-line classes carry the aligned dimension's application name.
      {&KvCADMatrixArecDimension::gpDesc, _T("KvCADMatrixArecDimension"), _T("KvCADDimension"),
       _T("KvCAD AlignedDimension Entity"), &Create<KvCADMatrixArecDimension>},
      {&KvCADArecDimension::gpDesc, _T("KvCADArecDimension"), _T("KvCADDimension"),
       _T("KvCAD AlignedDimension Entity"), &Create<KvCADArecDimension>},
      {&KvCADPtToLineDimension::gpDesc, _T("KvCADPtToLineDimension"), _T("KvCADDimension"),
       _T("KvCAD AlignedDimension Entity"), &Create<KvCADPtToLineDimension>},
      {&KvCADArcLengthDimension::gpDesc, _T("KvCADArcLengthDimension"), _T("KvCADDimension"),
       _T("KvCAD KvCADArcLengthDimension Entity"), &Create<KvCADArcLengthDimension>},
      {&KvCADComCircleDimension::gpDesc, _T("KvCADComCircleDimension"), _T("KvCADDimension"),
       _T("KvCAD KvCADComCircleDimension Entity"), &Create<KvCADComCircleDimension>},
      {&KvCADConTiDimension::gpDesc, _T("KvCADConTiDimension"), _T("KvCADDimension"),
       _T("KvCAD KvCADConTiDimension Entity"), &Create<KvCADConTiDimension>},
      {&KvCADViewLengthDimension::gpDesc, _T("KvCADViewLengthDimension"), _T("KvCADDimension"),
       _T("KvCAD KvCADViewLengthDimension Entity"), &Create<KvCADViewLengthDimension>},
  };
  for (const ClassRow& row : rows) {
    if (*row.descriptor != nullptr) continue;
    // The class's DXF name is its own name.
    *row.descriptor = Kv::newQyRxClass(CString(row.name), CString(row.parent), 500, 201, 3071,
                                       row.create, row.name, row.application);
  }
}

}  // namespace annotate
