#pragma once
// Regions of the graphics interface as the union of polygons, each filled even-odd (the
// alternate mode). Rounded corners are made of short straight steps, so a region is exact for
// rectangles and polygons and close for rounded rectangles.
#include <vector>

#include "platform/ui/GdiTypes.h"

// What the region operations answer: 0 for an error, else the kind of region made.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// Combination modes.
constexpr int RGN_OR = 2;
constexpr int RGN_COPY = 5;
// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

class CRgn {
 public:
  CRgn() = default;
  // Each makes the region anew (dropping what it held); false for a null point list or fewer
  // than three points.
  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  // The rectangle with corners rounded by an ellipse of width x height.
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
  // Only the alternate mode is kept: the mode is not read.
  BOOL CreatePolygonRgn(const POINT* points, int count, int mode);
  // This region becomes a OR b (RGN_OR) or a copy of a (RGN_COPY); 0 for another mode or a null
  // operand.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* other) { return CombineRgn(other, nullptr, RGN_COPY); }
  int OffsetRgn(int dx, int dy);
  // Whether the pixel (x, y) lies inside.
  BOOL PtInRegion(int x, int y) const;
  int GetRgnBox(RECT* box) const;
  BOOL DeleteObject();
  bool IsEmpty() const { return m_polygons.empty(); }
  const std::vector<std::vector<POINT>>& Polygons() const { return m_polygons; }

 private:
  int Kind() const;
  std::vector<std::vector<POINT>> m_polygons;
};
