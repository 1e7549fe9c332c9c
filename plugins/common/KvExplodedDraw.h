#pragma once
// The drawing of an entity that shows exactly the pieces its explode gives: each piece draws
// itself into the caller's worldDraw and is deleted after.

class QyDbEntity;
class QyGiWorldDraw;

namespace KvExplodedDraw {

// Draws the entity's explode pieces in order; always true, as a worldDraw that drew it all.
bool DrawPieces(const QyDbEntity& entity, QyGiWorldDraw* worldDraw);

}  // namespace KvExplodedDraw
