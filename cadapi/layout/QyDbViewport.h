#pragma once
// The paper-space viewport entity: a rectangle on the sheet (centre, width, height) through
// which a region of model space (view centre, view height, twist, target) is shown. It maps
// sheet points to model points, lists the model entities it shows and draws them into a
// display of its own that becomes one viewport graph unit of the sheet. Most stored settings
// (UCS, snap, grid, clipping planes, perspective, render mode, style sheet) are kept and filed
// only. The layers a viewport hides are not a field: they are the names of the group-1003
// items of the entity's "ACAD" extended data.
//
// It keeps no view: every mapping, query and draw places a temporary kernel view on the
// model region, 1000 device units wide for the sheet width.
#include <cstdint>
#include <set>

#include "base/core/MemPoolAlloc.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGeVector2d.h"

class QyDbViewport;

class QyDbViewportImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  explicit QyDbViewportImp(QyDbViewport* owner) : m_owner(owner) {}
  virtual ~QyDbViewportImp() = default;

  double m_height = 0.0;
  double m_width = 0.0;
  QyGePoint3d m_centerPoint{0, 0, 0};
  QyGePoint3d m_viewTarget{0, 0, 0};
  QyGeVector3d m_viewDirection{0, 0, 1};
  double m_viewHeight = 0.0;
  QyGePoint2d m_viewCenter{0, 0};
  double m_twistAngle = 0.0;
  bool m_nonRectClipOn = false;
  QyDbSoftOwnershipId m_clipEntityId;
  QyDbViewport* m_owner;
  QyGePoint3d m_ucsOrigin{0, 0, 0};
  QyGeVector3d m_ucsXAxis{1, 0, 0};
  QyGeVector3d m_ucsYAxis{0, 1, 0};
  QyGePoint2d m_snapBasePoint{0, 0};
  QyGeVector2d m_snapIncrement{1, 1};
  QyGeVector2d m_gridIncrement{1, 1};
  double m_lensLength = 0.0;
  bool m_frontClipOn = false;
  bool m_backClipOn = false;
  bool m_frontClipAtEye = false;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  bool m_perspectiveOn = false;
  bool m_ucsFollowMode = false;
  bool m_ucsIconVisible = false;
  bool m_ucsIconAtOrigin = true;
  bool m_fastZoomOn = false;
  int32_t m_circleSides = 1;
  bool m_snapOn = false;
  bool m_snapIsometric = false;
  double m_snapAngle = 0.0;
  bool m_gridOn = false;
  bool m_hiddenLinesRemoved = false;
  bool m_locked = false;
  bool m_on = false;
  CString m_plotStyleSheet;
  int32_t m_renderMode = 0;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  bool m_valid = true;
  double m_customScale = 1.0;
  int32_t m_standardScale = 2;
};

