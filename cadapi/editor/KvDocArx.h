#pragma once
// The CAD API's document as far as commands need it: its view window, its command window, its
// command runner, and the running, must-end and fast-exit flags that the runner and the
// message cycles look at. Desktop family only. The rest of the document (databases, host
// services, display table use) comes with the documents.
#ifndef KV_SERVER_FAMILY
#include <memory>

#include "geometry/api/QyGePoint3d.h"
#include "kernel/display/KvDocBase.h"
#include "platform/kernel/CCmdFace.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/WinMessage.h"

class CBitmap;
class CCmdRun;
class CDC;

class KvDocArx : public KvDocBase {
 public:
  // Makes the view window and the command window and registers them for the message cycles.
  KvDocArx();
  ~KvDocArx() override;

  HWND GetViewWindow() const { return m_view; }
  // The device context of the view's picture, made on first use the size of the current
  // display's view (640 x 480 without one); a later size change of the view makes it anew.
  CDC* GetViewDC();
  // Paints the view again: the background, the units of the current display in the view's
  // window, then the display's temporary objects drawn without a buffer.
  void RedrawView();
  COLORREF GetViewBkColor() const { return m_viewBkColor; }
  void SetViewBkColor(COLORREF color) { m_viewBkColor = color; }
  CCmdFace* GetCmdFace() { return &m_face; }
  CCmdRun* GetCmdRunObject() const { return m_run; }

  bool IsRunningCommand() const { return m_running; }
  void SetRunningCommand(bool running) { m_running = running; }
  bool IsMustEndCommand() const { return m_mustEnd; }
  void SetIsMustEndCommand(bool mustEnd) { m_mustEnd = mustEnd; }
  bool IsFastExit() const { return m_fastExit; }
  void SetFastExit(bool fastExit) { m_fastExit = fastExit; }
  const CString& GetRunningCommandName() const { return m_runningName; }
  void SetRunningCommandName(const CString& name) { m_runningName = name; }
  // Set when the document manager cancels a running command for a new request.
  bool IsCancelledForNewCommand() const { return m_cancelledForNew; }
  void SetCancelledForNewCommand(bool cancelled) { m_cancelledForNew = cancelled; }
  // The input state of jigs: the last picked or given point (none before the first), the
  // drawing point of the last mouse move, and the point-input status bits (0x1 no previous
  // point, 0x8 no mouse move yet in this command).
  bool GetLastPoint(QyGePoint3d& point) const {
    point = m_lastPoint;
    return m_hasLastPoint;
  }
  void SetLastPoint(const QyGePoint3d& point) {
    m_lastPoint = point;
    m_hasLastPoint = true;
  }
  QyGePoint3d GetLastMovePoint() const { return m_lastMovePoint; }
  void SetLastMovePoint(const QyGePoint3d& point) { m_lastMovePoint = point; }
  int GetPointStatus() const { return m_pointStatus; }
  void SetPointStatus(int status) { m_pointStatus = status; }
  void setQyEdJigExitStatus(int status) { m_jigExitStatus = status; }
  int getQyEdJigExitStatus() const { return m_jigExitStatus; }

 private:
  HWND m_view;
  std::unique_ptr<CBitmap> m_viewImage;
  std::unique_ptr<CDC> m_viewDC;
  COLORREF m_viewBkColor = 0;
  CCmdFace m_face;
  CCmdRun* m_run;
  bool m_running = false;
  bool m_mustEnd = false;
  bool m_fastExit = false;
  bool m_cancelledForNew = false;
  int m_jigExitStatus = 0;
  CString m_runningName;
  QyGePoint3d m_lastPoint;
  bool m_hasLastPoint = false;
  QyGePoint3d m_lastMovePoint;
  int m_pointStatus = 0x1 | 0x8;
};

// The running flag of the document for the scope (the previous value comes back at its end).
class KvCommandRunLock {
 public:
  explicit KvCommandRunLock(KvDocArx* document);
  ~KvCommandRunLock();
  KvCommandRunLock(const KvCommandRunLock&) = delete;
  KvCommandRunLock& operator=(const KvCommandRunLock&) = delete;

 private:
  KvDocArx* m_document;
  bool m_previous;
};

// The name of the running command for the scope.
class KvCommandRunNameLock {
 public:
  KvCommandRunNameLock(KvDocArx* document, const CString& name);
  ~KvCommandRunNameLock();
  KvCommandRunNameLock(const KvCommandRunNameLock&) = delete;
  KvCommandRunNameLock& operator=(const KvCommandRunNameLock&) = delete;

 private:
  KvDocArx* m_document;
  CString m_previous;
};
#endif
