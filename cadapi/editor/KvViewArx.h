#pragma once
// The view window of a CAD API document, on the kernel's view base: it keeps the display data
// of its document in step with the window size and carries the view's timers: the dynamic
// tooltip, the hover highlight, the drag's trace, the delayed tip, the timed command and the
// timed calls other parts register. The view object comes with its document; its window (and
// with it the tooltip window and every timer) exists only once the document creates it, so
// until then the timers are not set and nothing is shown. Desktop family only: the server
// family's documents have no window and take the kernel's view base as it is.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "geometry/api/QyGePoint3d.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/display/KvViewBase.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/GdiTypes.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CString.h"

class CPPToolTip;
class KvDocArx;
class KvViewInputPointFilter;
class QyEdImpJigCyc;
struct KvDynamicHighlight;
struct resbuf;

class KvViewArx : public KvViewBase, public KvSystemEventReactor, public CWnd {
 public:
  // The timers of the view, all set on its own window.
  static constexpr UINT_PTR kDynToolTipTimerId = 5546;
  static constexpr UINT_PTR kHoverTimerId = 97643;
  static constexpr UINT_PTR kDynamicTraceTimerId = 32624;
  static constexpr UINT_PTR kShowTipTimerId = 34543;
  static constexpr UINT_PTR kTimeCommandTimerId = 86543;
  // Timed calls take the ids after this one.
  static constexpr int32_t kLastReservedTimerId = 97700;
  static constexpr UINT kHoverTimerMs = 200;
  static constexpr UINT kDynamicTraceTimerMs = 350;
  static constexpr UINT kShowTipTimerMs = 500;
  static constexpr UINT kTimeCommandTimerMs = 100;
  // The kinds of timed calls: one that runs once, and any other value repeats.
  static constexpr int kCallOnce = 2;

  // Makes the tooltip (a balloon that hides when the pointer moves elsewhere, below and right
  // of its point at first; its window comes with the view's) and registers the view for the
  // kernel's system events. The view has no window yet. The dynamic tooltip delay is the
  // process-wide one at this moment.
  KvViewArx();
  // Stops every timer, frees a timed command's arguments, forgets the timed calls and destroys
  // the tooltip window, then the window.
  ~KvViewArx() override;

  KvDocArx* Document() const;
  // The filter that hands the view's mouse and key messages to the document's input point
  // manager.
  KvViewInputPointFilter& InputPointFilter() const { return *m_pointFilter; }
  // Makes the view's window at the rectangle (in the parent's client coordinates), visible, a
  // child with the id when there is a parent, else a window of its own at that place on the
  // screen. The kernel view takes the window's size and the tooltip window is made over it
  // (the view stands without a tooltip window when that fails). FALSE when the window cannot
  // be made: the view has one already, or the parent has none.
  BOOL Create(const RECT& rect, CWnd* parent, UINT id);
  // Stops a timer of the view's window; without a window there is none to stop.
  void KillViewTimer(UINT_PTR id);

  void SetToolTipTime(unsigned ms) { m_dynToolTipTime = static_cast<int32_t>(ms); }
  int32_t GetToolTipTime() const { return m_dynToolTipTime; }
  // The tooltip window's hide time.
  void SetToolTipDelayTime(unsigned ms);
  unsigned GetToolTipDelayTime() const;
  // The tooltip window over the view; null before the view's window is made or when it could
  // not be made.
  CPPToolTip* ToolTip() const;

  // (Re)starts the tooltip timer; with the hover highlight on, keeps the point and (re)starts
  // the hover timer too.
  void DynToolTipStartTime(const QyGePoint3d& point);
  void DynToolTipKillTime();
  // The hover timer alone, for the point.
  void StartHoverTime(const QyGePoint3d& point);
  // Unless the host pans the view in real time, the hover highlight is checked at the hover
  // point.
  void OnHoverTime();
  KvDynamicHighlight& DynamicHighlight() { return *m_highlight; }
  // With the hover highlight on: forgets the highlighted entity and takes its graphics off.
  void clearDynamicHighlight();

