#pragma once
// The document bounds the aerial view and the scroll bars measure against: the square of
// drawing space a display can show without rebuilding its data (its logic square), as an
// axis-aligned box in drawing coordinates. Without view data the box is (0, 0) to (10, 10).
class KvViewData;

struct KvViewAidBounds {
  double minX = 0.0, minY = 0.0, maxX = 10.0, maxY = 10.0;

  static KvViewAidBounds Of(const KvViewData* view);
};
