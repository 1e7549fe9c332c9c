/*
 * Keeps a paper-space viewport's settings, files them, and draws the part of the model that the
 * viewport shows. The settings live in a QyDbViewportImp, which the accessors read and write
 * without checking values; IsUsable decides later whether they can give a view. PlaceModelView
 * turns them into a temporary display looking at the model. worldDraw fills such a display with
 * the entities found in the model layout's own display and hands it to the geometry, while
 * LayoutToModelCoord uses one just to map a point. Filing runs through field tables shared by
 * reading and writing.
 */
#include "cadapi/layout/QyDbViewport.h"

#include "cadapi/layout/QyDbViewportDetail.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/KvDatabaseDocument.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {

QyRxObject* NewViewport() { return new QyDbViewport(); }

// The view operations the viewport places its model view with: the desktop kernel's forms,
// and in the server family the same operations on the view data itself.
namespace ModelView {
bool SetViewSize(KvViewData& view, double width, double height, bool keepCentre) {
  // These wrappers are not templates, so the branch not taken must still compile in either family.
  // The server form has no use for keepCentre.
  if constexpr (kv::kServerFamily) {
    return view.setViewSize(width, height);
  } else {
    return KvViewDataServices::SetViewSize(view, width, height, keepCentre);
  }
}
bool ZoomW(KvViewData& view, double x1, double y1, double x2, double y2, const double* twist) {
  if constexpr (kv::kServerFamily) {
    if (view.GetCamera() == nullptr) return false;
    // The view reports through this whether it recomputed; the wrapper drops the answer.
    bool recomputed = false;
    // The corners are those of the window turned by the twist; the view turns with it.
    if (twist != nullptr)
      return view.ZoomW(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0), *twist, recomputed);
    // Without a twist the corners may come in any order and are sorted here. PlaceModelView always
    // passes a twist, even a zero one, so its calls take the form above.
    return view.ZoomW(QyGePoint3d(std::min(x1, x2), std::min(y1, y2), 0),
                      QyGePoint3d(std::max(x1, x2), std::max(y1, y2), 0), recomputed);
  } else {
    return KvViewDataServices::ZoomW(view, x1, y1, x2, y2, twist);
  }
}
bool ReCalcData(KvViewData& view, double width, double height, double margin, bool keepCentre) {
  if constexpr (kv::kServerFamily) {
    // The server view recalculates from its own size, so width, height and keepCentre are ignored
    // here.
    return view.ReCalcData(margin);
  } else {
    return KvViewDataServices::ReCalcData(view, width, height, margin, keepCentre);
  }
}
double VxToDx(const KvViewData& view, double x, double y) {
  if constexpr (kv::kServerFamily) {
    // Callers count y from the top of the view, while VToD is given it from the opposite edge,
    // hence the flip. Both coordinates are needed for one result, since in a turned view the
    // drawing x depends on x and y.
    return view.VToD(QyGePoint2d(x, view.GetVylong() - y)).x;
  } else {
    return KvViewDataServices::VxToDx(view, x, y);
  }
}
double VyToDy(const KvViewData& view, double x, double y) {
  if constexpr (kv::kServerFamily) {
    return view.VToD(QyGePoint2d(x, view.GetVylong() - y)).y;
  } else {
    return KvViewDataServices::VyToDy(view, x, y);
  }
}
void GetDocBound(const KvViewData& view, double& x1, double& y1, double& x2, double& y2) {
  if constexpr (kv::kServerFamily) {
    QyGePoint3d low(0, 0, 0), high(0, 0, 0);
    view.GetViewDocBound(low, high);
    x1 = std::min(low.x, high.x);
    y1 = std::min(low.y, high.y);
    x2 = std::max(low.x, high.x);
    y2 = std::max(low.y, high.y);
    // An unturned view is already spanned by one diagonal, so its sorted corners are the full box.
    if (view.GetViewAng() == 0.0 || view.Is3dMode()) return;
    // The other diagonal of a turned view reaches beyond the box of the first.
    for (const QyGePoint2d& corner :
         {QyGePoint2d(view.GetVxlong(), 0.0), QyGePoint2d(0.0, view.GetVylong())}) {
      // For a 10 by 10 view turned by 45 degrees, one diagonal stands upright and its box has no
      // width. The other diagonal's corners widen it to about 14.1 each way.
      const QyGePoint2d d = view.VToD(corner);
      x1 = std::min(x1, d.x);
      y1 = std::min(y1, d.y);
      x2 = std::max(x2, d.x);
      y2 = std::max(y2, d.y);
    }
  } else {
    KvViewDataServices::GetDocBound(view, x1, y1, x2, y2);
  }
}
}  // namespace ModelView

