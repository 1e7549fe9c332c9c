/*
 * Keeps the window, camera and viewport settings of view records and brings window changes to the
 * screen. The placing setters and dwgInFields raise m_isUpDisplay; on close, objectClose has
 * UpDisplay zoom the live view and read the resulting window back, then tells the close listener.
 * Each record also has a history of earlier windows, filled by openings for modification and by
 * pushes, from which PrvView steps back. CPushDisplayDataForQyDbAbstractViewTableRecord brackets a
 * longer change so that openings inside it add no entries of their own.
 */
#include "cadapi/database/QyDbViewTable.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "base/core/MemPoolAlloc.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTableDetail.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvViewDataServices.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;
using QyDbViewTableDetail::ReadBack;

namespace {

// Creates an object of the given class for its runtime descriptor, which holds the address of this
// function.
template <class T>
QyRxObject* Make() {
  return new T();
}

// One listener serves all view records. It is not owned: setting another replaces the pointer and
// deletes nothing.
IQyDbAbstractViewTableRecordCloseEvent* g_closeListener = nullptr;

// The object of an id, not opened; null unless it is a view record.
QyDbAbstractViewTableRecord* ViewRecordOf(const QyDbObjectId& id) {
  // Reaching the object through its id record sends no open notices, so callers can look at the
  // history without adding to it.
  if (id.isNull() || id.record() == nullptr) return nullptr;
  return QyDbAbstractViewTableRecord::cast(id.record()->object);
}

// A bool is cleared before it is read, so a short read leaves false rather than old data.

namespace F = KvFields;
using V = QyDbAbstractViewTableRecordImp;
using P = QyDbViewportTableRecordImp;
// The fields of every view record, then those of a viewport record, in filing order.
using ViewFields =
    F::Table<F::Field<F::Real, &V::m_width>, F::Field<F::Real, &V::m_height>,
             F::Field<F::Point2d, &V::m_center>, F::Field<F::Real, &V::m_viewTwist>,
             F::Field<F::Point3d, &V::m_target>, F::Field<F::Vector3d, &V::m_viewDirection>,
             F::Field<F::Real, &V::m_lensLength>, F::Field<F::Real, &V::m_frontClipDistance>,
             F::Field<F::Real, &V::m_backClipDistance>, F::Field<F::Flag, &V::m_perspectiveEnabled>,
             F::Field<F::Flag, &V::m_frontClipEnabled>, F::Field<F::Flag, &V::m_backClipEnabled>,
             F::Field<F::Flag, &V::m_frontClipAtEye>, F::Field<F::Int, &V::m_renderMode>,
             F::Field<F::Flag, &V::m_defaultLightingOn>,
             F::Field<F::Int, &V::m_defaultLightingType>, F::Field<F::Real, &V::m_brightness>,
             F::Field<F::Real, &V::m_contrast>, F::Field<F::Color, &V::m_ambientLightColor>,
             F::Field<F::Point3d, &V::m_ucsOrigin>, F::Field<F::Vector3d, &V::m_ucsXAxis>,
             F::Field<F::Vector3d, &V::m_ucsYAxis>, F::Field<F::Real, &V::m_elevation>>;
using ViewportFields =
    F::Table<F::Field<F::Point2d, &P::m_lowerLeftCorner>,
             F::Field<F::Point2d, &P::m_upperRightCorner>, F::Field<F::Flag, &P::m_ucsFollowMode>,
             F::Field<F::UInt16, &P::m_circleSides>, F::Field<F::Flag, &P::m_fastZoomsEnabled>,
             F::Field<F::Flag, &P::m_iconEnabled>, F::Field<F::Flag, &P::m_iconAtOrigin>,
             F::Field<F::Flag, &P::m_gridEnabled>, F::Field<F::Point2d, &P::m_gridIncrements>,
             F::Field<F::Flag, &P::m_snapEnabled>, F::Field<F::Flag, &P::m_isometricSnapEnabled>,
             F::Field<F::Int16, &P::m_snapPair>, F::Field<F::Real, &P::m_snapAngle>,
             F::Field<F::Point2d, &P::m_snapBase>, F::Field<F::Point2d, &P::m_snapIncrements>,
             F::Field<F::Flag, &P::m_ucsSavedWithViewport>,
             F::Field<F::Flag, &P::m_gridBoundToLimits>, F::Field<F::Flag, &P::m_gridAdaptive>,
             F::Field<F::Flag, &P::m_gridSubdivisionRestricted>,
             F::Field<F::Flag, &P::m_gridFollow>, F::Field<F::Int16, &P::m_gridMajor>>;

}  // namespace

