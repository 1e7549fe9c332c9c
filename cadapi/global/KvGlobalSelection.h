#pragma once
// Name-based access to entities and selection sets for plug-ins: erase an entity by its name,
// build a set through the selection engine, and read, extend, shrink, transform and free a set.
// Every set operation first checks that the name names a live set (-5003 otherwise).
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/space/SpaceData.h"

class KvSSGetSubEntity;
class QyDbEntity;

namespace Kv {
// Erases the entity (an erased one is not opened): 5100, or -5001 when it cannot be opened for
// write.
int qydbEntDel(const int32_t entity[2]);
// The last entity appended by the previous command: 5100, or -5001 (the name cleared) when it
// appended none.
int qydbEntityLast(int32_t entity[2]);
// The object most recently added to the active database: 5100, or -5001 without one.
int qydbObjectLast(int32_t entity[2]);
// The entities appended during the current command / the previous command that still open:
// 5100, the array emptied first; -5001, the array untouched, when the list is empty.
int qydbEntitysNewAddCmd(QyArray<QyDbObjectId>& ids);
int qydbEntitysLastCmd(QyArray<QyDbObjectId>& ids);
// Clears the set name and runs the selection engine; its result.
int qyedSSGet(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
              int32_t set[2], KvSSGetSubEntity* subEntities = nullptr, bool groups = false,
              bool selectHidden = false);
// The member count: 5100.
int qyedSSLength(const int32_t set[2], int32_t* count);
// The member at the index: 5100; -5003 for an index outside 0 .. count - 1.
int qyedSSName(const int32_t set[2], int32_t index, int32_t entity[2]);
// With a set the entity is appended (also when already a member); without one a new, empty set
// is made into `out`.
int qyedSSAdd(const int32_t entity[2], const int32_t set[2], int32_t out[2]);
// As qyedSSAdd, but a member is not appended again.
int qyedSSAddProcRepeat(const int32_t entity[2], const int32_t set[2], int32_t out[2]);
// Removes the first member with the name, keeping the order of the rest: 5100; -5002 when it is
// no member, -5003 for the null name.
int qyedSSDel(const int32_t entity[2], const int32_t set[2]);
// Frees the set: 5100. The name must not be used again.
int qyedSSFree(const int32_t set[2]);
// There is no pick-first set: 5000, the outputs untouched.
int qyedSSGetFirst(resbuf** selected, resbuf** gripped);
// Transforms every member that opens for write: 5100 in every case.
int qyedXformSS(const int32_t set[2], const double matrix[4][4]);
// Selects through the engine (groups on) and appends the members to `ids` (not emptied first);
// 1 when `ids` then holds something, 0 otherwise and when nothing was selected.
int SSGet(const TCHAR* mode, const QyGePoint3d* first, const QyGePoint3d* second,
          const resbuf* filter, QyArray<QyDbObjectId>& ids);
// Hands the drag of a set to the host: its answer, -5002 without a host.
int qyedDragGen(const int32_t set[2], const TCHAR* prompt, int cursor, KvDragGenSampler sampler,
                QyGePoint3d& point);
#ifndef KV_SERVER_FAMILY
// The highlight callback with its data, and the keyword callback, for the next selection prompt
// of the active document (every prompt resets them): 5100, -5001 without a document.
int qyedSSGetHighlightFunPtr(bool (*callback)(QyDbEntity* entity, bool on, void* data), void* data);
int qyedSSSetKwordCallbackPtr(resbuf* (*callback)(const TCHAR* keyword));
// The entity of every display unit the kernel finds in the world rectangle, in the kernel's order
// and with repeats, in place of what `ids` held; true when there is one.
bool SelectEnt(double x1, double y1, double x2, double y2, QyArray<QyDbObjectId>& ids,
               SpaceData::GetFlag kind, void* display);
#endif
}  // namespace Kv
