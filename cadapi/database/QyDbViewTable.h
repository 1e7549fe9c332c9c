#pragma once
// View records and viewport records. A view record describes one view of the drawing (the
// shown rectangle, the camera, lighting and UCS); a viewport record adds the drawing aids of a
// tiled viewport. A view record is tied to the screen: when a display's view data is handed to
// it, closing the record after a change pushes its centre, size and twist into that view, and
// the record keeps a short queue of previous views for a previous-view step.
#include <cstdint>
#include <deque>

#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/runtime/QyCmColor.h"
#include "kernel/core/KvKernelGeometry.h"

class KvDocBase;
class KvBmpDC;
class KvViewData;
class QyDbAbstractViewTableRecord;

// Told of every view record that closes (unless suppressed); the drawing control listens.
class IQyDbAbstractViewTableRecordCloseEvent {
 public:
  virtual ~IQyDbAbstractViewTableRecordCloseEvent() = default;
  virtual void OnClose(QyDbAbstractViewTableRecord* record) = 0;
};

namespace Kv {
// One process-wide listener, not owned; null removes it.
void SetViewRecordCloseEvent(IQyDbAbstractViewTableRecordCloseEvent* listener);
IQyDbAbstractViewTableRecordCloseEvent* GetViewRecordCloseEvent();
}  // namespace Kv

class QyDbAbstractViewTableRecordImp {
 public:
  // The entry types are the callers' tags; the record itself records type 0.
  enum PrvDisplayDataType { kRecordOpened = 0 };
  // More entries than this and the oldest goes before a new one comes: at most one more.
  static constexpr int kMaxPrvDisplayDataNum = 10;

  struct PrvDisplayData {
    QyGePoint2d center;
    double height;
    double width;
    double twist;
    int type;
  };

  explicit QyDbAbstractViewTableRecordImp(QyDbAbstractViewTableRecord* owner);
  QyDbAbstractViewTableRecordImp(const QyDbAbstractViewTableRecordImp&) = default;
  QyDbAbstractViewTableRecordImp& operator=(const QyDbAbstractViewTableRecordImp&) = default;
  virtual ~QyDbAbstractViewTableRecordImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  // The view data of the on-screen viewport showing the record (not owned); null for none.
  void SetLayoutViewport(KvViewData* view) { m_layoutViewport = view; }
  KvViewData* GetLayoutViewport() const { return m_layoutViewport; }
  void SetIsAutoRegenWhenClose(bool on) { m_isAutoRegenWhenClose = on; }
  void SetIsUpDisplay(bool on) { m_isUpDisplay = on; }
  bool IsUpDisplay() const { return m_isUpDisplay; }
  bool IsSavePrvDataing() const { return m_isSavePrvDataing; }
  bool IsRecordPrvData() const { return m_isRecordPrvData; }
  bool IsCheckViewportWhenUpDisplay() const { return m_isCheckViewportWhenUpDisplay; }
  void SetIsCheckViewportWhenUpDisplay(bool on) { m_isCheckViewportWhenUpDisplay = on; }

  // Pushes the record's window, turned by its twist, into the view data (the view turns with
  // it) and reads back what the view shows: 0; 291 when nothing changed, when the record is
  // not the active viewport of the current layout (unless that check is off) or when there is
  // no view to show it in.
  Qycore::ErrorStatus UpDisplay();
  // The record is the active viewport's view record of its database's current layout.
  bool IsActiveViewport() const;

#ifndef KV_SERVER_FAMILY
  // The view operations of the zoom and pan commands. Each needs the record open for write,
  // clears the pending push (the view data is changed directly) and, when it changes the view,
  // reads the record back from it and sets `done`.
  // Zooms to `scale` view units per drawing unit about the base point (the view's centre
  // without one); 0 when done or without a view, else the ScaleError bit that refused it
  // (0x10 when the zoom needs a regeneration, else 0x20).
  int Zoom(double scale, QyGePoint2d* basePoint, bool& done);
  // Scales the shown window by `scale` about the base point. A window the view cannot show
  // without regeneration is shown all the same by re-centring the drawing on it; the refusal
  // bits are answered then, with `done` set.
  int ZoomAbsolute(double scale, QyGePoint2d* basePoint, bool& done);
  // Moves the picture by (dx, dy) view units; `flags` tells which axes were held at the edge
  // of what the view can show. The device context may be null. False without a view or for a
  // move that is not finite.
  bool Pan(double dx, double dy, uint32_t& flags, bool invalidateByMove, KvBmpDC* dc, bool& done);
#endif

