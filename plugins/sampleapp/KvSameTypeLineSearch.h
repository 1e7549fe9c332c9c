#pragma once
// The places of the current space where a sample figure (lines, arcs, circles, polylines,
// possibly labelled by a text) was drawn again, moved but not turned or scaled. The first curve
// of the sample with a diagonal above 0.1 is its base: every curve of the space of that class
// and shape is a candidate, whose displacement then must carry copies of the sample's other
// curves onto the sample, found in a crossing window around the candidate. With a label a
// candidate counts only when a text of the same string stands nearest to it, and near enough.
#include <map>
#include <set>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvResbuf;

namespace sampleapp {

class KvSameTypeLineSearch {
 public:
  using Group = std::vector<QyDbObjectId>;

  // The groups: the sample first (its ids in selection order), then one per copy found: the
  // copies of the other sample curves in their order, the base's copy, then its text. False
  // when the sample has no base curve. Every entity is in one group at most; a candidate around
  // which no copy is found stays free for another group.
  bool SearchSameTypeGroups(const std::vector<QyDbObjectId>& selection, std::vector<Group>& groups);

 private:
  bool AnalyseSample(const std::vector<QyDbObjectId>& selection);
  double TextDistanceLimit() const;
  void FindBaseCandidates();
  std::vector<std::pair<QyDbObjectId, QyGePoint3d>> FindTextsWithSameString() const;
  void PairCandidatesWithTexts(const std::vector<std::pair<QyDbObjectId, QyGePoint3d>>& texts,
                               double limit);
  bool MatchSampleAt(const QyGeVector3d& v, Group& matched);

  QyDbObjectId m_base;
  QyDbObjectId m_label;
  std::vector<QyDbObjectId> m_others;
  QyGePoint3d m_windowMin, m_windowMax, m_windowCentre;
  std::set<QyDbObjectId> m_used;
  std::map<QyDbObjectId, QyGeVector3d> m_candidates;
  std::map<QyDbObjectId, QyDbObjectId> m_textPairs;
};

// Item 0 "userSelect" asks the user for the sample; anything else, or nothing, takes the
// pick-first selection. Appends the groups' ids with an integer 0 between two groups and lets
// every found entity flash until stopped. "\n 选择的内容为空" and false for an empty sample;
// false for one without a base curve.
bool SearchTheSameTypeLinesFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
