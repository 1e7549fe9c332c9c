#pragma once
// The extents of what a block record shows: its entities that are not erased, not invisible,
// not on a frozen or switched-off layer and that give extents. Zoom to extents and the fitting
// of a freshly read drawing use them. Entities are read directly, without the open and close
// protocol, and close processing is off while the walk runs.
#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDatabase;

namespace Kv {
// The planar extents of the block record of the id, or of the database's "*Model_Space"
// record for the null id. False, with all four results 0, for a null database, a record that
// does not open, or a record without a shown entity that gives extents.
bool GetQyDbDatabaseBound(QyDbDatabase* database, double& minX, double& minY, double& maxX,
                          double& maxY, const QyDbObjectId& blockRecord);
// The same for the block record of the id, in whatever database it lives.
bool GetBlockRecordBound(const QyDbObjectId& blockRecord, double& minX, double& minY, double& maxX,
                         double& maxY);
// The bounds with their heights: of the database's model space for the null id, of the
// entities of a block record, or of one entity (also when it is hidden). False, with all six
// results 0, when there are none.
bool GetQyDbDatabaseBound(QyDbDatabase* database, double& minX, double& minY, double& minZ,
                          double& maxX, double& maxY, double& maxZ, const QyDbObjectId& id);
}  // namespace Kv
