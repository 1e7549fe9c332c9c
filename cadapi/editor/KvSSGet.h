#pragma once
// The selection engine of the CAD API: a selection set built from a mode ("X"/"A" all of the
// current layout, "I" implied, "W" window, "C" crossing, "_POINT" pick box, "CP"/"WP"
// polygons) and a filter, on the kernel's display data of the active document; and the set
// operations that go with it (creating a set from the building set, adding without repeats,
// transforming every member).
#include <map>
#include <set>
#include <vector>

#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

class CKvLogicTree;
class KvDocBase;
class KvSSGetSubEntity;
class QyDbEntity;

namespace Kv {
// A new set holding the ids in ascending id order; false, nothing made, for none.
bool SSCreateFromSet(const std::set<QyDbObjectId>& ids, int32_t name[2]);
// A new set in (sequence number, id) order; false, nothing made, for none.
bool SSCreateFromOrder(const std::map<QyDbObjectId, int32_t>& order, int32_t name[2]);
// Without a set, a new empty set goes to `out` (the entity is not added); with one, the
// entity is appended (with `noRepeat`, only when it is not yet a member) and `out` names the
// set. 5100, or -5003 for a missing entity or a name that is no live set.
int qyedSSAddProcRepeatImp(const int32_t entity[2], const int32_t set[2], int32_t out[2],
                           bool noRepeat);
// Transforms every member that opens for write; 5100 in every case.
int qyedXformSSImp(const int32_t set[2], const double matrix[4][4]);

#ifndef KV_SERVER_FAMILY
// Called for each entity whose highlight changes: (entity, on, data); true when it did the
// highlighting itself.
using KvSSHighlightCallback = bool (*)(QyDbEntity* entity, bool on, void* data);

// The selection of a world rectangle on the display: kernel mode 1 crossing, 2 window. Adds the
// entities that pass the filter to `building` (topmost first), or with `shift` removes them;
// `changed` tells whether the set changed. True when the building set is not empty.
bool SSSelectRect(double x1, double y1, double x2, double y2, std::set<QyDbObjectId>& building,
                  KvSSGetSubEntity* subEntities, bool highlight, int mode, void* display,
                  const CKvLogicTree& filter, bool& changed, bool shift, bool stopAfterFirst,
                  bool lockedLayers, bool messages, const TCHAR* rejection,
                  KvSSHighlightCallback callback, void* callbackData, bool groups);
// The same for a quadrangle: an upright one is the rectangle above; a turned one (the pick box
// or rubber rectangle of a twisted view) takes what its own four sides cross or enclose.
bool SSSelectCorners(const QyGePoint2d corners[4], std::set<QyDbObjectId>& building,
                     KvSSGetSubEntity* subEntities, bool highlight, int mode, void* display,
                     const CKvLogicTree& filter, bool& changed, bool shift, bool stopAfterFirst,
                     bool lockedLayers, bool messages, const TCHAR* rejection,
                     KvSSHighlightCallback callback, void* callbackData, bool groups);
// The pick box about the world point, square with the screen of a view twisted by `twist`:
// half its side is 0.6 of half the document's pick box, in drawing units of the display.
void SSPickBox(KvDocBase* document, void* display, const QyGePoint3d& point, double twist,
               QyGePoint2d corners[4]);
// The selection of a world polygon (at least three corners): crossing (mode 1) takes what
// touches or lies inside it, window (mode 2) what lies wholly inside. Adds what passes the
// filter; true when something was added.
bool SSSelectPolygon(const QyGePoint2d* corners, int count, int mode, void* display,
                     const CKvLogicTree& filter, std::set<QyDbObjectId>& building);
#endif

// The entities that the world rectangle selects on the display (kernel flag 1 crossing, 2
// window) and the filter passes, ascending by id, each once, leaving out those of `skip`;
// appended to `ids`.
void SSRectIds(double x1, double y1, double x2, double y2, int flag, void* display,
               const CKvLogicTree& filter, const std::set<QyDbObjectId>* skip,
               std::vector<QyDbObjectId>& ids);

// The engine behind Kv::qyedSSGetImp (the int is the group switch). The server family's
// takes only the modes that name their region ("X", "A", "W", "C", "_POINT").
int qyedSSGetSelect(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                    int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                    KvSSGetSubEntity* subEntities, int groups, bool selectHidden);

#ifdef KV_SERVER_FAMILY
// The server family's selection by mode, upper-cased: "X"/"A" (and with "_") every entity of
// the current layout that passes the filter (-5001 for none), "W"/"C" the window or crossing
// of the rectangle of the two points (both needed), "_POINT" the crossing of the box of half
// side `pickSize` about the first point (0 or less: 5 view units of the active view). 5100
// with the set made, -5002 when a region takes nothing, -5001 for a null or unknown mode, a
// missing point, a filter that does not compile or no working database.
int qyedSSGetByMode(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                    int32_t name[2], double pickSize);
#endif
}  // namespace Kv
