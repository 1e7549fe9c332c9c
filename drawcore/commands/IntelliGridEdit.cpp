#include "drawcore/commands/IntelliGridEdit.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/global/KvCoordinateSystem.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/commands/KvGripEditFocusObject.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/commands/KvGripObject.h"
#include "drawcore/commands/KvGripOpt.h"
#include "drawcore/core/KvDrawData.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "kernel/core/KvKernel.h"
#include "kernel/desktop/KvCursorPosPrecisionMag.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/AtlTypes.h"

namespace {
constexpr double kNoAnchor = -100.0;

KvViewData* CurrentViewData(KvDocBase* document) {
  return document != nullptr ? KvDisplay::TraitsViewData(document->DisplayHandle()) : nullptr;
}

QyGePoint2d ViewPointOf(const KvGripObject& grip) {
  KvViewData* view = grip.GetViewData();
  if (view == nullptr) return QyGePoint2d(0.0, 0.0);
  const QyGePoint3d v = KvTempObjects::DrawingToClient(*view, grip.GripPoint());
  return QyGePoint2d(v.x, v.y);
}

bool CursorHeld() { return !KvDrawData::Get().corelDrawMode; }
}  // namespace

IntelliGridEdit::~IntelliGridEdit() { m_picked.clear(); }

BOOL IntelliGridEdit::OnViewMouseMove(UINT flags, POINT point) {
  return OnViewMouseMove(flags, QyGePoint2d(point.x, point.y)) != 0 ? TRUE : FALSE;
}

BOOL IntelliGridEdit::OnViewLButtonDown(UINT flags, POINT point) {
  return OnViewLButtonDown(flags, QyGePoint2d(point.x, point.y)) != 0 ? TRUE : FALSE;
}

void IntelliGridEdit::Repaint() {
  KvDocBase* document = GetDocument();
  if (document == nullptr) return;
  KvDisplay::UpdateDisplay(document, document->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true,
                           false);
}

void IntelliGridEdit::ClearHoverFocus() {
  if (m_focus == nullptr) return;
  if (KvDocBase* document = GetDocument())
    KvTempDisplayObjectControl::Del(document->DisplayHandle(),
                                    &KvGripEditFocusObject::classKvGripEditFocusObject);
  m_focus = nullptr;
  Repaint();
  m_offsetX = m_offsetY = m_anchorX = m_anchorY = kNoAnchor;
}

void IntelliGridEdit::ShowHoverFocus(const KvGripObject& grip) {
  if (m_focus != nullptr && GetDocument() != nullptr)
    KvTempDisplayObjectControl::Del(GetDocument()->DisplayHandle(),
                                    &KvGripEditFocusObject::classKvGripEditFocusObject);
  m_focus = new KvGripEditFocusObject(grip);
  // The list owns the highlight; a refused append has deleted it already.
  if (!KvTempDisplayObjectControl::Append(m_focus, false)) m_focus = nullptr;
  Repaint();
  m_offsetX = m_offsetY = 0.0;
  const QyGePoint2d anchor = ViewPointOf(grip);
  m_anchorX = anchor.x;
  m_anchorY = anchor.y;
}

int64_t IntelliGridEdit::OnViewMouseMove(UINT, const QyGePoint2d& cursor) {
  KvDocBase* document = GetDocument();
  if (document == nullptr || document->DisplayHandle() == nullptr) return 0;
  KvViewData* view = CurrentViewData(document);
  if (view == nullptr) return 0;
  // Every grip of the list is of its display: the view and the box size hold for all.
  const int size = GetGripSize(document->DisplayHandle(), document);
  KvGripObject* hit = nullptr;
  double nearest = 0.0;
  for (KvTempDisplayObject* object : KvTempDisplayObjectControl::Get(
           document->DisplayHandle(), &KvGripObject::classKvGripObject)) {
    auto* grip = static_cast<KvGripObject*>(object);
    double distance = 0.0;
    if (!GripHitTest(*view, size, grip->GripPoint(), cursor, distance)) continue;
    if (hit == nullptr || distance < nearest) {
      hit = grip;
      nearest = distance;
    }
  }
  if (hit == nullptr) {
    ClearHoverFocus();
    return 0;
  }
  const POINT hitPixel = GripPixelOf(hit->GetDisplayHandle(), hit->GripPoint());
  bool same = false;
  if (m_focus != nullptr) {
    const KvGripObject& focused = m_focus->Grip();
    const POINT focusPixel = GripPixelOf(focused.GetDisplayHandle(), focused.GripPoint());
    same = std::abs(hitPixel.x - focusPixel.x) < 4 && std::abs(hitPixel.y - focusPixel.y) < 4;
  }
  if (same) {
    if (m_anchorX == kNoAnchor) return 0;
    if (cursor.x == m_anchorX && cursor.y == m_anchorY) return 0;
    m_offsetX += cursor.x - std::trunc(m_anchorX);
    m_offsetY += cursor.y - std::trunc(m_anchorY);
    const int h = GetGripSize(hit) / 2 + 1;
    if (std::abs(m_offsetX) > h || std::abs(m_offsetY) > h) {
      if (CursorHeld())
        KvCursorPosPrecisionMag::SetCursorPos(
            document,
            QyGePoint2d(std::trunc(m_anchorX) + m_offsetX, std::trunc(m_anchorY) + m_offsetY));
      m_offsetX = m_offsetY = m_anchorX = m_anchorY = kNoAnchor;
      return 1;
    }
  } else {
    ShowHoverFocus(*hit);
  }
  if (CursorHeld() && m_focus != nullptr)
    KvCursorPosPrecisionMag::SetCursorPos(document, ViewPointOf(m_focus->Grip()));
  return 1;
}

