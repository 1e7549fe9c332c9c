#pragma once
// Registers a document's double-click filter with its control once the control window has
// been made. It takes itself off the control's event manager when it is destroyed.
#include "plugins/cadtools/CWinMsgContainer.h"
#include "plugins/common/KvDocFilters.h"

namespace cadtools {

using CPESystemEventReactor = KvDocFilterReactor<CKvDrawClickEvent>;

}  // namespace cadtools
