#pragma once
// The server's display upkeep for the display-change collector (RqDisplayManager): rebuilding
// one entity's display data, and recording the main drawing's changes as entities close.
class QyDbEntity;

namespace Kv {
// Rebuilds the entity's graph units in the display (null: the display of the document of the
// entity's database), replacing those it had there. An entity of a background class is not
// drawn. False for a null entity or when there is no display to draw into.
bool addEntityToSearchSpace(QyDbEntity* entity, void* display, int flag);
}  // namespace Kv
