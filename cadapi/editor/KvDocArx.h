#pragma once
// The document of the CAD API: on top of the kernel's document it keeps the host services (the
// layout manager and the drawing database the document works on), the API document that
// plug-ins see, and, in the desktop family, its view window, its command window, its command
// runner, the state of the next prompt and the running, must-end and fast-exit flags that the
// runner and the message cycles look at.
#include <cstdint>
#include <memory>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "kernel/display/KvDocBase.h"
#include "platform/win/CString.h"

class KvDatabaseDocumentService;
class KvDocumentNameService;
class KvLayerDisplayService;
class KvLayoutViewportComponent;
class QyApDocument;
class QyApDocumentImp;
class QyDbDatabase;
class QyDbHostApplicationServices;

#ifndef KV_SERVER_FAMILY
#include "geometry/api/QyGePoint3d.h"
#include "kernel/desktop/CCmdFace.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/WinMessage.h"

class CBitmap;
class CWnd;
class QyDbEntity;
class CCmdRun;
class CDC;
struct resbuf;

// The one-shot options the next input of a document takes (Kv::qyedInitGet, and the
// selection helper's callbacks): flags (512 when none were set), keyword list, keyword
// callback, highlight callback with its data, touch type.
struct KvPendingInputOptions {
  using KeywordCallback = resbuf* (*)(const TCHAR* keyword);
  // (entity, on, data): true when it did the highlighting itself.
  using HighlightCallback = bool (*)(QyDbEntity* entity, bool on, void* data);
  int flags = 512;
  CString keywords;
  KeywordCallback keywordCallback = nullptr;
  HighlightCallback highlightCallback = nullptr;
  void* highlightData = nullptr;
  int touchType = 0;
};
class KvViewArx;
class QyEdInputPointManagerImp;
struct KvDynamicHighlight;

class KvViewData;
class IMessagePorc;
class QyRuningMsgProcStrategy;
class QyWaitMsgProcStrategy;
#else
struct KvRect;
namespace cocos2d {
class GLView;
}
#endif

class KvDocArx : public KvDocBase {
  KV_DECLARE_DYNAMIC(KvDocArx)

 public:
  // Makes the host services (with them the layout manager and the database), the API document
  // (named in the database as its document), and in the desktop family the view (its window
  // comes with CreateView), the command window and the command runner; the document is not
  // initialising.
  KvDocArx();
  // Deletes the host services (with them the database), the API document and the command
  // runner, then tells the document manager's reactors that a document was destroyed.
  ~KvDocArx() override;

  // The database the document works on: the host services' working database (null after
  // SetDatabase(nullptr)).
  QyDbDatabase* DataBase() const;
  QyDbDatabase* GetDatabase() const { return DataBase(); }
  // Works on another database (not owned); the one the document made stays with it.
  void SetDatabase(QyDbDatabase* database);
  QyDbHostApplicationServices* HostApplicationServices() const { return m_services.get(); }
  QyApDocument* QyApDoc() const;
  QyApDocumentImp* QyApDocImp() const { return m_apDocument.get(); }
  const TCHAR* FileName() const;
  void SetFileName(const TCHAR* name);
  // True while the drawing control that owns the document is still being set up.
  bool IsKvDrawXIniting() const { return m_initing; }
  void SetKvDrawXIniting(bool initing) { m_initing = initing; }

  // The undo state of the database: without an undo controller neither store counts as
  // empty; while an undo mark is open there is nothing to redo.
  bool UndoDataIsEmpty() const;
  bool RedoDataIsEmpty() const;
  // The current layout kept in the database's system variables; null without a database.
  QyDbObjectId GetCurLayoutId() const;
  // The current layout's block table record; null when the layout id is null or its object is
  // gone.
  QyDbObjectId GetCurLayoutBlockTableRecordId() const;
  // The view record of the active viewport of the current layout.
  QyDbObjectId GetAcitveViewportId() const;
  // True when the current layout object is absent or named Model (any case) or 模型.
  bool IsModelSpace() const;
  // The viewport set of the current layout, and of the model layout; null without a database
  // or such a layout.
  KvLayoutViewportComponent* GetViewprotComponent() const;
  KvLayoutViewportComponent* GetModelSpaceViewprotComponent() const;
  // The documents alive, oldest first.
  static const std::vector<KvDocArx*>& AllDocuments();
  // Paints the view again: the background, the units of the current display in the view's
  // window, then the display's temporary objects drawn without a buffer (the display's repaint
  // through the view's device context). Declared in both families, defined by the desktop
  // family only: the server family has no view to paint and never calls it.
  void RedrawView();

#ifdef KV_SERVER_FAMILY
  // The server has no window: the kernel view takes the frame (none: the view keeps its
  // size), then the current layout's viewport set makes its display data and the display
  // table makes it current. 1, or 0 when the view refuses.
  int CreateView(void* window, cocos2d::GLView* glView, bool flag, KvRect* frame);

