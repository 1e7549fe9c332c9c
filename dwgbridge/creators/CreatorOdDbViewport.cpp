/*
 * Viewports are copied setting by setting in both directions, with on/off states going through a
 * small helper that calls one of two setters. The write appends the viewport to its block before
 * copying the settings, whereas the read passes its block along only after them. A non-rectangular
 * clip entity is not linked here: both directions hand the pair of ids to the converter's
 * lastReplaceId object, which needs the new viewport to have an object id by then. A PDF export
 * changes some of the written values.
 */
#include "dwgbridge/creators/CreatorOdDbViewport.h"

#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/layout/QyDbViewport.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/converter/KvOptLastReplaceId.h"
#include "dwgbridge/sdk/OdDbViewport.h"
#include "dwgbridge/values/KvGeConvert.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/win/Debug.h"

namespace {

// An increment is written only when both components are set.
bool IsSetIncrement(const QyGeVector2d& v) {
  // (10, 10) counts as set, while (10, 0) and (0, 0) do not; a component counts as zero within
  // kDblEpsilon.
  return !KvT::IsZero(v.x, KvBase::kDblEpsilon) && !KvT::IsZero(v.y, KvBase::kDblEpsilon);
}

}  // namespace

QyDbEntity* CreatorOdDbViewport::GetKvEntity(OdDbEntity* entity, QyDbBlockTableRecord* block) {
  OdDbViewportPtr od = OdDbEntityPtr(entity);
  // The unique_ptr owns the viewport until the last line, so an error thrown on the way frees it.
  auto qy = std::make_unique<QyDbViewport>();
  qy->setCustomScale(od->customScale());
  qy->setHeight(od->height());
  qy->setWidth(od->width());
  qy->setCenterPoint(KvGe::ToQy(od->centerPoint()));
  qy->setViewTarget(KvGe::ToQy(od->viewTarget()));
  qy->setViewDirection(KvGe::ToQy(od->viewDirection()));
  qy->setViewHeight(od->viewHeight());
  qy->setViewCenter(KvGe::ToQy(od->viewCenter()));
  qy->setTwistAngle(od->twistAngle());
  if (od->isNonRectClipOn()) {
    qy->setNonRectClipOn();
  } else {
    qy->setNonRectClipOff();
  }
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  od->getUcs(origin, xAxis, yAxis);
  qy->setUcs(KvGe::ToQy(origin), KvGe::ToQy(xAxis), KvGe::ToQy(yAxis));
  qy->setSnapBasePoint(KvGe::ToQy(od->snapBasePoint()));
  // Increments are read as they are, zeros included; the test for set increments applies only to
  // writing.
  qy->setSnapIncrement(QyGeVector2d(od->snapIncrement().x, od->snapIncrement().y));
  qy->setGridIncrement(QyGeVector2d(od->gridIncrement().x, od->gridIncrement().y));
  qy->setLensLength(od->lensLength());
  qy->setFrontClipDistance(od->frontClipDistance());
  qy->setBackClipDistance(od->backClipDistance());
  qy->setSnapAngle(od->snapAngle());
  qy->setCircleSides(od->circleSides());

  // The lambdas below capture this plain pointer; ownership stays with the unique_ptr.
  QyDbViewport* v = qy.get();
  // The states have a pair of setters instead of one taking a bool, so the helper calls exactly
  // one of the two. The object's state is thus set explicitly even when it is off.
  auto both = [](bool on, auto&& setOn, auto&& setOff) { on ? setOn() : setOff(); };
  both(
      od->isPerspectiveOn(), [v] { v->setPerspectiveOn(); }, [v] { v->setPerspectiveOff(); });
  both(
      od->isFrontClipOn(), [v] { v->setFrontClipOn(); }, [v] { v->setFrontClipOff(); });
  both(
      od->isBackClipOn(), [v] { v->setBackClipOn(); }, [v] { v->setBackClipOff(); });
  both(
      od->isUcsFollowModeOn(), [v] { v->setUcsFollowModeOn(); }, [v] { v->setUcsFollowModeOff(); });
  both(
      od->isFrontClipAtEyeOn(), [v] { v->setFrontClipAtEyeOn(); },
      [v] { v->setFrontClipAtEyeOff(); });
  both(
      od->isUcsIconVisible(), [v] { v->setUcsIconVisible(); }, [v] { v->setUcsIconInvisible(); });
  both(
      od->isUcsIconAtOrigin(), [v] { v->setUcsIconAtOrigin(); }, [v] { v->setUcsIconAtCorner(); });
  both(
      od->isFastZoomOn(), [v] { v->setFastZoomOn(); }, [v] { v->setFastZoomOff(); });
  both(
      od->isSnapOn(), [v] { v->setSnapOn(); }, [v] { v->setSnapOff(); });
  both(
      od->isGridOn(), [v] { v->setGridOn(); }, [v] { v->setGridOff(); });
  both(
      od->isSnapIsometric(), [v] { v->setSnapIsometric(); }, [v] { v->setSnapStandard(); });
  both(
      od->hiddenLinesRemoved(), [v] { v->showHiddenLines(); }, [v] { v->removeHiddenLines(); });
  both(
      od->isLocked(), [v] { v->setLocked(); }, [v] { v->setUnlocked(); });
  both(
      od->isOn(), [v] { v->setOn(); }, [v] { v->setOff(); });
  qy->setPlotStyleSheet(KvOdText::ToCString(od->plotStyleSheet()));
  qy->setRenderMode(od->renderMode());
  qy->setBrightness(od->brightness());
  qy->setContrast(od->contrast());

  // The common data must come before the clip step, which reads the object id; a viewport that
  // still has no id by then gets no clip entry.
  ReadEntityDataOd2Kv(qy.get(), od.get(), block, false, true);
  if (!od->nonRectClipEntityId().isNull() && !qy->objectId().isNull() &&
      m_pConverter->lastReplaceId() != nullptr) {
    // The new viewport's id is paired with the clip entity's kit id, not with a converted one.
    m_pConverter->lastReplaceId()->AddViewportClipOd2Qy(qy->objectId(), od->nonRectClipEntityId());
  }
  OdGeExtents3d extents;
  // A viewport whose extents the kit cannot give is marked as not valid but still returned.
  if (od->getGeomExtents(extents) != eOk) qy->setIsValid(false);
  return qy.release();
}

