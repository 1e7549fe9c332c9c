#include "cadapi/editor/KvViewArx.h"

#include <algorithm>
#include <exception>
#include <map>
#include <new>

#include "base/core/KvDebug.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/CPPToolTip.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvDynamicTrace.h"
#include "cadapi/editor/KvViewInputPointFilter.h"
#include "cadapi/editor/QyApDocManagerImp.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/desktop/KvViewDataServices.h"

KvViewArx::KvViewArx()
    : m_toolTip(std::make_unique<CPPToolTip>()),
      m_pointFilter(std::make_unique<KvViewInputPointFilter>(this)),
      m_dynToolTipTime(ArxData::Get().dynToolTipTime),
      m_highlight(new KvDynamicHighlight()) {
  m_toolTip->SetHideOnMove(true);
  m_toolTip->SetDefaultDirection(1);
  Kv::SystemEventManager().RegisterReactor(this);
}

KvViewArx::~KvViewArx() {
  Kv::SystemEventManager().RemoveReactor(this);
  for (UINT_PTR id : {kDynToolTipTimerId, kHoverTimerId, kDynamicTraceTimerId, kShowTipTimerId,
                      kTimeCommandTimerId})
    KillViewTimer(id);
  for (const auto& call : m_calls) KillViewTimer(static_cast<UINT_PTR>(call.first));
  m_calls.clear();
  Kv::qyutRelRb(m_timeCommandArguments);
  m_timeCommandArguments = nullptr;
  delete m_highlight;
  m_toolTip.reset();
  DestroyWindow();
}

BOOL KvViewArx::Create(const RECT& rect, CWnd* parent, UINT id) {
  const DWORD style = WS_VISIBLE | (parent != nullptr ? WS_CHILD : 0);
  return CreateEx(0, nullptr, nullptr, style, rect, parent, id);
}

int KvViewArx::OnCreate() {
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  KvRect frame{0, 0, client.right, client.bottom};
  if (!KvViewBase::create(m_hWnd, nullptr, false, &frame)) return -1;
  // A view without its tooltip window still works: it shows no tips.
  m_toolTip->Create(this, TRUE);
  return 0;
}

void KvViewArx::OnDestroy() {
  // The window system takes owned windows down with their owner.
  if (m_toolTip && m_toolTip->GetSafeHwnd() != nullptr) m_toolTip->DestroyWindow();
}

LRESULT KvViewArx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN ||
      message == WM_KEYUP) {
    MSG msg{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}};
    ::GetCursorPos(&msg.pt);
    // The tooltip hears every input of the view first: a key, a click or a move elsewhere
    // hides it.
    if (CPPToolTip* tip = ToolTip()) tip->RelayMessage(&msg);
    if (const LRESULT taken = m_pointFilter->FilterDispatched(msg)) return taken;
    // The document's message manager takes what the monitors left (while a cycle runs it heard
    // the messages the cycle took before the cycle did).
    KvDocArx* document = Document();
    if (document == nullptr || Kv::MessageCycleManager()->GetCurrentMessageCycle() != nullptr)
      return 0;
    return Kv::GetDocMessageManager(document)->ViewMsg(msg);
  }
  switch (message) {
    case WM_CREATE:
      return OnCreate();
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_SETCURSOR: {
      KvDocArx* document = Document();
      if (document == nullptr) return FALSE;
      document->ShowCursor();
      return TRUE;
    }
    case WM_TIMER: {
      // Handlers of the document (a flashing of entities, say) may own timers of the view.
      KvDocArx* document = Document();
      if (document != nullptr && Kv::MessageCycleManager()->GetCurrentMessageCycle() == nullptr) {
        MSG msg{m_hWnd, message, wParam, lParam, 0, POINT{0, 0}};
        if (Kv::GetDocMessageManager(document)->ViewMsg(msg)) return 0;
      }
      OnTimer(static_cast<UINT_PTR>(wParam));
      break;
    }
    case WM_SIZE: {
      const LRESULT result = DefWindowProc(message, wParam, lParam);
      OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
             HIWORD(static_cast<uintptr_t>(lParam)));
      return result;
    }
    default:
      break;
  }
  return DefWindowProc(message, wParam, lParam);
}

bool KvViewArx::StartTimer(UINT_PTR id, UINT ms) {
  // Without a window the system would make a timer of the thread under another id.
  return m_hWnd != nullptr && ::SetTimer(m_hWnd, id, ms, nullptr) != 0;
}

void KvViewArx::KillViewTimer(UINT_PTR id) {
  // Without a window the id could name a timer of the thread.
  if (m_hWnd != nullptr) ::KillTimer(m_hWnd, id);
}

