#pragma once
// Tables of texts from the lines of the line layer: one pass finds one table after another,
// lays out each table's grid of column points and row bands from the base line and reads the
// texts whose centres lie in each cell. Rows are read from the bottom up, cells left to right.
#include <functional>
#include <list>
#include <vector>

#include "plugins/sampleapp/KvTableLines.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

namespace sampleapp {

using TableRows = std::list<std::vector<CString>>;
// Parallel to the rows: the ids of the texts of each row, cell after cell.
using TableTextIds = std::list<std::vector<QyDbObjectId>>;
// Where a pass takes its row lines from: a space or a selection.
using RowLineFinder = std::function<bool(RowLineMap&, UsedEntitySet&, double length)>;

// One pass: appends the rows and text ids of its tables, the one reaching farthest right first,
// and writes the largest rounded right end as the family key (0 without a table). True when
// `rows` holds rows afterwards.
bool FindTables(const RowLineFinder& finder, TableRows& rows, TableTextIds& ids, double& familyKey,
                UsedEntitySet& used);
// The bands of height `rowHeight` above the column points, up to `tableHeight`; a band without
// any text is left out. True when a row was appended.
bool ReadRows(const QyArray<QyGePoint3d>& columnPoints, double tableHeight, double rowHeight,
              UsedEntitySet& used, TableRows& rows, TableTextIds& ids);
// The texts whose extents' centres lie in the box from `a` (lower left) to `b`, joined by
// ascending centre x. True when the cell holds a text.
bool ReadCellText(const QyGePoint3d& a, const QyGePoint3d& b, std::vector<QyDbObjectId>& cellIds,
                  CString& cellText, UsedEntitySet& used);

}  // namespace sampleapp