void QyDbViewTableDetail::ReadBack(const KvViewData& view, QyDbAbstractViewTableRecordImp& imp) {
  const double vx = view.GetVxlong();
  const double vy = view.GetVylong();
  // The centre is half the view's extent on both axes, converted to drawing coordinates: an extent
  // of 800 by 600 converts the point (400, 300).
  imp.m_center = view.VToD(QyGePoint2d(vx * 0.5, vy * 0.5));
  imp.m_width = view.VlongToDlong(vx);
  imp.m_height = view.VlongToDlong(vy);
  imp.m_viewTwist = view.GetViewAng();
}

namespace Kv {
void SetViewRecordCloseEvent(IQyDbAbstractViewTableRecordCloseEvent* listener) {
  g_closeListener = listener;
}
IQyDbAbstractViewTableRecordCloseEvent* GetViewRecordCloseEvent() { return g_closeListener; }
}  // namespace Kv

// --- The view part of a record ---

QyDbAbstractViewTableRecordImp::QyDbAbstractViewTableRecordImp(QyDbAbstractViewTableRecord* owner)
    : m_owner(owner) {
  m_ambientLightColor.setRGB(0xFF, 0x00, 0x00);
}

void* QyDbAbstractViewTableRecordImp::operator new(size_t size) {
  return MemPoolAlloc::allocate(size);
}
void QyDbAbstractViewTableRecordImp::operator delete(void* p, size_t size) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

bool QyDbAbstractViewTableRecordImp::IsActiveViewport() const {
  QyDbDatabase* db = m_owner->database();
  // Every missing link on the way, be it database, layout or viewport set, means not active, so
  // UpDisplay then leaves the screen alone.
  if (db == nullptr) return false;
  const QyDbObjectId layoutId = db->currentLayoutId();
  if (layoutId.isNull() || layoutId.record() == nullptr) return false;
  QyDbLayout* layout = QyDbLayout::cast(layoutId.record()->object);
  // A layout without its viewport set has no active viewport yet: asking would make one, with
  // a new view record that cannot be this one.
  KvLayoutViewportComponent* set =
      layout != nullptr ? layout->layoutImp()->PeekViewprotComponent() : nullptr;
  return set != nullptr && set->ActiveViewRecordId() == m_owner->objectId();
}

ErrorStatus QyDbAbstractViewTableRecordImp::UpDisplay() {
  // Only the active viewport of the current layout is on screen.
  if (m_isCheckViewportWhenUpDisplay && !IsActiveViewport()) {
    // The request is dropped, not postponed: if this viewport becomes active later, an old change
    // does not move its view.
    m_isUpDisplay = false;
    return Qycore::eNotApplicable;
  }
  if (!m_isUpDisplay) return Qycore::eNotApplicable;
  // Cleared before the zoom is tried, so a failed attempt is not repeated at the next close.
  m_isUpDisplay = false;
  // A record without a live view keeps its new values; there is just nothing to zoom.
  if (m_layoutViewport == nullptr) return Qycore::eNotApplicable;
  KvViewData& view = *m_layoutViewport;
  // A twist within rounding error of zero becomes exactly zero, which makes the sine exactly 0 and
  // the cosine exactly 1 below.
  const double twist = KvT::IsZero(m_viewTwist, KvBase::kDblEpsilon) ? 0.0 : m_viewTwist;
  // Opposite corners of the window turned by the twist about its centre: the view turns with
  // the window, so that the record's width and height fill it upright.
  const double c = std::cos(twist);
  const double s = std::sin(twist);
  const double hw = m_width * 0.5;
  const double hh = m_height * 0.5;
  // With centre (0, 0), width 4, height 2 and a twist of 90 degrees, c is 0 and s is 1, which
  // gives the corners (1, -2) and (-1, 2): the untwisted corners (-2, -1) and (2, 1) turned by a
  // quarter.
  const QyGePoint3d first(m_center.x - hw * c + hh * s, m_center.y - hw * s - hh * c, 0);
  const QyGePoint3d second(m_center.x + hw * c - hh * s, m_center.y + hw * s + hh * c, 0);
  bool regen = false;
  // Only the desktop kernel tells beforehand whether the window needs a regeneration.
  if constexpr (!kv::kServerFamily) {
    // This has to be asked before ZoomW, which changes the view that the test compares the window
    // with.
    if (m_isAutoRegenWhenClose)
      regen = KvViewDataServices::ZoomWTest(view, first, second, twist) != KvViewData::kScaleOk;
  }
  bool recomputed = false;
  if (!view.ZoomW(first, second, twist, recomputed)) return Qycore::eNotApplicable;
  // Either sign is enough, the forecast or what ZoomW reports, but with automatic regeneration off
  // neither has an effect.
  if ((regen || recomputed) && m_isAutoRegenWhenClose) KvServices::Regen().RegenViewRecord(m_owner);
  // The record takes over the window the view really shows, which may differ from the one
  // requested. The fields are written directly, so m_isUpDisplay is not raised again.
  ReadBack(view, *this);
  return Qycore::eOk;
}

