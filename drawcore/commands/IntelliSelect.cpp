/*
 * Keeps the selected entities of one document and changes them on clicks, window selections,
 * program calls and Escape. A click finds an entity under the point and widens it to its groups, a
 * window takes what the display kernel finds, and ApplyRules then splits the ids into those to add
 * and those to remove. The selection is held twice, in the sorted m_selection and in the
 * database's current set, and highlights and grips have to follow both. Fire reads the database's
 * set at the moment it is called, so listeners are told after the change.
 */
#include "drawcore/commands/IntelliSelect.h"

#include <algorithm>
#include <map>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyEditor.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "drawcore/commands/IKvSelectionGrips.h"
#include "drawcore/commands/IntelliSelectSysSystemEvent.h"
#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataForGet.h"
#include "kernel/view/KvViewData.h"

namespace {
// Never destroyed: documents still live at the process's exit leave it after static objects go.
std::map<const KvDocBase*, IntelliSelect*>& Handlers() {
  // Holds one handler per document, without owning it; a handler made later for the same document
  // takes the entry over.
  static auto* handlers = new std::map<const KvDocBase*, IntelliSelect*>();
  return *handlers;
}

QyArray<QyDbObjectId> ToArray(const std::vector<QyDbObjectId>& ids) {
  QyArray<QyDbObjectId> out;
  for (const QyDbObjectId& id : ids) out.append(id);
  return out;
}

// Ids in ascending order, each once.
void SortUnique(std::vector<QyDbObjectId>& ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// Adds the ids (any order, repeats allowed) to a sorted vector of unique ids.
void MergeInto(std::vector<QyDbObjectId>& sorted, std::vector<QyDbObjectId> ids) {
  // The ids come by value so that the copy can be sorted, as set_union needs both ranges in order:
  // {2, 5} and {5, 3, 3} give {2, 3, 5}.
  SortUnique(ids);
  std::vector<QyDbObjectId> merged;
  merged.reserve(sorted.size() + ids.size());
  std::set_union(sorted.begin(), sorted.end(), ids.begin(), ids.end(), std::back_inserter(merged));
  sorted.swap(merged);
}

// Takes the ids out of a sorted vector of unique ids.
void EraseFrom(std::vector<QyDbObjectId>& sorted, std::vector<QyDbObjectId> ids) {
  // Ids that are not in the vector do no harm: {2, 3, 5} without {5, 9} leaves {2, 3}.
  SortUnique(ids);
  std::vector<QyDbObjectId> kept;
  kept.reserve(sorted.size());
  std::set_difference(sorted.begin(), sorted.end(), ids.begin(), ids.end(),
                      std::back_inserter(kept));
  sorted.swap(kept);
}

// How many of the sorted unique ids the sorted vector lacks.
long CountMissing(const std::vector<QyDbObjectId>& sorted, const std::vector<QyDbObjectId>& ids) {
  long missing = 0;
  // Both vectors ascend, so each search starts where the last one stopped. With {2, 5, 8} and ids
  // {3, 5, 9} the count is 2, for 3 and 9. Unsorted ids would give a wrong count.
  auto at = sorted.begin();
  for (const QyDbObjectId& id : ids) {
    at = std::lower_bound(at, sorted.end(), id);
    if (at == sorted.end() || *at != id) ++missing;
  }
  return missing;
}

void SetHighlight(const QyDbObjectId& id, bool on) {
  // Declared before the entity pointer and therefore destroyed after it, so the guard still stands
  // while the entity is closed.
  CDesableNodifyObjectModify quiet;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  // An entity that cannot be opened stays selected without highlight.
  if (entity.openStatus() != Qycore::eOk) return;
  if (on)
    entity->highlight(QyDbFullSubentPath::kNullSubent, false);
  else
    entity->unhighlight(QyDbFullSubentPath::kNullSubent, false);
}
}  // namespace

// The switches are copied from KvDrawData here, so this handler does not see a later change of
// those global values by itself.
IntelliSelect::IntelliSelect(KvDocBase* document, bool enabled)
    : IIntelliCmd(document), m_enabled(enabled) {
  const KvDrawData& data = KvDrawData::Get();
  m_switches.singleSelection = data.enableSingleSelection;
  m_switches.gripsShown = data.enableGripPoint;
  m_switches.exGripsShown = data.enableExGripPoint;
  m_switches.gripLimit = data.maxGridNum;
  if (document != nullptr) Handlers()[document] = this;
  IntelliSelectSysSystemEvent::Attach();
}

IntelliSelect::~IntelliSelect() {
  // The document pointer serves as a key alone and is not dereferenced. The entry is erased only
  // if it still names this handler, since a newer one may have replaced it.
  auto found = Handlers().find(GetDocument());
  if (found != Handlers().end() && found->second == this) Handlers().erase(found);
}

// Reports an empty selection with the database's current ids as the removed ones, but changes
// nothing itself. It has to be called while the database still holds those ids; afterwards the
// list of removed ids would be empty.
void IntelliSelect::TellSelectionGone() const {
  QyDbDatabase* database = Database();
  QyEditorImp* editor = QyEditorImp::cast(Kv::qyedEditor());
  if (database == nullptr || editor == nullptr) return;
  QyArray<QyDbObjectId> current;
  database->imp()->CurSelectEntId(current);
  editor->FireSelectModified(database, QyArray<QyDbObjectId>(), current, false, nullptr, nullptr);
}

IntelliSelect* IntelliSelect::OfDocument(const KvDocBase* document) {
  auto found = Handlers().find(document);
  return found == Handlers().end() ? nullptr : found->second;
}

KvDocArx* IntelliSelect::Doc() const { return dynamic_cast<KvDocArx*>(GetDocument()); }

QyDbDatabase* IntelliSelect::Database() const {
  KvDocArx* doc = Doc();
  return doc != nullptr ? doc->GetDatabase() : nullptr;
}

// A rectangle drawn from right to left is a crossing selection. The direction is judged in view
// coordinates, because in a turned view the drawing's x need not run to the right. From x 10 to x
// 4 is crossing; 4 to 10, or equal values, is not.
bool IntelliSelect::IsCrossing(const KvViewData* view, const QyGePoint2d& first,
                               const QyGePoint2d& second) {
  if (view == nullptr) return first.x > second.x;
  return view->DToV(first).x > view->DToV(second).x;
}

// With selectLockLayer on, nothing is refused and nothing is opened. Otherwise an entity that
// cannot be opened is refused, while a layer that cannot be opened refuses nothing.
bool IntelliSelect::LayerRefuses(const QyDbObjectId& id) const {
  if (KvDrawData::Get().selectLockLayer) return false;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return true;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
  return layer.openStatus() == Qycore::eOk && layer->isLocked();
}

// PICKSTYLE 1 and 3 are the values that turn group selection on, and 1 is assumed when it cannot
// be read. An empty group dictionary also answers false, which spares the window selection a
// look-up for each entity.
bool IntelliSelect::GroupSelectionOn(QyDbDatabase* database) {
  if (database == nullptr) return false;
  int32_t pickStyle = 1;
  if (KplDbgUtils::getSysVar(_T("PICKSTYLE"), pickStyle, database) != Qycore::eOk) pickStyle = 1;
  if (pickStyle != 1 && pickStyle != 3) return false;
  QyDbObjectPointer<QyDbDictionary> groups(database->groupDictionaryId(), QyDb::kForRead);
  if (groups.openStatus() != Qycore::eOk) return false;
  std::unique_ptr<QyDbDictionaryIterator> it(groups->newIterator());
  return it != nullptr && !it->done();
}

// Walks the whole group dictionary and appends the members of each group that holds the entity.
// Groups that overlap can put the same id in more than once. On false the vector is unchanged, and
// the callers then take the entity by itself.
bool IntelliSelect::AddGroupMembers(const QyDbObjectId& id, QyDbDatabase* database,
                                    std::vector<QyDbObjectId>& ids) {
  if (database == nullptr) return false;
  int32_t pickStyle = 1;
  if (KplDbgUtils::getSysVar(_T("PICKSTYLE"), pickStyle, database) != Qycore::eOk) pickStyle = 1;
  if (pickStyle != 1 && pickStyle != 3) return false;
  QyDbObjectPointer<QyDbDictionary> groups(database->groupDictionaryId(), QyDb::kForWrite);
  if (groups.openStatus() != Qycore::eOk) return false;
  bool found = false;
  std::unique_ptr<QyDbDictionaryIterator> it(groups->newIterator());
  for (; it != nullptr && !it->done(); it->next()) {
    QyDbObjectPointer<QyDbGroup> group(it->objectId(), QyDb::kForRead);
    // An entry that is not a group is skipped.
    if (group.openStatus() != Qycore::eOk || !group->has(id)) continue;
    QyDbObjectIdArray members;
    group->allEntityIds(members);
    for (int32_t i = 0; i < members.length(); ++i) ids.push_back(members[i]);
    found = true;
  }
  return found;
}

bool IntelliSelect::HasSelectionOrGrips() const {
  if (!m_selection.empty()) return true;
  IKvSelectionGrips* grips = IKvSelectionGrips::Installed();
  return grips != nullptr && (!grips->IsEmpty(GetDocument()) || !grips->IsExEmpty(GetDocument()));
}

// Takes the highlight off whatever m_selection lists but leaves the list as it is, so it must run
// before ClearSelection; after it there would be no ids left to unhighlight.
void IntelliSelect::ClearGrips() {
  for (const QyDbObjectId& id : m_selection) SetHighlight(id, false);
  if (IKvSelectionGrips* grips = IKvSelectionGrips::Installed()) {
    grips->RemoveAll(GetDocument());
    grips->RemoveAllExGrips(GetDocument());
  }
}

void IntelliSelect::ClearSelection(bool fireEvent, bool keep) {
  // Emptied before the early return, so the handler's own list goes even when there is no database
  // or its set is already empty.
  m_selection.clear();
  QyDbDatabase* database = Database();
  if (database == nullptr || database->imp()->CurSelectEntId().empty()) return;
  // Copied before the clear, because the event has to name the ids that were removed and the set
  // itself no longer holds them.
  const std::vector<QyDbObjectId> removed(database->imp()->CurSelectEntId().begin(),
                                          database->imp()->CurSelectEntId().end());
  database->imp()->ClearCurSelectEntId(keep);
  if (fireEvent) {
    QyEditorImp* editor = QyEditorImp::cast(Kv::qyedEditor());
    if (editor != nullptr)
      editor->FireSelectModified(database, QyArray<QyDbObjectId>(), ToArray(removed), false,
                                 nullptr, nullptr);
  }
}

// The event carries the whole current set beside the changed ids, so callers update the database
// first. The two points are null when no pick or window caused the change.
void IntelliSelect::Fire(const std::vector<QyDbObjectId>& changed, bool added,
                         const QyGePoint3d* first, const QyGePoint3d* second) const {
  QyDbDatabase* database = Database();
  QyEditorImp* editor = QyEditorImp::cast(Kv::qyedEditor());
  if (database == nullptr || editor == nullptr) return;
  QyArray<QyDbObjectId> current;
  database->imp()->CurSelectEntId(current);
  editor->FireSelectModified(database, current, ToArray(changed), added, first, second);
}

// Takes the ids out of both lists, drops their grips and highlight one by one, and sends a single
// event for all of them at the end.
void IntelliSelect::RemoveFromSelection(const std::vector<QyDbObjectId>& ids, bool updateDisplay) {
  QyDbDatabase* database = Database();
  IKvSelectionGrips* grips = IKvSelectionGrips::Installed();
  EraseFrom(m_selection, ids);
  for (const QyDbObjectId& id : ids) {
    if (database != nullptr) database->imp()->RemoveCurSelectEntId(id);
    if (grips != nullptr) {
      grips->RemoveEntityGrips(GetDocument(), id);
      grips->RemoveEntityExGrips(GetDocument(), id);
    }
    SetHighlight(id, false);
  }
  if (grips != nullptr && !ids.empty()) grips->UpdateExGripObject(GetDocument());
  Fire(ids, false, nullptr, nullptr);
  if (updateDisplay && Doc() != nullptr) Doc()->RedrawView();
}

// Expects add and remove to be empty on entry. In alternative mode Ctrl toggles and anything else
// replaces. Otherwise singleSelection replaces, and without it ids are added, or removed with
// Shift. Where ids would replace the selection, Shift keeps the old one and adds to it.
void IntelliSelect::ApplyRules(const std::vector<QyDbObjectId>& ids, bool ctrl, bool shift,
                               bool allowClear, std::vector<QyDbObjectId>& add,
                               std::vector<QyDbObjectId>& remove) {
  const bool alternative = m_switches.alternativeMode;
  const bool replace = alternative ? !ctrl : m_switches.singleSelection;
  QyDbDatabase* database = Database();
  auto selected = [database](const QyDbObjectId& id) {
    return database != nullptr && database->imp()->CurSelectEntId().count(id) != 0;
  };
  if (alternative && ctrl) {
    // If A is selected and B is not, toggling both puts A in remove and B in add; add is then
    // emptied, so A goes and B stays unselected.
    for (const QyDbObjectId& id : ids) (selected(id) ? remove : add).push_back(id);
    // A toggle that removes anything adds nothing.
    if (!remove.empty()) add.clear();
    return;
  }
  // Runs for an empty list of ids as well, so a window that finds nothing still clears the old
  // selection. No event is sent for this clearing.
  if (replace && !shift && allowClear) {
    ClearGrips();
    ClearSelection(false, false);
  }
  if (!replace && shift)
    remove = ids;
  else
    add = ids;
}

void IntelliSelect::AddPicked(const std::vector<QyDbObjectId>& ids, const QyGePoint3d& point) {
  QyDbDatabase* database = Database();
  IKvSelectionGrips* grips = IKvSelectionGrips::Installed();
  const bool browser = GetDocument()->IsBrowner() != 0;
  std::set<QyDbObjectId> shown;
  // Read once before the loop, so it starts as the entities that had grips before this pick.
  if (grips != nullptr) shown = grips->GetGripEntityIds(GetDocument());
  bool exAdded = false;
  MergeInto(m_selection, ids);
  for (const QyDbObjectId& id : ids) {
    if (database != nullptr) database->imp()->AddCurSelectEntId(id, false);
    if (grips != nullptr && m_switches.gripsShown && !browser)
      grips->AddEntityGrips(GetDocument(), id, shown);
    if (grips != nullptr && m_switches.exGripsShown && !browser) {
      grips->AddEntityExGrips(GetDocument(), id);
      exAdded = true;
    }
    SetHighlight(id, true);
  }
  // exAdded is set only where grips was found not null, so the pointer needs no further test here.
  if (exAdded) grips->UpdateExGripObject(GetDocument());
  if (Doc() != nullptr) Doc()->RedrawView();
  Fire(ids, true, &point, &point);
}

bool IntelliSelect::PickAt(const QyGePoint3d& point, QyDbObjectId& picked) const {
  QyDbDatabase* database = Database();
  // The selection call takes its point in user coordinates, so the drawing point is converted
  // first.
  const QyGePoint3d ucs = KplDbgUtils::wcsToUcs(point, database);
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_POINT"), &ucs, nullptr, nullptr, set, nullptr, true, false) != 5100)
    return false;
  // The highest draw order wins; of equal orders the first the point selection returned.
  std::map<int32_t, QyDbObjectId> byOrder;
  int32_t count = 0;
  Kv::qyedSSLength(set, &count);
  for (int32_t i = 0; i < count; ++i) {
    int32_t name[2] = {0, 0};
    QyDbObjectId id;
    if (Kv::qyedSSName(set, i, name) != 5100 || Kv::qydbGetObjectId(id, name) != Qycore::eOk)
      continue;
    if (LayerRefuses(id)) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    // The map sorts by draw order and emplace keeps an existing entry: for orders 3, 7, 7 the last
    // entry is the first entity with 7.
    byOrder.emplace(Kv::GetEnityDrawOrder(entity.object()), id);
  }
  Kv::qyedSSFree(set);
  if (byOrder.empty()) return false;
  picked = byOrder.rbegin()->second;
  return true;
}

// The second try after PickAt: gathers the candidates the whole visible view crosses and asks each
// whether the point selects it. The first that agrees wins, without regard to draw order.
bool IntelliSelect::PickPrecise(const QyGePoint3d& point, QyDbObjectId& picked) const {
  KvDocArx* doc = Doc();
  if (!Kv::IsPreciseSelection() || doc == nullptr) return false;
  QyGePoint3d low, high;
  {
    QyDbObjectPointer<QyDbViewportTableRecord> viewport(doc->GetAcitveViewportId(), QyDb::kForRead);
    if (viewport.openStatus() != Qycore::eOk) return false;
    const QyGePoint2d centre = viewport->centerPoint();
    // Centre (10, 5), width 20 and height 8 give the corners (0, 1) and (20, 9). The block closes
    // the viewport record before the selection starts.
    const double halfWidth = viewport->width() / 2, halfHeight = viewport->height() / 2;
    low = QyGePoint3d(centre.x - halfWidth, centre.y - halfHeight, 0.0);
    high = QyGePoint3d(centre.x + halfWidth, centre.y + halfHeight, 0.0);
  }
  if (KvT::IsZero(low.distanceTo(high), KvBase::kDblEpsilon)) return false;
  // Only the entities the point selection cannot hit inside: fills and custom entities.
  resbuf* filter = Kv::qyutBuildList(5020, _T("HATCH,KvDrawXCustomEntity"), 0);
  KplDbgSelSet set;
  const bool any = set.crossingSelect(KplDbgUtils::wcsToUcs(low, Database()),
                                      KplDbgUtils::wcsToUcs(high, Database()),
                                      filter) == KplDbgSelSet::kSelected;
  // Released ahead of the return below, so the list is freed whether or not anything was found.
  Kv::qyutRelRb(filter);
  if (!any) return false;
  QyArray<QyDbObjectId> ids;
  set.asArray(ids);
  MSG pending{};
  // Mouse moves queued while many candidates are tried are stale: drop them, then give up as
  // soon as a new one arrives.
  if (ids.length() > 49)
    while (PeekMessage(&pending, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
  for (int32_t i = 0; i < ids.length(); ++i) {
    // Looks at the queue at candidates 50, 100 and so on, so the first 50 are tried in any case.
    // PM_NOREMOVE leaves the new move for normal handling, and breaking off counts as finding
    // nothing.
    if (i > 0 && i % 50 == 0 &&
        PeekMessage(&pending, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE))
      break;
    if (LayerRefuses(ids[i])) continue;
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() == Qycore::eOk && entity->isSelect(point)) {
      picked = ids[i];
      return true;
    }
  }
  return false;
}

BOOL IntelliSelect::OnViewLButtonDown(UINT flags, POINT point) {
  KvDocArx* doc = Doc();
  if (!m_enabled || doc == nullptr || doc->IsBrowner() != 0) return FALSE;
  Kv::AddSelectCount();
  const bool ctrl = (flags & MK_CONTROL) != 0, shift = (flags & MK_SHIFT) != 0;
  // Done before the pick, so in alternative mode a press without Ctrl on empty space also drops
  // the old selection. ApplyRules is later told not to clear again.
  if (m_switches.alternativeMode && !ctrl) {
    ClearGrips();
    ClearSelection(false, false);
  }
  Kv::SetActiveDoc(doc);
  KvViewData* view = doc->ViewData();
  const QyGePoint3d at(point.x, point.y, 0.0);
  // Client pixels count down from the top; the view's own y goes up.
  const QyGePoint3d drawing = view != nullptr ? KvTempObjects::ClientToDrawing(*view, at) : at;
  QyDbObjectId picked;
  if (!PickAt(drawing, picked) && !PickPrecise(drawing, picked)) {
    // A miss starts a window selection: the point is kept as the first corner, and the starter, if
    // one is set, is called. The press counts as taken either way.
    m_firstCorner = drawing;
    if (m_windowStarter != nullptr) m_windowStarter(doc);
    return TRUE;
  }
  std::vector<QyDbObjectId> ids;
  if (!AddGroupMembers(picked, Database(), ids)) ids.assign(1, picked);
  std::vector<QyDbObjectId> add, remove;
  ApplyRules(ids, ctrl, shift, !m_switches.alternativeMode, add, remove);
  if (!remove.empty()) RemoveFromSelection(remove, true);
  if (!add.empty()) AddPicked(add, drawing);
  return TRUE;
}

void IntelliSelect::SelectByWindow(double x1, double y1, double x2, double y2, bool ctrl,
                                   bool shift) {
  KvDocArx* doc = Doc();
  if (doc == nullptr) return;
  // Decided from the corners as they were drawn; the min and max below lose the direction.
  const bool crossing = IsCrossing(doc->ViewData(), QyGePoint2d(x1, y1), QyGePoint2d(x2, y2));
  std::unique_ptr<SpaceDataForGet> found(
      // The kernel's search takes the rectangle by its lower and upper corner; the direction is
      // decided above.
      KvDisplay::GetFastSelectData(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                   std::max(y1, y2), doc->DisplayHandle(),
                                   crossing ? SpaceData::kGetCross : SpaceData::kGetWindow, true));
  if (found == nullptr) return;
  std::vector<QyDbObjectId> entries;
  // The units belong to the search result, so their ids are copied out before it is released.
  for (SpaceData::stuGraphUnit* unit = found->Data(); unit != nullptr; unit = unit->resultNext) {
    QyDbObjectId id;
    id.setFromOldId(unit->id);
    entries.push_back(id);
  }
  found.reset();
  // The group look-up is asked only when groups can be selected at all, and only for the first
  // grip-limit entries: past them the candidates are gathered in a plain vector, sorted once.
  const bool groups = GroupSelectionOn(Database());
  // A negative limit is raised to 0 first, as the cast would turn it into a huge size. With a
  // limit of 100 and 250 entries, 100 are looked up in the groups and 150 are taken singly.
  const size_t looked =
      groups ? std::min(entries.size(), static_cast<size_t>(std::max(m_switches.gripLimit, 0L)))
             : 0;
  std::set<QyDbObjectId> grouped;
  for (size_t i = 0; i < looked; ++i) {
    const QyDbObjectId& id = entries[i];
    // An entry that an earlier group already brought in is skipped, so the dictionary is not
    // walked again for it.
    if (grouped.count(id) != 0 || LayerRefuses(id)) continue;
    std::vector<QyDbObjectId> members;
    if (AddGroupMembers(id, Database(), members))
      grouped.insert(members.begin(), members.end());
    else
      grouped.insert(id);
  }
  std::vector<QyDbObjectId> ids(grouped.begin(), grouped.end()), add, remove;
  ids.reserve(ids.size() + entries.size() - looked);
  for (size_t i = looked; i < entries.size(); ++i)
    if (grouped.count(entries[i]) == 0 && !LayerRefuses(entries[i])) ids.push_back(entries[i]);
  SortUnique(ids);
  ApplyRules(ids, ctrl, shift, true, add, remove);
  if (!remove.empty()) RemoveFromSelection(remove, false);
  // The corners go on in the order they were drawn, so listeners can still tell the direction.
  if (!add.empty()) AddWindowed(add, QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y2, 0.0));
}

void IntelliSelect::AddWindowed(const std::vector<QyDbObjectId>& ids, const QyGePoint3d& first,
                                const QyGePoint3d& second) {
  QyDbDatabase* database = Database();
  IKvSelectionGrips* grips = IKvSelectionGrips::Installed();
  KvDocBase* doc = GetDocument();
  const bool browser = doc->IsBrowner() != 0;
  // The size the selection will have, without counting an id twice: 60 selected and 50 new ids, 20
  // of them already in, make 90. It must be worked out before MergeInto, and CountMissing relies
  // on the ids being sorted and unique.
  const long n = static_cast<long>(m_selection.size()) + CountMissing(m_selection, ids);
  // A selection of grip-limit entities or more shows no grips at all.
  if (n >= m_switches.gripLimit && grips != nullptr) grips->RemoveAll(doc);
  bool addGrips = grips != nullptr && n < m_switches.gripLimit && m_switches.gripsShown && !browser;
  const bool addEx = grips != nullptr && m_switches.exGripsShown && !browser;
  std::set<QyDbObjectId> shown;
  if (addGrips) shown = grips->GetGripEntityIds(doc);
  MergeInto(m_selection, ids);
  if (database != nullptr) database->imp()->AddCurSelectEntIds(ids, false);
  for (const QyDbObjectId& id : ids) {
    if (addGrips) {
      grips->AddEntityGrips(doc, id, shown);
      // A second stop inside the loop, by the number of objects that really have grips. Grips
      // already added stay; the extended grips are not bound by the limit.
      if (grips->GripObjectCount(doc) > m_switches.gripLimit) addGrips = false;
    }
    if (addEx) grips->AddEntityExGrips(doc, id);
    SetHighlight(id, true);
  }
  if (addEx) grips->UpdateExGripObject(doc);
  Fire(ids, true, &first, &second);
}

// Selects entities for a caller rather than for a pick, and returns those that could be opened.
// The grips argument alone decides about grips here; neither the gripsShown switch nor the limit
// is asked.
std::vector<QyDbObjectId> IntelliSelect::AddEntities(const std::vector<QyDbObjectId>& ids,
                                                     bool grips, bool keep) {
  QyDbDatabase* database = Database();
  IKvSelectionGrips* gripSet = grips ? IKvSelectionGrips::Installed() : nullptr;
  std::set<QyDbObjectId> shown;
  if (gripSet != nullptr) shown = gripSet->GetGripEntityIds(GetDocument());
  std::vector<QyDbObjectId> added;
  for (const QyDbObjectId& id : ids) {
    {
      CDesableNodifyObjectModify quiet;
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      // An erased entity or one that is no entity is left out.
      if (entity.openStatus() != Qycore::eOk) continue;
      entity->highlight(QyDbFullSubentPath::kNullSubent, false);
    }
    added.push_back(id);
    if (database != nullptr) database->imp()->AddCurSelectEntId(id, keep);
    if (gripSet != nullptr) gripSet->AddEntityGrips(GetDocument(), id, shown);
  }
  MergeInto(m_selection, added);
  Fire(added, true, nullptr, nullptr);
  return added;
}

BOOL IntelliSelect::OnCmdEditMsg(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != static_cast<WPARAM>(VK_ESCAPE)) return FALSE;
  // With nothing to clear, Escape is not taken and stays available to other handlers.
  if (!HasSelectionOrGrips()) return FALSE;
  ClearGrips();
  ClearSelection(true, false);
  if (Doc() != nullptr) Doc()->RedrawView();
  return TRUE;
}
