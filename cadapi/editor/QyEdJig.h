#pragma once
// The interactive drag: a command derives a jig whose sampler reads one piece of input with the
// acquire operations, whose update applies it to the dragged entity and whose entity names it;
// drag runs a nested message cycle of the kernel until an acquire operation accepts an input or
// the user cancels. Typed text comes from the command line on Enter, or from the scripted input
// of the running command before the user is asked at all. Desktop family only.
//
// Until the drag draws through the document's display, a view pixel is one drawing unit, and
// the last point, the last move point and the point-input status are kept by the document.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "platform/win/CString.h"

class QyDbEntity;
class QyEdImpJig;
class QyEdJigGraphData;
class QyEdJigPopMenuBarCustom;
class QyEdJigRightKeyOsmodeSetPopMenu;
class KvDynamicTrace;
class KvGridTrace;
class KvPolarAxisTrace;
class QyEdImpJigOrtho;
class QyEdImpJigOsnap;

class QyEdJig {
 public:
  // Keyword numbers go beyond the named values, so the type is a full int.
  enum DragStatus : int {
    kNormal = 0,
    kNull = -1,
    kRefused = -3,
    kCancel = -4,
    kNoChange = -6,
  };
  enum UserInputControls {
    kAcceptNullInput = 0x2,
    kNoZeroResponseAccepted = 0x20,
    kNoNegativeResponseAccepted = 0x40,
    kInputModeOne = 0x4000,
  };
  enum UserInputEventType : int {
    kNone = 0,
    kMove = 1,
    kPick = 2,
    kTouchDown = 13,
    kTouchUp = 14,
    kTouchMove = 15,
  };

  QyEdJig();
  virtual ~QyEdJig();
  QyEdJig(const QyEdJig&) = delete;
  QyEdJig& operator=(const QyEdJig&) = delete;

  virtual DragStatus sampler() = 0;
  virtual bool update() = 0;
  virtual QyDbEntity* entity() const = 0;

  // Normal drawing, mouse input.
  DragStatus drag();
  // drawMode non-zero: the dragged graphics are drawn by XOR over the view instead of over a
  // repainted view. Object snap also looks at the cursor moved by each snap offset and never
  // snaps to the ignored ids. The dynamic input type picks what shows beside the cursor
  // (KvDynamicInput): 0 coordinates when there is no previous point, else distance and angle
  // from the last point; 2 coordinates; 4 distance and angle (nothing without a previous
  // point); 5 the prompt only; anything else nothing.
  DragStatus drag(const std::vector<QyGeVector3d>* snapOffsets,
                  const QyArray<QyDbObjectId>* snapIgnoredIds, int drawMode,
                  int dynamicInputType = 0, int useLButtonUp = 0, int useTouch = 0,
                  int exitOnDoubleClick = 0);
  // Touch only.
  DragStatus dragTouch(int drawMode);
  // The dragged entity drawn with a dashed pen; passed on to a running drag at once.
  void setUseDashPen(bool dash);
  bool isUseDashPen() const;
  // Rebuilds and redraws the dragged graphics.
  void upDisplay();
  static void upCurrentDisplay();

  DragStatus acquirePoint(QyGePoint3d& point, UserInputEventType* type = nullptr, int flags = 0);
  DragStatus acquireDist(double& distance, UserInputEventType* type = nullptr);
  DragStatus acquireDist(double& distance, const QyGePoint3d& base,
                         UserInputEventType* type = nullptr, bool* typed = nullptr);
  DragStatus acquireAngle(double& angle, UserInputEventType* type = nullptr);
  DragStatus acquireAngle(double& angle, const QyGePoint3d& base,
                          UserInputEventType* type = nullptr);
  // The buffer holds at least 510 characters.
  DragStatus acquireString(wchar_t* buffer, UserInputEventType* type = nullptr);
  DragStatus acquireInt(int& value, UserInputEventType* type = nullptr);
  DragStatus acquireKeyword(UserInputEventType* type = nullptr);

  void setKeywordList(const wchar_t* text);
  const wchar_t* keywordList() const;
  CString getInputKeyword(int number) const;
  const std::vector<std::pair<CString, CString>>& GetKeyWordToString() const;
  int userInputControls() const;
  void setUserInputControls(int controls);
  int getExitStatus() const;
  // The cursor the drag shows over the view: -1 (the default), 7, 8 (picking) or 13; the
  // kernel's special cursor follows it when the drag starts and whenever the sampler changes it.
  int specialCursorType() const;
  void setSpecialCursorType(int type);

  QyEdImpJig* imp() const { return m_imp; }
  static QyEdJig* s_pCurrentJig;

 private:
  QyEdImpJig* m_imp;
};

// The jig's message cycle: it turns the view's mouse and touch messages and the command line's
// Enter and Esc into the state the acquire operations read, and calls the jig's sampler.
class QyEdImpJigCyc : public KvCmdMessageCycle {
 public:
  enum State { kStateNone = 0, kStateMoving = 1, kStatePicked = 2 };
  QyEdImpJigCyc(QyEdImpJig* jig, KvDocArx* document);
  ~QyEdImpJigCyc() override;