void QyDbAbstractViewTableRecordImp::DropOldestWhenFull() {
  // Removes at most one entry, at the front, where the oldest is because Append adds at the back.
  // Callers run it just before appending.
  if (static_cast<int>(m_prvDisplayData.size()) > kMaxPrvDisplayDataNum) {
    m_prvDisplayData.pop_front();
  }
}

void QyDbAbstractViewTableRecordImp::Append(int type) {
  m_prvDisplayData.push_back(PrvDisplayData{m_center, m_height, m_width, m_viewTwist, type});
}

bool QyDbAbstractViewTableRecordImp::PushData(int type, bool force) {
  if (!m_isRecordPrvData) return false;
  // A refused push must not cost the oldest entry: test before dropping.
  if (!force && !m_prvDisplayData.empty() && m_prvDisplayData.back().type == type) return false;
  DropOldestWhenFull();
  Append(type);
  return true;
}

bool QyDbAbstractViewTableRecordImp::PopData(QyGePoint2d& center, double& width, double& height,
                                             double& twist) {
  // With no history the outputs are left untouched, so the caller must look at the result before
  // using them.
  if (m_prvDisplayData.empty()) return false;
  const PrvDisplayData entry = m_prvDisplayData.back();
  m_prvDisplayData.pop_back();
  center = entry.center;
  width = entry.width;
  height = entry.height;
  twist = entry.twist;
  return true;
}

bool QyDbAbstractViewTableRecordImp::BeginSavePrvData(int type, bool force) {
  // Sessions do not nest: a second begin is refused and adds nothing.
  if (!m_isRecordPrvData || m_isSavePrvDataing) return false;
  const bool pushed = PushData(type, force);
  // Raised even when the push was refused. The result therefore tells whether an entry was added,
  // not whether the session began.
  m_isSavePrvDataing = true;
  return pushed;
}

void QyDbAbstractViewTableRecordImp::RecordOpenedView() {
  // During a session the window was already dealt with at its start, so openings within it add
  // nothing.
  if (m_isSavePrvDataing || !m_isRecordPrvData) return;
  DropOldestWhenFull();
  // Appended without PushData's test for a repeated type, so two openings in a row give two
  // entries.
  Append(kRecordOpened);
}

void QyDbAbstractViewTableRecordImp::SetData(const QyDbObjectId& id, double width, double height,
                                             const QyGePoint2d& center, const double* twist) {
  QyDbAbstractViewTableRecord* record = ViewRecordOf(id);
  if (record == nullptr) return;
  QyDbAbstractViewTableRecordImp* imp = record->viewImp();
  // These writes go to the record without opening it: modifyStep is not called and m_isUpDisplay
  // is not raised, so this call by itself asks for no zoom. A null twist keeps the present one.
  imp->m_width = width;
  imp->m_height = height;
  imp->m_center = center;
  if (twist != nullptr) imp->m_viewTwist = *twist;
}

void QyDbAbstractViewTableRecordImp::PrvView(const QyDbObjectId& id) {
  QyDbAbstractViewTableRecord* found = ViewRecordOf(id);
  if (found == nullptr) return;
  QyDbAbstractViewTableRecordImp* imp = found->viewImp();
  if (imp->m_prvDisplayData.empty()) return;
  // Copied before the pop, which destroys the stored entry.
  const PrvDisplayData entry = imp->m_prvDisplayData.back();
  imp->m_prvDisplayData.pop_back();
  // Must be raised before the opening. Otherwise RecordOpenedView would add the window being left,
  // and the next step back would return to it instead of going further.
  imp->m_isSavePrvDataing = true;
  QyDbAbstractViewTableRecord* record = nullptr;
  if (Kv::OpenObjectAs(id, QyDb::kForWrite, false, record) == Qycore::eOk) {
    imp->m_center = entry.center;
    imp->m_isUpDisplay = true;
    record->setWidth(entry.width);
    record->setHeight(entry.height);
    record->setViewTwist(entry.twist);
    // The close is what shows the window: objectClose finds m_isUpDisplay raised and runs
    // UpDisplay.
    record->close();
  }
  imp->m_isSavePrvDataing = false;
}

