#pragma once
// Double precision points that the server modules pass between each other. They sit this low
// because the geometry API's points of both families convert from them, and the server platform
// layer draws with them.

struct Kv2dPoint {
  double x;
  double y;

  Kv2dPoint() : x(0.0), y(0.0) {}
  Kv2dPoint(double px, double py) : x(px), y(py) {}
};

struct Kv3dPoint {
  double x;
  double y;
  double z;

  Kv3dPoint() : x(0.0), y(0.0), z(0.0) {}
  Kv3dPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}
};