  KvDocArx* Doc() const;
  QyEdImpJigOsnap* Osnap() const { return m_osnap.get(); }
  QyEdImpJigOrtho* Ortho() const { return m_ortho.get(); }
  KvDynamicTrace* GetDynamicTrace() const { return m_trace.get(); }
  KvGridTrace* GetGridTrace() const { return m_grid.get(); }
  KvPolarAxisTrace* GetPolarAxisTrace() const { return m_polar.get(); }
  // What object snap gave on the last mouse move: the entity (null when none), the point in
  // drawing coordinates and the mode.
  const QyDbObjectId& SnapId() const { return m_snapId; }
  const QyGePoint3d& SnapPoint() const { return m_snapPoint; }
  int SnapMode() const { return m_snapMode; }

  BOOL CmdEditMsg(const MSG& msg) override;
  BOOL OnViewLButtonDown(UINT flags, POINT point) override;
  BOOL OnViewLButtonUp(UINT flags, POINT point) override;
  BOOL OnViewMouseMove(UINT flags, POINT point) override;
  BOOL OnViewLButtonDblClk(UINT flags, POINT point) override;
  BOOL OnViewRButtonDown(UINT flags, POINT point) override;
  BOOL OnTouch(const POINT* points, const TOUCHINPUT* inputs, int count) override;
  void SetExitStatus(int status) override;
  int IsCanInput() override { return 1; }
  int BeginMsgCyc() override;
  // Takes the snap markers off the view.
  void EndMsgCyc() override;
  // A wheel zooms the view: the far snap crosses no longer stand where they were shown.
  BOOL OnViewMouseWheel(UINT flags, short delta, POINT point) override;
  // The tracking timer of the view acquires the resting snap point.
  BOOL OnViewMsg(const MSG& msg) override;
  BOOL OnCancel() override;
  BOOL OnEnter(int kind) override;

  // Typed text as a point: "x,y[,z]" in the user system, "@dx,dy[,dz]" from the last point in
  // the user system, or one number along the last cursor direction. False when it is none of
  // these.
  bool SetStringToAcqurePoint(const CString& text);
  // The current point in drawing coordinates (converted from view pixels when needed).
  QyGePoint3d AcqurePoint() const;
  int StateValue() const { return m_state; }
  int EventType() const { return m_eventType; }
  bool IsCancel() const { return m_cancel; }
  bool IsEnter() const { return m_enter; }
  bool IsUseLButtonUp() const { return m_useLButtonUp; }
  void SetUseLButtonUp(bool use) { m_useLButtonUp = use; }
  bool IsUseTouch() const { return m_useTouch; }
  void SetUseTouch(bool use) { m_useTouch = use; }
  bool IsUseMouse() const { return m_useMouse; }
  void SetUseMouse(bool use) { m_useMouse = use; }
  void SetLButtonDblClkExit(bool exit) { m_exitOnDoubleClick = exit; }
  // The one-shot object snap mask chosen from the object snap menu; 0 at every drag start.
  int OsnapOverrideMask() const { return m_osnapOverride; }
  void SetOsnapOverrideMask(int mask) { m_osnapOverride = mask; }
  // Runs one sampler step for the event already recorded.
  void Sample();

 private:
  // Whether a button may pass: decides mouse or touch on the first one.
  bool TakeButton();
  void OnViewMouseMoveImp(POINT point, bool record);
  // Object snap and ortho for a mouse move: the view point the move stands for.
  void ApplyInputAids(double& x, double& y);

  QyEdImpJig* m_jig;
  double m_x = 0, m_y = 0, m_z = 0;
  int m_state = kStateNone;
  bool m_convert = true;
  int m_eventType = 0;
  bool m_cancel = false;
  bool m_enter = false;
  bool m_useLButtonUp = false;
  bool m_useTouch = false;
  bool m_useMouse = true;
  int m_deviceMode = 0;  // 0 undecided, 1 mouse, 2 touch
  int m_exitStatus = 0;
  bool m_exitOnDoubleClick = false;
  int m_osnapOverride = 0;
  std::unique_ptr<QyEdImpJigOsnap> m_osnap;
  std::unique_ptr<QyEdImpJigOrtho> m_ortho;
  std::unique_ptr<KvDynamicTrace> m_trace;
  std::unique_ptr<KvGridTrace> m_grid;
  std::unique_ptr<KvPolarAxisTrace> m_polar;
  QyDbObjectId m_snapId;
  QyGePoint3d m_snapPoint;
  int m_snapMode = 1;
};

class QyDbJigLargeNumbersEntity;
class QyDbDatabase;
class CDC;
class KvDynamicInput;

class QyEdImpJig {
 public:
  explicit QyEdImpJig(QyEdJig* jig);
  ~QyEdImpJig();