  // Appends the current view; false (nothing appended) when not recording, or when `force` is
  // off and the newest entry has the same type.
  bool PushData(int type, bool force);
  // Removes the newest entry and hands it out; false when there is none.
  bool PopData(QyGePoint2d& center, double& width, double& height, double& twist);
  bool BeginSavePrvData(int type, bool force);
  void EndSavePrvData() { m_isSavePrvDataing = false; }
  // The record opened for write: the current view goes in with type 0, no same-type test.
  void RecordOpenedView();
  const std::deque<PrvDisplayData>& PrvDisplayDataQueue() const { return m_prvDisplayData; }

  // By id, on the object of the id without opening it; nothing for another class.
  static void SetData(const QyDbObjectId& id, double width, double height,
                      const QyGePoint2d& center, const double* twist);
  // Steps back to the newest previous view, through an open for write and its close.
  static void PrvView(const QyDbObjectId& id);
  static void RecordPrvViweData(const QyDbObjectId& id, bool on);

 private:
  friend class QyDbAbstractViewTableRecord;
  void DropOldestWhenFull();
  void Append(int type);

 public:
  QyDbAbstractViewTableRecord* m_owner;
  QyGePoint2d m_center{0, 0};
  double m_height = 100.0;
  double m_width = 100.0;
  double m_viewTwist = 0.0;
  bool m_isUpDisplay = false;
  std::deque<PrvDisplayData> m_prvDisplayData;
  bool m_isSavePrvDataing = false;
  bool m_isRecordPrvData = true;
  KvViewData* m_layoutViewport = nullptr;
  bool m_isAutoRegenWhenClose = true;
  QyGePoint3d m_target{0, 0, 0};
  QyGeVector3d m_viewDirection{0, 0, 1};
  double m_lensLength = 50.0;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  bool m_perspectiveEnabled = false;
  bool m_frontClipEnabled = false;
  bool m_backClipEnabled = false;
  bool m_frontClipAtEye = false;
  int m_renderMode = 0;
  bool m_defaultLightingOn = true;
  int m_defaultLightingType = 1;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  QyCmColor m_ambientLightColor;
  QyGePoint3d m_ucsOrigin{0, 0, 0};
  QyGeVector3d m_ucsXAxis{1, 0, 0};
  QyGeVector3d m_ucsYAxis{0, 1, 0};
  double m_elevation = 0.0;
  bool m_isCheckViewportWhenUpDisplay = true;
};

class QyDbAbstractViewTableRecord : public QyDbSymbolTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbAbstractViewTableRecord)
 public:
  enum RenderMode {
    k2DOptimized = 0,
    kWireframe,
    kHiddenLine,
    kFlatShaded,
    kGouraudShaded,
    kFlatShadedWithWireframe,
    kGouraudShadedWithWireframe
  };

  QyDbAbstractViewTableRecord();
  ~QyDbAbstractViewTableRecord() override;

  QyGePoint2d centerPoint() const;
  void setCenterPoint(QyGePoint2d point);
  double height() const;
  void setHeight(double value);
  double width() const;
  void setWidth(double value);
  double viewTwist() const;
  void setViewTwist(double value);
  QyGePoint3d target() const;
  void setTarget(QyGePoint3d point);
  QyGeVector3d viewDirection() const;
  void setViewDirection(QyGeVector3d direction);
  double lensLength() const;
  void setLensLength(double value);
  double frontClipDistance() const;
  void setFrontClipDistance(double value);
  double backClipDistance() const;
  void setBackClipDistance(double value);
  bool perspectiveEnabled() const;
  void setPerspectiveEnabled(bool on);
  bool frontClipEnabled() const;
  void setFrontClipEnabled(bool on);
  bool backClipEnabled() const;
  void setBackClipEnabled(bool on);
  bool frontClipAtEye() const;
  void setFrontClipAtEye(bool on);
  RenderMode renderMode() const;
  void setRenderMode(RenderMode mode);
  bool isDefaultLightingOn() const;
  Qycore::ErrorStatus setDefaultLightingOn(bool on);
  int defaultLightingType() const;
  Qycore::ErrorStatus setDefaultLightingType(int type);
  double brightness() const;
  Qycore::ErrorStatus setBrightness(double value);
  double contrast() const;
  Qycore::ErrorStatus setContrast(double value);
  QyCmColor ambientLightColor() const;
  Qycore::ErrorStatus setAmbientLightColor(const QyCmColor& color);
  double elevation() const;
  Qycore::ErrorStatus setElevation(double value);
  Qycore::ErrorStatus getUcs(QyGePoint3d& origin, QyGeVector3d& xAxis, QyGeVector3d& yAxis) const;
  Qycore::ErrorStatus setUcs(const QyGePoint3d& origin, const QyGeVector3d& xAxis,
                             const QyGeVector3d& yAxis);

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  void objectClose(const QyDbObject* object) override;
  void openedForModify(const QyDbObject* object) override;
  void unappended(const QyDbObject* object) override;

  QyDbAbstractViewTableRecordImp* viewImp() const { return m_viewImp; }

 private:
  QyDbAbstractViewTableRecordImp* m_viewImp;
};

