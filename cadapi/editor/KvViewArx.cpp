#include "cadapi/editor/KvViewArx.h"

#ifndef KV_SERVER_FAMILY
#include <algorithm>
#include <map>

#include "base/KvDebug.h"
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
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/kernel/KvKernelSettings.h"
#include "platform/kernel/KvViewDataServices.h"

namespace {

constexpr UINT kWmSize = 0x0005;

KvViewArx::SpaceDataRebuild s_spaceDataRebuild = nullptr;

// The view of each window, for the window's messages.
std::map<HWND, KvViewArx*>& Views() {
  static std::map<HWND, KvViewArx*> views;
  return views;
}

LRESULT ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Views().find(window);
  if (found == Views().end()) return 0;
  KvViewArx* view = found->second;
  if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_KEYDOWN ||
      message == WM_KEYUP) {
    MSG msg{window, message, wParam, lParam, 0, POINT{0, 0}};
    GetCursorPos(&msg.pt);
    // The tooltip hears every input of the view first: a key, a click or a move elsewhere
    // hides it.
    if (CPPToolTip* tip = view->ToolTip()) tip->RelayMessage(&msg);
    return view->InputPointFilter().FilterDispatched(msg);
  }
  if (message == WM_SETCURSOR) {
    KvDocArx* document = view->Document();
    if (document == nullptr) return FALSE;
    document->ShowCursor();
    return TRUE;
  }
  if (message == WM_TIMER) {
    view->OnTimer(static_cast<UINT_PTR>(wParam));
  } else if (message == kWmSize) {
    view->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
                 HIWORD(static_cast<uintptr_t>(lParam)));
  }
  return 0;
}

}  // namespace

KvViewArx::KvViewArx()
    : m_window(CreateWindowRecord(ViewProcedure)),
      m_pointFilter(std::make_unique<KvViewInputPointFilter>(this)),
      m_dynToolTipTime(ArxData::Get().dynToolTipTime),
      m_highlight(new KvDynamicHighlight()) {
  Views()[m_window] = this;
  auto tip = std::make_unique<CPPToolTip>();
  tip->SetHideOnMove(true);
  tip->SetDefaultDirection(1);
  if (tip->Create(m_window, TRUE)) m_toolTip = std::move(tip);
  Kv::SystemEventManager().RegisterReactor(this);
}

KvViewArx::~KvViewArx() {
  Kv::SystemEventManager().RemoveReactor(this);
  for (UINT_PTR id : {kDynToolTipTimerId, kHoverTimerId, kDynamicTraceTimerId, kShowTipTimerId,
                      kTimeCommandTimerId})
    KillTimer(m_window, id);
  for (const auto& call : m_calls) KillTimer(m_window, static_cast<UINT_PTR>(call.first));
  m_calls.clear();
  Kv::qyutRelRb(m_timeCommandArguments);
  m_timeCommandArguments = nullptr;
  delete m_highlight;
  m_toolTip.reset();
  Views().erase(m_window);
  DestroyWindow(m_window);
}

KvDocArx* KvViewArx::Document() const { return dynamic_cast<KvDocArx*>(GetDoc()); }

bool KvViewArx::CreateWindowAt(const RECT& rect) {
  if (!IsWindow(m_window)) return false;
  setFramePostion(KvRect{0, 0, rect.right - rect.left, rect.bottom - rect.top});
  return true;
}

void KvViewArx::DynToolTipStartTime(const QyGePoint3d& point) {
  SetTimer(m_window, kDynToolTipTimerId, static_cast<UINT>(std::max(m_dynToolTipTime, 0)), nullptr);
  if (Kv::isDynamicHighlight()) StartHoverTime(point);
}

void KvViewArx::DynToolTipKillTime() { KillTimer(m_window, kDynToolTipTimerId); }

void KvViewArx::StartHoverTime(const QyGePoint3d& point) {
  m_hoverPoint = point;
  SetTimer(m_window, kHoverTimerId, static_cast<UINT>(m_dynHighlightTime), nullptr);
}

void KvViewArx::OnHoverTime() {
  KillTimer(m_window, kHoverTimerId);
  IKvArx* host = ArxData::Get().arxCallback;
  if (host != nullptr && host->IsPanRunning()) return;
  if (KvDocArx* document = Document())
    Kv::UpdateDynamicHighlight(*m_highlight, document, m_hoverPoint);
}