  QyEdJig::DragStatus drag(bool useLButtonUp, bool useTouch, bool useMouse, bool exitOnDoubleClick,
                           int drawMode = 0, int dynamicInputType = 0);
  // The dynamic input of the running drag, or null.
  KvDynamicInput* DynamicInput() const { return m_dynamicInput.get(); }
  // Rebuilds and redraws the dragged graphics; with clear only takes them off the view.
  void UpDisplay(bool clear);
  QyEdJigGraphData* GetGraphData() const { return m_graphData; }
  // Draws a preview of many entities a step at a time; a waiting mouse message ends it.
  void DrawInSteps(QyDbJigLargeNumbersEntity* entity, QyDbDatabase* database, CDC* dc,
                   bool xorMode);
  // What the cycle calls for every step.
  QyEdJig::DragStatus sampler(bool& accepted);
  KvDocArx* Doc() const { return m_document; }
  QyEdImpJigCyc* Cycle() const { return m_cycle; }
  void SetExitCyc() { m_accepted = true; }
  void setExitStatus(int status) { m_exitStatus = status; }
  // Puts the keyword on the command line and confirms it with Enter.
  void PostKeyWord(const CString& keyword);
  QyEdJigPopMenuBarCustom* KeywordMenu() const { return m_keywordMenu; }
  // What object snap of the running drag is given: offsets (null without) and ignored ids.
  const std::vector<QyGeVector3d>* SnapOffsets() const {
    return m_hasSnapOffsets ? &m_snapOffsets : nullptr;
  }
  const std::vector<QyDbObjectId>* SnapIgnoredIds() const { return &m_snapIgnored; }
  void SetSnapInput(const std::vector<QyGeVector3d>* offsets, const QyArray<QyDbObjectId>* ignored);
  QyEdJigRightKeyOsmodeSetPopMenu* OsnapMenu() const { return m_osnapMenu; }

  // Makes the dynamic input of a drag of the given type (see QyEdJig::drag), without a base
  // point, and registers it with the command window; DestroyDynamicInput undoes that.
  void CreateDynamicInput(int type);
  void DestroyDynamicInput();
  // The kernel's special cursor kind of a jig's cursor type: -1 gives 4, 7 gives 3, 8 gives 2,
  // 13 gives 5 and any other type 1.
  static int SpecialCursorKind(int type);
  // Shows the special cursor of the jig's cursor type over the drag's display, replacing the
  // one shown when the kind changed.
  void ShowSpecialCursor();
  KvSpecialCursor* SpecialCursor() const { return m_specialCursor.get(); }

  // The reading of typed input that every acquire operation shares.
  enum Kind { kAnyText = 1, kKeywords = 2, kReal = 4, kPoint = 8, kInteger = 0x10 };
  enum Outcome {
    kOutNone,
    kOutNull,
    kOutKeyword,
    kOutReal,
    kOutInteger,
    kOutPoint,
    kOutText,
    kOutZero,
    kOutNegative,
    kOutInvalid
  };
  struct Typed {
    Outcome outcome = kOutNone;
    int keyword = 0;
    double real = 0;
    int integer = 0;
    CString text;
  };
  Typed ReadTyped(int kinds, bool scriptedNonTextIsNone);
  // Refused input: the message and the prompt; the drag goes on.
  QyEdJig::DragStatus Refuse(const Typed& typed, const wchar_t* message);
  void Printf(const CString& text);
  // With printing now off, what Printf is given waits in a queue: a sampler that tries one
  // reading after another shows only the message of the reading it keeps.
  void SetPrintNow(bool now) { m_printNow = now; }
  bool IsPrintNow() const { return m_printNow; }
  // Prints the waiting messages and empties the queue.
  void PrintWaitPrompt();
  void ClearWaitPrompt() { m_waitPrompt.Empty(); }
  // The scripted item that cannot be used: the script is dropped and the drag cancelled.
  QyEdJig::DragStatus AbandonScript();

  QyEdJig* m_public;
  QyEdImpJigCyc* m_cycle = nullptr;
  KvDocArx* m_document = nullptr;
  bool m_accepted = false;
  QyEdJig::DragStatus m_status = QyEdJig::kCancel;
  int m_controls = 0;
  std::map<CString, int> m_keywords;
  CString m_keywordList;
  std::vector<std::pair<CString, CString>> m_keywordPairs;
  resbuf* m_scriptedItem = nullptr;
  int m_exitStatus = 0;
  QyEdJigPopMenuBarCustom* m_keywordMenu;
  QyEdJigRightKeyOsmodeSetPopMenu* m_osnapMenu;
  int m_drawMode = 0;
  bool m_dashPen = false;
  QyEdJigGraphData* m_graphData = nullptr;
  std::unique_ptr<KvDynamicInput> m_dynamicInput;
  int m_cursorType = -1;
  std::unique_ptr<KvSpecialCursor> m_specialCursor;
  std::vector<QyGeVector3d> m_snapOffsets;
  bool m_hasSnapOffsets = false;
  std::vector<QyDbObjectId> m_snapIgnored;
  bool m_printNow = true;
  CString m_waitPrompt;
};
