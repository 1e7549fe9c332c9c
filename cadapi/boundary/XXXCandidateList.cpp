#include "cadapi/boundary/XXXCandidateList.h"

#include <new>

#include "cadapi/boundary/XXXCandidate.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/Path.h"

XXXCandidate* XXXCandidateList::At(int32_t index) const {
  if (index < 0 || index >= m_candidates.Count()) return nullptr;
  return static_cast<XXXCandidate*>(m_candidates.GetAt(index));
}

XXXCandidate* XXXCandidateList::Current() const {
  return m_candidateIndex < m_candidates.Count() ? At(m_candidateIndex) : nullptr;
}

GeoStatus XXXCandidateList::StartFace(const void*) {
  XXXCandidate* candidate = new (std::nothrow) XXXCandidate;
  if (candidate == nullptr) return kGeoNoMemory;
  // A face left unfinished is replaced.
  while (m_candidates.Count() > m_candidateIndex) {
    delete At(m_candidates.Count() - 1);
    m_candidates.RemoveAt(m_candidates.Count() - 1);
  }
  const GeoStatus st = m_candidates.Add(candidate);
  if (st != kGeoOk) {
    delete candidate;
    return st;
  }
  m_loopIndex = 0;
  return kGeoOk;
}

GeoStatus XXXCandidateList::StartLoop(bool) {
  XXXCandidate* candidate = Current();
  if (candidate == nullptr) return kGeoNotAvailable;
  CPath* loop = new (std::nothrow) CPath;
  if (loop == nullptr) return kGeoNoMemory;
  const GeoStatus st = candidate->Loops().Add(loop);
  if (st != kGeoOk) delete loop;
  return st;
}

GeoStatus XXXCandidateList::AddLoopCurve(CCurve* curve, int64_t) {
  XXXCandidate* candidate = Current();
  CPath* loop = candidate != nullptr ? candidate->Loop(candidate->Loops().Count() - 1) : nullptr;
  if (loop == nullptr) {
    delete curve;
    return kGeoNotAvailable;
  }
  candidate->AddCurveExtents(*curve);
  const GeoStatus st = loop->AddCurve(curve, 1);
  if (st != kGeoOk) delete curve;
  return st;
}

GeoStatus XXXCandidateList::EndLoop() {
  XXXCandidate* candidate = Current();
  CPath* loop = candidate != nullptr ? candidate->Loop(candidate->Loops().Count() - 1) : nullptr;
  if (loop == nullptr) return kGeoNotAvailable;
  loop->UpdateDomain();
  ++m_loopIndex;
  return kGeoOk;
}

GeoStatus XXXCandidateList::EndFace(const void*) {
  if (Current() == nullptr) return kGeoNotAvailable;
  ++m_candidateIndex;
  return kGeoOk;
}

int32_t XXXCandidateList::PickCandidate(const C3Point& point) {
  for (int32_t i = 0; i < m_candidates.Count(); ++i) {
    XXXCandidate* candidate = At(i);
    if (candidate->ContainsPoint(point)) {
      candidate->ToggleSelected();
      return 0;
    }
  }
  return -2;
}