 private:
  std::unique_ptr<QyDbHostApplicationServices> m_services;
  std::unique_ptr<QyApDocumentImp> m_apDocument;
  bool m_initing = false;
};
#else
  // Makes the view's window at the rectangle, a child of the parent with the id (a window of
  // its own without a parent); then the current layout's viewport set makes its display data
  // at the window's size and the display table makes it current. 0 when the window cannot be
  // made (the view has one already, or the parent has none), and then no display data is
  // made; else 1.
  int CreateView(const RECT& rect, CWnd* parent, unsigned id);

  // The view: its window carries the view's timers.
  KvViewArx* GetViewArx() const;
  // Null until CreateView has made the view's window.
  HWND GetViewWindow() const;
  // The view data of the current display; null without a display.
  KvViewData* ViewData() const;
  // The device context of the view's picture: the view window's own picture while the window
  // has the current display's size, else one made on first use that size (640 x 480 without a
  // display); a later size change of the view makes it anew.
  CDC* GetViewDC() override;
  uint32_t GetViewGroundColor() const override { return m_viewBkColor; }
  COLORREF GetViewBkColor() const { return m_viewBkColor; }
  void SetViewBkColor(COLORREF color) { m_viewBkColor = color; }
  CCmdFace* GetCmdFace() { return &m_face; }
  CCmdRun* GetCmdRunObject() const { return m_run; }

  bool IsRunningCommand() const { return m_running; }
  void SetRunningCommand(bool running) { m_running = running; }
  bool IsMustEndCommand() const { return m_mustEnd; }
  void SetIsMustEndCommand(bool mustEnd) { m_mustEnd = mustEnd; }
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
  // The pick box in pixels: the object snap aperture is this many view pixels.
  int32_t GetPickBoxSize() const { return m_pickBox; }
  void SetPickBoxSize(int32_t pixels) { m_pickBox = pixels; }
  void SetPointStatus(int status) { m_pointStatus = status; }
  // Sets the flags and touch type of the pending input options, empties the keyword list and
  // the input string, then keeps the keywords when given; 5100.
  int QyedInitGet(int flags, const TCHAR* keywords, int touchType);
  // The input string, which is emptied: a keyword answer is read once.
  CString QyedGetInput();
  // The selection callbacks of the next prompt; 5100.
  int QyedSSGetKwordCallbackPtr(KvPendingInputOptions::KeywordCallback callback);
  int QyedSSGetHighlightFunPtr(KvPendingInputOptions::HighlightCallback callback, void* data);
  KvPendingInputOptions& PendingInputOptions() { return m_pending; }
  // The input string: the keyword the last input gave, or text handed in for the next input.
  const CString& GetLastInput() const { return m_lastInput; }
  void SetLastInput(const CString& keyword) { m_lastInput = keyword; }
  void setQyEdJigExitStatus(int status) { m_jigExitStatus = status; }
  int getQyEdJigExitStatus() const { return m_jigExitStatus; }
  // The input point manager that the view's mouse and key events go through; the API
  // document owns it.
  QyEdInputPointManagerImp* inputPointManager() const;
  // The cursor the document shows over its view: its handle (null: the arrow) and the kernel's
  // kind of it (0: the arrow, -1: a cursor the kernel did not make). Setting one shows it.
  HCURSOR GetCursor() const { return m_cursor; }
  int GetCursorKind() const { return m_cursorKind; }
  // The kernel's cursor of the kind.
  void SetCursorKind(int kind);
  // Any cursor, with the kernel's kind of it when the caller knows it (else worked out).
  void SetCursor(HCURSOR cursor, int kind = -1);
  // Shows the document's cursor: the view's answer to WM_SETCURSOR.
  void ShowCursor() const;
  // The view's tooltip timer: started with the tooltip time the view took from the process
  // options when it was made; when it fires it is killed and the input point manager's tooltip
  // event runs. With the dynamic highlight on, the hover timer starts too, for the cursor's
  // drawing point.
  void DynToolTipStartTime(const QyGePoint3d& point);
  void KillDynToolTipTime();
  int GetDynToolTipTime() const;
  // Shows a dynamic tooltip at a client position (null: at the cursor). The view keeps the
  // text and position shown last; an empty text hides the tooltip.
  void ShowDynToolTip(const CString& text, const POINT* position);
  const CString& GetDynToolTipText() const;
  const POINT& GetDynToolTipPosition() const;
  // The hover timer: when it fires it is killed and, unless the host pans the view in real
  // time, the dynamic highlight is checked at the point stored when it started.
  void StartHoverTime(const QyGePoint3d& point);
  void OnHoverTime();
  KvDynamicHighlight& DynamicHighlight();
  // Forgets the highlighted entity and takes its graphics off the view.
  void clearDynamicHighlight();
  // What the command line's messages go to: the waiting strategy while no command runs, the
  // running one while one does.
  IMessagePorc* GetWaitMsgProcStrategy() const;
  IMessagePorc* GetRuningMsgProcStrategy() const;
  IMessagePorc* CurrentMsgProcStrategy() const;

 private:
  std::unique_ptr<CBitmap> m_viewImage;
  std::unique_ptr<CDC> m_viewDC;
  // The view window's picture the display drew into last (made anew when the window's size
  // changed, which is when it is filled with the background again).
  const CBitmap* m_viewWindowPicture = nullptr;
  COLORREF m_viewBkColor = 0;
  std::unique_ptr<QyDbHostApplicationServices> m_services;
  std::unique_ptr<QyApDocumentImp> m_apDocument;
  bool m_initing = false;
  CCmdFace m_face;
  CCmdRun* m_run;
  bool m_running = false;
  bool m_mustEnd = false;
  bool m_cancelledForNew = false;
  int m_jigExitStatus = 0;
  CString m_runningName;
  QyGePoint3d m_lastPoint;
  bool m_hasLastPoint = false;
  QyGePoint3d m_lastMovePoint;
  int m_pointStatus = 0x1 | 0x8;
  int32_t m_pickBox = 10;
  KvPendingInputOptions m_pending;
  CString m_lastInput;
  HCURSOR m_cursor = nullptr;
  int m_cursorKind = 0;
  std::unique_ptr<QyRuningMsgProcStrategy> m_runingStrategy;
  std::unique_ptr<QyWaitMsgProcStrategy> m_waitStrategy;
};
#endif

