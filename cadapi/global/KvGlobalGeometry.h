#pragma once
// Coordinate and curve helpers of the classic interface: the current drawing and its user
// coordinate system, points between the world and the user system, matrices as 4 by 4 arrays,
// the arc through three points and its bulge, and segment intersection. The swaps of
// intersection and extension modes and the regular-expression text match live with the
// entity (QyDbEntity.h).
#include "cadapi/runtime/KvResbufNode.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDatabase;

namespace Kv {
// The working database of the active document; null without one.
QyDbDatabase* qydbCurDwg();
// The database's UCS matrix (null: the active document's database); false, the matrix
// untouched, when there is no database.
bool qydbUcsMatrix(QyGeMatrix3d& matrix, QyDbDatabase* database = nullptr);
// The 16 values row by row.
void setMdsMatrix(const QyGeMatrix3d& matrix, double array[4][4]);
QyGeMatrix3d createMatrix3d(const double array[4][4]);
// Transforms between the world (code 0) and the user system (code 1) of the active drawing,
// the codes given as short (5003) nodes: 5000, the output untouched, for a missing or other
// node; 5100 otherwise (equal or unknown codes leave the output untouched). The integer is
// not used.
int qyedTrans(const double point[3], const resbuf* from, const resbuf* to, int unused,
              double result[3]);
// The arc that starts at the first point, passes the second and ends at the third, projected
// on the XY plane: its centre (z 0), radius and counter-clockwise start and end angles (not
// reduced to one turn).
void qyutCalcArc(const QyGePoint3d& first, const QyGePoint3d& second, const QyGePoint3d& third,
                 QyGePoint3d& centre, double& radius, double& startAngle, double& endAngle);
// The bulge of the arc from start through middle to end (negative when clockwise); false for
// points that give no arc.
bool qyutCalcBulge(const QyGePoint2d& start, const QyGePoint2d& middle, const QyGePoint2d& end,
                   double& bulge);
// The first point where the two segments meet (neither extended): 1; 0, the output untouched,
// when they do not. The integer is not used.
int qydbInters(const double start1[3], const double end1[3], const double start2[3],
               const double end2[3], int unused, double result[3]);
}  // namespace Kv
