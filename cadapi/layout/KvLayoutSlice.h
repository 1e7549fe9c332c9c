#pragma once
// The layout folder's part of the start-up (cadapi/runtime/KvStartSlice.h): the paper-space
// viewport, brought up to date when opened for write, and the layout's sheet and custom
// background, drawn behind a layout's entities; in the desktop family a write block takes
// viewports along.
#include "cadapi/runtime/KvStartSlice.h"

// A write block turns the desktop family's viewports into clipped blocks of what they show;
// the server family's leave them out. The start-up's own database build adds to it.
class KvLayoutDatabaseBuild : public KvDatabaseBuildService {
 public:
  void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                      QyDbIdMapping& mapping, QyDbIdMapping* callerMapping) override;
};

KvStartSlice KvLayoutSlice();