class QyDbViewport : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbViewport)
 public:
  QyDbViewport();
  ~QyDbViewport() override;
  QyDbViewport(const QyDbViewport&) = delete;
  QyDbViewport& operator=(const QyDbViewport&) = delete;

  // The sheet rectangle and the model region; these setters answer 0 and check nothing.
  double height() const;
  Qycore::ErrorStatus setHeight(double value);
  double width() const;
  Qycore::ErrorStatus setWidth(double value);
  QyGePoint3d centerPoint() const;
  Qycore::ErrorStatus setCenterPoint(const QyGePoint3d& point);
  QyGePoint3d viewTarget() const;
  Qycore::ErrorStatus setViewTarget(const QyGePoint3d& point);
  QyGeVector3d viewDirection() const;
  Qycore::ErrorStatus setViewDirection(const QyGeVector3d& direction);
  double viewHeight() const;
  Qycore::ErrorStatus setViewHeight(double value);
  QyGePoint2d viewCenter() const;
  Qycore::ErrorStatus setViewCenter(const QyGePoint2d& point);
  double twistAngle() const;
  Qycore::ErrorStatus setTwistAngle(double angle);
  // Kept and filed: the clip entity alone decides whether the viewport is clipped.
  bool isNonRectClipOn() const;
  Qycore::ErrorStatus setNonRectClipOn();
  Qycore::ErrorStatus setNonRectClipOff();
  QyDbObjectId nonRectClipEntityId() const;
  Qycore::ErrorStatus setNonRectClipEntityId(const QyDbObjectId& id);

  Qycore::ErrorStatus getUcs(QyGePoint3d& origin, QyGeVector3d& xAxis, QyGeVector3d& yAxis) const;
  void setUcs(const QyGePoint3d& origin, const QyGeVector3d& xAxis, const QyGeVector3d& yAxis);
  QyGePoint2d snapBasePoint() const;
  void setSnapBasePoint(const QyGePoint2d& point);
  QyGeVector2d snapIncrement() const;
  void setSnapIncrement(const QyGeVector2d& increment);
  QyGeVector2d gridIncrement() const;
  void setGridIncrement(const QyGeVector2d& increment);
  double lensLength() const;
  void setLensLength(double value);
  bool isFrontClipOn() const;
  void setFrontClipOn();
  void setFrontClipOff();
  bool isBackClipOn() const;
  void setBackClipOn();
  void setBackClipOff();
  bool isFrontClipAtEyeOn() const;
  void setFrontClipAtEyeOn();
  void setFrontClipAtEyeOff();
  double frontClipDistance() const;
  void setFrontClipDistance(double value);
  double backClipDistance() const;
  void setBackClipDistance(double value);
  bool isPerspectiveOn() const;
  void setPerspectiveOn();
  void setPerspectiveOff();
  bool isUcsFollowModeOn() const;
  void setUcsFollowModeOn();
  void setUcsFollowModeOff();
  bool isUcsIconVisible() const;
  void setUcsIconVisible();
  void setUcsIconInvisible();
  bool isUcsIconAtOrigin() const;
  void setUcsIconAtOrigin();
  void setUcsIconAtCorner();
  bool isFastZoomOn() const;
  void setFastZoomOn();
  void setFastZoomOff();
  int32_t circleSides() const;
  void setCircleSides(int32_t sides);
  bool isSnapOn() const;
  void setSnapOn();
  void setSnapOff();
  bool isSnapIsometric() const;
  void setSnapIsometric();
  void setSnapStandard();
  double snapAngle() const;
  void setSnapAngle(double angle);
  bool isGridOn() const;
  void setGridOn();
  void setGridOff();
  bool hiddenLinesRemoved() const;
  void removeHiddenLines();
  void showHiddenLines();
  bool isLocked() const;
  void setLocked();
  void setUnlocked();
  // A new viewport is off.
  bool isOn() const;
  void setOn();
  void setOff();
  const TCHAR* plotStyleSheet() const;
  void setPlotStyleSheet(const TCHAR* name);
  int32_t renderMode() const;
  void setRenderMode(int32_t mode);
  double brightness() const;
  void setBrightness(double value);
  double contrast() const;
  void setContrast(double value);
  // A viewport that is not valid draws nothing and maps nothing.
  bool isValid() const;
  void setIsValid(bool on);
  double customScale() const;
  void setCustomScale(double scale);
  int32_t standardScale() const;
  void setStandardScale(int32_t type);

  // The model point the sheet point shows; the point itself for a viewport that is not usable.
  QyGePoint3d LayoutToModelCoord(QyGePoint3d point) const;
#ifndef KV_SERVER_FAMILY
  // The same mapping as a matrix; the identity for a viewport that is not usable.
  QyGeMatrix3d getLayoutToModelCoordMatrix() const;
  // Appends the model-space entities the viewport shows: crossing its sheet rectangle, or
  // strictly inside it. False, with the array as it was, for a viewport that is not usable or
  // not shown in a document; an empty array for one that is off.
  bool getEntitys(QyArray<QyDbObjectId>& ids, bool crossing) const;
#endif

  // Draws the model entities inside the viewport's window into a display of their own and
  // hands it to the sheet as one viewport graph unit, clipped to the rectangle or to the clip
  // polyline's vertices. Entities on layers the extended data names are left out; a viewport
  // that is off gives the unit without content; on a layer that is not plottable it is hidden
  // when plotting. Always true.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The content scale: 1 when locked or with a custom scale of 0.01 or less, else 1 / the
  // custom scale.
  double ContentScale() const;

  // 3 for a viewport that is not valid, 291 without width, height or view height, else the
  // sheet rectangle (z untouched).
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The object and entity parts, then the viewport's items; the scales only with an entity
  // version above 1.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbViewportImp* viewportImp() const { return m_viewportImp; }

  // Width, height and view height away from 0, and valid.
  bool IsUsable() const;
  // A = height / width x 1000 truncated, at least 1: the device height of the sheet when its
  // width is 1000 device units.
  static int DeviceHeight(double width, double height);
  // The kernel view of the model region the viewport shows, on a new display the caller
  // releases (or hands on); null for a viewport that is not usable.
  void* PlaceModelView() const;
  // The layers the "ACAD" extended data names (group 1003) that the database has.
  std::set<QyDbObjectId> FrozenLayers() const;

 private:
  QyDbViewportImp* m_viewportImp;
};

#ifndef KV_SERVER_FAMILY
class QyDbBlockTableRecord;
class QyDbDatabase;
class QyDbIdMapping;

namespace Kv {
// A viewport in a write block: the model entities it shows are copied into a new anonymous
// block (with the viewport's outline when it is visible on a layer that is on), and a
// reference to the block, placed back onto the sheet and clipped to the viewport's window,
// goes into the target's model space. Viewports that are not usable or show nothing are left
// out.
void WblockViewport(QyDbEntity* viewport, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                    QyDbIdMapping& mapping, QyDbIdMapping* callerMapping);
}  // namespace Kv
#endif