namespace F = KvFields;
using V = QyDbViewportImp;
// The fields every entity version files, in filing order; the scales follow from version 2 on.
using ViewportFields =
    F::Table<F::Field<F::Real, &V::m_height>, F::Field<F::Real, &V::m_width>,
             F::Field<F::Point3d, &V::m_centerPoint>, F::Field<F::Point3d, &V::m_viewTarget>,
             F::Field<F::Vector3d, &V::m_viewDirection>, F::Field<F::Real, &V::m_viewHeight>,
             F::Field<F::Point2d, &V::m_viewCenter>, F::Field<F::Real, &V::m_twistAngle>,
             F::Field<F::Flag, &V::m_nonRectClipOn>,
             F::Field<F::SoftOwnershipId, &V::m_clipEntityId>,
             F::Field<F::Point3d, &V::m_ucsOrigin>, F::Field<F::Vector3d, &V::m_ucsXAxis>,
             F::Field<F::Vector3d, &V::m_ucsYAxis>, F::Field<F::Point2d, &V::m_snapBasePoint>,
             F::Field<F::Vector2d, &V::m_snapIncrement>, F::Field<F::Vector2d, &V::m_gridIncrement>,
             F::Field<F::Real, &V::m_lensLength>, F::Field<F::Flag, &V::m_frontClipOn>,
             F::Field<F::Flag, &V::m_backClipOn>, F::Field<F::Flag, &V::m_frontClipAtEye>,
             F::Field<F::Real, &V::m_frontClipDistance>, F::Field<F::Real, &V::m_backClipDistance>,
             F::Field<F::Flag, &V::m_perspectiveOn>, F::Field<F::Flag, &V::m_ucsFollowMode>,
             F::Field<F::Flag, &V::m_ucsIconVisible>, F::Field<F::Flag, &V::m_ucsIconAtOrigin>,
             F::Field<F::Flag, &V::m_fastZoomOn>, F::Field<F::Int, &V::m_circleSides>,
             F::Field<F::Flag, &V::m_snapOn>, F::Field<F::Flag, &V::m_snapIsometric>,
             F::Field<F::Real, &V::m_snapAngle>, F::Field<F::Flag, &V::m_gridOn>,
             F::Field<F::Flag, &V::m_hiddenLinesRemoved>, F::Field<F::Flag, &V::m_locked>,
             F::Field<F::Flag, &V::m_on>, F::Field<F::Text, &V::m_plotStyleSheet>,
             F::Field<F::Int, &V::m_renderMode>, F::Field<F::Real, &V::m_brightness>,
             F::Field<F::Real, &V::m_contrast>, F::Field<F::Flag, &V::m_valid>>;
using ScaleFields =
    F::Table<F::Field<F::Real, &V::m_customScale>, F::Field<F::Int, &V::m_standardScale>>;

}  // namespace

// Searches the given display's model with a crossing box and returns old-style ids, which the
// caller turns into object ids. The result is in the reverse of the order the search delivered,
// and worldDraw keeps that order when it builds its list.
std::vector<int64_t> QyDbViewportDetail::ModelIdsCrossing(void* model, double x1, double y1,
                                                          double x2, double y2) {
  std::vector<int64_t> ids;
  KvDisplay::GetFastSelectIds(x1, y1, x2, y2, model, SpaceData::kGetCross, ids);
  std::reverse(ids.begin(), ids.end());
  return ids;
}

