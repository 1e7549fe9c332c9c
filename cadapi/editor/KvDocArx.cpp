#include "cadapi/editor/KvDocArx.h"

#ifndef KV_SERVER_FAMILY
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/QyRuningMsgProcStrategy.h"
#include "cadapi/editor/QyWaitMsgProcStrategy.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/kernel/KvMessageCycle.h"
#include "platform/kernel/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

namespace {
// What no cycle takes goes nowhere yet: the view has no tools of its own here.
LRESULT ViewProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// The document of each view window, for the view's timers.
std::map<HWND, KvDocArx*>& ViewDocuments() {
  static std::map<HWND, KvDocArx*> documents;
  return documents;
}

void DynToolTipTimerProc(HWND view, UINT, UINT_PTR id, DWORD) {
  KillTimer(view, id);
  auto found = ViewDocuments().find(view);
  if (found == ViewDocuments().end()) return;
  if (QyEdInputPointManagerImp* manager = found->second->inputPointManager())
    manager->DynToolTipTimeEvent();
}

void HoverTimerProc(HWND view, UINT, UINT_PTR id, DWORD) {
  auto found = ViewDocuments().find(view);
  if (found == ViewDocuments().end()) {
    KillTimer(view, id);
    return;
  }
  found->second->OnHoverTime();
}
}  // namespace