CPPToolTip* KvViewArx::ToolTip() const {
  return m_toolTip && m_toolTip->GetSafeHwnd() != nullptr ? m_toolTip.get() : nullptr;
}

KvDocArx* KvViewArx::Document() const { return dynamic_cast<KvDocArx*>(GetDoc()); }

void KvViewArx::DynToolTipStartTime(const QyGePoint3d& point) {
  StartTimer(kDynToolTipTimerId, static_cast<UINT>(std::max(m_dynToolTipTime, 0)));
  if (Kv::isDynamicHighlight()) StartHoverTime(point);
}

void KvViewArx::DynToolTipKillTime() { KillViewTimer(kDynToolTipTimerId); }

void KvViewArx::StartHoverTime(const QyGePoint3d& point) {
  m_hoverPoint = point;
  StartTimer(kHoverTimerId, static_cast<UINT>(m_dynHighlightTime));
}

void KvViewArx::OnHoverTime() {
  KillViewTimer(kHoverTimerId);
  IKvArx* host = ArxData::Get().arxCallback;
  if (host != nullptr && host->IsPanRunning()) return;
  if (KvDocArx* document = Document())
    Kv::UpdateDynamicHighlight(*m_highlight, document, m_hoverPoint);
}

void KvViewArx::clearDynamicHighlight() {
  if (KvDocArx* document = Document()) Kv::ClearDynamicHighlight(*m_highlight, document);
}

void KvViewArx::StartiDynamicTraceTime() {
  KillViewTimer(kDynamicTraceTimerId);
  if (m_drag != nullptr) StartTimer(kDynamicTraceTimerId, kDynamicTraceTimerMs);
}

void KvViewArx::KillDynamicTraceTime() { KillViewTimer(kDynamicTraceTimerId); }

void KvViewArx::CallShowTip(const CString& text, const POINT* point) {
  m_tipText = text;
  m_tipHasPoint = point != nullptr;
  if (point != nullptr) m_tipPoint = *point;
  StartTimer(kShowTipTimerId, kShowTipTimerMs);
}

void KvViewArx::SetToolTipDelayTime(unsigned ms) {
  if (m_toolTip) m_toolTip->SetHideTime(ms);
}

unsigned KvViewArx::GetToolTipDelayTime() const { return m_toolTip ? m_toolTip->GetHideTime() : 0; }

void KvViewArx::ShowDynToolTip(const CString& text, const POINT* point) {
  // Without the tooltip window nothing is shown, so nothing is kept as shown either.
  CPPToolTip* tip = ToolTip();
  if (tip == nullptr) return;
  m_shownTipText = text;
  if (text.IsEmpty()) return;
  CPoint at;
  if (point != nullptr) {
    at = CPoint(*point);
    tip->SetHookOnShow(false);
    tip->ShowTextAt(at, text, true);
  } else {
    POINT cursor{};
    if (::GetCursorPos(&cursor)) ::ScreenToClient(m_hWnd, &cursor);
    at = CPoint(cursor);
    tip->ShowTextAt(at, text, false);
  }
  m_shownTipPos = POINT{at.x, at.y};
}

bool KvViewArx::DoTimeCommand(const CString& text, resbuf* arguments) {
  if (!StartTimer(kTimeCommandTimerId, kTimeCommandTimerMs)) {
    // Nothing would ever run it: the list is the caller's to lose, not the view's to keep.
    if (arguments != m_timeCommandArguments) Kv::qyutRelRb(arguments);
    return false;
  }
  m_timeCommandText = text;
  if (m_timeCommandArguments != arguments) Kv::qyutRelRb(m_timeCommandArguments);
  m_timeCommandArguments = arguments;
  return true;
}

void KvViewArx::RunTimeCommand() {
  if (m_hWnd != nullptr) ::SetFocus(m_hWnd);
  const CString text = m_timeCommandText;
  resbuf* arguments = m_timeCommandArguments;
  m_timeCommandText.Empty();
  m_timeCommandArguments = nullptr;
  KvDocArx* document = Document();
  if (document == nullptr) {
    Kv::qyutRelRb(arguments);
    return;
  }
  QyApDocManagerImp::Get().sendStringToExecute(document, text, true, false, true, arguments, false,
                                               false);
}

int32_t KvViewArx::StartTimeCall(const std::function<void()>& function, int kind,
                                 unsigned periodMs) {
  // A call without a function would fail inside the timer message, far from its maker.
  // A view without a window has no timer to call it with.
  if (!function || m_hWnd == nullptr) return 0;
  const int32_t id = ++m_lastCallId;
  m_calls[id] = TimeCall{kind, function};
  StartTimer(static_cast<UINT_PTR>(id), periodMs);
  return id;
}

