#pragma once
// The receiver of the faces of one boundary search: every face the face decomposition reports
// becomes a candidate, in the order of the report.
#include "cadapi/hatch/CStorage.h"
#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/GeoPoint.h"

class KvBoundaryBuilder;
class XXXCandidate;

class XXXCandidateList : public CStorage {
 public:
  XXXCandidateList(KvBoundaryBuilder* owner, int islandOption)
      : m_owner(owner), m_islandOption(islandOption) {}
  ~XXXCandidateList() override = default;

  GeoStatus StartFace(const void* faceValue) override;
  GeoStatus StartLoop(bool closed) override;
  GeoStatus AddLoopCurve(CCurve* curve, int64_t value) override;
  GeoStatus EndLoop() override;
  GeoStatus EndFace(const void* faceValue) override;

  // Marks (toggles) the first candidate that holds the point: 0; -2 when none does.
  int32_t PickCandidate(const C3Point& point);

  int32_t Count() const { return m_candidates.Count(); }
  XXXCandidate* At(int32_t index) const;
  int IslandOption() const { return m_islandOption; }
  KvBoundaryBuilder* Owner() const { return m_owner; }

 private:
  XXXCandidate* Current() const;

  KvBoundaryBuilder* m_owner;
  int m_islandOption;
  CGeoObjectArray m_candidates;
  int32_t m_candidateIndex = 0;
  int32_t m_loopIndex = 0;
};
