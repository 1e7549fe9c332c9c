#include "dwgbridge/sdk/OdDbWipeoutVariables.h"

#include "dwgbridge/sdk/OdDbDatabase.h"

#define ODDB_CURRENT_CLASS OdDbWipeoutVariables
ODDB_DEFINE_FIELDS(OdDbWipeoutVariables, ODDB_WIPEOUT_VARIABLES_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbWipeoutVariables, OdDbObject, 0, "WIPEOUTVARIABLES",
                    OdDbWipeoutVariables::fieldTable())

OdDbObjectId OdDbWipeoutVariables::find(OdDbDatabase* db, bool create) {
  if (!db) return OdDbObjectId();
  OdDbObjectPtr named = db->getNamedObjectsDictionaryId().openObject(create);
  auto* root = OdDbDictionary::cast(named.get());
  if (!root) return OdDbObjectId();
  const OdDbObjectId id = root->getAt("ACAD_WIPEOUT_VARS");
  if (!id.isNull()) {
    OdDbObjectPtr object = id.openObject();
    return cast(object.get()) ? id : OdDbObjectId();
  }
  if (!create) return OdDbObjectId();
  OdDbWipeoutVariablesPtr made = createObject();
  return root->setAt("ACAD_WIPEOUT_VARS", made.get());
}
