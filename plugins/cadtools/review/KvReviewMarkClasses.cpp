/*
 * Registers the run-time classes of the review marks, so that the drawing system can identify and
 * create them by name. One table describes the classes and Register handles it row by row, either
 * adopting a class the dictionary already has or adding a new one. Both ways fill the static
 * descriptor of the C++ class.
 */
#include "plugins/cadtools/review/KvReviewMarkClasses.h"

#include "cadapi/runtime/KvRxGlobal.h"
#include "plugins/cadtools/review/CKvBaseMark.h"
#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"
#include "plugins/cadtools/review/CKvFreeDraw.h"
#include "plugins/cadtools/review/CKvLeadMarkEnt.h"
#include "plugins/cadtools/review/CKvMultiPtBaseMark.h"
#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"
#include "plugins/cadtools/review/CKvStatuMark.h"
#include "plugins/cadtools/review/CKvSymbolMarkEnt.h"
#include "plugins/cadtools/review/CKvTextBoxMark.h"
#include "plugins/cadtools/review/CKvTwoPtBaseMark.h"
#include "plugins/cadtools/review/CKvViewMarkEnt.h"

namespace CKvReviewcomments {
namespace {

struct MarkClass {
  const TCHAR* name;
  // The parent is given by name, not by descriptor, so it has to be known in the dictionary when
  // the row is registered.
  const TCHAR* parent;
  // Makes an empty object of the class; null for a class that is only a base for others.
  QyRxClass::PseudoConstructor create;
  const TCHAR* appName;
  // Address of the class's static gpDesc, which Register overwrites on each call.
  QyRxClass** descriptor;
};

// A drawing system started again has a class dictionary of its own: a class is registered in
// it unless it is there already, and its descriptor is always the dictionary's.
void Register(const MarkClass& row) {
  // Makes a repeated call harmless: no second class is created under the same name, and a
  // descriptor left from an earlier dictionary is replaced by the current one.
  if (QyRxClass* known = Kv::ClassDictionaryAt(CString(row.name))) {
    *row.descriptor = known;
    return;
  }
  // Without a creator the short form is used, which passes only the name and the parent. In this
  // table that is CKvBaseMark.
  if (row.create == nullptr) {
    *row.descriptor = Kv::newQyRxClass(CString(row.name), CString(row.parent));
    return;
  }
  *row.descriptor = Kv::newQyRxClass(CString(row.name), CString(row.parent), 500, 201, 3071,
                                     row.create, row.name, row.appName, nullptr);
}

}  // namespace

void RegisterReviewMarkClasses() {
  // The order matters: a base stands above the classes derived from it. CKvBaseMark comes before
  // CKvTwoPtBaseMark, and that before CKvViewMarkEnt. A new mark class belongs below its parent.
  const MarkClass rows[] = {
      {_T("CKvSymbolMarkEnt"), _T("QyDbEntity"), &CKvSymbolMarkEnt::Create,
       _T("KvCAD CKvSymbolMarkEnt Entity"), &CKvSymbolMarkEnt::gpDesc},
      {_T("CKvStatuMark"), _T("QyDbEntity"), &CKvStatuMark::Create, _T("KvCAD CKvStatuMark Entity"),
       &CKvStatuMark::gpDesc},
      {_T("CKvTextBoxMark"), _T("QyDbEntity"), &CKvTextBoxMark::Create,
       _T("KvCAD CKvTextBoxMark Entity"), &CKvTextBoxMark::gpDesc},
      {_T("CKvBaseMark"), _T("QyDbEntity"), nullptr, nullptr, &CKvBaseMark::gpDesc},
      {_T("CKvTwoPtBaseMark"), _T("CKvBaseMark"), &CKvTwoPtBaseMark::Create,
       _T("KvCAD CKvTwoPtBaseMark Entity"), &CKvTwoPtBaseMark::gpDesc},
      {_T("CKvMultiPtBaseMark"), _T("CKvBaseMark"), &CKvMultiPtBaseMark::Create,
       _T("KvCAD CKvMultiPtBaseMark Entity"), &CKvMultiPtBaseMark::gpDesc},
      {_T("CKvViewMarkEnt"), _T("CKvTwoPtBaseMark"), &CKvViewMarkEnt::Create,
       _T("KvCAD CKvViewMarkEnt Entity"), &CKvViewMarkEnt::gpDesc},
      {_T("CKvLeadMarkEnt"), _T("CKvTwoPtBaseMark"), &CKvLeadMarkEnt::Create,
       _T("KvCAD CKvLeadMarkEnt Entity"), &CKvLeadMarkEnt::gpDesc},
      {_T("CKvPolygonalMarkEnt"), _T("CKvMultiPtBaseMark"), &CKvPolygonalMarkEnt::Create,
       _T("KvCAD CKvPolygonalMarkEnt Entity"), &CKvPolygonalMarkEnt::gpDesc},
      {_T("CKvFreeDraw"), _T("CKvMultiPtBaseMark"), &CKvFreeDraw::Create,
       _T("KvCAD CKvFreeDraw Entity"), &CKvFreeDraw::gpDesc},
      {_T("CKvCurveRangeMarkEnt"), _T("CKvMultiPtBaseMark"), &CKvCurveRangeMarkEnt::Create,
       _T("KvCAD CKvCurveRangeMarkEnt Entity"), &CKvCurveRangeMarkEnt::gpDesc},
  };
  for (const MarkClass& row : rows) Register(row);
}

}  // namespace CKvReviewcomments
