#pragma once
// Random simple polygons for the triangulation tests and benchmarks: combs, stars and
// spirals, with holes where asked, in single precision and counter-clockwise.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/server/KvTypes.h"

namespace samples {

using Ring = std::vector<Kv2dPointGL>;

struct Region {
  Ring outer;
  std::vector<Ring> holes;
};

// A bar with `teeth` teeth of random width and length, turned by a random angle:
// 4 * teeth vertices.
Ring Comb(int teeth, std::mt19937& rng);
// A star with `spikes` spikes of random radius around a random centre: 2 * spikes vertices.
Ring Star(int spikes, std::mt19937& rng);
// The same around a given centre; the core of radius 20 around it is inside the star.
Ring StarAt(int spikes, double cx, double cy, std::mt19937& rng);
// A thick spiral strip of `turns` turns sampled at `samples` angles: 2 * samples vertices.
Ring Spiral(int samples, double turns, std::mt19937& rng);
// A star whose core holds `holes` small star-shaped holes of `holeVertices` vertices.
Region StarWithHoles(int spikes, int holes, int holeVertices, std::mt19937& rng);

// Twice the signed area of a ring, in double precision (positive counter-clockwise).
double SignedArea(const Ring& ring);
Ring Reversed(const Ring& ring);

}  // namespace samples
