#pragma once
// Paper-space viewports of the kit: the frame on the sheet (centre, width, height), the view
// of the model it shows (target, direction, height, centre, twist, lens and clip distances),
// its user coordinate system, snap and grid, and its switches, which the file keeps as the
// bits of one status word (90).
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_VIEWPORT_FIELDS(F, B, S, H)                                                         \
  S("AcDbViewport")                                                                              \
  F(10, Point3d, OdGePoint3d, centerPoint, setCenterPoint, OdGePoint3d(), false)                 \
  F(40, Double, double, width, setWidth, 0.0, false)                                             \
  F(41, Double, double, height, setHeight, 0.0, false)                                           \
  F(68, Int16, int16_t, viewportStatus, setViewportStatus, 1, false)                             \
  F(69, Int16, int16_t, number, setNumber, 2, false)                                             \
  F(12, Point2d, OdGePoint2d, viewCenter, setViewCenter, OdGePoint2d(), false)                   \
  F(13, Point2d, OdGePoint2d, snapBasePoint, setSnapBasePoint, OdGePoint2d(), false)             \
  F(14, Point2d, OdGePoint2d, snapIncrement, setSnapIncrement, OdGePoint2d(0.5, 0.5), false)     \
  F(15, Point2d, OdGePoint2d, gridIncrement, setGridIncrement, OdGePoint2d(0.5, 0.5), false)     \
  F(16, Vector3d, OdGeVector3d, viewDirection, setViewDirection, OdGeVector3d(0, 0, 1), false)   \
  F(17, Point3d, OdGePoint3d, viewTarget, setViewTarget, OdGePoint3d(), false)                   \
  F(42, Double, double, lensLength, setLensLength, 50.0, false)                                  \
  F(43, Double, double, frontClipDistance, setFrontClipDistance, 0.0, false)                     \
  F(44, Double, double, backClipDistance, setBackClipDistance, 0.0, false)                       \
  F(45, Double, double, viewHeight, setViewHeight, 1.0, false)                                   \
  F(50, Angle, double, snapAngle, setSnapAngle, 0.0, false)                                      \
  F(51, Angle, double, twistAngle, setTwistAngle, 0.0, false)                                    \
  F(72, Int16, int16_t, circleSides, setCircleSides, 100, false)                                 \
  F(90, Int32, int32_t, statusFlags, setStatusFlags, 0x8000 | 0x20, false)                       \
  F(340, HardPointer, OdDbObjectId, nonRectClipEntityId, setNonRectClipEntityId, OdDbObjectId(), \
    true)                                                                                        \
  F(1, String, OdString, plotStyleSheet, setPlotStyleSheet, OdString(), true)                    \
  F(281, Int16, int16_t, renderMode, setRenderMode, 0, true)                                     \
  F(110, Point3d, OdGePoint3d, ucsOrigin, setUcsOrigin, OdGePoint3d(), true)                     \
  F(111, Vector3d, OdGeVector3d, ucsXAxis, setUcsXAxis, OdGeVector3d(1, 0, 0), true)             \
  F(112, Vector3d, OdGeVector3d, ucsYAxis, setUcsYAxis, OdGeVector3d(0, 1, 0), true)             \
  F(141, Double, double, brightness, setBrightness, 0.0, true)                                   \
  F(142, Double, double, contrast, setContrast, 0.0, true)

// One switch of the status word: its getter and its two setters.
#define ODDB_VIEWPORT_SWITCH(is, on, off, bit, inverted)                   \
  bool is() const { return ((m_statusFlags & (bit)) != 0) != (inverted); } \
  void on() { setStatusBit(bit, !(inverted)); }                            \
  void off() { setStatusBit(bit, inverted); }

class OdDbViewport : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbViewport)
  ODDB_DECLARE_FIELDS(ODDB_VIEWPORT_FIELDS)
 public:
  ODDB_VIEWPORT_SWITCH(isPerspectiveOn, setPerspectiveOn, setPerspectiveOff, 0x1, false)
  ODDB_VIEWPORT_SWITCH(isFrontClipOn, setFrontClipOn, setFrontClipOff, 0x2, false)
  ODDB_VIEWPORT_SWITCH(isBackClipOn, setBackClipOn, setBackClipOff, 0x4, false)
  ODDB_VIEWPORT_SWITCH(isUcsFollowModeOn, setUcsFollowModeOn, setUcsFollowModeOff, 0x8, false)
  // The file keeps "front clip not at eye".
  ODDB_VIEWPORT_SWITCH(isFrontClipAtEyeOn, setFrontClipAtEyeOn, setFrontClipAtEyeOff, 0x10, true)
  ODDB_VIEWPORT_SWITCH(isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible, 0x20, false)
  ODDB_VIEWPORT_SWITCH(isUcsIconAtOrigin, setUcsIconAtOrigin, setUcsIconAtCorner, 0x40, false)
  ODDB_VIEWPORT_SWITCH(isFastZoomOn, setFastZoomOn, setFastZoomOff, 0x80, false)
  ODDB_VIEWPORT_SWITCH(isSnapOn, setSnapOn, setSnapOff, 0x100, false)
  ODDB_VIEWPORT_SWITCH(isGridOn, setGridOn, setGridOff, 0x200, false)
  ODDB_VIEWPORT_SWITCH(isSnapIsometric, setSnapIsometric, setSnapStandard, 0x400, false)
  // Hidden lines removed when plotted.
  ODDB_VIEWPORT_SWITCH(hiddenLinesRemoved, setHiddenLinesRemoved, setHiddenLinesShown, 0x800, false)
  ODDB_VIEWPORT_SWITCH(isLocked, setLocked, setUnlocked, 0x4000, false)
  ODDB_VIEWPORT_SWITCH(isNonRectClipOn, setNonRectClipOn, setNonRectClipOff, 0x10000, false)
  // Off: the off bit, and the status 0 of a viewport that is not shown.
  bool isOn() const { return (m_statusFlags & kOffBit) == 0 && m_viewportStatus != 0; }
  void setOn();
  void setOff();

  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  // The sheet height over the model height the viewport shows (1 for a view of no height).
  double customScale() const;
  // The frame on the sheet; eInvalidInput for a frame without width or height or values
  // that are not finite.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

 protected:
  static constexpr int32_t kOffBit = 0x20000;
  void setStatusBit(int32_t bit, bool on) {
    m_statusFlags = on ? (m_statusFlags | bit) : (m_statusFlags & ~bit);
  }
};

#undef ODDB_VIEWPORT_SWITCH

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
