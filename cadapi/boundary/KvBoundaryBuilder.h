#pragma once
// The boundary search: builds a hatch from a point picked inside a closed area of the drawing.
// It selects the candidate entities with a crossing window, turns them into curves, splits the
// plane they cut into faces, and writes the loops of the face that holds the point into a new
// hatch. Desktop family only.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/curves/GeoPoint.h"

class CFragment;
class QyDbExtents;
class QyDbHatch;
class XXXCandidate;
class XXXCandidateList;

namespace Kv {
// Which loops of the face go into the hatch: 0 the outer boundary only; 1 every hole, each as
// an outermost loop; 2 (and any other value) every hole, the first one outermost.
enum IslandOption : int32_t { kOuterOnly = 0, kAllOutermost = 1, kNested = 2 };

// The hatch of the closed area around the point, with the settings of a new hatch and the
// area's boundary loops, in no database (the caller owns it); null when no boundary is found.
// extents: the search window (null: the active view widened by half); ids: only these
// entities may bound the area (null or empty: any); layer: only entities on this layer (null:
// any).
QyDbHatch* BuilderHatchFromPoint(const QyGePoint3d& point, IslandOption option,
                                 const QyDbExtents* extents, const QyArray<QyDbObjectId>* ids,
                                 const wchar_t* layer);
}  // namespace Kv

class KvBoundaryBuilder {
 public:
  KvBoundaryBuilder() = default;
  virtual ~KvBoundaryBuilder();
  KvBoundaryBuilder(const KvBoundaryBuilder&) = delete;
  KvBoundaryBuilder& operator=(const KvBoundaryBuilder&) = delete;

  // The search; the hatch (kept by the builder, see TakeHatch) or null.
  QyDbHatch* BuildHatch(const QyGePoint3d& point, int islandOption, const QyDbExtents* extents,
                        const QyArray<QyDbObjectId>* ids, const wchar_t* layer);
  // Computes the faces and marks the one at the point: 0, -2 when no face holds it, or the
  // face computation's status.
  int32_t FindFaces(double x, double y);
  // Writes the loops of the candidate into the hatch: 0 or the first error.
  int32_t AddFaceLoops(const XXXCandidate& candidate);
  // Hands the hatch over to the caller.
  QyDbHatch* TakeHatch();

  CFragment* Fragment() const { return m_fragment; }
  XXXCandidateList* Candidates() const { return m_candidates; }

 private:
  CFragment* m_fragment = nullptr;
  XXXCandidateList* m_candidates = nullptr;
  QyDbHatch* m_hatch = nullptr;
};
