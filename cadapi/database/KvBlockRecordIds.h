#pragma once
// The ids of a drawing's block records and of the entities a block record holds, taken before a
// walk that opens each of them: the walk may then open, change or close any object without the
// table or the record being held open across it.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDatabase;

namespace Kv {

// Every block record of the database's block table, model and paper spaces included, in the
// table's order; none when the table cannot be read.
std::vector<QyDbObjectId> BlockRecordIds(QyDbDatabase* database);

// Every entity of the block record, in its order; none when the record cannot be opened.
std::vector<QyDbObjectId> EntityIdsOf(const QyDbObjectId& blockRecord);

}  // namespace Kv
