#pragma once
// Three scale factors of the geometry kit (a block reference's x, y and z scale).

struct OdGeScale3d {
  double sx = 1.0, sy = 1.0, sz = 1.0;
  constexpr OdGeScale3d() = default;
  constexpr explicit OdGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  constexpr OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const OdGeScale3d&) const = default;
};