// A saved view; it has no table of its own.
class QyDbViewTableRecord : public QyDbAbstractViewTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbViewTableRecord)
 public:
  // Registered without the set-modify mark.
  static void Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName);
};

class QyDbViewportTableRecordImp {
 public:
  QyDbViewportTableRecordImp() = default;
  QyDbViewportTableRecordImp(const QyDbViewportTableRecordImp&) = default;
  QyDbViewportTableRecordImp& operator=(const QyDbViewportTableRecordImp&) = default;
  virtual ~QyDbViewportTableRecordImp() = default;
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);

  QyGePoint2d m_lowerLeftCorner{0, 0};
  QyGePoint2d m_upperRightCorner{0, 0};
  bool m_ucsFollowMode = false;
  uint16_t m_circleSides = 1000;
  bool m_fastZoomsEnabled = true;
  bool m_iconEnabled = true;
  bool m_iconAtOrigin = true;
  bool m_gridEnabled = false;
  QyGePoint2d m_gridIncrements{0.5, 0.5};
  bool m_snapEnabled = false;
  bool m_isometricSnapEnabled = false;
  int16_t m_snapPair = 0;
  double m_snapAngle = 0.0;
  QyGePoint2d m_snapBase{0, 0};
  QyGePoint2d m_snapIncrements{0.5, 0.5};
  bool m_ucsSavedWithViewport = false;
  bool m_gridBoundToLimits = true;
  bool m_gridAdaptive = true;
  bool m_gridSubdivisionRestricted = false;
  bool m_gridFollow = false;
  int16_t m_gridMajor = 5;
};

class QyDbViewportTableRecord : public QyDbAbstractViewTableRecord {
  QYRX_DECLARE_MEMBERS(QyDbViewportTableRecord)
 public:
  QyDbViewportTableRecord();
  ~QyDbViewportTableRecord() override;
  // Registered without the set-modify mark.
  static void Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName);

#define KV_VIEWPORT_ACCESSOR(TYPE, GET, SET, FIELD) \
  TYPE GET() const;                                 \
  void SET(TYPE value);
