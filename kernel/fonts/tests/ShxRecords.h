/*
 * Copies a linked list of strokes into a vector of self-contained values, which stay usable
 * whatever happens to the list later. A null head gives an empty vector.
 */
#pragma once
// Stroke records as plain values, oldest first, for comparisons in the tests.
#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/fonts/KvShxData.h"

namespace ShxTest {

struct Record {
  bool isArc = false;
  int pointType = 0;
  std::vector<std::pair<double, double>> points;
  double centreX = 0, centreY = 0, radius = 0, startAngle = 0, endAngle = 0;
};

inline std::vector<Record> Records(const stuShxPline* head) {
  std::vector<Record> out;
  for (const stuShxPline* p = head; p != nullptr; p = p->next) {
    Record r;
    r.isArc = p->isArc;
    r.pointType = p->pointType;
    for (uint32_t i = 0; i < p->count; ++i) r.points.emplace_back(p->X(i), p->Y(i));
    r.centreX = p->centreX;
    r.centreY = p->centreY;
    r.radius = p->radius;
    r.startAngle = p->startAngle;
    r.endAngle = p->endAngle;
    out.push_back(std::move(r));
  }
  // The walk starts at the head, which is the newest stroke, so the order is turned round to put
  // the oldest first.
  std::reverse(out.begin(), out.end());
  return out;
}

using Points = std::vector<std::pair<double, double>>;

}  // namespace ShxTest
