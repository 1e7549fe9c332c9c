#include "plugins/sampleapp/SampleAppClasses.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyRxClass.h"
#include "plugins/sampleapp/CMyDoubleLine.h"
#include "plugins/sampleapp/CMyLineTextsampleapp.h"

namespace sampleapp {
namespace {

struct ClassRow {
  const TCHAR* name;
  QyRxClass::PseudoConstructor create;
  const TCHAR* dxfName;
  const TCHAR* appName;
  QyRxClass** descriptor;
};

// A drawing system started again has a class dictionary of its own: a class is registered in
// it unless it is there already, and its descriptor is always the dictionary's.
void Register(const ClassRow& row) {
  if (QyRxClass* known = Kv::ClassDictionaryAt(CString(row.name))) {
    *row.descriptor = known;
    return;
  }
  *row.descriptor = Kv::newQyRxClass(CString(row.name), CString(_T("QyDbEntity")), 500, 201, 3071,
                                     row.create, row.dxfName, row.appName, nullptr);
}

}  // namespace

void RegisterClasses() {
  const ClassRow rows[] = {
      // The line-text and the double line.
      {_T("CMyLineTextsampleapp"), &CMyLineTextsampleapp::Create, _T("MyLineTextsampleapp"),
       _T("MyLineTextsampleapp MyLineText Custom Entity"), &CMyLineTextsampleapp::gpDesc},
      {_T("CMyDoubleLine"), &CMyDoubleLine::Create, _T("MyDoubleLine"),
       _T("KvDrawObj MyDoubleLine Custom Entity"), &CMyDoubleLine::gpDesc},
  };
  for (const ClassRow& row : rows) Register(row);
}

}  // namespace sampleapp