void KvViewArx::StopTimCall(int32_t id) {
  auto found = m_calls.find(id);
  if (found == m_calls.end()) return;
  m_calls.erase(found);
  KillViewTimer(static_cast<UINT_PTR>(id));
}

template <class Handler>
void KvViewArx::Guarded(Handler handler) {
  if (!Kv::IsEnablePermanentTrySeh()) {
    handler();
    return;
  }
  // The guard takes what the handlers raise (the kit's refusals, the open-state assertions);
  // running out of memory goes on to the message loop.
  try {
    handler();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    Kv::BugObj().OutNoFormat(L"KvDraw异常修复,KvViewArx::OnTimer");
  }
}

void KvViewArx::OnDynToolTipTime() {
  KillViewTimer(kDynToolTipTimerId);
  KvDocArx* document = Document();
  if (QyEdInputPointManagerImp* manager =
          document != nullptr ? document->inputPointManager() : nullptr)
    manager->DynToolTipTimeEvent();
}

void KvViewArx::OnTimer(UINT_PTR id) {
  switch (id) {
    case kDynToolTipTimerId:
      Guarded([this] { OnDynToolTipTime(); });
      break;
    case kHoverTimerId:
      Guarded([this] { OnHoverTime(); });
      break;
    case kDynamicTraceTimerId:
      KillViewTimer(kDynamicTraceTimerId);
      if (m_drag != nullptr && m_drag->GetDynamicTrace() != nullptr)
        m_drag->GetDynamicTrace()->AcquirePoint();
      break;
    case kShowTipTimerId: {
      KillViewTimer(kShowTipTimerId);
      const CString text = m_tipText;
      m_tipText.Empty();
      if (text.IsEmpty()) break;
      if (m_tipHasPoint) {
        ShowDynToolTip(text, &m_tipPoint);
      } else if (KvDocArx* document = Document()) {
        if (QyEdInputPointManagerImp* manager = document->inputPointManager())
          manager->ShowDynToolTip(text);
      }
      break;
    }
    case kTimeCommandTimerId:
      KillViewTimer(kTimeCommandTimerId);
      RunTimeCommand();
      break;
    default:
      OnTimerCall(id);
      break;
  }
}

void KvViewArx::OnTimerCall(UINT_PTR id) {
  if (id <= static_cast<UINT_PTR>(kLastReservedTimerId)) return;
  auto found = m_calls.find(static_cast<int32_t>(id));
  if (found == m_calls.end()) return;
  // The call runs from a copy: it may stop itself or start others.
  const std::function<void()> function = found->second.function;
  if (found->second.kind == kCallOnce) {
    KillViewTimer(id);
    m_calls.erase(found);
  }
  function();
}

void KvViewArx::OnSize(UINT type, int cx, int cy) {
  setFramePostion(KvRect{0, 0, cx, cy});
  KvDocArx* document = Document();
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  if (display == nullptr) return;
  KvViewData* view = KvDisplay::ViewData(display);
  if (view == nullptr) return;
  bool recomputed = false;
  if (!view->setViewSize(cx, cy, false, recomputed)) {
    // The space data holds logic coordinates of the square it was built in: once the size
    // re-centres the square, the data is built again for the new one.
    if (!view->setViewSize(cx, cy, true, recomputed)) return;
    KvViewDataServices::ReCalcData(*view, -1.0, -1.0, -1.0, true);
    KvServices::Regen().RebuildCurrentLayout(document);
  }
  const QyGePoint3d centre = view->VToD(QyGePoint3d(cx * 0.5, cy * 0.5, 0.0));
  const double width = view->VlongToDlong(cx);
  const double height = view->VlongToDlong(cy);
  const double twist = view->GetViewAng();
  const QyDbObjectId id = document->GetAcitveViewportId();
  QyDbAbstractViewTableRecord* record =
      id.record() != nullptr ? QyDbAbstractViewTableRecord::cast(id.record()->object) : nullptr;
  if (record != nullptr) {
    QyDbAbstractViewTableRecordImp::SetData(id, width, height, QyGePoint2d(centre.x, centre.y),
                                            &twist);
    if (!CTempDisableQyDbAbstractViewTableRecordCloseEvent::IsDisable()) {
      if (IQyDbAbstractViewTableRecordCloseEvent* listener = Kv::GetViewRecordCloseEvent())
        listener->OnClose(record);
    }
  }
  Kv::SystemEventManager().FireKvViewOnSize(document, type, cx, cy);
}

void KvViewArx::DatabaseReInit(KvDocBase* doc) {
  if (doc != nullptr && doc == GetDoc() && m_hWnd != nullptr && ::IsWindow(m_hWnd))
    DynToolTipKillTime();
}