void IntelliGridEdit::SendGridEdit() {
  auto* document = dynamic_cast<KvDocArx*>(GetDocument());
  Kv::qyDocManager()->sendStringToExecute(document != nullptr ? document->QyApDoc() : nullptr,
                                          _T("GridEdit"), true, false, false);
}

int64_t IntelliGridEdit::OnViewLButtonDown(UINT, const QyGePoint2d& cursor) {
  KvDocBase* document = GetDocument();
  KvViewData* view = CurrentViewData(document);
  if (view == nullptr) return 0;
  const QyGePoint3d d = KvTempObjects::ClientToDrawing(*view, QyGePoint3d(cursor.x, cursor.y, 0.0));
  m_base = QyGePoint3d(d.x, d.y, 0.0);
  Kv::SetActiveDoc(document);
  std::vector<KvGripObject*> grips;
  if (KvGripOpt(document).GetGripsAtPoint(cursor, grips)) {
    m_picked.clear();
    // The first grip of an entity wins: an entity moves by one grip only.
    for (KvGripObject* grip : grips) m_picked.emplace(grip->EntityId(), grip->GripIndex());
    m_base = grips.front()->GripPoint();
    ClearHoverFocus();
    SendGridEdit();
    return 1;
  }
  if (Kv::IsEnablePermanentGrid() && PickPermanentGrips(cursor)) return 1;
  return 0;
}

bool IntelliGridEdit::PickPermanentGrips(const QyGePoint2d& cursor) {
  KvDocBase* document = GetDocument();
  KvViewData* view = CurrentViewData(document);
  if (view == nullptr) return false;
  const int l = GetGripSize(document->DisplayHandle(), document) / 2 + 2;
  const double d = l * view->VlongToDlong(1.0);
  const QyGePoint3d first =
      Kv::wcsToUcs(QyGePoint3d(m_base.x - d, m_base.y - d, m_base.z), nullptr);
  const QyGePoint3d second =
      Kv::wcsToUcs(QyGePoint3d(m_base.x + d, m_base.y + d, m_base.z), nullptr);
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_C"), &first, &second, nullptr, set) != 5100) return false;
  std::set<QyDbObjectId> ids;
  int32_t count = 0;
  Kv::qyedSSLength(set, &count);
  for (int32_t i = 0; i < count; ++i) {
    int32_t name[2] = {0, 0};
    QyDbObjectId id;
    if (Kv::qyedSSName(set, i, name) == 5100 && Kv::qydbGetObjectId(id, name) == Qycore::eOk &&
        id.isValid())
      ids.insert(id);
  }
  Kv::qyedSSFree(set);

  struct Candidate {
    double t;
    QyDbObjectId id;
    int index;
    QyGePoint3d point;
  };
  std::vector<Candidate> candidates;
  const POINT c{static_cast<LONG>(std::trunc(cursor.x)), static_cast<LONG>(std::trunc(cursor.y))};
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.object() == nullptr || entity->isA()->IsSystemEntity()) continue;
    QyArray<QyGePoint3d> points;
    QyArray<int> modes;
    QyArray<int> geometry;
    if (entity->getGripPoints(points, modes, geometry) != Qycore::eOk) continue;
    for (int i = 0; i < points.length(); ++i) {
      QyDbGridPointData* data = entity->getGripPointData(i);
      if (data == nullptr) continue;
      if (data->IsPermanentGrid()) {
        const QyGePoint3d g = KvTempObjects::DrawingToClient(*view, points[i]);
        const int gx = static_cast<int>(std::trunc(g.x));
        const int gy = static_cast<int>(std::trunc(g.y));
        if (CRect(gx - l, gy - l, gx + l, gy + l).PtInRect(c))
          candidates.push_back({std::hypot(g.x - cursor.x, g.y - cursor.y), id, i, points[i]});
      }
      delete data;
    }
  }
  if (candidates.empty()) return false;
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.t < b.t; });
  m_picked.clear();
  m_picked.emplace(candidates.front().id, candidates.front().index);
  m_base = candidates.front().point;
  for (size_t i = 1; i < candidates.size(); ++i)
    if (KvT::IsEqual(candidates[i].t, candidates.front().t, KvBase::kDblEpsilon))
      m_picked.emplace(candidates[i].id, candidates[i].index);
  ClearHoverFocus();
  SendGridEdit();
  return true;
}
