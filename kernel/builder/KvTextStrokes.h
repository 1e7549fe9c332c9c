#pragma once
// Stroke runs of shape text: glyph stroke points are mapped to logic coordinates, each segment
// is clipped to the space, and the visible pieces are gathered into runs of consecutive points
// (records of SpaceData::stuShxTextProperyUnit). A run is closed where the line leaves the
// space and at the end of every stroke record, so a run never joins points that the font did
// not join.
//
// Each glyph's origin is moved to the nearest float of its place (at most half a float step:
// the strokes are rounded to floats on their way to a display anyway). Its strokes then round
// to floats alike wherever it stands, so that the same glyph drawn elsewhere is its strokes
// moved, bit for bit, which is what lets the web viewer's stroke form send a glyph met again as
// where it comes from, without residuals.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/core/KvKernelGeometry.h"
#include "kernel/fonts/KvShxData.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/space/SpaceData.h"
#include "kernel/space/SpaceDataPropery.h"
#include "geometry/api/QyGeMatrix2d.h"

namespace KvText {

// Points per axis of the stroke scratch arrays: no stroke record of a font holds more.
constexpr uint32_t kStrokeScratchSize = 800;

// One affine map of the plane: (x, y) -> (a x + b y + c, d x + e y + f).
struct Affine {
  double a = 1.0, b = 0.0, c = 0.0;
  double d = 0.0, e = 1.0, f = 0.0;

  void Apply(double x, double y, double& ox, double& oy) const {
    ox = a * x + b * y + c;
    oy = d * x + e * y + f;
  }
  // This map after `first`: x -> this(first(x)).
  Affine After(const Affine& first) const {
    Affine r;
    r.a = a * first.a + b * first.d;
    r.b = a * first.b + b * first.e;
    r.c = a * first.c + b * first.f + c;
    r.d = d * first.a + e * first.d;
    r.e = d * first.b + e * first.e;
    r.f = d * first.c + e * first.f + f;
    return r;
  }
};

class StrokeRuns {
 public:
  using Run = SpaceData::stuShxTextProperyUnit;

  // The scratch arrays are the caller's (kStrokeScratchSize values each).
  StrokeRuns(const SpaceData* space, uint32_t* xs, uint32_t* ys)
      : m_space(space), m_runs(xs, ys, kStrokeScratchSize) {}
  StrokeRuns(const StrokeRuns&) = delete;
  StrokeRuns& operator=(const StrokeRuns&) = delete;

  // Every stroke record of a glyph through the map (glyph units to logic units), the glyph's
  // origin on the float grid (OnGrid).
  void Records(const stuShxPline* record, const Affine& given) {
    const Affine map = OnGrid(record, given);
    for (; record != nullptr; record = record->next) {
      if (record->count == 0 || record->x == nullptr || record->y == nullptr) continue;
      double px, py;
      map.Apply(record->X(0), record->Y(0), px, py);
      for (uint32_t i = 1; i < record->count; ++i) {
        double nx, ny;
        map.Apply(record->X(i), record->Y(i), nx, ny);
        Segment(px, py, nx, ny);
        px = nx;
        py = ny;
      }
      m_runs.Close();
    }
  }

  // One line of its own (an underline or overline) in glyph units through the map; with the
  // map of the glyph placed last, moved as that glyph was.
  void Line(double x1, double y1, double x2, double y2, const Affine& given) {
    Affine map = given;
    if (given.c == m_givenX && given.f == m_givenY) {
      map.c = m_placedX;
      map.f = m_placedY;
    }
    double ax, ay, bx, by;
    map.Apply(x1, y1, ax, ay);
    map.Apply(x2, y2, bx, by);
    m_runs.Close();
    Segment(ax, ay, bx, by);
    m_runs.Close();
  }

  bool Empty() const { return m_runs.First() == nullptr && m_runs.Count() == 0; }
  // The runs made so far, handed over; the list is empty afterwards.
  Run* Release() {
    m_runs.Close();
    return m_runs.Release();
  }

