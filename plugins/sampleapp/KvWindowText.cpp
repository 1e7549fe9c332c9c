/*
 * Finds the text closest to the middle of a window from two sources: texts standing in the drawing
 * and texts inside block references. References crossing the window are exploded into temporary
 * entities, which are never added to the drawing. Both sources are offered to one collector that
 * filters by type, place and distance and keeps its candidates sorted. The temporary entities must
 * outlive the offers, and are freed when the search returns.
 */
#include "plugins/sampleapp/KvWindowText.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

// The texts of exploded references live only for one search: adding them to the drawing would
// leave erased objects, undo records and a modified flag behind a query.
using Pieces = std::vector<std::unique_ptr<QyDbEntity>>;

// Explode hands over new entities that the caller owns, so each is wrapped at once. Texts move
// into the result; the rest are freed at the end of their turn, a nested reference only after its
// own recursion has finished. The top level has depth 0 and the deepest call depth 64. A reference
// that cannot be exploded adds nothing.
void ExplodeTexts(const QyDbBlockReference* reference, Pieces& texts, int depth) {
  QyArray<void*> pieces;
  if (reference->explode(pieces) != Qycore::eOk) return;
  for (int32_t i = 0; i < pieces.length(); ++i) {
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[i]));
    if (piece == nullptr) continue;
    QyRxClass* kind = piece->isA();
    // Compares the exact class, so an entity of a class derived from these two is not taken as a
    // text.
    if (kind == QyDbText::desc() || kind == QyDbMText::desc()) {
      texts.push_back(std::move(piece));
    } else if (const QyDbBlockReference* nested = QyDbBlockReference::cast(piece.get())) {
      // A block that holds a reference to itself would never end.
      if (depth < 64) ExplodeTexts(nested, texts, depth + 1);
    }
  }
}

Pieces ReferenceTexts(const QyGePoint3d& first, const QyGePoint3d& second) {
  Pieces texts;
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("INSERT"), 0);
  KplDbgSelSet selection;
  selection.crossingSelect(first, second, filter);
  Kv::qyutRelRb(filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbBlockReference> reference(ids[i], QyDb::kForRead);
    if (reference.openStatus() == Qycore::eOk) ExplodeTexts(reference.object(), texts, 0);
  }
  return texts;
}

// Collects candidates for one window. Offer may be called any number of times and in any order of
// distance, but the order decides ties: the map keeps the first text stored under a distance.
class NearestText {
 public:
  NearestText(const QyGePoint3d& first, const QyGePoint3d& second)
      : m_first(first), m_second(second) {
    m_centre = QyGePoint3d((first.x + second.x) / 2, (first.y + second.y) / 2, 0);
    // A window from (0, 0) to (30, 40) has its centre at (15, 20) and a diagonal of 50, so texts
    // up to about 16.67 away are accepted, the limit itself included.
    m_limit = first.distanceTo(second) / 3;
  }
  // `crossingOnly`: the entity was not chosen by a crossing selection, so its extents must
  // meet the window as the selection's would.
  void Offer(const QyDbEntity* entity, bool crossingOnly) {
    QyRxClass* kind = entity->isA();
    if (kind != QyDbText::desc() && kind != QyDbMText::desc()) return;
    QyDbExtents extents;
    // Without extents there is no centre to measure from, so the entity is passed over.
    if (entity->getGeomExtents(extents) != Qycore::eOk) return;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    if (crossingOnly && !MeetsWindow(low, high)) return;
    // The middle keeps its z while the window's centre lies at 0, so height adds to the distance.
    const QyGePoint3d middle((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    const double l = middle.distanceTo(m_centre);
    if (l > m_limit) return;
    CString text = kind == QyDbText::desc()
                       ? CString(static_cast<const QyDbText*>(entity)->textStringConst())
                       : static_cast<const QyDbMText*>(entity)->contents();
    m_candidates.emplace(l, text);
  }
  CString Result() const { return m_candidates.empty() ? CString() : m_candidates.begin()->second; }

 private:
  // The window's corners may come in either order, hence the fmax and fmin; low and high are
  // already sorted. Touching a border counts as meeting.
  bool MeetsWindow(const QyGePoint3d& low, const QyGePoint3d& high) const {
    return low.x <= std::fmax(m_first.x, m_second.x) &&
           high.x >= std::fmin(m_first.x, m_second.x) &&
           low.y <= std::fmax(m_first.y, m_second.y) && high.y >= std::fmin(m_first.y, m_second.y);
  }
  QyGePoint3d m_first, m_second, m_centre;
  double m_limit = 0;
  std::map<double, CString> m_candidates;
};

void OfferDrawingTexts(const QyGePoint3d& first, const QyGePoint3d& second, NearestText& nearest) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, _T("TEXT,MTEXT"), 0);
  int32_t set[2] = {0, 0};
  const int status = Kv::qyedSSGet(_T("_C"), &first, &second, filter, set);
  Kv::qyutRelRb(filter);
  // Any other status means that no selection was made, so there is no set to take ids from.
  if (status != KvRb::kNormal) return;
  for (const QyDbObjectId& id : TakeSelection(set)) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk) nearest.Offer(entity.object(), false);
  }
}

// Missing corners stay at the origin. With both missing the window has no size and the limit is 0,
// so only a text centred exactly on the origin could match. The result is always true, and the
// caller ignores it.
bool Corners(const KvResbuf* input, QyGePoint3d& first, QyGePoint3d& second) {
  first = second = QyGePoint3d(0, 0, 0);
  if (input != nullptr) {
    (void)input->AtPoint(0, first);
    (void)input->AtPoint(1, second);
  }
  return true;
}

}  // namespace

CString SearchWindowText(QyGePoint3d first, QyGePoint3d second) {
  // The references are selected with the corners as given; z is dropped only afterwards, so that
  // centre and limit are measured in the plane.
  const Pieces pieces = ReferenceTexts(first, second);
  first.z = second.z = 0;
  NearestText nearest(first, second);
  OfferDrawingTexts(first, second, nearest);
  for (const auto& piece : pieces) nearest.Offer(piece.get(), true);
  return nearest.Result();
}

bool SearchTextFunction(const KvResbuf* input, KvResbuf* output) {
  QyGePoint3d first, second;
  Corners(input, first, second);
  const CString text = SearchWindowText(first, second);
  // An empty text counts as none found, and nothing is appended.
  if (text.IsEmpty()) return false;
  if (output != nullptr) output->AddString(text.GetString());
  return true;
}

}  // namespace sampleapp
