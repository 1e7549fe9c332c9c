/*
 * A display handle is a heap record cast to void*, and the functions here build it, read it and
 * take it apart. InitDisplay allocates the record with its space data and view data, the accessors
 * cast the handle back, and Release destroys all three. Before space data is emptied or destroyed
 * the registered watchers are told, so that they can let go of what they built from it. The record
 * also carries display settings and a stale flag that InvalidateAllBufer raises and
 * ValidateAllBufer lowers.
 */
#include "kernel/display/KvDisplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDispalyTable.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/display/KvViewBase.h"
#include "kernel/view/KvViewCamera2d.h"
#include "kernel/view/KvViewCamera3d.h"
#include "kernel/view/KvViewData.h"

namespace {

// What a display handle points to.
struct DisplayRecord {
  // Borrowed: Release deletes the space data and the view data but leaves the view alone.
  KvViewBase* view;
  SpaceData* spaceData;
  KvViewData* viewData;
  bool showWidth = false;
  double showWidthScale = 1.0;
  // Units changed since the view was last painted whole.
  bool stale = false;
};

// The cast checks nothing: the handle must come from InitDisplay and not yet be released. Null
// stays null, which the callers that test the record rely on.
DisplayRecord* RecordOf(void* handle) { return static_cast<DisplayRecord*>(handle); }

KvDisplay::SpaceResetListener g_spaceResetListener = nullptr;

// Displays live on the thread of their views, as the watchers do. Never destroyed: a watcher
// may take itself out as the process ends, after the statics of this library are gone.
std::vector<KvDisplay::SpaceDataWatcher*>& Watchers() {
  static auto* watchers = new std::vector<KvDisplay::SpaceDataWatcher*>();
  return *watchers;
}

void TellWatchers(void* handle) {
  // A copy: a watcher may take itself out as it is told.
  const std::vector<KvDisplay::SpaceDataWatcher*> watchers = Watchers();
  // The copy fixes who can be told, and the lookup in the live list skips a watcher that an
  // earlier one removed during this round. With A, B and C listed, if A takes out B, only A and C
  // are called. A watcher added during the round waits for the next one.
  for (KvDisplay::SpaceDataWatcher* watcher : watchers)
    if (std::find(Watchers().begin(), Watchers().end(), watcher) != Watchers().end())
      watcher->SpaceDataGoing(handle);
}

}  // namespace

void* KvDisplay::InitDisplay(KvViewBase* view, KvDispalyTable* table) {
  // The record comes first because the view data is constructed with its address; the two null
  // pointers are filled in below.
  auto* record = new DisplayRecord{view, nullptr, nullptr};
  double width = 500.0;
  double height = 500.0;
  KvViewCamera2d* camera2d = nullptr;
  KvViewCamera3d* camera3d = nullptr;
  if (view != nullptr) {
    const KvRect frame = view->getFramePostion();
    width = static_cast<double>(frame.right) - static_cast<double>(frame.left);
    height = static_cast<double>(frame.bottom) - static_cast<double>(frame.top);
    camera2d = view->get2dCamera();
    camera3d = view->get3dCamera();
  }
  record->spaceData = new SpaceData(false, table);
  // A frame with left and right both at 10 has width 0, which becomes 2, so the view data is not
  // given an empty side. Each side is tested on its own: 0 by 300 becomes 2 by 300.
  if (KvT::IsZero(width, KvBase::kDblEpsilon)) width = 2.0;
  if (KvT::IsZero(height, KvBase::kDblEpsilon)) height = 2.0;
  record->viewData = new KvViewData(record, false, width, height, camera2d, camera3d);
  return record;
}

void KvDisplay::Release(void* handle) {
  DisplayRecord* record = RecordOf(handle);
  if (record == nullptr) return;
#ifndef KV_SERVER_FAMILY
  // What the desktop kernel keeps for a display (its temporary objects) goes with it, while the
  // display's data still stands; a display released as the process ends may outlive the
  // kernel's record of reactors.
  if (KvSystemEventManager* events = KernelData::Instance().m_systemEventManager)
    events->FireBeginDestoryDispalyHandle(handle);
#endif
  // The watchers get only the handle, so they must be called while the record and its space data
  // can still be reached through it.
  TellWatchers(handle);
  delete record->spaceData;
  delete record->viewData;
  delete record;
}

KvViewBase* KvDisplay::TraitsView(void* handle) {
  return handle != nullptr ? RecordOf(handle)->view : nullptr;
}

// Unlike TraitsView this does not test for null; the callers in this file check the handle first.
SpaceData* KvDisplay::TraitsSearchSpace(void* handle) { return RecordOf(handle)->spaceData; }

KvViewData* KvDisplay::ViewData(void* handle) { return RecordOf(handle)->viewData; }

KvViewData* KvDisplay::TraitsViewData(void* handle) { return RecordOf(handle)->viewData; }

void KvDisplay::SetSpaceResetListener(SpaceResetListener listener) {
  g_spaceResetListener = listener;
}

void KvDisplay::AddSpaceDataWatcher(SpaceDataWatcher* watcher) {
  if (watcher != nullptr &&
      std::find(Watchers().begin(), Watchers().end(), watcher) == Watchers().end())
    Watchers().push_back(watcher);
}