KvViewData* KvDocArx::ViewData() const {
  void* display = DisplayHandle();
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

KvDocArx::KvDocArx()
    : KvDocBase(nullptr),
      m_view(CreateWindowRecord(ViewProcedure)),
      m_run(new CCmdRun(this)),
      m_inputPointManager(std::make_unique<QyEdInputPointManagerImp>(this)),
      m_dynToolTipTime(ArxData::Get().dynToolTipTime),
      m_highlight(std::make_unique<KvDynamicHighlight>()) {
  Kv::RegisterDocWindows(this, m_view, &m_face);
  ViewDocuments()[m_view] = this;
  m_runingStrategy = std::make_unique<QyRuningMsgProcStrategy>(this);
  m_waitStrategy = std::make_unique<QyWaitMsgProcStrategy>(this);
  m_face.SetMessageHandler(
      [this](const MSG& msg) { return CurrentMsgProcStrategy()->CmdEditMsg(msg); });
}

IMessagePorc* KvDocArx::GetWaitMsgProcStrategy() const { return m_waitStrategy.get(); }
IMessagePorc* KvDocArx::GetRuningMsgProcStrategy() const { return m_runingStrategy.get(); }
IMessagePorc* KvDocArx::CurrentMsgProcStrategy() const {
  return m_running ? GetRuningMsgProcStrategy() : GetWaitMsgProcStrategy();
}

void KvDocArx::DynToolTipStartTime(const QyGePoint3d& point) {
  SetTimer(m_view, kDynToolTipTimerId, static_cast<UINT>(std::max(m_dynToolTipTime, 0)),
           DynToolTipTimerProc);
  if (Kv::isDynamicHighlight()) StartHoverTime(point);
}

void KvDocArx::StartHoverTime(const QyGePoint3d& point) {
  m_hoverPoint = point;
  SetTimer(m_view, kHoverTimerId, kHoverTimerMs, HoverTimerProc);
}

void KvDocArx::OnHoverTime() {
  KillTimer(m_view, kHoverTimerId);
  IKvArx* host = ArxData::Get().arxCallback;
  if (host != nullptr && host->IsPanRunning()) return;
  Kv::UpdateDynamicHighlight(*m_highlight, this, m_hoverPoint);
}

void KvDocArx::clearDynamicHighlight() { Kv::ClearDynamicHighlight(*m_highlight, this); }

void KvDocArx::KillDynToolTipTime() { KillTimer(m_view, kDynToolTipTimerId); }

void KvDocArx::ShowDynToolTip(const CString& text, const POINT* position) {
  m_dynToolTipText = text;
  if (position != nullptr) {
    m_dynToolTipPos = *position;
  } else {
    POINT cursor{};
    if (GetCursorPos(&cursor)) ScreenToClient(m_view, &cursor);
    m_dynToolTipPos = cursor;
  }
}

KvLayoutViewportComponent* KvDocArx::GetViewprotComponent() const {
  return QyDbLayoutImp::GetCurrentViewprotComponent(m_database);
}

KvLayoutViewportComponent* KvDocArx::GetModelSpaceViewprotComponent() const {
  return QyDbLayoutImp::GetModelSpaceViewprotComponent(m_database);
}

KvDocArx::~KvDocArx() {
  m_face.SetMessageHandler(nullptr);
  KillDynToolTipTime();
  KillTimer(m_view, kHoverTimerId);
  // The display's list of temporary objects only points at the highlight; it goes with the
  // document that made it.
  delete KvDynamicHighlightGraphData::Get(DisplayHandle(), false);
  ViewDocuments().erase(m_view);
  m_inputPointManager.reset();
  Kv::UnregisterDocWindows(this);
  m_viewDC.reset();
  m_viewImage.reset();
  delete m_run;
  DestroyWindow(m_view);
}

CDC* KvDocArx::GetViewDC() {
  int width = 640;
  int height = 480;
  void* handle = DisplayHandle();
  if (KvViewData* view = handle != nullptr ? KvDisplay::ViewData(handle) : nullptr) {
    const double w = std::ceil(view->GetVxlong());
    const double h = std::ceil(view->GetVylong());
    if (w >= 1 && h >= 1 && w <= 32767 && h <= 32767) {
      width = static_cast<int>(w);
      height = static_cast<int>(h);
    }
  }
  if (m_viewDC && m_viewImage->Width() == width && m_viewImage->Height() == height)
    return m_viewDC.get();
  auto image = std::make_unique<CBitmap>();
  auto dc = std::make_unique<CDC>();
  if (!dc->CreateCompatibleDC(nullptr) || !image->CreateCompatibleBitmap(dc.get(), width, height))
    return m_viewDC.get();
  dc->SelectObject(image.get());
  dc->FillSolidRect(0, 0, width, height, m_viewBkColor);
  m_viewDC = std::move(dc);
  m_viewImage = std::move(image);
  return m_viewDC.get();
}

void KvDocArx::RedrawView() {
  CDC* dc = GetViewDC();
  if (dc == nullptr) return;
  dc->FillSolidRect(0, 0, m_viewImage->Width(), m_viewImage->Height(), m_viewBkColor);
  void* handle = DisplayHandle();
  if (handle == nullptr) return;
  KvViewData* view = KvDisplay::ViewData(handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  if (view != nullptr && space != nullptr) {
    const QyGePoint3d low = view->VToL(QyGePoint3d(0.0, 0.0, 0.0));
    const QyGePoint3d high = view->VToL(QyGePoint3d(view->GetVxlong(), view->GetVylong(), 0.0));
    std::vector<SpaceData::stuGraphUnit*> chains;
    SpaceData::stuGraphUnit* virtualChain = nullptr;
    if (space->GetForDisplayAndVirtual(low.x, low.y, high.x, high.y, chains, virtualChain)) {
      GraphUnitDraw draw(chains, *view, space);
      draw.NormalCDCDraw(dc);
    }
  }
  KvTempDisplayObjectControlNoBuffer::DrawAll(handle, dc);
}

int KvDocArx::QyedInitGet(int flags, const TCHAR* keywords, int touchType) {
  m_pending.flags = flags;
  // A keyword answered before belongs to no prompt of these options.
  m_lastInput.Empty();
  m_pending.keywords = keywords ? keywords : _T("");
  m_pending.touchType = touchType;
  return 5100;
}

CKvQyedInitGet::CKvQyedInitGet(KvDocArx* document)
    : m_document(document ? document : dynamic_cast<KvDocArx*>(Kv::ActiveDoc())) {
  if (!m_document) return;
  m_options = m_document->PendingInputOptions();
  m_document->SetLastInput(CString());
}

CKvQyedInitGet::~CKvQyedInitGet() {
  if (m_document) m_document->PendingInputOptions() = KvPendingInputOptions();
}

int CKvQyedInitGet::GetQyEdJigUserInputControls() const {
  const int flags = m_options.flags;
  int controls = ((flags >> 1) << 5) & 0x7F;
  if (!(flags & 0x1)) controls += 2;
  return controls;
}

namespace Kv {

int qyedInitGet(int flags, const TCHAR* keywords, int touchType) {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document ? document->QyedInitGet(flags, keywords, touchType) : -5001;
}

CString qyedGetInput() {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document ? document->GetLastInput() : CString();
}

}  // namespace Kv

KvCommandRunLock::KvCommandRunLock(KvDocArx* document)
    : m_document(document), m_previous(document->IsRunningCommand()) {
  m_document->SetRunningCommand(true);
}

KvCommandRunLock::~KvCommandRunLock() { m_document->SetRunningCommand(m_previous); }

KvCommandRunNameLock::KvCommandRunNameLock(KvDocArx* document, const CString& name)
    : m_document(document), m_previous(document->GetRunningCommandName()) {
  m_document->SetRunningCommandName(name);
}

KvCommandRunNameLock::~KvCommandRunNameLock() { m_document->SetRunningCommandName(m_previous); }
#endif
