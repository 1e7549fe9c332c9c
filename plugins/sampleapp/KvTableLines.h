#pragma once
// The lowest layer of the recogniser of tables drawn with plain lines and texts: the horizontal
// lines that bound the rows of one table, the vertical lines that cross one of them, and the
// spacing of two row lines. A line taken once is remembered in the search's used-entity set and
// never taken by another table of the same search.
#include <map>
#include <set>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"

namespace sampleapp {

using UsedEntitySet = std::set<QyDbObjectId>;
// Rounded y of a row line's left end to the line, lowest first.
using RowLineMap = std::map<double, QyDbObjectId>;
// Distance along the row line from its start point to the column line crossing it there.
using ColumnLineMap = std::map<double, QyDbObjectId>;

// The value written with "%.1lf" in the C locale and read back, so that keys built from
// coordinates compare exactly.
double RoundTenth(double value);

// A visible horizontal line that may bound a row: its id and its rounded length, left x and y.
struct RowLineCandidate {
  QyDbObjectId id;
  double length;
  double x;
  double y;
};

// The candidates among the entities of a space, in its order (false when the space does not
// open), or among selected ids. Nothing in the drawing changes during a search, so one
// gathering serves every call of it.
bool GatherRowLineCandidates(const QyDbObjectId& space, std::vector<RowLineCandidate>& lines);
void GatherRowLineCandidates(const QyArray<QyDbObjectId>& selected,
                             std::vector<RowLineCandidate>& lines);

// The row lines of one table among gathered candidates that are not used yet. `length` above 0
// takes only the lines of that rounded length. True when `rows` holds lines afterwards.
bool FindRowLines(RowLineMap& rows, const std::vector<RowLineCandidate>& lines, UsedEntitySet& used,
                  double length);
// The same, gathering the candidates first: among the lines of a space (false when the space does
// not open) or among selected ids, in their order. `length` above 0 takes only the lines of that
// rounded length. True when `rows` holds lines afterwards.
bool FindRowLines(RowLineMap& rows, const QyDbObjectId& space, UsedEntitySet& used, double length);
bool FindRowLines(RowLineMap& rows, const QyArray<QyDbObjectId>& selected, UsedEntitySet& used,
                  double length);
// The vertical lines that really cross the row line, by their distance along it.
bool FindColumnLines(const QyDbObjectId& rowLine, ColumnLineMap& columns, UsedEntitySet& used);
// The spacing of two row lines whose left ends lie on one vertical; false, `distance` kept,
// when either is no line.
bool LineDistance(const QyDbObjectId& a, const QyDbObjectId& b, double& distance);

}  // namespace sampleapp