using QyDbViewportDetail::DisplayScope;
using QyDbViewportDetail::ModelIdsCrossing;

QYRX_DEFINE_MEMBERS(QyDbViewport, QyDbEntity, &NewViewport)

QyDbViewport::QyDbViewport() : m_viewportImp(new QyDbViewportImp(this)) {}
// The viewport owns its implementation object, made in the constructor with a pointer back to the
// viewport.
QyDbViewport::~QyDbViewport() { delete m_viewportImp; }

// --- Accessors ---

#define KV_VIEWPORT_STATUS_VALUE(TYPE, ARG, GET, SET, FIELD) \
  TYPE QyDbViewport::GET() const {                           \
    assertReadEnabled();                                     \
    return m_viewportImp->FIELD;                             \
  }                                                          \
  ErrorStatus QyDbViewport::SET(ARG value) {                 \
    modifyStep();                                            \
    m_viewportImp->FIELD = value;                            \
    return Qycore::eOk;                                      \
  }
// These setters store what they are given and always return eOk. A zero width, height or view
// height is accepted here; it makes IsUsable fail, and with it drawing and extents, until a usable
// value is set.
KV_VIEWPORT_STATUS_VALUE(double, double, height, setHeight, m_height)
KV_VIEWPORT_STATUS_VALUE(double, double, width, setWidth, m_width)
KV_VIEWPORT_STATUS_VALUE(QyGePoint3d, const QyGePoint3d&, centerPoint, setCenterPoint,
                         m_centerPoint)
KV_VIEWPORT_STATUS_VALUE(QyGePoint3d, const QyGePoint3d&, viewTarget, setViewTarget, m_viewTarget)
KV_VIEWPORT_STATUS_VALUE(QyGeVector3d, const QyGeVector3d&, viewDirection, setViewDirection,
                         m_viewDirection)
KV_VIEWPORT_STATUS_VALUE(double, double, viewHeight, setViewHeight, m_viewHeight)
KV_VIEWPORT_STATUS_VALUE(QyGePoint2d, const QyGePoint2d&, viewCenter, setViewCenter, m_viewCenter)
KV_VIEWPORT_STATUS_VALUE(double, double, twistAngle, setTwistAngle, m_twistAngle)
#undef KV_VIEWPORT_STATUS_VALUE

#define KV_VIEWPORT_VALUE(TYPE, ARG, GET, SET, FIELD) \
  TYPE QyDbViewport::GET() const {                    \
    assertReadEnabled();                              \
    return m_viewportImp->FIELD;                      \
  }                                                   \
  void QyDbViewport::SET(ARG value) {                 \
    modifyStep();                                     \
    m_viewportImp->FIELD = value;                     \
  }
KV_VIEWPORT_VALUE(QyGePoint2d, const QyGePoint2d&, snapBasePoint, setSnapBasePoint, m_snapBasePoint)
KV_VIEWPORT_VALUE(QyGeVector2d, const QyGeVector2d&, snapIncrement, setSnapIncrement,
                  m_snapIncrement)
KV_VIEWPORT_VALUE(QyGeVector2d, const QyGeVector2d&, gridIncrement, setGridIncrement,
                  m_gridIncrement)
