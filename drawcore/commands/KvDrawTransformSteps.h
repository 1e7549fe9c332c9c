#pragma once
// What the rotate, scale and mirror commands share: the selection cut down to the entities they
// may change, the centre of a selection's extents, the current space of the working database
// and the transform of every entity in place or of a clone of each.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDimension;
class QyDbEntity;
class QyDbObject;
class QyGeMatrix3d;

namespace KvDrawTransform {

// A copy of the object that belongs to no database, with all its data (extended data too), for
// copies that go into a database; null when it is no entity. The previews' copies are made by
// filing like the move preview's.
QyDbEntity* CopyEntity(const QyDbObject& source);

// Prints the selection prompt and selects; keeps the entities that open, whose layer opens and
// is not locked. Without a selection: false, without message; with nothing left to change:
// false after the nothing-to-change message.
bool SelectEditable(const wchar_t* selectPrompt, const wchar_t* nothingText,
                    QyArray<QyDbObjectId>& editable);
// The centre of the united extents of the entities that give them; false when none does.
bool CentreOfExtents(const QyArray<QyDbObjectId>& ids, QyGePoint3d& centre);

// How the entities are changed after the drag.
struct ApplyOptions {
  bool copy = false;
  // A multi-line text is laid out again after its own transform.
  bool recomputeText = false;
  // A block reference with attributes is opened again before it changes (its attributes'
  // changes are then recorded with it).
  bool reopenAttributes = false;
};
// Transforms the entity of the id when it opens for write (nothing otherwise). Move uses it too.
void TransformInPlace(const QyDbObjectId& id, const QyGeMatrix3d& matrix,
                      const ApplyOptions& options);
// Transforms every entity that opens for write, or, with the copy option, a deep clone of each
// in the current space (one mapping for the whole run); a cloned dimension gets its own block.
// False, with nothing changed, when the current space of the working database does not open for
// write.
bool ApplyTransform(const QyArray<QyDbObjectId>& ids, const QyGeMatrix3d& matrix,
                    const ApplyOptions& options);

// Gives a dimension copied from another (open for write, in a database) a block of its own in
// place of the one it shares with its source: the two would otherwise draw from one block, and
// rebuilding either would redraw both. The copy command's dimension copies get theirs here too. The
// shared block's entities are copied into a new block; a dimension whose block the builder makes is
// then built again.
void GiveOwnBlock(QyDbDimension& copy);

}  // namespace KvDrawTransform
