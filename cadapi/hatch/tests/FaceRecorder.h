#pragma once
// A storage that keeps the faces the curve Booleans report, for tests and probes: each face as
// its loops, each loop as its curves with their values, plus the order of the calls.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/hatch/CStorage.h"
#include "geometry/curves/Curve.h"

struct RecordedLoop {
  bool closed = false;
  std::vector<std::unique_ptr<CCurve>> curves;
  std::vector<int64_t> values;

  // The signed area enclosed (counter-clockwise positive).
  double Area() const {
    double sum = 0.0;
    for (const auto& curve : curves) curve->AddAreaTerm(&sum, nullptr);
    return 0.5 * sum;
  }
};

struct RecordedFace {
  std::vector<RecordedLoop> loops;
  double OuterArea() const { return loops.empty() ? 0.0 : loops[0].Area(); }
  // The outer area less the holes.
  double NetArea() const {
    double area = 0.0;
    for (const RecordedLoop& loop : loops) area += loop.Area();
    return area;
  }
};

class FaceRecorder : public CStorage {
 public:
  GeoStatus StartFace(const void*) override {
    calls += "F";
    faces.emplace_back();
    return kGeoOk;
  }
  GeoStatus StartLoop(bool closed) override {
    calls += "L";
    if (faces.empty()) return kGeoNotAvailable;
    faces.back().loops.emplace_back();
    faces.back().loops.back().closed = closed;
    return kGeoOk;
  }
  GeoStatus AddLoopCurve(CCurve* curve, int64_t value) override {
    calls += "c";
    std::unique_ptr<CCurve> owned(curve);
    if (faces.empty() || faces.back().loops.empty()) return kGeoNotAvailable;
    faces.back().loops.back().curves.push_back(std::move(owned));
    faces.back().loops.back().values.push_back(value);
    return failAfterCurves >= 0 && --failAfterCurves < 0 ? 77 : kGeoOk;
  }
  GeoStatus EndLoop() override {
    calls += "l";
    return kGeoOk;
  }
  GeoStatus EndFace(const void*) override {
    calls += "f";
    return kGeoOk;
  }

  std::vector<RecordedFace> faces;
  std::string calls;
  // When >= 0: the curve after this many answers 77.
  int failAfterCurves = -1;
};