  void BeginDrag(QyEdImpJigCyc* drag) { m_drag = drag; }
  void EndDrag() { m_drag = nullptr; }
  QyEdImpJigCyc* GetDrag() const { return m_drag; }
  // Stops the trace timer and, while a drag is in progress, starts it again.
  void StartiDynamicTraceTime();
  void KillDynamicTraceTime();

  // Shows the text after the tip time, at the point when one is given, else where the input
  // point manager puts it. An empty text shows nothing.
  void CallShowTip(const CString& text, const POINT* point);
  // Shows the text in the tooltip window at a client position of the view, the tooltip then
  // setting no mouse hook for it; without a position, at the cursor. The view keeps the text
  // and position shown last; an empty text shows nothing and leaves the tooltip as it is.
  void ShowDynToolTip(const CString& text, const POINT* point);
  const CString& GetDynToolTipText() const { return m_shownTipText; }
  const POINT& GetDynToolTipPosition() const { return m_shownTipPos; }

  // Runs the command text (with its arguments) through the document manager after the
  // command time. A second request before then replaces the first, whose arguments are freed.
  // False without a window, which could never run it: the arguments are freed then.
  bool DoTimeCommand(const CString& text, resbuf* arguments);
  void RunTimeCommand();
  const CString& GetTimeCommandText() const { return m_timeCommandText; }

  // Calls the function every period; a call of kind 2 runs once. The id of the call (97701
  // and up), or 0 for an empty function or a view without a window, which are refused.
  int32_t StartTimeCall(const std::function<void()>& function, int kind, unsigned periodMs);
  // Stops a registered call; other ids are ignored.
  void StopTimCall(int32_t id);
  bool HasTimeCall(int32_t id) const { return m_calls.count(id) != 0; }

  // The view's messages: input goes to the tooltip, then to the input point filter; the
  // cursor is the document's; creation, size, timers and destruction as below.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // What the window's timer messages run.
  void OnTimer(UINT_PTR id);
  // The window has a new client size: the current display keeps its centre and scale at the
  // new size, the active view record takes the view's centre, width, height and twist, the
  // view-record listener hears of it and the kernel's size event fires. When the window kept
  // at the new size leaves the display's logic square, the size is forced, the square is
  // re-centred on the view and the current layout's space data is built again for it. An empty
  // window leaves the view and its record as they were.
  void OnSize(UINT type, int cx, int cy);

 protected:
  // A new drawing in this view's document: the tooltip timer stops.
  void DatabaseReInit(KvDocBase* doc) override;

 private:
  struct TimeCall {
    int32_t kind;
    std::function<void()> function;
  };
  // The kernel view takes the new window's size, then the tooltip window is made; -1 when the
  // kernel view refuses, which ends the creation.
  int OnCreate();
  // The tooltip window, which the view owns, goes before the view's.
  void OnDestroy();
  // Sets a timer of the view's window; false without one.
  bool StartTimer(UINT_PTR id, UINT ms);
  void OnTimerCall(UINT_PTR id);
  void OnDynToolTipTime();
  // Runs a tooltip or hover handler; under the kernel's permanent exception guard a fault is
  // reported to the debugger and the message handling goes on.
  template <class Handler>
  void Guarded(Handler handler);

  std::unique_ptr<CPPToolTip> m_toolTip;
  std::unique_ptr<KvViewInputPointFilter> m_pointFilter;
  int32_t m_dynToolTipTime;
  int32_t m_dynHighlightTime = kHoverTimerMs;
  QyEdImpJigCyc* m_drag = nullptr;
  CString m_tipText;
  POINT m_tipPoint{0, 0};
  bool m_tipHasPoint = false;
  CString m_shownTipText;
  POINT m_shownTipPos{0, 0};
  CString m_timeCommandText;
  resbuf* m_timeCommandArguments = nullptr;
  KvDynamicHighlight* m_highlight;
  QyGePoint3d m_hoverPoint;
  std::map<int32_t, TimeCall> m_calls;
  int32_t m_lastCallId = kLastReservedTimerId;
};
