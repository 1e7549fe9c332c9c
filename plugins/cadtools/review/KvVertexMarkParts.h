#pragma once
// What the polygon and the curve clouds share: their grips, extents and snaps over the picked
// vertices, and their cloud step filed after the vertices.
#include <vector>

#include "cadapi/runtime/QyDbEntityTypes.h"
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDwgFiler;
class QyDbExtents;
class QyGeVector3d;

namespace CKvReviewcomments {

class CKvMultiPtBaseMark;

// The label point, then every vertex.
void AppendVertexGrips(const CKvMultiPtBaseMark& mark, QyArray<QyGePoint3d>& points);
// Index 0 moves the label point, k >= 1 vertex k-1 in the plane; others nothing.
void MoveVertexGrip(CKvMultiPtBaseMark& mark, int index, const QyGeVector3d& offset);
// The vertices' box grown by the step on every side, z 0, added to the extents.
void AddVertexBox(const std::vector<QyGePoint3d>& points, double step, QyDbExtents& extents);
// The label point and every vertex, for end points only.
void AppendVertexSnaps(const CKvMultiPtBaseMark& mark, QyDb::OsnapMode mode,
                       QyArray<QyGePoint3d>& snapPoints);
// The cloud step follows the vertices from the second version on; the first leaves the step
// the mark has.
void WriteCloudStep(QyDbDwgFiler* filer, double step);
void ReadCloudStep(QyDbDwgFiler* filer, int version, double& step);

}  // namespace CKvReviewcomments