KV_VIEWPORT_VALUE(double, double, lensLength, setLensLength, m_lensLength)
KV_VIEWPORT_VALUE(double, double, frontClipDistance, setFrontClipDistance, m_frontClipDistance)
KV_VIEWPORT_VALUE(double, double, backClipDistance, setBackClipDistance, m_backClipDistance)
KV_VIEWPORT_VALUE(int32_t, int32_t, circleSides, setCircleSides, m_circleSides)
KV_VIEWPORT_VALUE(double, double, snapAngle, setSnapAngle, m_snapAngle)
KV_VIEWPORT_VALUE(int32_t, int32_t, renderMode, setRenderMode, m_renderMode)
KV_VIEWPORT_VALUE(double, double, brightness, setBrightness, m_brightness)
KV_VIEWPORT_VALUE(double, double, contrast, setContrast, m_contrast)
KV_VIEWPORT_VALUE(bool, bool, isValid, setIsValid, m_valid)
KV_VIEWPORT_VALUE(double, double, customScale, setCustomScale, m_customScale)
KV_VIEWPORT_VALUE(int32_t, int32_t, standardScale, setStandardScale, m_standardScale)
#undef KV_VIEWPORT_VALUE

// A flag with a setter for each of its two values.
#define KV_VIEWPORT_FLAG(GET, ON, OFF, FIELD) \
  bool QyDbViewport::GET() const {            \
    assertReadEnabled();                      \
    return m_viewportImp->FIELD;              \
  }                                           \
  void QyDbViewport::ON() {                   \
    modifyStep();                             \
    m_viewportImp->FIELD = true;              \
  }                                           \
  void QyDbViewport::OFF() {                  \
    modifyStep();                             \
    m_viewportImp->FIELD = false;             \
  }
KV_VIEWPORT_FLAG(isFrontClipOn, setFrontClipOn, setFrontClipOff, m_frontClipOn)
KV_VIEWPORT_FLAG(isBackClipOn, setBackClipOn, setBackClipOff, m_backClipOn)
KV_VIEWPORT_FLAG(isFrontClipAtEyeOn, setFrontClipAtEyeOn, setFrontClipAtEyeOff, m_frontClipAtEye)
KV_VIEWPORT_FLAG(isPerspectiveOn, setPerspectiveOn, setPerspectiveOff, m_perspectiveOn)
KV_VIEWPORT_FLAG(isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff, m_ucsFollowMode)
KV_VIEWPORT_FLAG(isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible, m_ucsIconVisible)
KV_VIEWPORT_FLAG(isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner, m_ucsIconAtOrigin)
KV_VIEWPORT_FLAG(isFastZoomOn, setFastZoomOn, setFastZoomOff, m_fastZoomOn)
KV_VIEWPORT_FLAG(isSnapOn, setSnapOn, setSnapOff, m_snapOn)
KV_VIEWPORT_FLAG(isSnapIsometric, setSnapIsometric, setSnapStandard, m_snapIsometric)
KV_VIEWPORT_FLAG(isGridOn, setGridOn, setGridOff, m_gridOn)
KV_VIEWPORT_FLAG(hiddenLinesRemoved, removeHiddenLines, showHiddenLines, m_hiddenLinesRemoved)
KV_VIEWPORT_FLAG(isLocked, setLocked, setUnlocked, m_locked)
KV_VIEWPORT_FLAG(isOn, setOn, setOff, m_on)
#undef KV_VIEWPORT_FLAG

bool QyDbViewport::isNonRectClipOn() const {
  assertReadEnabled();
  return m_viewportImp->m_nonRectClipOn;
}

ErrorStatus QyDbViewport::setNonRectClipOn() {
  modifyStep();
  // This is a stored and filed flag. Drawing follows the clip entity id, so changing the flag
  // alone leaves the picture as it was.
  m_viewportImp->m_nonRectClipOn = true;
  return Qycore::eOk;
}

ErrorStatus QyDbViewport::setNonRectClipOff() {
  modifyStep();
  m_viewportImp->m_nonRectClipOn = false;
  return Qycore::eOk;
}

QyDbObjectId QyDbViewport::nonRectClipEntityId() const {
  assertReadEnabled();
  return m_viewportImp->m_clipEntityId;
}

ErrorStatus QyDbViewport::setNonRectClipEntityId(const QyDbObjectId& id) {
  modifyStep();
  // The id is not checked here. When drawing, worldDraw opens the entity and clips to it if it is
  // a polyline; a null id, an entity that can't be opened or one of another kind gives an
  // unclipped viewport.
  m_viewportImp->m_clipEntityId = id;
  return Qycore::eOk;
}

