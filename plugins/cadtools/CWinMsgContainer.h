#pragma once
// One double-click filter per document, made with it for the control that owns its database and
// deleted when it goes (plugins/common's per-document filters).
#include "plugins/cadtools/CKvDrawClickEvent.h"
#include "plugins/common/KvDocFilters.h"

namespace cadtools {

using CWinMsgContainer = KvDocFilterContainer<CKvDrawClickEvent>;

// The process's container and its reactor, made and the reactor registered on first use. Both
// live to the end of the process: the subsystems they are known to may be gone before them.
CWinMsgContainer& DoubleClickFilters();
void StartDoubleClickEditing();

}  // namespace cadtools
