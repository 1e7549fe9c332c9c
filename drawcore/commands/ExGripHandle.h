#pragma once
// One handle of an extended grip frame: the frame point it stands for (drawing coordinates), what
// it does, and how far in pixels it is shown outside the frame.
#include <cstdint>

#include "geometry/api/QyGeVector3d.h"

struct ExGripHandle {
  // The kinds, in the order the handle list holds them after the centre.
  enum Kind : int32_t {
    kBottomLeft = 0,
    kTopLeft = 1,
    kTopRight = 2,
    kBottomRight = 3,
    kCentre = 4,
    kRotateBottomLeft = 5,
    kRotateTopLeft = 6,
    kRotateTopRight = 7,
    kRotateBottomRight = 8,
    kBottomSide = 9,
    kTopSide = 10,
    kLeftSide = 11,
    kRightSide = 12,
  };

  double x = 0.0;
  double y = 0.0;
  int32_t kind = kCentre;
  // In pixels, in the drawing's orientation: the handle is shown this far from its frame point,
  // against the vector's direction.
  QyGeVector3d offset;

  bool IsCorner() const { return kind >= kBottomLeft && kind <= kBottomRight; }
  bool IsRotation() const { return kind >= kRotateBottomLeft && kind <= kRotateBottomRight; }
};
