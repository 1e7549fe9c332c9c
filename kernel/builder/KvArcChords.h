#pragma once
// The chords of circles and arcs: chord ends every step of whole degrees, read from the
// builder's cosine and sine tables, with the exact points at an arc's two ends. The callers
// decide what a chord becomes (clipped runs, dashes or plain points).
#include <cmath>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KvKernelPlatform.h"

namespace KvBuilder {

// An angle brought into 0 to 2 pi: above 2 pi its remainder, below 0 its remainder plus 2 pi;
// 2 pi itself stays.
inline double NormalizeAngle(double angle) {
  if (angle > KvBase::k2PI) return std::fmod(angle, KvBase::k2PI);
  if (angle < 0.0) return std::fmod(angle, KvBase::k2PI) + KvBase::k2PI;
  return angle;
}

// The table entry for a whole degree of a walk that may have run past one turn.
inline int TableDegree(double degrees) {
  int k = degrees > 360.0 ? static_cast<int>(degrees - 360.0) : static_cast<int>(degrees);
  if (k < 0 || k > 360) k = ((k % 360) + 360) % 360;
  return k;
}

// Calls chord(px, py, qx, qy) for every chord of the full circle, starting at angle 0 and
// running counter-clockwise; the last chord ends exactly at angle 360.
template <class Chord>
void ForEachCircleChord(double cx, double cy, double r, int step, Chord&& chord) {
  double px = cx + r;
  double py = cy;
  int k = step;
  bool last = false;
  for (;;) {
    if (k >= 360) {
      k = 360;
      last = true;
    }
    const double qx = cx + r * GraphUnitOpt::c_aryCosValue[k];
    const double qy = cy + r * GraphUnitOpt::c_arySinValue[k];
    chord(px, py, qx, qy);
    px = qx;
    py = qy;
    if (last) break;
    k += step;
  }
}

// Calls chord(px, py, qx, qy) for every chord of the arc from `start` to `end` (radians in 0 to
// 2 pi, counter-clockwise; an end below the start runs through 2 pi): from the exact start
// point over the table points of every multiple of the step to the exact end point.
template <class Chord>
void ForEachArcChord(double cx, double cy, double r, double start, double end, int step,
                     Chord&& chord) {
  const double s = start * KvBase::k180DivPI;
  double e = end * KvBase::k180DivPI;
  if (s > e) e += 360.0;
  // The first table angle lies a step beyond the start when the start is a multiple of the
  // step, also when the conversion to degrees left it a rounding error short of one.
  double t = s + step - std::fmod(s, static_cast<double>(step));
  if (t - s <= 1e-9) t += step;
  double px = cx + r * std::cos(start);
  double py = cy + r * std::sin(start);
  // At most one turn and a step beyond it; the count also bounds a walk over odd input.
  for (int guard = 0; t <= e + step && guard < 800; ++guard) {
    const bool last = t >= e;
    double qx, qy;
    if (last) {
      qx = cx + r * std::cos(end);
      qy = cy + r * std::sin(end);
    } else {
      const int k = TableDegree(t);
      qx = cx + r * GraphUnitOpt::c_aryCosValue[k];
      qy = cy + r * GraphUnitOpt::c_arySinValue[k];
    }
    chord(px, py, qx, qy);
    px = qx;
    py = qy;
    if (last) break;
    t += step;
  }
}

}  // namespace KvBuilder
