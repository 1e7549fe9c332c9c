/*
 * Searches the current space for displaced copies of a sample figure. The entry function obtains
 * the sample and hands it to a KvSameTypeLineSearch, which splits it into base, label and other
 * curves, gathers candidates for the base, thins them by nearby texts when there is a label, and
 * then tries to match the remaining curves around each candidate. The set of used ids, shared by
 * these steps, starts with the sample and grows with each copy, which keeps the groups apart. The
 * members are never cleared, so each search needs a new object.
 */
#include "plugins/sampleapp/KvSameTypeLineSearch.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbCurve.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/sampleapp/KvSameTypeMatch.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

namespace sampleapp {

namespace {

// A base curve's extents must have a diagonal longer than this.
constexpr double kSmallestBase = 0.1;
// 45 degrees in radians; it turns the x axis into the diagonal of a square.
constexpr double kEighthTurn = 0.7853981625;
// Without a label texts may lie this many window diagonals away; with one, this many times
// the label's distance from the window's centre.
constexpr double kWindowsAway = 6.0;
constexpr double kLabelsAway = 1.8;

using Ids = std::vector<QyDbObjectId>;

Ids Selected(const KplDbgSelSet& selection) {
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  return Ids(ids.begin(), ids.end());
}

// Every entity of the current space.
Ids AllOfSpace() {
  KplDbgSelSet selection;
  if (selection.allSelect() != KplDbgSelSet::kSelected) return {};
  return Selected(selection);
}

bool IsBaseClass(const QyDbEntity& entity) {
  // Compares the exact class, so an entity of a derived class is not accepted as a base.
  QyRxClass* cls = entity.isA();
  return cls == QyDbLine::desc() || cls == QyDbArc::desc() || cls == QyDbPolyline::desc() ||
         cls == QyDbCircle::desc();
}

// The extents in the plan, and false when there are none.
bool PlanExtents(const QyDbEntity& entity, QyGePoint3d& low, QyGePoint3d& high) {
  QyDbExtents extents;
  if (entity.getGeomExtents(extents) != Qycore::eOk) return false;
  low = extents.minPoint();
  high = extents.maxPoint();
  // With z dropped, lengths are measured in the plan: a line running straight up has diagonal 0
  // and cannot become the base.
  low.z = high.z = 0.0;
  return true;
}

bool IsText(const QyDbEntity& entity) {
  CString text;
  QyGePoint3d at;
  return ReadTextAndPosition(entity, text, at);
}

}  // namespace

// Sorts the selection into base, label and other curves and lays the search window around the
// base. The first suitable curve wins as base; later curves, and earlier ones too small for it, go
// to m_others. Of several texts the last becomes the label.
bool KvSameTypeLineSearch::AnalyseSample(const Ids& selection) {
  for (const QyDbObjectId& id : selection) {
    if (m_base.isNull()) {
      QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
      QyGePoint3d low, high;
      if (curve.openStatus() == Qycore::eOk && IsBaseClass(*curve.object()) &&
          PlanExtents(*curve.object(), low, high) && low.distanceTo(high) > kSmallestBase) {
        QyGeVector3d w = QyGeVector3d::kXAxis;
        w.rotateBy(kEighthTurn, QyGeVector3d::kZAxis);
        // Half the window's diagonal, as a vector at 45 degrees. A base 3 by 4 has diagonal 5, so
        // w is 10 long, about (7.07, 7.07), and the window is a square of side 14.14 centred on
        // the base.
        w = w * (2.0 * low.distanceTo(high));
        m_windowCentre = low + (high - low) * 0.5;
        m_windowMin = m_windowCentre - w;
        m_windowMax = m_windowCentre + w;
        m_base = id;
        continue;
      }
    }
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (IsText(*entity.object()))
      m_label = id;
    else
      m_others.push_back(id);
  }
  return !m_base.isNull();
}

double KvSameTypeLineSearch::TextDistanceLimit() const {
  // For a base of diagonal 5 the window's diagonal is 20 and the limit 120. A label 10 units from
  // the window's centre replaces that with 18.
  double limit = kWindowsAway * m_windowMin.distanceTo(m_windowMax);
  if (m_label.isNull()) return limit;
  QyDbObjectPointer<QyDbEntity> label(m_label, QyDb::kForRead);
  CString text;
  QyGePoint3d at;
  if (label.openStatus() == Qycore::eOk && ReadTextAndPosition(*label.object(), text, at))
    limit = kLabelsAway * at.distanceTo(m_windowCentre);
  return limit;
}

// Collects the curves that match the base, each with the displacement v that MatchBaseCurve
// reports. The sample must already be in m_used, or its own curves would come up as candidates.
void KvSameTypeLineSearch::FindBaseCandidates() {
  QyDbObjectPointer<QyDbCurve> base(m_base, QyDb::kForRead);
  if (base.openStatus() != Qycore::eOk) return;
  QyRxClass* baseClass = base->isA();
  for (const QyDbObjectId& id : AllOfSpace()) {
    if (id == m_base || m_used.count(id) != 0) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyGeVector3d v;
    if (entity.openStatus() == Qycore::eOk && entity->isA() == baseClass &&
        MatchBaseCurve(*base.object(), *entity.object(), v))
      m_candidates.emplace(id, v);
  }
}

std::vector<std::pair<QyDbObjectId, QyGePoint3d>> KvSameTypeLineSearch::FindTextsWithSameString()
    const {
  std::vector<std::pair<QyDbObjectId, QyGePoint3d>> texts;
  CString wanted;
  {
    QyDbObjectPointer<QyDbEntity> label(m_label, QyDb::kForRead);
    QyGePoint3d at;
    if (label.openStatus() != Qycore::eOk || !ReadTextAndPosition(*label.object(), wanted, at))
      return texts;
  }
  for (const QyDbObjectId& id : AllOfSpace()) {
    // The label itself would always match its own string, so it is left out along with the rest of
    // the sample.
    if (id == m_label || m_used.count(id) != 0) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    CString text;
    QyGePoint3d at;
    if (entity.openStatus() == Qycore::eOk && ReadTextAndPosition(*entity.object(), text, at) &&
        text == wanted)
      texts.emplace_back(id, at);
  }
  return texts;
}

void KvSameTypeLineSearch::PairCandidatesWithTexts(
    const std::vector<std::pair<QyDbObjectId, QyGePoint3d>>& texts, double limit) {
  // The centres are computed once, before the loop over the texts, so each curve is opened only
  // once here. A candidate without extents gets no centre and so can receive no text.
  std::vector<std::pair<QyDbObjectId, QyGePoint3d>> centres;
  for (const auto& [id, v] : m_candidates) {
    QyDbObjectPointer<QyDbCurve> curve(id, QyDb::kForRead);
    QyDbExtents extents;
    if (curve.openStatus() != Qycore::eOk || curve->getGeomExtents(extents) != Qycore::eOk)
      continue;
    centres.emplace_back(id, extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5);
  }
  // The choice is made from the text's side: each text goes to its nearest candidate alone. A
  // candidate close to a text gets nothing from it when another candidate is closer.
  for (const auto& [text, at] : texts) {
    // Of equal distances the candidate met first in id order stays.
    const std::pair<QyDbObjectId, QyGePoint3d>* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& centre : centres) {
      const double d = at.distanceTo(centre.second);
      if (d < best) {
        best = d;
        nearest = &centre;
      }
    }
    // A distance equal to the limit still counts. When several texts choose the same candidate,
    // emplace keeps the first and the others are not handed on to another candidate.
    if (nearest != nullptr && best <= limit) m_textPairs.emplace(nearest->first, text);
  }
}

