#pragma once
// An ordered chain of owned curves (lines and arcs in practice). Consecutive curves are meant to
// meet, end to start, but the path does not enforce it. After building or changing a path,
// UpdateDomain fixes its parameter interval and its closed flag.
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/GeoPoint.h"

class CCurve;

class CPath : public CGeoObjectArray {
 public:
  enum : uint8_t {
    kFlag01 = 0x01,
    kFlag02 = 0x02,
    kFlag04 = 0x04,  // set: NearestIntercept skips the curves
    kFlag08 = 0x08,
    kClosed = 0x10,
    kAddedUnflagged = 0x20,  // a curve was added with the flag 0
  };

  CPath();
  explicit CPath(int32_t capacity);
  ~CPath() override;

  virtual bool Flag01Clear() const { return !(m_flags & kFlag01); }
  virtual bool Flag02Clear() const { return !(m_flags & kFlag02); }
  virtual bool Flag04Set() const { return (m_flags & kFlag04) != 0; }
  virtual bool Flag08Clear() const { return !(m_flags & kFlag08); }
  virtual int32_t Flag20Set() const { return m_flags & kAddedUnflagged; }
  // The curves' NearestIntercept in order (the extremes accumulate over the path) unless flag
  // 0x04 is set; the first non-zero status.
  virtual GeoStatus NearestIntercept(const CCurve* other, int32_t flag, double* minPos,
                                     double* maxPos, double* maxNeg, double* minNeg) const;

  // Appends the curve, which the path owns from now on; flag 0 sets path flag 0x20 first.
  GeoStatus AddCurve(CCurve* curve, int32_t flag);
  // Moves every curve of the other path to the end of this one (the other keeps none).
  GeoStatus AppendPath(CPath& other);
  // The curve at index, null outside 0 .. count - 1.
  CCurve* GetAt(int32_t index) const;
  // Start point of the first curve, end point of the last (-1 for an empty path).
  GeoStatus StartPoint(C3Point& point) const;
  GeoStatus EndPoint(C3Point& point) const;
  // The nearest point over all curves; every output is optional. Distance 1e30 and index -1
  // when no curve answers.
  void ClosestPoint(const C3Point& point, double* distance, C3Point* foot, CCurve** curve,
                    int32_t* index, double* t) const;
  void SetFlags(uint8_t mask, bool on);
  // Parameter interval from the first and last curves, the closed flag, buffer shrunk.
  // 14 for an empty path.
  GeoStatus UpdateDomain();

  bool IsClosed() const { return (m_flags & kClosed) != 0; }
  uint8_t Flags() const { return m_flags; }
  double StartParam() const { return m_start; }
  double EndParam() const { return m_end; }

  // --- Offsetting into parallel paths (PathOffset.cpp; the polyline offsets of the geometry
  // API read the chains back into vertices and bulges) ---
  // The parallel chains of the path at distance d on the side of the point (flip: the other
  // side), appended to chains as new paths. -5001 for unsupported curves or a failed offset,
  // 33880 when nothing is left, 33881 when a round join cannot be built.
  static GeoStatus OffsetPath(const CPath& path, double d, const C3Point& side, bool flip,
                              CGeoObjectArray& chains);
  // A new path without lines shorter than minSize and with runs of lines merged (deviation
  // < 0: no merge by deviation).
  static GeoStatus CleanForOffset(const CPath& path, double minSize, double deviation, CPath** out);
  // A new path without the arcs and short zigzags that an offset by s * d swallows.
  static GeoStatus SimplifyForOffset(const CPath& path, double s, double d, CPath** out);
  // Removes offset curves that vanish (and their sources, so that the two stay in step).
  static GeoStatus RemoveVanishedOffsets(CPath& sources, CPath& offsets, double d);
  // Joins pieces that continue each other into new paths appended to chains; pieces is emptied.
  static GeoStatus ChainPieces(CGeoObjectArray& pieces, CGeoObjectArray& chains);
  // A new path from (i, t) to (j, u); null for a pair that wraps around an open path.
  static GeoStatus ExtractBetweenCuts(const CPath& path, int32_t i, double t, int32_t j, double u,
                                      CPath** out);

 private:
  uint8_t m_flags = 0;
  double m_start = 0.0;
  double m_end = 0.0;
};
