#pragma once
// The kinds of the kit's 2d entities (the values the geometry API uses for the same kinds).

struct OdGe {
  enum EntityId {
    kEntity2d = 0,
    kCircArc2d = 10,
    kEllipArc2d = 16,
    kLine2d = 18,
    kLineSeg2d = 22,
    kRay2d = 26,
    kPolyline2d = 34,
    kNurbCurve2d = 36,
    kBoundBlock2d = 61,
  };
};
