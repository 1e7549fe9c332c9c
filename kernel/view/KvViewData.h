#pragma once
// The coordinate spaces of one display and the maps between them:
// - document space (D): the drawing's own coordinates;
// - logic space (L): the integer square from 0 to 2^30 on each axis in which graph units keep
//   their boxes, carried as doubles in the matrices;
// - view space (V, W in the matrix names): the view's own units, origin (0, 0), far corner at
//   the current camera's view size, y pointing the same way as in the document.
// The document-to-logic map is a uniform scaling plus a translation; the logic-to-view map also
// turns by minus the view's twist, so that the view's x axis runs along the twist angle in the
// document. An untwisted view keeps both maps free of turns. Each pair of matrices (D to L and L to
// D, L to W and W to L) is kept mutually inverse; an operation that would make a matrix non-finite
// is refused and keeps them all.
#include <cstdint>

#include "kernel/core/KvKernelGeometry.h"

class KvKernelFileFiler;
class KvViewCamera;
class KvViewCamera2d;
class KvViewCamera3d;

class KvViewData {
 public:
  // Side length of the logic square, 2^30, and its lower and upper bound.
  static constexpr uint32_t c_uiLlong = 1073741824u;
  static constexpr uint32_t c_uiLxy1 = 0u;
  static constexpr uint32_t c_uiLxy2 = 1073741824u;
  static constexpr double c_dMinLLenForOnView = 1.0;

  // Why a zoom was refused, as bits (0: it was not): the window would leave the logic square,
  // so the drawing would have to be regenerated around it, or it would show less than one
  // logic unit per view unit.
  enum ScaleError : uint32_t { kScaleOk = 0u, kScaleNeedsRegen = 0x10u, kScaleTooFine = 0x20u };

  // The cameras given are used and not owned; a null camera is replaced by one of this
  // object's own. The view shows 20 document units per view unit around the document origin,
  // and the logic square spans 250000 document units around it.
  KvViewData(void* displayHandle, bool use3d, double width, double height, KvViewCamera2d* camera2d,
             KvViewCamera3d* camera3d);
  virtual ~KvViewData();
  // Owns cameras: not copyable (copyTo hands the matrices over).
  KvViewData(const KvViewData&) = delete;
  KvViewData& operator=(const KvViewData&) = delete;

  // Gives `other` this object's logic-to-view and logic-to-document maps and twist; its cameras,
  // sizes and density parameter stay.
  void copyTo(KvViewData* other) const;

  void* DisplayHandle() const { return m_displayHandle; }
  KvViewCamera* GetCamera() const { return m_camera; }
  KvViewCamera2d* Get2dCamera() const { return m_camera2d; }
  KvViewCamera3d* Get3dCamera() const { return m_camera3d; }
  // The current camera is the 3d camera.
  bool Is3dMode() const;
  // The current camera's view width and height.
  double GetVxlong() const;
  double GetVylong() const;

  // Point conversions. The view conversions leave points unchanged in 3D mode.
  QyGePoint3d DToL(const QyGePoint3d& p) const;
  QyGePoint2d DToL(const QyGePoint2d& p) const;
  QyGePoint2d DToL(double x, double y) const;
  QyGePoint3d LToD(const QyGePoint3d& p) const;
  QyGePoint2d LToD(const QyGePoint2d& p) const;
  QyGePoint3d VToL(const QyGePoint3d& p) const;
  QyGePoint3d VToD(const QyGePoint3d& p) const;
  QyGePoint2d VToD(const QyGePoint2d& p) const;
  QyGePoint3d DToV(const QyGePoint3d& p) const;
  QyGePoint2d DToV(const QyGePoint2d& p) const;

  // Length conversions: the distance of the images of (0, 0, 0) and (length, 0, 0). The two
  // from document space keep the sign of the length; the others are never negative.
  double DlongToLlong(const double& length) const;
  double DlongToVlong(const double& length) const;
  double VlongToDlong(const double& length) const;
  double LlongToVlong(const double& length) const;
  double VlongToLlong(const double& length) const;
  double LlongToDlong(const double& length) const;

  QyGeMatrix3d GetMatDToL() const { return m_dToL; }
  QyGeMatrix3d GetMatLToD() const { return m_lToD; }
  QyGeMatrix3d GetMatLToW() const { return m_lToW; }
  QyGeMatrix3d GetMatWToL() const { return m_wToL; }
  // Logic to document times view to logic.
  QyGeMatrix3d GetMatWToD() const;
  // Document to logic = m and its inverse; the point size stays.
  void SetDToL(const QyGeMatrix3d& m);
  // Logic to view = m and its inverse, then the point size is recomputed.
  void SetLToW(const QyGeMatrix3d& m);

