#pragma once
// How the drag's traces draw: their marks in red, then their lines in white, dotted with the
// drawing's dot linetype when it has one, at one dot pattern per 4/3 view units whatever the
// drawing's LTSCALE says.
#include <vector>

class KvViewData;
class QyDbDatabase;
class QyDbLine;
class QyDbObjectId;
class QyGiWorldDraw;

namespace KvTraceDraw {
// Deletes the lines a trace made and empties the list.
void DeleteLines(std::vector<QyDbLine*>& lines);
// The lines in red.
void Marks(QyGiWorldDraw* draw, const std::vector<QyDbLine*>& marks);
// The marks, then the lines. Without a view the pattern scale is `scaleWithoutView`.
void MarksAndLines(QyGiWorldDraw* draw, const std::vector<QyDbLine*>& marks,
                   const std::vector<QyDbLine*>& lines, const QyDbObjectId& linetype,
                   const KvViewData* view, QyDbDatabase* database, double scaleWithoutView);
}  // namespace KvTraceDraw
