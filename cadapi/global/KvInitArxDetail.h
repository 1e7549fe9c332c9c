#pragma once
// What the start-up's sources share: each family's own services and start-up steps are compiled
// from a source of their own. The functions here are declared in both families and
// defined by one family only: the other family's start-up names them in branches it never
// takes. All but the last are the desktop family's.
#include "cadapi/runtime/KvServices.h"

class ArxData;

namespace KvInitArxDetail {

// The command runner and the quick commands.
void StartDesktop(ArxData& data);
// The icon.
void LoadDesktopIcon();
// The desktop family's services of the start-up folder: the copy of extension dictionaries (for
// block explosion and the database), the view records' regeneration and the rebuild after a
// view's size changed.
void AddDesktopServices(KvServices::Set& services);
// The exit status of the active document's last jig; 0 without an active document.
int ActiveJigExitStatus();
// The server family's services of the start-up folder: the documents' display tables as the source
// of the blocks' display data.
void AddServerServices(KvServices::Set& services);

}  // namespace KvInitArxDetail
