#pragma once
// Where a space data finds the display units of a block definition: a block reference is
// selected and drawn through the space data of its block record. The document's display table
// is the source the kernel uses; the space data only asks it.
#include <cstdint>

class SpaceData;

class SpaceBlockSource {
 public:
  // The space data that holds the units of the block record, or null.
  virtual SpaceData* BlockSpaceData(uint64_t blockRecord) const = 0;

 protected:
  // A source is never destroyed through this interface.
  ~SpaceBlockSource() = default;
};