 private:
  // The glyph's map with its origin moved to the float grid at the glyph's place: the grid of
  // the largest magnitude its strokes reach, so that every point of the glyph is its origin
  // plus an offset that rounds the same way at every place of that grid.
  Affine OnGrid(const stuShxPline* record, const Affine& map) {
    double reachX = 0.0, reachY = 0.0;
    for (; record != nullptr; record = record->next) {
      if (record->x == nullptr || record->y == nullptr) continue;
      for (uint32_t i = 0; i < record->count; ++i) {
        const double x = record->X(i), y = record->Y(i);
        reachX = std::max(reachX, std::fabs(map.a * x + map.b * y));
        reachY = std::max(reachY, std::fabs(map.d * x + map.e * y));
      }
    }
    Affine r = map;
    r.c = Snap(map.c, reachX);
    r.f = Snap(map.f, reachY);
    m_givenX = map.c;
    m_givenY = map.f;
    m_placedX = r.c;
    m_placedY = r.f;
    return r;
  }

  // The multiple of a float step at `v + reach` nearest `v` (logic coordinates are whole: at
  // least 1); `v` as it is where no such grid is kept (not finite, or beyond any logic space).
  static double Snap(double v, double reach) {
    const double bound = std::fabs(v) + reach;
    if (!std::isfinite(bound) || bound >= 0x1p60) return v;
    int e = 0;
    std::frexp(bound, &e);  // bound < 2^e: a float's step there is 2^(e - 24) at most
    const double grid = std::ldexp(1.0, std::max(0, e - 24));
    return std::nearbyint(v / grid) * grid;
  }

  // The segment between two mapped points (as mapped, before any clipping).
  void Segment(double x1, double y1, double x2, double y2) {
    if (m_space == nullptr) return;
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (!m_space->LineClip(x1, y1, x2, y2, ox1, oy1, ox2, oy2, code1, code2)) {
      m_runs.Close();
      return;
    }
    // A segment that enters the space starts a run of its own.
    if (code1 != 0) m_runs.Close();
    if (m_runs.Count() == 0) m_runs.AddPoint(ox1, oy1);
    m_runs.AddPoint(ox2, oy2);
    if (code2 != 0) m_runs.Close();
  }

  const SpaceData* m_space;
  KvBuilder::RunGatherer<Run> m_runs;
  // The last glyph's origin as given and as placed (OnGrid), for its under- and overlines.
  double m_givenX = 0.0, m_givenY = 0.0, m_placedX = 0.0, m_placedY = 0.0;
};

}  // namespace KvText

namespace KvText {

inline Affine AffineOf(const QyGeMatrix2d& m) {
  Affine r;
  r.a = m(0, 0);
  r.b = m(0, 1);
  r.c = m(0, 2);
  r.d = m(1, 0);
  r.e = m(1, 1);
  r.f = m(1, 2);
  return r;
}

// The plane part of a document-to-logic matrix at z = 0.
inline Affine AffineOfPlane(const QyGeMatrix3d& m) {
  Affine r;
  r.a = m(0, 0);
  r.b = m(0, 1);
  r.c = m(0, 3);
  r.d = m(1, 0);
  r.e = m(1, 1);
  r.f = m(1, 3);
  return r;
}

// The frame of a glyph: origin and the two unit vectors.
inline Affine Frame(double ox, double oy, double xx, double xy, double yx, double yy) {
  Affine r;
  r.a = xx;
  r.b = yx;
  r.c = ox;
  r.d = xy;
  r.e = yy;
  r.f = oy;
  return r;
}

// One glyph of a text walk: what the font manager found for the next character.
struct Glyph {
  double width = 0.0, height = 0.0, extent = 0.0;
  const stuShxPline* plines = nullptr;
};

// Steps to the next glyph of a text, toggling the under- and overline marks met on the way.
// False at the end of the text or where a character cannot be read, which ends the walk.
inline bool NextGlyph(KvShxFilesManage& fonts, int64_t textFont, int64_t bigFont, const char*& at,
                      bool& underline, bool& overline, Glyph& glyph) {
  while (*at != 0) {
    glyph = Glyph();
    int consumed = 0;
    KvShxFilesManage::CharType type = KvShxFilesManage::kSingleByteChar;
    if (!fonts.GetData(textFont, bigFont, at, glyph.width, glyph.height, consumed, type,
                       glyph.plines, glyph.extent) ||
        consumed <= 0)
      return false;
    at += consumed;
    if (type == KvShxFilesManage::kUnderlineMark) {
      underline = !underline;
      continue;
    }
    if (type == KvShxFilesManage::kOverlineMark) {
      overline = !overline;
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace KvText
