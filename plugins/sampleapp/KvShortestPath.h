#pragma once
// The shortest way along connected curves (lines, arcs, lightweight polylines joined end to
// end within 2.0), found with the drawing control's curve graph, built anew for every call:
// as the ids of the curves from one curve to another, and as new red entities drawn between
// two points picked on centre lines.
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class KvResbuf;
class QyDbEntity;
struct resbuf;

namespace sampleapp {

// How close curve ends must lie to join.
constexpr double kPathJoinTolerance = 2.0;
// The layer the picked curves must lie on.
extern const wchar_t* const kCentreLineLayer;

// Items 0 and 1 the start and the end curve as id items. Appends the ids of the curves from
// the start curve to the end curve along the shortest way that begins with the one and ends
// with the other; the id alone when both are the same. False when an id is missing or names no
// live curve of the drawing, or no such way exists.
bool ShortestPathFunction(const KvResbuf* input, KvResbuf* output);

// The nearest curve passing the filter within 20 of the point (world coordinates); the point
// is moved onto it. The null id when there is none.
QyDbObjectId FindCurveAtPoint(QyGePoint3d& point, const resbuf* filter);

// New entities (in no database) that together run along the centre lines from the first
// point to the second: the picked curves trimmed at the points, the curves between copied
// whole. Empty when either point finds no centre line or no way joins them.
std::vector<std::unique_ptr<QyDbEntity>> BuildPathBetweenPoints(QyGePoint3d first,
                                                                QyGePoint3d second);

// Asks for two points and draws the way between them in red on layer "0", then says "Ok".
void TestSearchPathCommand();

}  // namespace sampleapp
