/*
 * Stores tessellated points and their parameters in two parallel vectors, and can refuse points
 * past a limit to imitate a failing sink.
 */
#pragma once
// A tessellation sink for the tests: records every point with its parameter.
#include <vector>

#include "geometry/curves/Cache.h"

class CRecordingSink : public CCache {
 public:
  explicit CRecordingSink(bool skipsFirst = false, int stopAfter = -1)
      : m_skipsFirst(skipsFirst), m_stopAfter(stopAfter) {}

  GeoStatus AddPoint(const C3Point& p, double t) override {
    // A limit of 2 keeps two points and refuses the third; a negative limit never refuses.
    if (m_stopAfter >= 0 && static_cast<int>(points.size()) >= m_stopAfter) return 14;
    points.push_back(p);
    params.push_back(t);
    return 0;
  }
  bool SkipsFirstPoint() const override { return m_skipsFirst; }

  std::vector<C3Point> points;
  std::vector<double> params;

 private:
  bool m_skipsFirst;
  int m_stopAfter;
};
