#pragma once
// A cursor over the units a selection found: the caller walks `head` along resultNext, reads
// each unit's id and deletes the cursor. The cursor does not own the units.
#include "kernel/space/SpaceData.h"

class SpaceDataForGet {
 public:
  SpaceDataForGet(SpaceData* spaceData, SpaceData::stuGraphUnit* first);
  virtual ~SpaceDataForGet();
  SpaceDataForGet(const SpaceDataForGet&) = delete;
  SpaceDataForGet& operator=(const SpaceDataForGet&) = delete;

  SpaceData::stuGraphUnit* Data() const { return head; }
  SpaceData::stuGraphUnit* operator->() const { return head; }

  // Runs a full selection into the cursor and returns the first unit. With `reset` the old
  // chain is dropped first; otherwise the finds go in front of it and a unit that is already
  // in it keeps its place.
  SpaceData::stuGraphUnit* Get(double x1, double y1, double x2, double y2, SpaceData::GetFlag flag,
                               bool reset);

  SpaceData::stuGraphUnit* head;
  SpaceData* space;
};