// Looks for a counterpart of every comparable other curve around one candidate. Returns true only
// when all are found, and only then are they marked as used; on false, matched may be partly
// filled and the caller drops it.
bool KvSameTypeLineSearch::MatchSampleAt(const QyGeVector3d& v, Group& matched) {
  // A sample that is just a base, with or without a label, is complete with the candidate itself.
  if (m_others.empty()) return true;
  QyDbDatabase* database = WorkingDatabase();
  // v leads from the copy back to the sample, so the window goes the opposite way. For a copy 50
  // to the right of the sample v is (-50, 0), and subtracting it moves the window 50 to the right.
  const QyGePoint3d low = KplDbgUtils::wcsToUcs(m_windowMin - v, database);
  const QyGePoint3d high = KplDbgUtils::wcsToUcs(m_windowMax - v, database);
  KplDbgSelSet selection;
  if (selection.crossingSelect(low, high) != KplDbgSelSet::kSelected) return false;
  const Ids inWindow = Selected(selection);
  // Cheap refusals before any entity is opened: fewer entities than other curves cannot hold a
  // full copy, and the count is repeated below once used ones are gone.
  if (inWindow.size() < m_others.size()) return false;
  std::set<QyDbObjectId> pool;
  for (const QyDbObjectId& id : inWindow)
    if (m_used.count(id) == 0) pool.insert(id);
  if (pool.size() < m_others.size()) return false;
  for (const QyDbObjectId& other : m_others) {
    QyDbObjectPointer<QyDbEntity> sample(other, QyDb::kForRead);
    // Entities the matching does not compare need no counterpart.
    if (sample.openStatus() != Qycore::eOk || !IsMatchedCurveClass(*sample.object())) continue;
    // Takes the first fitting entity in id order.
    const auto found = std::find_if(pool.begin(), pool.end(), [&](const QyDbObjectId& id) {
      QyDbObjectPointer<QyDbEntity> copy(id, QyDb::kForRead);
      return copy.openStatus() == Qycore::eOk &&
             MatchCurveDisplaced(*sample.object(), *copy.object(), v);
    });
    if (found == pool.end()) return false;
    matched.push_back(*found);
    // Removed from the pool so that two equal curves of the sample need two separate counterparts.
    pool.erase(found);
  }
  // Done last, so a failed attempt leaves no curves reserved.
  m_used.insert(matched.begin(), matched.end());
  return true;
}

