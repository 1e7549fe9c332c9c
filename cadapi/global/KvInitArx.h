#pragma once
// Start-up of the API, and the accessors of its global state.
#include <vector>

#include "cadapi/runtime/KvStartSlice.h"
#include "platform/ui/GdiTypes.h"

class IKvArx;
class KvDocArx;
class QyApDocManagerImp;
class QyDbDatabase;

namespace Kv {
// Runs once per process: fills the option record, keeps the host's callback object (the API
// owns it from then on), registers the built-in run-time classes of every folder's slice
// (StartSlices) with their numbers, files the command table, the module loader and the editor
// in the system registry, and installs the slices' services for the lower folders (KvServices.h)
// in one call. A later call changes nothing
// but putting back the services when a shut-down took them out: the callback object it hands
// over is neither kept nor released.
void InitArx(int reserved, IKvArx* callback);
// The folders' parts of the start-up that InitArx joins, lowest first: their classes are
// registered in this order, and a later slice's service replaces an earlier one's.
std::vector<KvStartSlice> StartSlices();
// The database's mark that the last command changed it; false for null.
bool IsCommandModifyed(QyDbDatabase* database);
// Empties the text of the base library's error object.
void ClearError();
// The kernel's active document as a CAD API document; null when there is none or it is not
// one.
KvDocArx* ActiveArxDoc();
// The one document manager.
QyApDocManagerImp* qyDocManagerImp();
// The exit status of the active document's last jig; 0 without an active document.
int getQyEdJigExitStatus();
#ifndef KV_SERVER_FAMILY
// The view window of the active document; null without one.
HWND qyedGetAcadDwgView();
#endif
}  // namespace Kv
