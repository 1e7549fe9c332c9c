#pragma once
// What the review marks share: the sizes they take in view pixels, the common entity fields
// that each of them files, the scalloped cloud edges of their outlines and the search for the
// outline vertex their leader starts from.
#include "cadapi/runtime/QyDbTypes.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbDwgFiler;
class QyDbEntity;
class QyDbPolyline;

namespace CKvReviewcomments {

// The bulge of every cloud arc: each one bows out well beyond a half circle.
constexpr double kCloudBulge = 0.9;
// No cloud gets more vertices than this, however small its step.
constexpr unsigned kMaxCloudVertices = 10000;
// The smallest step a cloud takes, as a part of its outline's length.
constexpr double kMinStepPart = 1.0 / 1000.0;
// The first filed version; the second adds what the first left out.
constexpr int kFirstVersion = 1;
constexpr int kSecondVersion = 2;

// Drawing units of the pixels in the current view (0 without one).
double ViewPixels(long pixels);

// The entity fields: twice in a row, but once for the custom-entity filer.
Qycore::ErrorStatus WriteEntityFields(const QyDbEntity& entity, QyDbDwgFiler* filer);
Qycore::ErrorStatus ReadEntityFields(QyDbEntity& entity, QyDbDwgFiler* filer);

// A count read from the data, or -1 when it is negative or more than the items left.
int ReadCount(QyDbDwgFiler* filer);

// The step a cloud of an outline that long takes: the asked one, but never below a thousandth
// of the outline; a step that is no positive number takes that floor too, and a degenerate
// outline the step 1.
double CloudStep(double asked, double outlineLength);

// The cloud vertices of the edge from a towards b (b itself not), each with the cloud bulge,
// added while the polyline has fewer than the most vertices a cloud may have.
void AppendCloudEdge(QyDbPolyline& cloud, const QyGePoint3d& a, const QyGePoint3d& b, double step);

// The vertex of the polyline nearest in the plane to the point, the earlier one on equal
// distances, with z 0; (-1, -1, 0) for a polyline without vertices.
QyGePoint3d NearestVertex(const QyDbPolyline& outline, const QyGePoint3d& point);

}  // namespace CKvReviewcomments