// Runs the steps in the order they depend on each other: the analysis sets the window and label
// that the limit needs, and the sample is marked as used before candidates and texts are gathered.
bool KvSameTypeLineSearch::SearchSameTypeGroups(const Ids& selection, std::vector<Group>& groups) {
  if (!AnalyseSample(selection)) return false;
  const double limit = TextDistanceLimit();
  groups.push_back(selection);
  m_used.insert(selection.begin(), selection.end());
  FindBaseCandidates();
  if (!m_label.isNull()) {
    PairCandidatesWithTexts(FindTextsWithSameString(), limit);
    // With a label, a candidate that no text chose is dropped here. If no text has the label's
    // string, all candidates go and the sample's group alone remains.
    for (auto it = m_candidates.begin(); it != m_candidates.end();)
      it = m_textPairs.count(it->first) != 0 ? std::next(it) : m_candidates.erase(it);
  }
  // Candidates come in id order, so where two copies compete for a curve, the one whose candidate
  // has the lower id gets it.
  for (const auto& [candidate, v] : m_candidates) {
    // The candidate stands for the base while its copy is matched, so it is taken first; when
    // no copy is found around it, it is free again: it may still be a part of another copy (the
    // reversed top line of a box is a candidate too, and may come before the box's bottom).
    if (!m_used.insert(candidate).second) continue;
    Group matched;
    if (!MatchSampleAt(v, matched)) {
      m_used.erase(candidate);
      continue;
    }
    matched.push_back(candidate);
    // Each text was given to one candidate at most, so it cannot enter a second group here.
    if (const auto text = m_textPairs.find(candidate); text != m_textPairs.end())
      matched.push_back(text->second);
    groups.push_back(std::move(matched));
  }
  // The sample's group is already in the list, so a sample without any copy also gives true.
  return !groups.empty();
}

bool SearchTheSameTypeLinesFunction(const KvResbuf* input, KvResbuf* output) {
  if (output == nullptr) return false;
  CString mode;
  if (input != nullptr) (void)input->AtString(0, mode);
  KplDbgSelSet selection;
  const KplDbgSelSet::SelSetStatus status =
      mode == _T("userSelect") ? selection.userSelect(_T("\n 选择样例对象:"), nullptr, nullptr)
                               : selection.impliedSelect();
  const Ids sample = status == KplDbgSelSet::kSelected ? Selected(selection) : Ids();
  if (sample.empty()) {
    Kv::qyutPrintf(_T("\n 选择的内容为空"));
    return false;
  }
  KvSameTypeLineSearch search;
  std::vector<KvSameTypeLineSearch::Group> groups;
  if (!search.SearchSameTypeGroups(sample, groups)) return false;
  // Ends earlier flashing first, so that afterwards only the entities of this result flash.
  KvDraw::StopAllTwinkeEnt(KvDraw::GetCurOcxHandle());
  for (size_t g = 0; g < groups.size(); ++g) {
    // The separator goes before each group but the first. A sample of two entities with one copy
    // gives: id, id, 0, id, id.
    if (g > 0) output->AddLong(0);
    for (const QyDbObjectId& id : groups[g]) {
      output->AddObjectId(id.asOldId());
      KvDraw::TwinkeEnt(id, -1);
    }
  }
  return true;
}

}  // namespace sampleapp
