#pragma once
// The server's concrete chain filer is one of the runtime's filers; the database's callers keep
// this name.
#include "cadapi/runtime/QyDbDwgFilerImplement.h"
