#pragma once
// One single-line text read by the table search: its string, the box of its geometric extents
// and its centre, its id, and whether a table took it (used) or a column's band reached it
// (claimed).
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

struct KvTableSearchText {
  CString text;
  double minX = 0, minY = 0, minZ = 0;
  double maxX = 0, maxY = 0, maxZ = 0;
  double centreX = 0, centreY = 0, centreZ = 0;
  QyDbObjectId id;
  unsigned char used = 0;
  unsigned char claimed = 0;

  double Height() const { return maxY - minY; }
  // Whether this text's vertical range meets the other's shrunk by an eighth of its height at
  // both ends: the two stand on one row.
  bool OnRowOf(const KvTableSearchText& other) const {
    const double h = other.Height();
    return !(maxY < other.minY + h / 8) && !(minY > other.maxY - h / 8);
  }
};