void QyDbAbstractViewTableRecordImp::RecordPrvViweData(const QyDbObjectId& id, bool on) {
  QyDbAbstractViewTableRecord* record = ViewRecordOf(id);
  // Switching off stops new entries but keeps those already there, so PrvView can still step back
  // through them.
  if (record != nullptr) record->viewImp()->m_isRecordPrvData = on;
}

// While such an object lives, UpDisplay skips the test for the active viewport, so a record that
// is not the current layout's active one can still zoom its live view.
CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord::
    CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord(QyDbAbstractViewTableRecordImp* imp)
    : m_imp(imp), m_saved(imp->IsCheckViewportWhenUpDisplay()) {
  m_imp->SetIsCheckViewportWhenUpDisplay(false);
}

CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord::
    ~CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord() {
  // Puts back the value found at the start, not plain true, so that nested guards leave the outer
  // one in force. The implementation object must outlive the guard.
  m_imp->SetIsCheckViewportWhenUpDisplay(m_saved);
}

// --- View records ---

QYRX_DEFINE_MEMBERS(QyDbAbstractViewTableRecord, QyDbSymbolTableRecord,
                    &Make<QyDbAbstractViewTableRecord>)
QYRX_DEFINE_MEMBERS(QyDbViewTableRecord, QyDbAbstractViewTableRecord, &Make<QyDbViewTableRecord>)
QYRX_DEFINE_MEMBERS(QyDbViewportTableRecord, QyDbAbstractViewTableRecord,
                    &Make<QyDbViewportTableRecord>)
QYRX_DEFINE_MEMBERS(QyDbViewportTable, QyDbAbstractViewTable, &Make<QyDbViewportTable>)

void QyDbViewTableRecord::Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  gpDesc = Kv::innerNewQyRxClass(CString(_T("QyDbViewTableRecord")),
                                 CString(_T("QyDbAbstractViewTableRecord")),
                                 &Make<QyDbViewTableRecord>, dxfName, false, classNumber, appName);
}

void QyDbViewportTableRecord::Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  // A repeated call changes nothing: the first descriptor stays, along with the class number and
  // names it was made with.
  if (gpDesc != nullptr) return;
  gpDesc = Kv::innerNewQyRxClass(
      CString(_T("QyDbViewportTableRecord")), CString(_T("QyDbAbstractViewTableRecord")),
      &Make<QyDbViewportTableRecord>, dxfName, false, classNumber, appName);
}

// The implementation object gets a pointer back to its record, through which it reaches the
// database, the object id and the regeneration.
QyDbAbstractViewTableRecord::QyDbAbstractViewTableRecord()
    : m_viewImp(new QyDbAbstractViewTableRecordImp(this)) {}

QyDbAbstractViewTableRecord::~QyDbAbstractViewTableRecord() { delete m_viewImp; }

// The four that place the window mark the record for a display update.
#define KV_VIEW_PLACING(TYPE, GET, SET, FIELD)        \
  TYPE QyDbAbstractViewTableRecord::GET() const {     \
    assertReadEnabled();                              \
    return m_viewImp->FIELD;                          \
  }                                                   \
  void QyDbAbstractViewTableRecord::SET(TYPE value) { \
    modifyStep();                                     \
    m_viewImp->FIELD = value;                         \
    m_viewImp->m_isUpDisplay = true;                  \
  }
// These setters just raise m_isUpDisplay and the close acts on it, so setting centre, width and
// height during one opening leads to a single zoom with all three in place.
KV_VIEW_PLACING(QyGePoint2d, centerPoint, setCenterPoint, m_center)
KV_VIEW_PLACING(double, height, setHeight, m_height)
KV_VIEW_PLACING(double, width, setWidth, m_width)
KV_VIEW_PLACING(double, viewTwist, setViewTwist, m_viewTwist)
#undef KV_VIEW_PLACING

