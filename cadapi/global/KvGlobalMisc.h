#pragma once
// Single services of the global API for plug-ins and the drawing control: an entity's display
// data, deleting an object outside a database, pending mouse input, the API's icon, the custom
// summary information of a drawing file and saving part of a drawing.
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "kernel/space/SpaceData.h"
#include "platform/ui/GdiTypes.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbEntity;
class QyDbObject;

namespace Kv {
// 1 when the entity's display-data control holds a display unit, else 0.
int IsHaveDisplayData(const QyDbEntity* entity);
// The entity's first display unit, or null.
SpaceData::stuGraphUnit* GetEntityDisplayData(const QyDbEntity* entity);
// Deletes an object that is in no database and sets the pointer to null; null does nothing. An
// object of a database is closed instead, never deleted: the database owns it.
void DeleteObejct(QyDbObject*& object);

// The custom summary information of a drawing file through the DWG module. Reading fills in the
// value of each of the caller's names that the file holds. False when the module cannot be
// loaded or reports failure (always in the server family, which has no such module).
bool oddbGetCustomSummaryInfo(const CString& path, std::vector<std::pair<CString, CString>>& pairs);
bool oddbPutCustomSummaryInfo(const CString& path,
                              const std::vector<std::pair<CString, CString>>& pairs);
// Writes the entities of the ids, with what they reference, into a new drawing saved at the path
// by the DWG module in version 23; false without the module or when a step fails.
bool SavePartDwg(QyDbDatabase* database, const QyDbObjectIdArray& ids, const CString& path);

#ifndef KV_SERVER_FAMILY
// Whether a mouse message (mouse move through horizontal wheel) waits in the calling thread's
// queue; the message stays there.
bool IsMouseMessage();
// The API's application icon (icon resource 5 of the library's module, at the default icon
// size), loaded at start-up; null before.
HICON GetKvIcon();
// Loads it; part of the API's start-up.
void LoadKvIcon();
// The resource number of the icon.
constexpr UINT kKvIconResource = 5;
#endif
}  // namespace Kv