void KvDisplay::RemoveSpaceDataWatcher(SpaceDataWatcher* watcher) {
  std::erase(Watchers(), watcher);
}

bool KvDisplay::ReSetSpaceData(void* handle) {
  SpaceData* space = handle != nullptr ? TraitsSearchSpace(handle) : nullptr;
  if (space == nullptr) return false;
  // Both notifications come before the reset, and they have gone out even when ReSet then fails
  // and the call answers false. In that case deferred insertion is not switched on.
  if (g_spaceResetListener != nullptr) g_spaceResetListener(handle);
  TellWatchers(handle);
  if (!space->ReSet()) return false;
  // A regeneration follows: its units wait and go into the search space together, place by
  // place, when the display data is first read. The search space ends as if each unit had
  // gone in on its own, so every query answers as before.
  space->DeferInsertion(true);
  return true;
}

bool KvDisplay::RemoveSpaceData(SpaceData::stuGraphUnit* unit, void* handle) {
  SpaceData* space = handle != nullptr ? TraitsSearchSpace(handle) : nullptr;
  if (space != nullptr && unit != nullptr) space->DelGrapUnitAndPriPubConnection(unit);
  return true;
}

bool KvDisplay::SetEntityDisplayDataVirtualFalg(SpaceData::stuGraphUnit* unit, bool isVirtual) {
  if (unit != nullptr) SpaceData::SetEntityDisplayDataVirtualFalg(unit, isVirtual);
  return true;
}

float KvDisplay::GetCursorRectWidth(KvViewBase* view) {
  if (view != nullptr && view->GetDoc() != nullptr) return view->GetDoc()->CursorRectWidth();
  return Kv::DefaultCursorRectWidth();
}

int KvDisplay::GetDisplayDataAndVirtual3d(QyGePoint3d minPoint, QyGePoint3d maxPoint,
                                          std::vector<SpaceData::stuGraphUnit*>& result,
                                          SpaceData::stuGraphUnit*& virtualHead, void* handle,
                                          uint32_t count) {
  // Cleared ahead of the checks, so an early return of 0 leaves no old chain in virtualHead;
  // result is not touched on that path.
  virtualHead = nullptr;
  if (handle == nullptr || ViewData(handle) == nullptr || TraitsSearchSpace(handle) == nullptr)
    return 0;
  return TraitsSearchSpace(handle)->GetForDisplayAndVirtual(minPoint.x, minPoint.y, minPoint.z,
                                                            maxPoint.x, maxPoint.y, maxPoint.z,
                                                            result, virtualHead, count);
}

bool KvDisplay::GetDisplayDataAndVirtual(QyGePoint3d, QyGePoint3d,
                                         std::vector<SpaceData::stuGraphUnit*>&,
                                         SpaceData::stuGraphUnit*&, void*, uint32_t) {
  return false;
}

void KvDisplay::UpdateDisplay(KvDocBase*, void*, KvDrawGL*, KvDrawGL*) {}

bool KvDisplay::InvalidateAllBufer(void* handle) {
  // A null handle is skipped and still answers true. The flag stays raised until ValidateAllBufer
  // lowers it, so several changes before a repaint count as one.
  if (DisplayRecord* record = RecordOf(handle)) record->stale = true;
  return true;
}

bool KvDisplay::IsAllBuferInvalid(void* handle) {
  const DisplayRecord* record = RecordOf(handle);
  return record != nullptr && record->stale;
}

void KvDisplay::ValidateAllBufer(void* handle) {
  if (DisplayRecord* record = RecordOf(handle)) record->stale = false;
}

#ifndef KV_SERVER_FAMILY
bool KvDisplay::InvalidateTempObjectBufer(void* handle) { return handle != nullptr; }

bool KvDisplay::SetIsShowWidth(void* handle, bool show) {
  DisplayRecord* record = RecordOf(handle);
  if (record == nullptr) return false;
  const bool previous = record->showWidth;
  record->showWidth = show;
  return previous;
}

bool KvDisplay::IsShowWidth(void* handle) {
  const DisplayRecord* record = RecordOf(handle);
  return record != nullptr && record->showWidth;
}

void KvDisplay::SetShowWidthScale(void* handle, double scale) {
  if (DisplayRecord* record = RecordOf(handle)) record->showWidthScale = scale;
}

double KvDisplay::GetShowWidthScale(void* handle) {
  const DisplayRecord* record = RecordOf(handle);
  return record != nullptr ? record->showWidthScale : 1.0;
}

uint32_t KvDisplay::GetBkColor(void* handle) {
  const DisplayRecord* record = RecordOf(handle);
  return record != nullptr && record->viewData != nullptr ? record->viewData->GetBkColor() : 0;
}

uint32_t KvDisplay::SetBkColor(void* handle, uint32_t colour) {
  // The const covers the record's own members, not the view data it points to, so the colour can
  // still be set through it.
  const DisplayRecord* record = RecordOf(handle);
  // 0 is also the value of black, so the answer alone does not tell a missing view data from a
  // display that was black.
  if (record == nullptr || record->viewData == nullptr) return 0;
  const uint32_t before = record->viewData->GetBkColor();
  record->viewData->SetBkColor(colour);
  return before;
}
#endif
