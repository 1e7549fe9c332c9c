#pragma once
// The machinery shared by Boolean operations on curve paths in the XY plane: taking paths in,
// cutting them at all their mutual and self intersections, joining the pieces at junctions into
// pairs of directed half-edges and tracing the cycles that bound faces. The concrete operation
// is CFragment, the face decomposition; only it is ever created.
//
// An operation is built, fed, split once, asked for its faces once and deleted. It owns every
// curve handed to it until it hands the result curves to the storage. Construction seeds the
// run-time random generator with 0, so the same input always gives the same faces; operations
// therefore run one at a time.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "cadapi/hatch/CPathList.h"
#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/GeoPoint.h"

class CBooleanPath;
class CCurve;
class CJunction;
class CStorage;

class CBoolean : public CGeoObject {
 public:
  // tolerance: points closer than this in x, y and z meet; storage receives the faces (not
  // owned).
  CBoolean(double tolerance, CStorage* storage);
  ~CBoolean() override;
  CBoolean(const CBoolean&) = delete;
  CBoolean& operator=(const CBoolean&) = delete;

  // Result curves are handed over trimmed to their parameter range.
  virtual bool TrimsOutput() const { return true; }
  // Starts a new empty input path that the next curves go to.
  virtual GeoStatus BeginPath(bool closed, bool cycle, int64_t value);
  // Takes the curve over (also on failure) and appends its pieces to the current path; 2100
  // without a current path.
  virtual GeoStatus AddInputCurve(CCurve* curve, int64_t value);
  // Cuts the paths of the list at all their intersections.
  virtual GeoStatus SplitList(CPathList& list);
  virtual GeoStatus SplitAll(int32_t unused);
  // Joins the edge to the start junction's list unless it duplicates an edge there.
  virtual GeoStatus AttachEdge(CBooleanPath* edge, CJunction* start);
  virtual GeoStatus BeginOutputLoop(CBooleanPath* loop);
  virtual GeoStatus BuildFaces();
  virtual GeoStatus TraceCycles();

  // Ends the current path: a path with curves joins the current list; the path is forgotten
  // either way.
  GeoStatus EndPath();

  double Tolerance() const { return m_tolerance; }
  const CExtents& InputExtents() const { return m_extents; }

  // Whether the candidate leaves the junction more to the left than the best so far, coming in
  // along the current half-edge.
  static bool TurnsMoreLeft(const CBooleanPath* current, const CBooleanPath* best,
                            const CBooleanPath* candidate);

 protected:
  // The working tolerance of intersections: the tolerance, at least 1e-9 of the input's size.
  double WorkingTolerance() const;
  GeoStatus IntersectList(CPathList& list, double tol);
  GeoStatus IntersectPaths(CBooleanPath& p, CBooleanPath& q, double tol);
  GeoStatus CutList(CPathList& list);
  // One cut of the path; *cut false when no split parameter was left.
  GeoStatus CutOnce(CBooleanPath& path, CPathList& list, bool* cut);
  // Moves the input paths onto junctions (duplicates and unusable paths deleted).
  GeoStatus MakeJunctions();
  GeoStatus MakeTwins();
  // The first junction within the tolerance of the point, or a new one; null when memory fails.
  CJunction* FindOrMakeJunction(const C3Point& point);
  // Deletes a half-edge after taking it out of its start junction's list.
  void DeleteHalfEdge(CBooleanPath* edge);

  CPathList m_input;
  CPathList m_second;
  CBooleanPath* m_current = nullptr;
  CPathList* m_currentList = &m_input;
  CGeoObjectArray m_junctions;
  double m_tolerance;
  CExtents m_extents;
  CStorage* m_storage;
  const void* m_faceValue = nullptr;

 private:
  // Junctions by grid cell, so that finding one is not a search over all of them.
  struct CellKey {
    int64_t x;
    int64_t y;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y; }
  };
  struct CellHash {
    std::size_t operator()(const CellKey& k) const {
      return static_cast<std::size_t>(static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull ^
                                      static_cast<uint64_t>(k.y));
    }
  };
  CellKey CellOf(double x, double y) const;
  std::unordered_map<CellKey, std::vector<int32_t>, CellHash> m_cells;
  double m_cellSize = 0.0;
};