#define KV_VIEW_PLAIN(TYPE, GET, SET, FIELD)          \
  TYPE QyDbAbstractViewTableRecord::GET() const {     \
    assertReadEnabled();                              \
    return m_viewImp->FIELD;                          \
  }                                                   \
  void QyDbAbstractViewTableRecord::SET(TYPE value) { \
    modifyStep();                                     \
    m_viewImp->FIELD = value;                         \
  }
KV_VIEW_PLAIN(QyGePoint3d, target, setTarget, m_target)
KV_VIEW_PLAIN(QyGeVector3d, viewDirection, setViewDirection, m_viewDirection)
KV_VIEW_PLAIN(double, lensLength, setLensLength, m_lensLength)
KV_VIEW_PLAIN(double, frontClipDistance, setFrontClipDistance, m_frontClipDistance)
KV_VIEW_PLAIN(double, backClipDistance, setBackClipDistance, m_backClipDistance)
KV_VIEW_PLAIN(bool, perspectiveEnabled, setPerspectiveEnabled, m_perspectiveEnabled)
KV_VIEW_PLAIN(bool, frontClipEnabled, setFrontClipEnabled, m_frontClipEnabled)
KV_VIEW_PLAIN(bool, backClipEnabled, setBackClipEnabled, m_backClipEnabled)
KV_VIEW_PLAIN(bool, frontClipAtEye, setFrontClipAtEye, m_frontClipAtEye)
#undef KV_VIEW_PLAIN

#define KV_VIEW_STATUS(TYPE, GET, SET, FIELD)                \
  TYPE QyDbAbstractViewTableRecord::GET() const {            \
    assertReadEnabled();                                     \
    return m_viewImp->FIELD;                                 \
  }                                                          \
  ErrorStatus QyDbAbstractViewTableRecord::SET(TYPE value) { \
    modifyStep();                                            \
    m_viewImp->FIELD = value;                                \
    return Qycore::eOk;                                      \
  }
KV_VIEW_STATUS(bool, isDefaultLightingOn, setDefaultLightingOn, m_defaultLightingOn)
KV_VIEW_STATUS(int, defaultLightingType, setDefaultLightingType, m_defaultLightingType)
KV_VIEW_STATUS(double, brightness, setBrightness, m_brightness)
KV_VIEW_STATUS(double, contrast, setContrast, m_contrast)
KV_VIEW_STATUS(double, elevation, setElevation, m_elevation)
#undef KV_VIEW_STATUS

QyDbAbstractViewTableRecord::RenderMode QyDbAbstractViewTableRecord::renderMode() const {
  assertReadEnabled();
  // The mode is kept as an int, the form in which it is filed, and cast back without a range test.
  return static_cast<RenderMode>(m_viewImp->m_renderMode);
}
void QyDbAbstractViewTableRecord::setRenderMode(RenderMode mode) {
  modifyStep();
  m_viewImp->m_renderMode = mode;
}
QyCmColor QyDbAbstractViewTableRecord::ambientLightColor() const {
  assertReadEnabled();
  return m_viewImp->m_ambientLightColor;
}
ErrorStatus QyDbAbstractViewTableRecord::setAmbientLightColor(const QyCmColor& color) {
  modifyStep();
  m_viewImp->m_ambientLightColor = color;
  return Qycore::eOk;
}
ErrorStatus QyDbAbstractViewTableRecord::getUcs(QyGePoint3d& origin, QyGeVector3d& xAxis,
                                                QyGeVector3d& yAxis) const {
  assertReadEnabled();
  origin = m_viewImp->m_ucsOrigin;
  xAxis = m_viewImp->m_ucsXAxis;
  yAxis = m_viewImp->m_ucsYAxis;
  return Qycore::eOk;
}
ErrorStatus QyDbAbstractViewTableRecord::setUcs(const QyGePoint3d& origin,
                                                const QyGeVector3d& xAxis,
                                                const QyGeVector3d& yAxis) {
  modifyStep();
  // The axes are stored as given; they are neither normalised nor tested for being perpendicular.
  m_viewImp->m_ucsOrigin = origin;
  m_viewImp->m_ucsXAxis = xAxis;
  m_viewImp->m_ucsYAxis = yAxis;
  return Qycore::eOk;
}

