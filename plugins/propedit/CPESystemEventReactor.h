#pragma once
// Registers a document's double-click filter with its control once the control window has
// been made. It takes itself off the control's event manager when it is destroyed.
#include "plugins/common/KvDocFilters.h"
#include "plugins/propedit/CWinMsgContainer.h"

namespace KvPropEdit {

using CPESystemEventReactor = KvDocFilterReactor<CWinMsg>;

}  // namespace KvPropEdit
