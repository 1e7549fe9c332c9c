#pragma once
// The wipeout variables: the object "ACAD_WIPEOUT_VARS" of the named objects dictionary,
// whose display-frame flag is where files of the newer versions keep WIPEOUTFRAME.
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_WIPEOUT_VARIABLES_FIELDS(F, B, S, H) \
  S("AcDbWipeoutVariables")                       \
  F(70, Int16, int16_t, displayFrame_, setDisplayFrame_, 0, false)
class OdDbWipeoutVariables : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbWipeoutVariables)
  ODDB_DECLARE_FIELDS(ODDB_WIPEOUT_VARIABLES_FIELDS)
 public:
  bool showFrame() const { return displayFrame_() != 0; }
  void setShowFrame(bool on) { setDisplayFrame_(on ? 1 : 0); }

  // The entry "ACAD_WIPEOUT_VARS" of the database's named objects dictionary when it is of
  // this class; null id when none. With create, a missing entry is made (an entry of
  // another class is left alone and null is given).
  static OdDbObjectId find(OdDbDatabase* db, bool create = false);
};
using OdDbWipeoutVariablesPtr = OdSmartPtr<OdDbWipeoutVariables>;
