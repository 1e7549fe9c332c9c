/*
 * Runs selections through an engine and holds the resulting set by its two-number name. The public
 * select methods choose a mode text and arguments, then go through Run or RunPoints, which free
 * the old set, call the engine by way of SSGetImp and let Handle turn the result code into a
 * status. The engine is a file-wide pointer that a scoped object can swap, with null meaning the
 * editor's own. Member access looks the set up by name on each call, so it does nothing or reports
 * zero when there is no set.
 */
#include "cadapi/editor/KplDbgSelSet.h"

#include "cadapi/editor/KvSSGet.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvSelectionSet.h"

namespace {
// The engine a test put in place of the editor's own; null for the editor's own.
KvSelectionEngine* g_engine = nullptr;
}  // namespace

KvScopedSelectionEngine::KvScopedSelectionEngine(KvSelectionEngine* engine) : m_previous(g_engine) {
  g_engine = engine;
}

// Scopes may nest, provided they end in reverse order: each puts back the engine that was in use
// when it began.
KvScopedSelectionEngine::~KvScopedSelectionEngine() { g_engine = m_previous; }

namespace Kv {

int qyedSSGetImp(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
                 int32_t name[2], QyGePoint3d& point1, QyGePoint3d& point2,
                 KvSSGetSubEntity* subEntities, int prompts, bool selectHidden) {
  // Both families select on the display data of the active document.
  if (g_engine == nullptr)
    return qyedSSGetSelect(mode, first, second, filter, name, point1, point2, subEntities, prompts,
                           selectHidden);
  return g_engine->Select(mode, first, second, filter, name, point1, point2, subEntities, prompts,
                          selectHidden);
}

}  // namespace Kv

// The set is freed with this object, so names copied out through asAdsName must not be used
// afterwards.
KplDbgSelSet::~KplDbgSelSet() { clear(); }

void KplDbgSelSet::clear() {
  // Frees only a name that really is a set; the name is forgotten in any case.
  KvSelectionSet::Free(m_name);
  m_name[0] = m_name[1] = 0;
}

// Turns the option flags into the mode text for an interactive selection. The defaults give "_",
// or "_:$" with prompts. Single-only with pick-first and prompts gives "_:$+L+.:S"; turning off
// both single-only and pick-first gives "_:NL".
void KplDbgSelSet::BuildModeText(bool prompts) {
  m_modeText = _T("_");
  if (prompts) m_modeText += _T(":$");
  if (m_keywordCallback) m_modeText += _T(":K");
  if (m_singleOnly) {
    if (m_usePickFirst) m_modeText += _T("+L");
    m_modeText += _T("+.:S");
  } else if (!m_usePickFirst) {
    m_modeText += _T(":NL");
  }
  if (!m_whileSelect) m_modeText += _T(":NW");
  if (!m_selectHighlight) m_modeText += _T(":NH");
  if (m_filterLockedLayers) m_modeText += _T(":L");
  if (m_clearOnEscape) m_modeText += _T(":Q");
}

// Keyword, rejected and cancelled results leave the name as the engine filled it; the default case
// swaps it for a fresh empty set.
KplDbgSelSet::SelSetStatus KplDbgSelSet::Handle(int result) {
  switch (result) {
    case KvRb::kNormal:
      m_status = kSelected;
      break;
    case KvRb::kKeyword:
      m_status = kKeyword;
      break;
    case KvRb::kRejected:
      m_status = kRejected;
      break;
    case KvRb::kCancel:
      m_status = kCanceled;
      break;
    default:
      // Nothing selected still leaves a set to add to.
      KvSelectionSet::Free(m_name);
      KvSelectionSet::Create(m_name);
      m_status = kNone;
      break;
  }
  return m_status;
}

