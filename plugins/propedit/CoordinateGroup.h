#pragma once
// The three coordinate entries of one point row and, while a picked point is being committed,
// that point: the commit then writes the whole point instead of one coordinate's text.
#include "geometry/api/QyGePoint3d.h"

namespace KvPropEdit {

class CKvGridCoordProperty;

struct CoordinateGroup {
  CKvGridCoordProperty* x = nullptr;
  CKvGridCoordProperty* y = nullptr;
  CKvGridCoordProperty* z = nullptr;  // a 2D point has none
  QyGePoint3d point;
  bool pointSet = false;

  // Shows the point's coordinates (three decimals) in the entries whose text differs or
  // varies, and when any changed reports the last of them to the grid with the point set.
  void ShowPoint(const QyGePoint3d& shown);
};

}  // namespace KvPropEdit
