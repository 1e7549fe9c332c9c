#pragma once
// How the display code finds the document that shows a database: the kernel document (whose
// display handle shows its current layout) and the block table record of that layout. The
// document code installs a finder; without one no database has a document, so closing an
// entity updates no display and regenerations keep no graph units for entities.
#include "cadapi/runtime/QyDbObjectId.h"

class KvDocBase;
class QyDbDatabase;

namespace Kv {

// The document of the database, or null; `currentSpace` receives the block table record of
// its current layout (left alone when there is no document).
using DatabaseDocumentFinder = KvDocBase* (*)(QyDbDatabase* database, QyDbObjectId& currentSpace);

// Null removes the finder.
void SetDatabaseDocumentFinder(DatabaseDocumentFinder finder);
// Null for a null database or without a finder.
KvDocBase* GetDatabaseDocument(QyDbDatabase* database, QyDbObjectId& currentSpace);

}  // namespace Kv
