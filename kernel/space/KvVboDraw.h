#pragma once
// Sends the index-gathered vertices of one space data to a drawer: the 3d-line, 2d-line,
// 2d-triangle and 3d-triangle pools, layer by layer in key order, every block whose index
// list is not empty. Point and textured pools are not sent.
#include "kernel/space/SpaceData.h"

class KvVboDrawInterface;

class KvVboDraw {
 public:
  explicit KvVboDraw(SpaceData* spaceData = nullptr) : m_spaceData(spaceData) {}
  virtual ~KvVboDraw() = default;

  // False without a space data.
  bool Draw(KvVboDrawInterface* drawer);

 private:
  SpaceData* m_spaceData;
};
