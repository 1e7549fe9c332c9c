#pragma once
// Numbered regions kept in the drawing itself: a region is one text, its mark, on "BhLayer"
// that carries its number (extended data "Number", one 1071 item) and its outline (extended
// data "Regon", one 1010 point per picked corner, the first not repeated). A region's solid
// fill is a hatch on "FillBlock" whose handle the mark keeps under "FillObj". Every operation
// scans model space afresh; nothing is cached between calls.
#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbEntity;
class QyDbHatch;

namespace sampleapp {

extern const TCHAR* const kRegionNumberApp;   // "Number"
extern const TCHAR* const kRegionOutlineApp;  // "Regon"
extern const TCHAR* const kRegionFillApp;     // "FillObj"
extern const TCHAR* const kRegionMarkLayer;   // "BhLayer"
extern const TCHAR* const kRegionFillLayer;   // "FillBlock"

// The layer of the name in the working database, made (colour 3, thawed, on, unlocked) when it
// is missing; null without a database or when the table cannot be written.
QyDbObjectId GetOrCreateLayer(const TCHAR* name);
// The layer of the name, or null when the drawing has none: the lookups of the query
// functions, which must not leave empty layers behind in a drawing they only read.
QyDbObjectId FindLayer(const TCHAR* name);

// Places a mark for the outline (world points, at least one) in the current space: the number
// as text of height 0.8, centred on the middle of the points' box at z 0. Null without points
// or when it could not be appended.
QyDbObjectId CreateRegionMark(const QyArray<QyGePoint3d>& points, int32_t number);

// Calls `visit` with every live model-space entity that opens for read, in model-space order;
// nothing without a working database.
void ScanModelSpace(const std::function<void(const QyDbObjectId&, const QyDbEntity*)>& visit);

// The number of a region mark: true and the number when the entity is a text with "Regon"
// data whose "Number" data begins with a 1071 item.
bool RegionNumberOf(const QyDbEntity* entity, int32_t& number);
// The outline points kept under "Regon", in picked order.
QyArray<QyGePoint3d> RegionOutlineOf(const QyDbEntity* entity);
// The fill the mark's "FillObj" handle names, or null when it has none or it does not resolve.
QyDbObjectId RegionFillOf(const QyDbEntity* mark);

// The numbers of the model-space marks, ascending, each once.
std::set<int32_t> CollectRegionNumbers();
// The model-space marks by number, of the layer when one is given; of two marks with one
// number the first met in model space stays.
std::map<int32_t, QyDbObjectId> CollectRegionMarks(const QyDbObjectId& layerId = QyDbObjectId());

// Gives the mark's region a solid fill of the colour (the low byte of each value), or recolours
// the fill it has. False only when the mark cannot be opened for write as a text.
bool FillRegionMark(const QyDbObjectId& markId, int32_t red, int32_t green, int32_t blue);

// A new solid hatch (outside any database, owned by the caller) with one polyline loop through
// the vertices; null for fewer than three. Any pattern name but "SOLID" becomes "SOLID".
QyDbHatch* CreateSolidHatch(const CString& patternName, const QyArray<QyGePoint2d>& vertices);

}  // namespace sampleapp
