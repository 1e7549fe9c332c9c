#pragma once
// The layout and its plot settings, which every new database is built with.
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/database/QyDbSysVarUndoObject.h"
#include "cadapi/database/QyDbViewTable.h"
