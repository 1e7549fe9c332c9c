#include "plugins/sampleapp/KvPathWalk.h"

#include <algorithm>
#include <map>
#include <set>

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/editor/CEntSelJig.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvGlobalGeometry.h"
#include "cadapi/global/KvGlobalInput.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGePoint2d.h"

namespace sampleapp {
namespace {

// The nearest-point snap would pull every pick off the curve ends the walk joins at.
constexpr int kNearestSnap = 0x200;

// Clears the nearest-point snap of OSMODE for its lifetime and puts the old value back when
// it ends, whichever way the walk ends.
class NearestSnapOff {
 public:
  NearestSnapOff() : m_database(Kv::qydbCurDwg()) {
    resbuf value{};
    if (m_database == nullptr ||
        CKvSysVar::qyedGetVar(_T("OSMODE"), &value, m_database) != KvRb::kNormal)
      return;
    if (value.restype != KvRb::kShort && value.restype != KvRb::kLong) return;
    m_type = value.restype;
    m_previous = m_type == KvRb::kShort ? value.resval.rint : value.resval.rlong;
    m_set = Write(m_previous & ~kNearestSnap);
  }
  ~NearestSnapOff() {
    if (m_set) (void)Write(m_previous);
  }
  NearestSnapOff(const NearestSnapOff&) = delete;
  NearestSnapOff& operator=(const NearestSnapOff&) = delete;

 private:
  bool Write(int32_t mode) const {
    resbuf value{};
    value.restype = m_type;
    if (m_type == KvRb::kShort)
      value.resval.rint = static_cast<short>(mode);
    else
      value.resval.rlong = mode;
    return CKvSysVar::qyedSetVar(_T("OSMODE"), &value, m_database) == KvRb::kNormal;
  }

  QyDbDatabase* m_database;
  short m_type = KvRb::kShort;
  int32_t m_previous = 0;
  bool m_set = false;
};

// The red arrows of one fork question; they go when it is answered or given up.
class ChoiceArrows {
 public:
  ChoiceArrows() = default;
  ~ChoiceArrows() {
    for (const QyDbObjectId& id : m_ids) {
      QyDbObjectPointer<QyDbEntity> arrow(id, QyDb::kForWrite);
      if (arrow.openStatus() == Qycore::eOk) arrow->erase();
    }
  }
  ChoiceArrows(const ChoiceArrows&) = delete;
  ChoiceArrows& operator=(const ChoiceArrows&) = delete;

  // An arrow whose head points at the middle of the curve.
  void Draw(const KvPathCurve& curve) {
    QyGePoint3d middle;
    if (!curve.Middle(middle)) return;
    auto* arrow = new QyDbPolyline(QyDbPolyline::kLwPolyline);
    arrow->addVertexAt(0, QyGePoint2d(middle.x, middle.y), 0, 0, 2);
    arrow->addVertexAt(1, QyGePoint2d(middle.x + 3, middle.y + 3), 0, -1, -1);
    arrow->addVertexAt(2, QyGePoint2d(middle.x + 10, middle.y + 10), 0, -1, -1);
    arrow->setColorIndex(1);
    if (KplDbgUtils::addToCurrentSpace(arrow) != Qycore::eOk) {
      delete arrow;
      return;
    }
    m_ids.push_back(arrow->objectId());
    arrow->close();
  }