void KvViewArx::clearDynamicHighlight() {
  if (KvDocArx* document = Document()) Kv::ClearDynamicHighlight(*m_highlight, document);
}

void KvViewArx::StartiDynamicTraceTime() {
  KillTimer(m_window, kDynamicTraceTimerId);
  if (m_drag != nullptr) SetTimer(m_window, kDynamicTraceTimerId, kDynamicTraceTimerMs, nullptr);
}

void KvViewArx::KillDynamicTraceTime() { KillTimer(m_window, kDynamicTraceTimerId); }

void KvViewArx::CallShowTip(const CString& text, const POINT* point) {
  m_tipText = text;
  m_tipHasPoint = point != nullptr;
  if (point != nullptr) m_tipPoint = *point;
  SetTimer(m_window, kShowTipTimerId, kShowTipTimerMs, nullptr);
}

void KvViewArx::SetToolTipDelayTime(unsigned ms) {
  if (m_toolTip) m_toolTip->SetHideTime(ms);
}

unsigned KvViewArx::GetToolTipDelayTime() const { return m_toolTip ? m_toolTip->GetHideTime() : 0; }

void KvViewArx::ShowDynToolTip(const CString& text, const POINT* point) {
  m_shownTipText = text;
  if (text.IsEmpty() || !m_toolTip) return;
  CPoint at;
  if (point != nullptr) {
    at = CPoint(*point);
    m_toolTip->SetHookOnShow(false);
    m_toolTip->ShowTextAt(at, text, true);
  } else {
    POINT cursor{};
    if (GetCursorPos(&cursor)) ScreenToClient(m_window, &cursor);
    at = CPoint(cursor);
    m_toolTip->ShowTextAt(at, text, false);
  }
  m_shownTipPos = POINT{at.x, at.y};
}

void KvViewArx::DoTimeCommand(const CString& text, resbuf* arguments) {
  SetTimer(m_window, kTimeCommandTimerId, kTimeCommandTimerMs, nullptr);
  m_timeCommandText = text;
  if (m_timeCommandArguments != arguments) Kv::qyutRelRb(m_timeCommandArguments);
  m_timeCommandArguments = arguments;
}

void KvViewArx::RunTimeCommand() {
  SetFocus(m_window);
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
  if (!function) return 0;
  const int32_t id = ++m_lastCallId;
  m_calls[id] = TimeCall{kind, function};
  SetTimer(m_window, static_cast<UINT_PTR>(id), periodMs, nullptr);
  return id;
}

void KvViewArx::StopTimCall(int32_t id) {
  auto found = m_calls.find(id);
  if (found == m_calls.end()) return;
  m_calls.erase(found);
  KillTimer(m_window, static_cast<UINT_PTR>(id));
}

template <class Handler>
void KvViewArx::Guarded(Handler handler) {
  if (!Kv::IsEnablePermanentTrySeh()) {
    handler();
    return;
  }
  try {
    handler();
  } catch (...) {
    Kv::BugObj().OutNoFormat(L"KvDraw异常修复,KvViewArx::OnTimer");
  }
}

void KvViewArx::OnDynToolTipTime() {
  KillTimer(m_window, kDynToolTipTimerId);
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
      KillTimer(m_window, kDynamicTraceTimerId);
      if (m_drag != nullptr && m_drag->GetDynamicTrace() != nullptr)
        m_drag->GetDynamicTrace()->AcquirePoint();
      break;
    case kShowTipTimerId: {
      KillTimer(m_window, kShowTipTimerId);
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
      KillTimer(m_window, kTimeCommandTimerId);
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
    KillTimer(m_window, id);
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
    if (s_spaceDataRebuild != nullptr) s_spaceDataRebuild(document);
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

void KvViewArx::SetSpaceDataRebuild(SpaceDataRebuild rebuild) { s_spaceDataRebuild = rebuild; }

void KvViewArx::DatabaseReInit(KvDocBase* doc) {
  if (doc != nullptr && doc == GetDoc() && IsWindow(m_window)) DynToolTipKillTime();
}
#endif
