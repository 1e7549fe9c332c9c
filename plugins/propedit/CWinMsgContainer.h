#pragma once
// One double-click filter per document, made with it for the control that owns its database and
// deleted when it goes (plugins/common's per-document filters).
#include "plugins/common/KvDocFilters.h"
#include "plugins/propedit/CWinMsg.h"

namespace KvPropEdit {

using CWinMsgContainer = KvDocFilterContainer<CWinMsg>;

}  // namespace KvPropEdit