ErrorStatus QyDbAbstractViewTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbSymbolTableRecord::dwgOutFields(filer);
  ArxData& data = ArxData::Get();
  if (filer->filerType() == QyDb::kUndoFiler) {
    // Noted before the switch is tested, so the flag tells that undo reached a view record even
    // when its view fields are left out.
    data.viewUndoTouched = true;
    if (data.disableViewUndo) return Qycore::eOk;
  }
  ViewFields::Write(filer, *m_viewImp);
  return Qycore::eOk;
}

ErrorStatus QyDbAbstractViewTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  QyDbSymbolTableRecord::dwgInFields(filer);
  ArxData& data = ArxData::Get();
  if (filer->filerType() == QyDb::kUndoFiler) {
    data.viewUndoTouched = true;
    // Must mirror dwgOutFields: an undo state written without the view fields has to be read
    // without them too, or what follows would be read from the wrong place. The view then stays as
    // it is.
    if (data.disableViewUndo) return Qycore::eOk;
  }
  ViewFields::Read(filer, *m_viewImp);
  // Read values bypass the setters, so the request for a display update is raised here; after an
  // undo the close then brings back the restored window.
  m_viewImp->m_isUpDisplay = true;
  return Qycore::eOk;
}

void QyDbAbstractViewTableRecord::objectClose(const QyDbObject* object) {
  QyDbSymbolTableRecord::objectClose(object);
  // Notices about other objects arrive here as well; a close of one of those must not move this
  // view.
  if (object != this) return;
  // While the database does not update graphics (a read or a merge fills it), the change is
  // dropped rather than kept for a later close.
  QyDbDatabase* db = database();
  if (db != nullptr && !db->imp()->IsAutoUpdateGraphics()) {
    m_viewImp->m_isUpDisplay = false;
    return;
  }
  // The status is not used, so the listener below is told also when there was nothing to show. It
  // runs after the update and thus finds the window as read back from the view.
  m_viewImp->UpDisplay();
  if (!CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable() && g_closeListener) {
    g_closeListener->OnClose(this);
  }
}

void QyDbAbstractViewTableRecord::openedForModify(const QyDbObject* object) {
  // Keeps the window as it was before the coming change, which makes an ordinary edit something
  // PrvView can step back from.
  if (object == this) m_viewImp->RecordOpenedView();
}

void QyDbAbstractViewTableRecord::unappended(const QyDbObject* object) {
  // Taking back the record's append also leaves the current window in the history.
  if (object == this) m_viewImp->RecordOpenedView();
}

// --- Viewport records ---

void* QyDbViewportTableRecordImp::operator new(size_t size) { return MemPoolAlloc::allocate(size); }
void QyDbViewportTableRecordImp::operator delete(void* p, size_t size) {
  // The pool is given the size again because it does not get it from the pointer alone; the null
  // test keeps empty deletes away from it.
  if (p != nullptr) MemPoolAlloc::deallocate(p, size);
}

QyDbViewportTableRecord::QyDbViewportTableRecord()
    : m_viewportImp(new QyDbViewportTableRecordImp()) {}

QyDbViewportTableRecord::~QyDbViewportTableRecord() { delete m_viewportImp; }

// Unlike the four placing setters of the base, these do not raise m_isUpDisplay: changing grid,
// snap or icon settings causes no zoom at close.
#define KV_VIEWPORT_DEFINE(TYPE, GET, SET, FIELD) \
  TYPE QyDbViewportTableRecord::GET() const {     \
    assertReadEnabled();                          \
    return m_viewportImp->FIELD;                  \
  }                                               \
  void QyDbViewportTableRecord::SET(TYPE value) { \
    modifyStep();                                 \
    m_viewportImp->FIELD = value;                 \
  }
// The list of accessors is expanded with this macro, so an entry there must name a field of the
// viewport implementation object and that field's type.
KV_VIEWPORT_ACCESSORS(KV_VIEWPORT_DEFINE)
#undef KV_VIEWPORT_DEFINE

ErrorStatus QyDbViewportTableRecord::dwgOutFields(QyDbDwgFiler* filer) const {
  QyDbAbstractViewTableRecord::dwgOutFields(filer);
  // Written even when the base has left its view fields out of an undo state, so viewport settings
  // remain undoable while view undo is disabled.
  ViewportFields::Write(filer, *m_viewportImp);
  return Qycore::eOk;
}

