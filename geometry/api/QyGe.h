#pragma once
// The enumerations of the geometry API.

struct QyGe {
  // The kind of a 2d or 3d entity.
  enum EntityId {
    kCircArc2d = 10,
    kEllipArc2d = 16,
    kLine2d = 18,
    kLineSeg2d = 22,
    kPlane = 25,
    kRay2d = 26,
    kPolyline2d = 34,
    kNurbCurve2d = 36,
    kBoundBlock2d = 61,
  };
  // An out-parameter type of some vector operations; no operation of the library writes it.
  enum ErrorCondition {
    kOk = 0,
    kNonCoplanarGeometry = 1,
    kDegenerateGeometry = 2,
    kSingularPoint = 3,
  };

  QyGe() = default;
  QyGe(const QyGe&) = default;
  // Nothing to copy.
  QyGe& operator=(const QyGe&) { return *this; }
  QyGe& operator=(QyGe&&) { return *this; }
};