  // Fills the view with the window whose opposite corners are p1 and p2, the window being turned
  // by the view's twist about its centre (an untwisted view takes the lower and upper corner).
  // The twist stays.
  bool ZoomW(QyGePoint3d p1, QyGePoint3d p2, bool& recomputed);
  // The same with a new twist: p1 and p2 are opposite corners of a window turned by `twist`
  // about its centre, and the view turns with it so that the window fills it upright. A twist
  // that is not finite, or a window the view cannot show, is refused: false, and the maps and
  // the twist stay.
  bool ZoomW(QyGePoint3d p1, QyGePoint3d p2, double twist, bool& recomputed);
  void GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint) const;
  // A new window size that keeps the view's centre and scale. A size that is not finite and
  // positive is refused: false, and nothing changes. A kept window that leaves the logic square
  // re-centres the square on it.
  bool setViewSize(double width, double height);
  // The same, telling in `recomputed` whether the logic square was re-centred, after which the
  // space data built for the old square no longer fits. Without `force` a size whose kept
  // window would leave the logic square is refused instead: false, and nothing changes.
  bool setViewSize(double width, double height, bool force, bool& recomputed);
  // Re-centres the logic square on the current view so that the view window takes 1/margin
  // of it (a negative margin means 16); the view shows the same document window afterwards.
  // A margin of 0, or a view window without extent, is refused: false, and nothing changes.
  bool ReCalcData(double margin);
  // Keeps the view within the logic square: it scales the view when it shows more than the
  // square or less than one logic unit per view unit, then shifts it back inside. False, with
  // nothing changed, for a view of no size or a view that shows no logic extent.
  bool CorrectMax();
  // True when the view shows anything outside the logic square or less than one logic unit
  // per view unit.
  bool TestOutsideTheScope() const;
  // The document length of one view unit along x.
  void recalculatePointSize();
  double getPointSize() const { return m_pointSize; }
  // The view's twist in radians: the document direction the view's x axis runs along.
  double GetViewAng() const { return m_viewAng; }
  // Turns the view about its centre to the twist; the centre and the scale stay. A twist that
  // is not finite is refused: false, and nothing changes.
  bool SetViewAng(double twist);

  // The colour the display's view is painted in (0x00BBGGRR), black unless set.
  uint32_t GetBkColor() const { return m_bkColor; }
  void SetBkColor(uint32_t colour) { m_bkColor = colour; }
  // The background's second colour and how it runs from the first to it (0 one colour, 1 top to
  // bottom, 2 left to right); black and 0 unless set.
  uint32_t GetGradientColor() const { return m_gradientColor; }
  void SetGradientColor(uint32_t colour) { m_gradientColor = colour; }
  int GetGradientMode() const { return m_gradientMode; }
  void SetGradientMode(int mode) { m_gradientMode = mode; }
  // Whether the background is the first colour alone, whatever the gradient says; off unless
  // set.
  bool IsSingleColor() const { return m_singleColor; }
  void SetSingleColor(bool on) { m_singleColor = on; }
  // Whether the display shows a paper space (a layout's sheet) rather than model space; off
  // unless set.
  bool IsPaperSpaceMode() const { return m_paperSpaceMode; }
  void SetPaperSpaceMode(bool on) { m_paperSpaceMode = on; }
  // Whether the print preview shows this view, whose picture then carries no overlays; off
  // unless set.
  bool IsPrintPreview() const { return m_printPreview; }
  void SetPrintPreview(bool on) { m_printPreview = on; }

  double GetArcDisplayDensityParam() const { return m_arcDisplayDensityParam; }
  void SetArcDisplayDensityParam(double value) { m_arcDisplayDensityParam = value; }

  // The view record of a saved drawing: version byte 1, the logic-to-view and the
  // logic-to-document matrix. Cameras and view sizes are not part of it.
  bool dwgOutFields(KvKernelFileFiler* filer) const;
  // Reads the record and derives the two inverse maps, the twist and the point size. A record that
  // cannot be read whole, or whose matrices have no finite inverse, changes nothing: false.
  bool dwgInFields(KvKernelFileFiler* filer);

  // Both maps of a pair together; false, with nothing changed, when either matrix is not
  // finite. The cameras change the view data through these.
  bool TrySetDToL(const QyGeMatrix3d& m);
  bool TrySetLToW(const QyGeMatrix3d& m);

 private:
  void* m_displayHandle;
  QyGeMatrix3d m_dToL;
  QyGeMatrix3d m_lToD;
  QyGeMatrix3d m_lToW;
  QyGeMatrix3d m_wToL;
  KvViewCamera* m_camera;
  KvViewCamera3d* m_camera3d;
  KvViewCamera2d* m_camera2d;
  bool m_ownsCamera2d;
  bool m_ownsCamera3d;
  double m_pointSize;
  double m_arcDisplayDensityParam;
  double m_viewAng = 0.0;
  uint32_t m_bkColor = 0;
  uint32_t m_gradientColor = 0;
  int m_gradientMode = 0;
  bool m_singleColor = false;
  bool m_paperSpaceMode = false;
  bool m_printPreview = false;
};