int KplDbgSelSet::SSGetImp(const TCHAR* mode, const void* first, const void* second,
                           const resbuf* filter, int prompts) {
  // Zeroed so that a name the engine does not fill reads as no set. The old set must be freed
  // before this point, since its name is lost here.
  m_name[0] = m_name[1] = 0;
  return Kv::qyedSSGetImp(mode, first, second, filter, m_name, m_point1, m_point2, nullptr, prompts,
                          m_selectHidden);
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::Run(const TCHAR* mode, const void* first,
                                             const void* second, const resbuf* filter,
                                             int prompts) {
  // Has to come before SSGetImp, which overwrites the name without freeing the set behind it.
  clear();
  return Handle(SSGetImp(mode, first, second, filter, prompts));
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::RunPoints(const TCHAR* mode,
                                                   const QyArray<QyGePoint3d>& points,
                                                   const resbuf* filter) {
  clear();
  // Without points the engine is not asked; the previous set is already gone and the status reads
  // cancelled.
  if (points.length() == 0) {
    m_status = kCanceled;
    return m_status;
  }
  resbuf* head = nullptr;
  // link points at the slot the next node goes into, first head and then the rbnext of the last
  // node, so the first point needs no special case and the points keep their order.
  resbuf** link = &head;
  for (int32_t i = 0; i < points.length(); ++i) {
    resbuf* rb = Kv::qyutNewRb(KvRb::kPoint3d);
    rb->resval.rpoint[0] = points[i].x;
    rb->resval.rpoint[1] = points[i].y;
    rb->resval.rpoint[2] = points[i].z;
    *link = rb;
    link = &rb->rbnext;
  }
  const int result = SSGetImp(mode, head, nullptr, filter, 0);
  // The point list is needed just for the call, so it is released here whatever the result.
  Kv::qyutRelRb(head);
  return Handle(result);
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::userSelect(const resbuf* filter) {
  BuildModeText(false);
  // Keywords are passed exactly when BuildModeText has added ":K", so the mode text and this
  // argument agree. The pointer refers to the buffer of m_keywords, which must not change while
  // the selection runs.
  const void* second = m_keywordCallback ? m_keywords.GetString() : nullptr;
  return Run(m_modeText.GetString(), nullptr, second, filter, 1);
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::userSelect(const TCHAR* addPrompt,
                                                    const TCHAR* removePrompt,
                                                    const resbuf* filter) {
  BuildModeText(true);
  // A null prompt becomes an empty string, so the engine gets two valid pointers. The array lives
  // on this stack frame, which outlasts the call to Run.
  const TCHAR* prompts[2] = {addPrompt ? addPrompt : _T(""), removePrompt ? removePrompt : _T("")};
  const void* second = m_keywordCallback ? m_keywords.GetString() : nullptr;
  return Run(m_modeText.GetString(), prompts, second, filter, 1);
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::impliedSelect(const resbuf* filter) {
  return Run(_T("_I"), nullptr, nullptr, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::crossingSelect(const QyGePoint3d& p1,
                                                        const QyGePoint3d& p2,
                                                        const resbuf* filter) {
  // The corners are passed by address and in the order given; they are not sorted here.
  return Run(_T("_C"), &p1, &p2, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::windowSelect(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                                      const resbuf* filter) {
  return Run(_T("_W"), &p1, &p2, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::boxSelect(const QyGePoint3d& p1, const QyGePoint3d& p2,
                                                   const resbuf* filter) {
  return Run(_T("_B"), &p1, &p2, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::crossingPolygonSelect(const QyArray<QyGePoint3d>& points,
                                                               const resbuf* filter) {
  // The polygon and fence modes take a point list as first argument, which RunPoints builds from
  // the array.
  return RunPoints(_T("_CP"), points, filter);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::windowPolygonSelect(const QyArray<QyGePoint3d>& points,
                                                             const resbuf* filter) {
  return RunPoints(_T("_WP"), points, filter);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::fenceSelect(const QyArray<QyGePoint3d>& points,
                                                     const resbuf* filter) {
  return RunPoints(_T("_F"), points, filter);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::pointSelect(const QyGePoint3d& point,
                                                     const resbuf* filter) {
  return Run(_T("_POINT"), &point, nullptr, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::lastSelect(const resbuf* filter) {
  return Run(_T("_L"), nullptr, nullptr, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::previousSelect(const resbuf* filter) {
  return Run(_T("_P"), nullptr, nullptr, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::allSelect(const resbuf* filter) {
  return Run(_T("_A"), nullptr, nullptr, filter, 0);
}
KplDbgSelSet::SelSetStatus KplDbgSelSet::filterOnlySelect(const resbuf* filter) {
  return Run(_T("_X"), nullptr, nullptr, filter, 0);
}

KplDbgSelSet::SelSetStatus KplDbgSelSet::createEmptySet() {
  clear();
  KvSelectionSet::Create(m_name);
  // An empty set counts as selected here, while a selection that finds nothing reports kNone; both
  // leave a set that add can fill.
  m_status = kSelected;
  return m_status;
}

int KplDbgSelSet::length() const {
  const QyDbObjectIdArray* members = KvSelectionSet::Members(m_name);
  return members ? members->length() : 0;
}

void KplDbgSelSet::add(const QyDbObjectId& id) {
  // The id is appended without a check for duplicates, and dropped silently when the name has no
  // set.
  if (QyDbObjectIdArray* members = KvSelectionSet::Members(m_name)) members->append(id);
}

void KplDbgSelSet::add(const int32_t entity[2]) {
  QyDbObjectId id;
  // An entity name that does not resolve to an id is ignored.
  if (entity && Kv::qydbGetObjectId(id, entity) == Qycore::eOk) add(id);
}

void KplDbgSelSet::remove(const QyDbObjectId& id) {
  QyDbObjectIdArray* members = KvSelectionSet::Members(m_name);
  if (!members || id.isNull()) return;
  for (int32_t i = 0; i < members->length(); ++i) {
    if ((*members)[i] == id) {
      // Just the first match goes: removing A from A, B, A leaves B, A. Returning at once also
      // means the loop does not go on over shifted indexes.
      members->removeAt(i);
      return;
    }
  }
}

void KplDbgSelSet::remove(const int32_t entity[2]) {
  QyDbObjectId id;
  if (entity && Kv::qydbGetObjectId(id, entity) == Qycore::eOk) remove(id);
}

void KplDbgSelSet::asArray(QyArray<QyDbObjectId>& ids) const {
  // Appends, so ids already in the caller's array stay in front; with no set the array is
  // unchanged.
  if (const QyDbObjectIdArray* members = KvSelectionSet::Members(m_name)) ids.append(*members);
}

// Copies the name but not the ownership: the set behind it is freed by the next selection, by
// createEmptySet or by the destructor.
void KplDbgSelSet::asAdsName(int32_t name[2]) const {
  name[0] = m_name[0];
  name[1] = m_name[1];
}

void KplDbgSelSet::getSelectPoint(QyGePoint3d& p1, QyGePoint3d& p2) const {
  // These are the points from the last engine call; clear does not reset them, so they survive
  // createEmptySet.
  p1 = m_point1;
  p2 = m_point2;
}

// The keywords take effect with a non-null callback; passing null for it drops ":K" and the
// keyword argument from later interactive selections.
void KplDbgSelSet::setKeywordCallback(const TCHAR* keywords, KeywordCallback callback) {
  m_keywords = keywords ? keywords : _T("");
  m_keywordCallback = callback;
}
