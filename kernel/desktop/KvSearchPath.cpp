#include "kernel/desktop/KvSearchPath.h"

#include "base/core/KvBaseDll.h"

// The program's folder as the base library tells it; nothing sets another one.
CString Kv::GetSearchPath() { return Kv::GetAppPath(); }
