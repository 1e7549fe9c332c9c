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
#include "kernel/desktop/KvDisplayCallUp.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"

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

// The drawing area that holds every grip point whose box can hold the cursor: the box of the
// drawing points of a square two pixels wider on each side than the grip box around the
// cursor's pixel, so that most grips are passed over without their pixel being worked out.
// False when the view's mapping does not keep straight lines (the midpoint test), where every
// grip is tested.
struct DrawingBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool Holds(const QyGePoint3d& p) const {
    return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY;
  }
};

bool CursorDrawingBox(const KvViewData& view, int size, const QyGePoint2d& cursor,
                      DrawingBox& box) {
  const double reach = static_cast<int>(size * 0.5) + 2;
  const double x = std::trunc(cursor.x), y = std::trunc(cursor.y);
  const QyGePoint3d corners[4] = {
      KvTempObjects::ClientToDrawing(view, QyGePoint3d(x - reach, y - reach, 0.0)),
      KvTempObjects::ClientToDrawing(view, QyGePoint3d(x + reach, y - reach, 0.0)),
      KvTempObjects::ClientToDrawing(view, QyGePoint3d(x + reach, y + reach, 0.0)),
      KvTempObjects::ClientToDrawing(view, QyGePoint3d(x - reach, y + reach, 0.0))};
  const QyGePoint3d centre = KvTempObjects::ClientToDrawing(view, QyGePoint3d(x, y, 0.0));
  const double span = corners[0].distanceTo(corners[2]);
  const QyGePoint3d middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                           0.0);
  if (!std::isfinite(span) || span <= 0.0 || centre.distanceTo(middle) > span * 1e-9) return false;
  box.minX = box.maxX = corners[0].x;
  box.minY = box.maxY = corners[0].y;
  for (const QyGePoint3d& c : corners) {
    box.minX = std::min(box.minX, c.x);
    box.maxX = std::max(box.maxX, c.x);
    box.minY = std::min(box.minY, c.y);
    box.maxY = std::max(box.maxY, c.y);
  }
  return true;
}

// The pixels a grip box covers: its outline takes the right and bottom edges too.
RECT BoxPixels(const RECT& box) { return RECT{box.left, box.top, box.right + 1, box.bottom + 1}; }

bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool SameBox(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Puts back what the view shows inside the grip box `box` once the highlight over it is gone,
// without repainting the view: a grip box hides everything under it, so the top grip with that
// box is drawn again and, in the list's order, every grip above it that overlaps what is being
// drawn again. False, with nothing drawn, when no grip has that box or an object of another kind
// lies above it: only a full repaint restores those.
bool RedrawGripsOver(KvDocBase* document, const RECT& box) {
  void* handle = document->DisplayHandle();
  CDC* dc = document->GetViewDC();
  if (handle == nullptr || dc == nullptr) return false;
  const std::vector<KvTempDisplayObject*> objects = KvTempDisplayObjectControl::Get(handle);
  std::vector<RECT> boxes(objects.size());
  size_t top = objects.size();
  for (size_t i = 0; i < objects.size(); ++i) {
    if (objects[i]->GetRuntimeClass() != &KvGripObject::classKvGripObject) {
      if (top != objects.size()) return false;
      continue;
    }
    boxes[i] = GetGripRect(objects[i], static_cast<KvGripObject*>(objects[i])->GripPoint());
    if (SameBox(boxes[i], box)) top = i;
  }
  if (top == objects.size()) return false;
  std::vector<RECT> drawn{BoxPixels(box)};
  objects[top]->Draw(dc);
  for (size_t i = top + 1; i < objects.size(); ++i) {
    const RECT pixels = BoxPixels(boxes[i]);
    if (std::none_of(drawn.begin(), drawn.end(),
                     [&pixels](const RECT& r) { return Overlaps(r, pixels); }))
      continue;
    objects[i]->Draw(dc);
    drawn.push_back(pixels);
  }
  return true;
}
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

void IntelliGridEdit::TellDisplayUpdated() {
  KvDocBase* document = GetDocument();
  if (document != nullptr)
    Kv::SystemEventCallUpDisplayFunManager().FireCallUpDisplayFun(document->DisplayHandle(), true,
                                                                  false);
}

bool IntelliGridEdit::RemoveFocus() {
  KvDocBase* document = GetDocument();
  if (m_focus == nullptr || document == nullptr) {
    m_focus = nullptr;
    return true;
  }
  const RECT box = GetGripRect(m_focus, m_focus->Grip().GripPoint());
  KvTempDisplayObjectControl::Del(document->DisplayHandle(),
                                  &KvGripEditFocusObject::classKvGripEditFocusObject);
  m_focus = nullptr;
  return RedrawGripsOver(document, box);
}

// A change of focus repaints only the grip boxes involved: the view over thousands of grips
// would draw every one of them again on each move onto or off a grip. Whoever listens for the
// display's updates still hears one.
void IntelliGridEdit::ClearHoverFocus() {
  if (m_focus == nullptr) return;
  if (RemoveFocus())
    TellDisplayUpdated();
  else
    Repaint();
  m_offsetX = m_offsetY = m_anchorX = m_anchorY = kNoAnchor;
}

void IntelliGridEdit::ShowHoverFocus(const KvGripObject& grip) {
  const bool restored = RemoveFocus();
  m_focus = new KvGripEditFocusObject(grip);
  // The list owns the highlight; a refused append has deleted it already.
  if (!KvTempDisplayObjectControl::Append(m_focus, false)) m_focus = nullptr;
  // The highlight is the last of the list, so drawn over the view as it stands it shows what a
  // repaint would.
  CDC* dc = GetDocument() != nullptr ? GetDocument()->GetViewDC() : nullptr;
  if (restored && dc != nullptr) {
    if (m_focus != nullptr) m_focus->Draw(dc);
    TellDisplayUpdated();
  } else {
    Repaint();
  }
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
  DrawingBox near;
  const bool boxed = CursorDrawingBox(*view, size, cursor, near);
  for (KvTempDisplayObject* object : KvTempDisplayObjectControl::Get(
           document->DisplayHandle(), &KvGripObject::classKvGripObject)) {
    auto* grip = static_cast<KvGripObject*>(object);
    if (boxed && !near.Holds(grip->GripPoint())) continue;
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
    // A locked entity shows no grips when selected; its permanent ones must not drag it either.
    if (!KvGripOpt::IsGripEditable(*entity.object())) continue;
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
