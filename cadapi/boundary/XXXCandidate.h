#pragma once
// One face found by the boundary search: its loops (the outer boundary first, then the holes in
// the order the face decomposition assigned them), whether it becomes the hatch, and the box of
// all its curves.
#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"
#include "geometry/curves/Region.h"

class CCurve;
class CPath;
class XXXCandidateList;

class XXXCandidate : public CGeoObject {
 public:
  XXXCandidate() = default;
  ~XXXCandidate() override = default;
  XXXCandidate(const XXXCandidate&) = delete;
  XXXCandidate& operator=(const XXXCandidate&) = delete;

  // Inside the box (its border included) and inside or on the boundary of the loops. The
  // run-time random sequence starts again from 0 for every test.
  bool ContainsPoint(const C3Point& point) const;

  CRegion& Loops() { return m_loops; }
  const CRegion& Loops() const { return m_loops; }
  CPath* Loop(int32_t index) const { return m_loops.Loop(index); }
  bool IsSelected() const { return m_selected; }
  void ToggleSelected() { m_selected = !m_selected; }
  const CExtents& Extents() const { return m_extents; }
  void AddCurveExtents(const CCurve& curve);

 private:
  CRegion m_loops;
  bool m_selected = false;
  CExtents m_extents;
};

// The candidate in one of whose holes the candidate lies (the innermost one), found by casting
// rays from its outer boundary; null when it lies in none.
XXXCandidate* FindParentCandidate(const XXXCandidate& candidate, const XXXCandidateList& list);