ErrorStatus QyDbViewportTableRecord::dwgInFields(QyDbDwgFiler* filer) {
  // The base must read first, as it wrote first; when it skips the view fields, the viewport
  // fields follow straight after the symbol table part.
  QyDbAbstractViewTableRecord::dwgInFields(filer);
  ViewportFields::Read(filer, *m_viewportImp);
  return Qycore::eOk;
}

ErrorStatus QyDbViewportTable::getAt(LPCTSTR name, QyDbViewportTableRecord*& record,
                                     QyDb::OpenMode mode, bool openErased) {
  // Cleared at once, so the caller does not keep an old pointer when the name is not found.
  record = nullptr;
  QyDbObjectId id;
  const ErrorStatus status = FindId(name, id, openErased);
  // The lookup's own status goes back to the caller, which keeps an unknown or erased name
  // distinct from a record that fails to open.
  if (status != Qycore::eOk) return status;
  return Kv::OpenObjectAs(id, mode, openErased, record);
}

ErrorStatus QyDbViewportTable::newIterator(QyDbViewportTableIterator*& iterator, bool atBeginning,
                                           bool skipErased) const {
  return NewTypedIterator(iterator, atBeginning, skipErased);
}

ErrorStatus QyDbViewportTableIterator::getRecord(QyDbViewportTableRecord*& record,
                                                 QyDb::OpenMode mode, bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

CPushDisplayDataForQyDbAbstractViewTableRecord::CPushDisplayDataForQyDbAbstractViewTableRecord(
    KvDocBase* document, const QyDbObjectId& record, int type, bool force)
    : m_id(record), m_document(document) {
  // Opening and closing here is mere bookkeeping, so the close listener is kept out of it.
  CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  QyDbAbstractViewTableRecord* view = nullptr;
  // The opening itself records the current view with type 0 while open notices are on.
  if (Kv::OpenObjectAs(m_id, QyDb::kForWrite, false, view) != Qycore::eOk) return;
  QyDbAbstractViewTableRecordImp* imp = view->viewImp();
  // Inside a running session, or with recording off, this object stays passive: it does not
  // attach, and its destructor leaves the outer session alone.
  if (imp->IsRecordPrvData() && !imp->IsSavePrvDataing()) {
    // Remembered so the destructor can tell whether anything moved in the meantime.
    m_center = imp->m_center;
    m_width = imp->m_width;
    m_height = imp->m_height;
    m_twist = imp->m_viewTwist;
    m_pushed = imp->BeginSavePrvData(type, force);
    // As a reactor this object hears through goodbye when the record goes away before it does.
    view->addReactor(this);
    m_attached = true;
  }
  view->close();
}

CPushDisplayDataForQyDbAbstractViewTableRecord::~CPushDisplayDataForQyDbAbstractViewTableRecord() {
  // Covers a failed opening, a passive object and a record that is already gone.
  if (!m_attached) return;
  CTempDisableQyDbAbstractViewTableRecordCloseEvent quiet;
  QyDbAbstractViewTableRecord* view = nullptr;
  if (Kv::OpenObjectAs(m_id, QyDb::kForWrite, false, view) != Qycore::eOk) return;
  // The record must not keep a pointer to an object that is being destroyed.
  view->removeReactor(this);
  QyDbAbstractViewTableRecordImp* imp = view->viewImp();
  // Ended after the opening above, so that opening still falls within the session and adds no
  // entry.
  imp->EndSavePrvData();
  // Centre, width, height and twist must all agree within tolerance; one difference is enough to
  // keep the entry.
  const bool unchanged = imp->m_center.isEqualTo(m_center) &&
                         KvT::IsEqual(imp->m_width, m_width, KvBase::kDblEpsilon) &&
                         KvT::IsEqual(imp->m_height, m_height, KvBase::kDblEpsilon) &&
                         KvT::IsEqual(imp->m_viewTwist, m_twist, KvBase::kDblEpsilon);
  // A step that moved nothing would make PrvView appear to do nothing, so its entry is taken out
  // again. Without an entry of our own, the pop would remove an earlier one.
  if (m_pushed && unchanged) {
    QyGePoint2d center;
    double width = 0, height = 0, twist = 0;
    imp->PopData(center, width, height, twist);
  }
  view->close();
}

void CPushDisplayDataForQyDbAbstractViewTableRecord::goodbye(const QyDbObject*) {
  // The record is going away, so there is nothing left to detach from; the cleared flag makes the
  // destructor return without opening the id.
  m_id.setNull();
  m_attached = false;
}