ErrorStatus QyDbViewport::getUcs(QyGePoint3d& origin, QyGeVector3d& xAxis,
                                 QyGeVector3d& yAxis) const {
  assertReadEnabled();
  origin = m_viewportImp->m_ucsOrigin;
  xAxis = m_viewportImp->m_ucsXAxis;
  yAxis = m_viewportImp->m_ucsYAxis;
  return Qycore::eOk;
}

void QyDbViewport::setUcs(const QyGePoint3d& origin, const QyGeVector3d& xAxis,
                          const QyGeVector3d& yAxis) {
  modifyStep();
  // The axes are stored exactly as passed, neither normalized nor tested for being perpendicular.
  m_viewportImp->m_ucsOrigin = origin;
  m_viewportImp->m_ucsXAxis = xAxis;
  m_viewportImp->m_ucsYAxis = yAxis;
}

const TCHAR* QyDbViewport::plotStyleSheet() const {
  assertReadEnabled();
  // The pointer refers to the viewport's own string, so copy the text if it has to outlast the
  // next setPlotStyleSheet or the viewport itself.
  return m_viewportImp->m_plotStyleSheet.GetString();
}

void QyDbViewport::setPlotStyleSheet(const TCHAR* name) {
  modifyStep();
  // A null name is stored as empty text.
  m_viewportImp->m_plotStyleSheet = name != nullptr ? name : _T("");
}

// --- The model view ---

bool QyDbViewport::IsUsable() const {
  // Width, height and view height are all divisors or spans in the view calculations, so none may
  // be zero. The method makes no read check of its own; the public drawing and extents calls do
  // that first.
  const QyDbViewportImp& v = *m_viewportImp;
  return !KvT::IsZero(v.m_width, KvBase::kDblEpsilon) &&
         !KvT::IsZero(v.m_height, KvBase::kDblEpsilon) &&
         !KvT::IsZero(v.m_viewHeight, KvBase::kDblEpsilon) && v.m_valid;
}

// The device view is 1000 units wide, and this gives the height with the viewport's proportions,
// cut to a whole number: 200 by 150 gives 750. PlaceModelView and LayoutToModelCoord must both
// take the height from here, or points would map to the wrong place.
int QyDbViewport::DeviceHeight(double width, double height) {
  const double a = std::trunc(height / width * 1000.0);
  // A viewport flatter than 1:1000 would give a view without height, and every mapping
  // through it would divide by zero.
  if (!std::isfinite(a) || a < 1.0) return 1;
  // The cap keeps the value within a 32-bit int, because converting a larger double is undefined.
  if (a > 1e9) return 1000000000;
  return static_cast<int>(a);
}