#define KV_VIEWPORT_ACCESSORS(X)                                                                  \
  X(QyGePoint2d, lowerLeftCorner, setLowerLeftCorner, m_lowerLeftCorner)                          \
  X(QyGePoint2d, upperRightCorner, setUpperRightCorner, m_upperRightCorner)                       \
  X(bool, ucsFollowMode, setUcsFollowMode, m_ucsFollowMode)                                       \
  X(uint16_t, circleSides, setCircleSides, m_circleSides)                                         \
  X(bool, fastZoomsEnabled, setFastZoomsEnabled, m_fastZoomsEnabled)                              \
  X(bool, iconEnabled, setIconEnabled, m_iconEnabled)                                             \
  X(bool, iconAtOrigin, setIconAtOrigin, m_iconAtOrigin)                                          \
  X(bool, gridEnabled, setGridEnabled, m_gridEnabled)                                             \
  X(QyGePoint2d, gridIncrements, setGridIncrements, m_gridIncrements)                             \
  X(bool, snapEnabled, setSnapEnabled, m_snapEnabled)                                             \
  X(bool, isometricSnapEnabled, setIsometricSnapEnabled, m_isometricSnapEnabled)                  \
  X(int16_t, snapPair, setSnapPair, m_snapPair)                                                   \
  X(double, snapAngle, setSnapAngle, m_snapAngle)                                                 \
  X(QyGePoint2d, snapBase, setSnapBase, m_snapBase)                                               \
  X(QyGePoint2d, snapIncrements, setSnapIncrements, m_snapIncrements)                             \
  X(bool, isUcsSavedWithViewport, setUcsPerViewport, m_ucsSavedWithViewport)                      \
  X(bool, isGridBoundToLimits, setGridBoundToLimits, m_gridBoundToLimits)                         \
  X(bool, isGridAdaptive, setGridAdaptive, m_gridAdaptive)                                        \
  X(bool, isGridSubdivisionRestricted, setGridSubdivisionRestricted, m_gridSubdivisionRestricted) \
  X(bool, isGridFollow, setGridFollow, m_gridFollow)                                              \
  X(int16_t, gridMajor, setGridMajor, m_gridMajor)
  KV_VIEWPORT_ACCESSORS(KV_VIEWPORT_ACCESSOR)
#undef KV_VIEWPORT_ACCESSOR

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;

  QyDbViewportTableRecordImp* viewportImp() const { return m_viewportImp; }

 private:
  QyDbViewportTableRecordImp* m_viewportImp;
};

class QyDbViewportTableIterator : public QyDbSymbolTableIterator {
 public:
  // 46 (closed again) for a record of another class.
  Qycore::ErrorStatus getRecord(QyDbViewportTableRecord*& record,
                                QyDb::OpenMode mode = QyDb::kForRead,
                                bool openErased = false) const;

 private:
  friend class QyDbViewportTable;
  using QyDbSymbolTableIterator::QyDbSymbolTableIterator;
};

class QyDbViewportTable : public QyDbAbstractViewTable {
  QYRX_DECLARE_MEMBERS(QyDbViewportTable)
 public:
  using QyDbSymbolTable::newIterator;
  // 20051 while another iterator of the table lives (unless open protection is off).
  Qycore::ErrorStatus newIterator(QyDbViewportTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;
  // The record of the name as a viewport record: 46 (closed again) for another class.
  Qycore::ErrorStatus getAt(LPCTSTR name, QyDbViewportTableRecord*& record,
                            QyDb::OpenMode mode = QyDb::kForRead, bool openErased = false);
  using QyDbSymbolTable::getAt;
};

// Clears the check for the active viewport while it lives, so that any view record it is
// handed shows itself on close.
class CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord {
 public:
  explicit CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord(
      QyDbAbstractViewTableRecordImp* imp);
  CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord(
      const CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord&) = delete;
  CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord& operator=(
      const CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord&) = delete;
  ~CNoCheckViewportWhenUpDisplayForQyDbAbstractViewTableRecord();

 private:
  QyDbAbstractViewTableRecordImp* m_imp;
  bool m_saved;
};

// Records the view of a record before an operation that may change it, and takes its own entry
// back afterwards when the view did not change. It watches the record while it lives.
class CPushDisplayDataForQyDbAbstractViewTableRecord : public QyDbObjectReactor {
 public:
  // The document may be null.
  CPushDisplayDataForQyDbAbstractViewTableRecord(KvDocBase* document, const QyDbObjectId& record,
                                                 int type, bool force);
  CPushDisplayDataForQyDbAbstractViewTableRecord(
      const CPushDisplayDataForQyDbAbstractViewTableRecord&) = delete;
  CPushDisplayDataForQyDbAbstractViewTableRecord& operator=(
      const CPushDisplayDataForQyDbAbstractViewTableRecord&) = delete;
  ~CPushDisplayDataForQyDbAbstractViewTableRecord() override;
  void goodbye(const QyDbObject* object) override;

 private:
  QyDbObjectId m_id;
  KvDocBase* m_document;
  bool m_attached = false;
  bool m_pushed = false;
  QyGePoint2d m_center{0, 0};
  double m_width = 0.0;
  double m_height = 0.0;
  double m_twist = 0.0;
};