 private:
  std::vector<QyDbObjectId> m_ids;
};

// The candidate the picked entity stands for: the curve itself, or for a block reference the
// candidate seen through it that passes nearest to the picked point.
bool PickedCandidate(const std::set<KvPathCurve>& candidates, const QyDbObjectId& picked,
                     const QyGePoint3d& at, KvPathCurve& choice) {
  bool found = false;
  double best = 0.0;
  for (const KvPathCurve& candidate : candidates) {
    if (candidate.references().empty()) {
      if (candidate.id() != picked) continue;
      choice = candidate;
      return true;
    }
    QyGePoint3d closest;
    if (candidate.outerReference() != picked || !candidate.Closest(at, closest)) continue;
    const double distance = closest.distanceTo(at);
    if (!found || distance < best) {
      choice = candidate;
      best = distance;
      found = true;
    }
  }
  return found;
}

// Asks which of the candidates to follow, each shown by an arrow; false when the user cancels
// or picks nothing.
bool AskPathBranch(const std::set<KvPathCurve>& candidates, KvPathCurve& choice) {
  ChoiceArrows arrows;
  for (const KvPathCurve& candidate : candidates) arrows.Draw(candidate);
  for (;;) {
    int32_t name[2] = {0, 0};
    QyGePoint3d picked;
    if (Kv::qyedEntSel(_T("\n 选择箭头所指的路径曲线:"), name, picked) != KvRb::kNormal)
      return false;
    QyDbObjectId id;
    if (Kv::qydbGetObjectId(id, name) != Qycore::eOk || id.isNull()) continue;
    if (PickedCandidate(candidates, id, KplDbgUtils::ucsToWcs(picked, nullptr), choice))
      return true;
    Kv::qyutPrompt(_T("请选择闪烁的路径"));
  }
}

// The curves not yet visited that leave the point: long enough to follow, with an end at it.
std::set<KvPathCurve> Candidates(const QyGePoint3d& at, const std::set<KvPathCurve>& visited) {
  const double c = kPathWalkTolerance;
  std::set<KvPathCurve> candidates;
  for (const KvPathCurve& curve : CurvesNearPoint(at, 2 * c)) {
    if (visited.count(curve) != 0) continue;
    QyGePoint3d start, end;
    if (!curve.Ends(start, end) || start.distanceTo(end) < c) continue;
    if (std::min(start.distanceTo(at), end.distanceTo(at)) <= c) candidates.insert(curve);
  }
  return candidates;
}

}  // namespace

// One curve a step, never going back: a fork the user does not decide, or a point no curve
// leaves, ends the whole walk.
bool FollowPath(const QyGePoint3d& target, const QyGePoint3d& start,
                std::vector<KvPathCurve>& result) {
  std::set<KvPathCurve> visited;
  std::vector<KvPathCurve> walked;
  QyGePoint3d at = start;
  for (;;) {
    const std::set<KvPathCurve> candidates = Candidates(at, visited);
    if (candidates.empty()) return false;
    KvPathCurve chosen = *candidates.begin();
    if (candidates.size() > 1) {
      if (!AskPathBranch(candidates, chosen)) return false;
      visited.insert(candidates.begin(), candidates.end());
    }
    visited.insert(chosen);
    QyGePoint3d first, second;
    if (!chosen.Ends(first, second)) return false;
    const QyGePoint3d far = first.distanceTo(at) < second.distanceTo(at) ? second : first;
    walked.push_back(chosen);
    if (far.distanceTo(target) < kPathWalkTolerance) break;
    at = far;
  }
  result.assign(walked.rbegin(), walked.rend());
  return true;
}

bool PigGetPathFunction(const KvResbuf*, KvResbuf* output) {
  NearestSnapOff snap;
  double from[3] = {0, 0, 0}, to[3] = {0, 0, 0};
  if (Kv::qyedGetPoint(nullptr, _T("\n 选择路径开始点："), from) != KvRb::kNormal) return false;
  if (Kv::qyedGetPoint(from, _T("\n 选择路径结束点："), to) != KvRb::kNormal) return false;
  const QyGePoint3d start = KplDbgUtils::ucsToWcs(QyGePoint3d(from[0], from[1], from[2]), nullptr);
  const QyGePoint3d target = KplDbgUtils::ucsToWcs(QyGePoint3d(to[0], to[1], to[2]), nullptr);
  std::vector<KvPathCurve> walked;
  if (!FollowPath(target, start, walked)) return false;
  if (output != nullptr)
    for (const KvPathCurve& curve : walked) output->AddObjectId(curve.id().asOldId());
  return true;
}

}  // namespace sampleapp