// Makes a new display whose view covers the model area the viewport shows. It holds no entities
// yet, and dealing with it is up to the caller. Null means that the settings are unusable or that
// no display could be made, so callers have to test for it.
void* QyDbViewport::PlaceModelView() const {
  if (!IsUsable()) return nullptr;
  const QyDbViewportImp& v = *m_viewportImp;
  const int a = DeviceHeight(v.m_width, v.m_height);
  void* display = KvDisplay::InitDisplay(nullptr, nullptr);
  if (display == nullptr) return nullptr;
  KvViewData* view = KvDisplay::ViewData(display);
  ModelView::SetViewSize(*view, 1000.0, a, true);
  // The model view turns against the viewport's twist. With a twist of 90 degrees, view centre
  // (10, 0) and target (0, 0), the cosine is 0 and the sine -1, which puts the model centre at (0,
  // -10).
  const double twist = -v.m_twistAngle;
  const double c = std::cos(twist), s = std::sin(twist);
  // The model centre: the view centre turned back by the twist, then moved by the target.
  const double cx = v.m_viewCenter.x * c - v.m_viewCenter.y * s + v.m_viewTarget.x;
  const double cy = v.m_viewCenter.x * s + v.m_viewCenter.y * c + v.m_viewTarget.y;
  const double hh = v.m_viewHeight * 0.5;
  // The model window gets the viewport's proportions: view height 300 in a 200 by 150 viewport
  // gives a half width of 200 and a half height of 150.
  const double hw = v.m_viewHeight / v.m_height * v.m_width * 0.5;
  double x1 = cx - hw, y1 = cy - hh, x2 = cx + hw, y2 = cy + hh;
  if (!KvT::IsZero(twist, KvBase::kDblEpsilon)) {
    // Turns a corner about the model centre, by the same negated twist as the centre itself.
    auto turn = [&](double& x, double& y) {
      const double dx = x - cx, dy = y - cy;
      x = cx + dx * c - dy * s;
      y = cy + dx * s + dy * c;
    };
    // Turned corners need not stay lower left and upper right. In the example of 200 and 150 with
    // a 90 degree twist they become (-150, 200) and (150, -200) from the centre, so ZoomW gets the
    // twist along with them and must not sort them.
    turn(x1, y1);
    turn(x2, y2);
  }
  ModelView::ZoomW(*view, x1, y1, x2, y2, &twist);
  // Recalculated last, once both the size and the window are in place.
  ModelView::ReCalcData(*view, -1.0, -1.0, 4.0, true);
  return display;
}

// Maps a point on the sheet to the model point seen there. It goes from sheet to device units,
// then through the inverse mapping of a display made for this one call. If there is no display,
// the point comes back unchanged, z included; otherwise z is 0.
QyGePoint3d QyDbViewport::LayoutToModelCoord(QyGePoint3d point) const {
  DisplayScope scope(PlaceModelView());
  if (scope.display == nullptr) return point;
  const QyDbViewportImp& v = *m_viewportImp;
  const double a = DeviceHeight(v.m_width, v.m_height);
  // One factor serves both axes, since the device height keeps the proportions. For a 200 by 150
  // viewport centred on (100, 75), k is 5 and the point (150, 75) goes to device (750, 375).
  const double k = 1000.0 / v.m_width;
  const double x = (point.x - v.m_centerPoint.x) * k + 500.0;
  const double y = (point.y - v.m_centerPoint.y) * k + a * 0.5;
  const KvViewData& view = *KvDisplay::ViewData(scope.display);
  // Device y was counted upwards from the bottom edge; the mapping functions take it from the top.
  return QyGePoint3d(ModelView::VxToDx(view, x, a - y), ModelView::VyToDy(view, x, a - y), 0.0);
}

// Collects the layers frozen in this viewport from its extended data, where they are listed by
// name. Names that the layer table does not know are skipped, and a repeated name counts once.
std::set<QyDbObjectId> QyDbViewport::FrozenLayers() const {
  std::set<QyDbObjectId> frozen;
  QyDbDatabase* db = database();
  resbuf* items = xData(_T("ACAD"));
  for (resbuf* item = items; item != nullptr; item = item->rbnext) {
    if (item->restype != 1003 || item->resval.rstring == nullptr || db == nullptr) continue;
    QyDbSymbolTable* layers = nullptr;
    if (db->getLayerTable(layers, QyDb::kForRead) != Qycore::eOk || layers == nullptr) continue;
    QyDbObjectId id;
    if (layers->getAt(item->resval.rstring, id) == Qycore::eOk && !id.isNull()) frozen.insert(id);
    // The table was opened for this item alone, so it is closed before the next one opens it
    // again.
    layers->close();
  }
  // The list belongs to this method and is released from its head, which is why the loop walks a
  // separate pointer.
  Kv::qyutRelRb(items);
  return frozen;
}

