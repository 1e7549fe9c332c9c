#pragma once
// The face decomposition: splits the plane cut by the input paths into faces and reports every
// bounded face, outer boundary first and then its holes, to the storage.
//
// Use: construct with the tolerance and the storage; for each input path BeginPath, its curves
// with AddInputCurve and EndPath; then SplitAll(0) and BuildFaces (the faces reach the storage
// during this call); then delete the operation.
#include "cadapi/hatch/CBoolean.h"

class CFragment : public CBoolean {
 public:
  CFragment(double tolerance, CStorage* storage) : CBoolean(tolerance, storage) {}
  ~CFragment() override;

  GeoStatus BuildFaces() override;
  // Reports the regions to the storage; the first error of the storage stops it.
  virtual GeoStatus EmitRegions();

 protected:
  // Sorts the traced cycles: counter-clockwise ones start regions, clockwise ones become holes
  // of the region that contains them (or go to the outside list), degenerate ones go.
  GeoStatus ClassifyCycles();
  // The region whose outer boundary holds the clockwise cycle, by casting rays; -1 for none.
  int32_t AssignHole(const CBooleanPath& hole) const;

  // Each region: the outer boundary of a face followed by its holes.
  CGeoObjectArray m_regions;
  CPathList m_outside;
};
