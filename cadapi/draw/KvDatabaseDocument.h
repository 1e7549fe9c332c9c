#pragma once
// How the display code finds the document that shows a database: the kernel document (whose
// display handle shows its current layout) and the block table record of that layout, through
// the database document service (KvServices.h).
#include "cadapi/runtime/QyDbObjectId.h"

class KvDocBase;
class QyDbDatabase;

namespace Kv {

// The document of the database, or null; `currentSpace` receives the block table record of
// its current layout (left alone when there is no document). Null for a null database.
KvDocBase* GetDatabaseDocument(QyDbDatabase* database, QyDbObjectId& currentSpace);

}  // namespace Kv