double QyDbViewport::ContentScale() const {
  const QyDbViewportImp& v = *m_viewportImp;
  // A locked viewport ignores its custom scale. Otherwise the scale is inverted, 0.5 giving 2.0,
  // and values of 0.01 or less fall back to 1.0, which keeps the result below 100.
  if (v.m_locked) return 1.0;
  return v.m_customScale > 0.01 ? 1.0 / v.m_customScale : 1.0;
}

bool QyDbViewport::worldDraw(QyGiWorldDraw* worldDraw) {
  // Every way out returns true: a viewport that can't be drawn is left out and does not stop the
  // drawing of the others.
  assertReadEnabled();
  auto* geometry = dynamic_cast<QyGiWorldGeometryImp*>(&worldDraw->geometry());
  if (geometry == nullptr || !IsUsable()) return true;
  QyDbDatabase* db = database();
  if (db == nullptr) return true;
  QyDbObjectId space;
  KvDocBase* document = Kv::GetDatabaseDocument(db, space);
  if (document == nullptr) return true;
  KvLayoutViewportComponent* model = QyDbLayoutImp::GetModelSpaceViewprotComponent(db);
  if (model == nullptr || model->DisplayHandle() == nullptr) return true;
  // A viewport that sits in model space itself would have to show the model inside the model, so
  // it is not drawn.
  if (ownerId() == model->getBlockTableRecordId()) return true;

  const QyDbViewportImp& v = *m_viewportImp;
  const QyGePoint3d lowerLeft(v.m_centerPoint.x - v.m_width / 2, v.m_centerPoint.y - v.m_height / 2,
                              0);
  const QyGePoint3d upperRight(v.m_centerPoint.x + v.m_width / 2,
                               v.m_centerPoint.y + v.m_height / 2, 0);
  // The clip polyline alone decides whether the viewport is clipped.
  std::vector<QyGePoint3d> clip;
  if (!v.m_clipEntityId.isNull()) {
    QyDbObjectPointer<QyDbEntity> entity(v.m_clipEntityId, QyDb::kForRead);
    const QyDbPolyline* outline =
        entity.openStatus() == Qycore::eOk ? QyDbPolyline::cast(entity.object()) : nullptr;
    // Only vertices are collected, so an arc segment of the outline reaches the geometry as its
    // two end points. An empty list means no clipping.
    for (unsigned int i = 0; outline != nullptr && i < outline->numVerts(); ++i) {
      QyGePoint2d vertex;
      if (outline->getPointAt(i, vertex) == Qycore::eOk)
        clip.push_back(QyGePoint3d(vertex.x, vertex.y, 0));
    }
  }
  double scale = ContentScale();
  const std::set<QyDbObjectId> frozen = FrozenLayers();
  void* display = PlaceModelView();
  if (display == nullptr) return true;

  QyArray<QyDbObjectId> ids;
  double x1 = 0, y1 = 0, x2 = 10, y2 = 10;
  // This is the model area covered by the new view. It is then converted to the search space of
  // the model layout's active view, because the search runs in that layout's display; the new
  // display is still empty.
  ModelView::GetDocBound(*KvDisplay::ViewData(display), x1, y1, x2, y2);
  KvServices::ModelSpaceView().ZoomPointToSearchSpace(x1, y1, model->ActiveViewRecordId());
  KvServices::ModelSpaceView().ZoomPointToSearchSpace(x2, y2, model->ActiveViewRecordId());
  const std::vector<int64_t> owners = ModelIdsCrossing(model->DisplayHandle(), x1, y1, x2, y2);
  // Reserves room for all hits; frozen layers can only make the list shorter.
  ids.setPhysicalLength(static_cast<int>(owners.size()));
  for (int64_t owner : owners) {
    QyDbObjectId id;
    id.setFromOldId(owner);
    // Entities are opened just when some layer is frozen, which spares the cost in the usual case.
    // One that can't be opened stays in the list.
    if (!frozen.empty()) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
      if (entity.openStatus() == Qycore::eOk && frozen.count(entity->layerId()) != 0) continue;
    }
    ids.append(id);
  }
  // A switched-off viewport loses its content but not its frame: the code goes on with an empty
  // list and still calls ViewProt.
  if (!v.m_on) ids.setLogicalLength(0);

  // The linetype scale of the viewport's content: the model's own (none here) unless the
  // sheet asks for paper-space linetype scaling, or the process-wide switch keeps the model's.
  double linetypeScale = -1.0;
  QyGiSubEntityTraitsImp* traits = nullptr;
  // With another kind of world draw there are no such traits, and the model's own linetype scale
  // stays.
  if (auto* draw = dynamic_cast<QyGiWorldDrawImp*>(worldDraw)) traits = draw->subEntityTraitsImp();
  if (traits != nullptr && traits->ViewportLinetypeScale() > 0.0) {
    // View height 300 in a viewport 150 high shows the model at half size, so a linetype scale of
    // 1 becomes 2 and dashes come out equally long on the sheet in every viewport.
    linetypeScale = v.m_viewHeight / v.m_height * db->ltscale();
    scale = 1.0;
  }
  // Tested last so that the switch overrides the sheet's setting. In both cases the content scale
  // returns to 1.0.
  if (ArxData::Get().viewportsUseModelSpaceLinetypeScale) {
    linetypeScale = -1.0;
    scale = 1.0;
  }
  // The display has to be filled before ViewProt gets it below.
  KvBulidSpaceDataOpt::WordDrawEntitysToDisplaySpace(ids, display, document, db, 2000, -1000.0,
                                                     scale, false, linetypeScale);
  if (worldDraw->regenType() == kQyGiListDisplay) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(layerId(), QyDb::kForRead);
    // In a list display, a viewport on a layer that does not plot is made invisible. This is set
    // after the content has been drawn and before the viewport itself goes out.
    if (layer.openStatus() == Qycore::eOk && !layer->isPlottable())
      worldDraw->subEntityTraits().setVisibility(QyDb::kInvisible);
  }
  // The display goes to the geometry together with its content, so unlike LayoutToModelCoord this
  // method does not put it in a DisplayScope.
  geometry->ViewProt(lowerLeft, upperRight, clip, display, scale);
  return true;
}

