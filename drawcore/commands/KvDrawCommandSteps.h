#pragma once
// The steps the drawing commands and their jigs share: the working database, a point asked on
// the command line in the user coordinate system and turned into a world point, an entity
// appended to the current space, a drag.
#include "cadapi/editor/QyEdJig.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbEntity;
class QyGePoint3d;

namespace KvDrawCommand {

QyDbDatabase* WorkingDatabase();
// A point asked on the command line, with a rubber band from `userBase` (a point of the user
// system) when one is given: the point as typed or picked (a later prompt's base) and as a world
// point. False when anything else came.
bool AskPoint(const QyGePoint3d* userBase, const CString& prompt, QyGePoint3d& user,
              QyGePoint3d& world);
bool AskPoint(const QyGePoint3d* userBase, const CString& prompt, QyGePoint3d& world);
// Appends the entity to the current space of the working database and closes it; an entity the
// space refused is not left behind.
void Append(QyDbEntity* entity);
QyEdJig::DragStatus Drag(QyEdJig& jig, int xorPen, int dynamicInput);

}  // namespace KvDrawCommand