#ifndef KV_SERVER_FAMILY

// Takes the pending input options of a document (null: the active one) for one input: they are
// copied here and the document's last input keyword is emptied; at the end of the scope the
// document's options are reset. Without a document the flags are 512 and the rest empty.
class CKvQyedInitGet {
 public:
  explicit CKvQyedInitGet(KvDocArx* document = nullptr);
  ~CKvQyedInitGet();
  CKvQyedInitGet(const CKvQyedInitGet&) = delete;
  CKvQyedInitGet& operator=(const CKvQyedInitGet&) = delete;

  const KvPendingInputOptions& Options() const { return m_options; }
  // The document the options were taken from; null without one.
  KvDocArx* Document() const { return m_document; }
  int GetInitFlag() const { return m_options.flags; }
  const CString& GetInitKeyWordList() const { return m_options.keywords; }
  int GetTouchType() const { return m_options.touchType; }
  KvPendingInputOptions::KeywordCallback GetSSGetKwordFuncPtr() const {
    return m_options.keywordCallback;
  }
  KvPendingInputOptions::HighlightCallback GetSSGetHighlightFunPtr() const {
    return m_options.highlightCallback;
  }
  void* GetSSGetHighlightData() const { return m_options.highlightData; }
  // 1 when flag 512 is clear: the prompt drags in XOR.
  int IsXorDrag() const { return (m_options.flags & 512) == 0 ? 1 : 0; }
  // 2 for flag 0x400, else 3 for 0x800, else 4 for 0x1000, else 0.
  int GetDynInputType() const;
  // The document's input string; empty (and nothing kept) without a document.
  void SetInputString(const CString& text);
  CString GetInputString() const;
  // The jig controls the flags ask for: flag 0x2 (no zero) becomes 0x20 and 0x4 (no negative)
  // 0x40, plus 0x2 (empty input accepted) unless flag 0x1 (no empty input) is set.
  int GetQyEdJigUserInputControls() const;

 private:
  KvDocArx* m_document;
  KvPendingInputOptions m_options;
};

namespace Kv {
// The pending input options of the active document; 5100, -5001 without one.
int qyedInitGet(int flags, const TCHAR* keywords, int touchType = 0);
// The active document's last input keyword; empty without one.
CString qyedGetInput();
}  // namespace Kv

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

// The documents' services, which Kv::InitArx installs: the names of their files, the document
// that shows a database, and the redraw of its display after a layer changed the picture.
namespace KvDocArxServices {
KvDocumentNameService& Names();
KvDatabaseDocumentService& Documents();
KvLayerDisplayService& LayerDisplays();
}  // namespace KvDocArxServices