ErrorStatus QyDbViewport::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const QyDbViewportImp& v = *m_viewportImp;
  // Tested ahead of IsUsable, which also looks at this flag, so that eNotApplicable is left to
  // mean a zero size. On either error the extents stay untouched.
  if (!v.m_valid) return Qycore::eInvalidInput;
  if (!IsUsable()) return Qycore::eNotApplicable;
  const double x1 = v.m_centerPoint.x - v.m_width * 0.5, x2 = v.m_centerPoint.x + v.m_width * 0.5;
  const double y1 = v.m_centerPoint.y - v.m_height * 0.5, y2 = v.m_centerPoint.y + v.m_height * 0.5;
  // The box is the full rectangle even when a clip entity shows less of it.
  extents.set(QyGePoint3d(std::min(x1, x2), std::min(y1, y2), 0),
              QyGePoint3d(std::max(x1, x2), std::max(y1, y2), 0));
  return Qycore::eOk;
}

// --- Filing ---

ErrorStatus QyDbViewport::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbViewportImp& v = *m_viewportImp;
  // Write and Read walk the same table, so the order of its entries is the file layout. Inserting,
  // removing or moving an entry would make data already filed unreadable.
  ViewportFields::Write(filer, v);
  if (filer->getEntityVersion() > 1) ScaleFields::Write(filer, v);
  return Qycore::eOk;
}

ErrorStatus QyDbViewport::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled();
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbViewportImp& v = *m_viewportImp;
  ViewportFields::Read(filer, v);
  // Version 1 data holds no scales, so both keep the values the object had before. The test must
  // match the one in dwgOutFields, or whatever is read next would start at the wrong place.
  if (filer->getEntityVersion() > 1) ScaleFields::Read(filer, v);
  return Qycore::eOk;
}
