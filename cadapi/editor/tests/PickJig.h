#pragma once
// A drag that takes one point and keeps it: the smallest jig the input tests run the cycle with.
#ifndef KV_SERVER_FAMILY
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/entities/QyDbLine.h"

class PickJig : public QyEdJig {
 public:
  PickJig() : line(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0)) {}
  DragStatus sampler() override {
    QyGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status == kNormal) last = point;
    return status;
  }
  bool update() override { return false; }
  QyDbEntity* entity() const override { return const_cast<QyDbLine*>(&line); }
  QyGePoint3d last;
  QyDbLine line;
};
#endif
