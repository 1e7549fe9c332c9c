#pragma once
// What entities ask of the database: the layer and linetype records they refer to, by id and
// by name, the names of records, and the erase for good of clear(). Part of the link the
// database installs for the objects (see KvObjectDatabaseLink).
#include "cadapi/runtime/QyDbObject.h"

class KvEntityDatabaseLink : public KvObjectDatabaseLink {
 public:
  bool isEntityRecord(EntityRecord kind, const QyDbObjectId& id) override;
  Qycore::ErrorStatus entityRecordId(QyDbDatabase* database, EntityRecord kind, const TCHAR* name,
                                     QyDbObjectId& id) override;
  TCHAR* recordName(const QyDbObjectId& id) override;
  CString recordNameInPlace(const QyDbObjectId& id) override;
  Qycore::ErrorStatus eraseForGood(QyDbObject* entity) override;
};