OdSmartPtr<OdDbEntity> CreatorOdDbViewport::GetOdEntity(QyDbEntity* entity,
                                                        OdDbBlockTableRecord* block) {
  auto* qy = QyDbViewport::cast(entity);
  if (qy == nullptr) return OdSmartPtr<OdDbEntity>();
  OdDbViewportPtr od = OdDbViewport::createObject();
  // Defaults go in first: they are what remains for increments that are not set and for settings
  // not reached after an error.
  od->setDatabaseDefaults(m_pConverter->odDatabase());
  const bool pdf = m_pConverter->pdfExportMark() != 0;
  // Both flags are true for an ordinary write and false for a PDF export.
  ReadEntityDataKv2Od(qy, od.get(), block, !pdf, !pdf);
  // If the common data step has not appended the viewport, it is done here, before the settings.
  // An error further down therefore leaves a viewport that is already in the block.
  if (!m_bAppended && block != nullptr) {
    m_pConverter->addOdObjectKeepHandle(qy, od.get());
    block->appendOdDbEntity(od.get());
    m_bAppended = true;
  }
  // One try block spans the settings, so the first error skips those after it. The values set
  // before it stay, and the viewport is still returned.
  try {
    od->setHeight(qy->height());
    od->setWidth(qy->width());
    od->setCenterPoint(KvGe::ToOd(qy->centerPoint()));
    od->setViewTarget(KvGe::ToOd(qy->viewTarget()));
    const QyGeVector3d direction = qy->viewDirection();
    // A direction equal to kIdentity is replaced by (0, 0, 1), the plan view from above.
    od->setViewDirection(direction == QyGeVector3d::kIdentity ? OdGeVector3d(0, 0, 1)
                                                              : KvGe::ToOd(direction));
    od->setViewHeight(qy->viewHeight());
    od->setViewCenter(KvGe::ToOd(qy->viewCenter()));
    od->setTwistAngle(qy->twistAngle());
    if (qy->isNonRectClipOn()) {
      od->setNonRectClipOn();
    } else {
      od->setNonRectClipOff();
    }
    QyGePoint3d origin;
    QyGeVector3d xAxis, yAxis;
    qy->getUcs(origin, xAxis, yAxis);
    od->setUcs(KvGe::ToOd(origin), KvGe::ToOd(xAxis), KvGe::ToOd(yAxis));
    od->setSnapBasePoint(KvGe::ToOd(qy->snapBasePoint()));
    const QyGeVector2d snap = qy->snapIncrement();
    // A snap of (10, 0) is not written, so the kit viewport keeps its default increment; the grid
    // below follows the same rule.
    if (IsSetIncrement(snap)) od->setSnapIncrement(OdGePoint2d(snap.x, snap.y));
    const QyGeVector2d grid = qy->gridIncrement();
    if (IsSetIncrement(grid)) od->setGridIncrement(OdGePoint2d(grid.x, grid.y));
    od->setLensLength(qy->lensLength());
    od->setFrontClipDistance(qy->frontClipDistance());
    od->setBackClipDistance(qy->backClipDistance());
    od->setSnapAngle(qy->snapAngle());
    // The kit takes a 16-bit number here, as it does for the render mode below.
    od->setCircleSides(static_cast<int16_t>(qy->circleSides()));
    OdDbViewport* k = od.get();
    // The same helper as in GetKvEntity, now with the kit viewport as the target.
    auto both = [](bool on, auto&& setOn, auto&& setOff) { on ? setOn() : setOff(); };
    both(
        qy->isPerspectiveOn(), [k] { k->setPerspectiveOn(); }, [k] { k->setPerspectiveOff(); });
    both(
        qy->isFrontClipOn(), [k] { k->setFrontClipOn(); }, [k] { k->setFrontClipOff(); });
    both(
        qy->isBackClipOn(), [k] { k->setBackClipOn(); }, [k] { k->setBackClipOff(); });
    both(
        qy->isUcsFollowModeOn(), [k] { k->setUcsFollowModeOn(); },
        [k] { k->setUcsFollowModeOff(); });
    both(
        qy->isFrontClipAtEyeOn(), [k] { k->setFrontClipAtEyeOn(); },
        [k] { k->setFrontClipAtEyeOff(); });
    both(
        qy->isUcsIconVisible(), [k] { k->setUcsIconVisible(); }, [k] { k->setUcsIconInvisible(); });
    both(
        qy->isUcsIconAtOrigin(), [k] { k->setUcsIconAtOrigin(); },
        [k] { k->setUcsIconAtCorner(); });
    both(
        qy->isFastZoomOn(), [k] { k->setFastZoomOn(); }, [k] { k->setFastZoomOff(); });
    both(
        qy->isSnapOn(), [k] { k->setSnapOn(); }, [k] { k->setSnapOff(); });
    both(
        qy->isGridOn(), [k] { k->setGridOn(); }, [k] { k->setGridOff(); });
    both(
        qy->isSnapIsometric(), [k] { k->setSnapIsometric(); }, [k] { k->setSnapStandard(); });
    if (pdf || qy->hiddenLinesRemoved()) {
      od->setHiddenLinesShown();
    } else {
      od->setHiddenLinesRemoved();
    }
    both(
        qy->isLocked(), [k] { k->setLocked(); }, [k] { k->setUnlocked(); });
    // A PDF export switches the viewport on even if it is off in the drawing; otherwise its own
    // state is written.
    both(
        pdf || qy->isOn(), [k] { k->setOn(); }, [k] { k->setOff(); });
    od->setPlotStyleSheet(KvOdText::FromCString(qy->plotStyleSheet()));
    od->setRenderMode(static_cast<int16_t>(qy->renderMode()));
    od->setBrightness(qy->brightness());
    od->setContrast(qy->contrast());
  } catch (const OdError&) {
    OutputDebugString(_T("Set Viewport Data Error"));
  }
  // This stands outside the try block, so the clip entity is recorded even after a failed setting.
  // A viewport that was never appended, for instance for want of a block, has no object id and is
  // left out.
  if (!qy->nonRectClipEntityId().isNull() && !od->objectId().isNull() &&
      m_pConverter->lastReplaceId() != nullptr) {
    m_pConverter->lastReplaceId()->AddViewportClipQy2Od(od->objectId(), qy->nonRectClipEntityId());
  }
  return od;
}
