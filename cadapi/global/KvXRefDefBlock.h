#pragma once
// The block definition that stands for an external drawing attached to a database.
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbDatabase;

namespace Kv {
// The id of the block named `name` in the database: an existing block is returned untouched and
// nothing is read. A new block is marked as an external and overlay reference, keeps the path
// (separated with "/") and takes its origin from the base point of the drawing at the path,
// which is read into the block's own external database. A relative path is taken from the
// folder of the database's document file (the current folder without one); a path with a folder
// that does not exist as given is looked up by its file name in that folder. A drawing that
// cannot be read leaves the origin at zero and is not reported. Null for an empty name or a
// block table that cannot be opened for write.
QyDbObjectId addNewXRefDefBlock(QyDbDatabase* db, CString path, const CString& name);
}  // namespace Kv
