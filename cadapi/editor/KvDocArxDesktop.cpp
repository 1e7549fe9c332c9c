// The members only the desktop family's document has: its view window and picture, its cursor,
// its tooltip and hover timers, the pending input options and the command state the runner and
// the message cycles look at.
#include "cadapi/editor/KvDocArx.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/CCmdRun.h"
#include "cadapi/editor/QyApDocumentImp.h"
#include "cadapi/editor/KvDynamicHighlightGraphData.h"
#include "cadapi/editor/KvViewArx.h"
#include "cadapi/editor/QyEdInputPointManagerImp.h"
#include "cadapi/editor/KvViewInputPointFilter.h"
#include "cadapi/editor/QyRuningMsgProcStrategy.h"
#include "cadapi/editor/QyWaitMsgProcStrategy.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "kernel/desktop/KvDisplayCursor.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "kernel/core/KvKernel.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvMessageManager.h"
#include "kernel/desktop/KvMessageCycle.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

KvViewData* KvDocArx::ViewData() const {
  void* display = DisplayHandle();
  return display != nullptr ? KvDisplay::ViewData(display) : nullptr;
}

IMessagePorc* KvDocArx::GetWaitMsgProcStrategy() const { return m_waitStrategy.get(); }
IMessagePorc* KvDocArx::GetRuningMsgProcStrategy() const { return m_runingStrategy.get(); }
IMessagePorc* KvDocArx::CurrentMsgProcStrategy() const {
  return m_running ? GetRuningMsgProcStrategy() : GetWaitMsgProcStrategy();
}

void KvDocArx::SetCursorKind(int kind) { SetCursor(KvT::LoadKernelCursor(kind), kind); }

void KvDocArx::SetCursor(HCURSOR cursor, int kind) {
  m_cursor = cursor;
  m_cursorKind = kind == -1 ? KvT::KernelCursorKind(cursor) : kind;
  ShowCursor();
}

void KvDocArx::ShowCursor() const {
  ::SetCursor(m_cursor != nullptr ? m_cursor : LoadCursor(nullptr, IDC_ARROW));
}

KvViewArx* KvDocArx::GetViewArx() const { return static_cast<KvViewArx*>(GetView()); }

HWND KvDocArx::GetViewWindow() const { return GetViewArx()->GetSafeHwnd(); }

QyEdInputPointManagerImp* KvDocArx::inputPointManager() const {
  return m_apDocument != nullptr ? m_apDocument->inputPointManagerImp() : nullptr;
}

void KvDocArx::DynToolTipStartTime(const QyGePoint3d& point) {
  GetViewArx()->DynToolTipStartTime(point);
}

void KvDocArx::StartHoverTime(const QyGePoint3d& point) { GetViewArx()->StartHoverTime(point); }

void KvDocArx::OnHoverTime() { GetViewArx()->OnHoverTime(); }

KvDynamicHighlight& KvDocArx::DynamicHighlight() { return GetViewArx()->DynamicHighlight(); }

void KvDocArx::clearDynamicHighlight() { GetViewArx()->clearDynamicHighlight(); }

void KvDocArx::KillDynToolTipTime() { GetViewArx()->DynToolTipKillTime(); }

int KvDocArx::GetDynToolTipTime() const { return GetViewArx()->GetToolTipTime(); }

void KvDocArx::ShowDynToolTip(const CString& text, const POINT* position) {
  GetViewArx()->ShowDynToolTip(text, position);
}

const CString& KvDocArx::GetDynToolTipText() const { return GetViewArx()->GetDynToolTipText(); }

const POINT& KvDocArx::GetDynToolTipPosition() const {
  return GetViewArx()->GetDynToolTipPosition();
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
  // Once the view's window has the display's size, the display draws into the window's own
  // picture, so that what is drawn is what the window shows (a presenter shows that picture).
  if (KvViewArx* view = GetViewArx(); view != nullptr && view->GetSafeHwnd() != nullptr) {
    RECT client;
    view->GetClientRect(&client);
    if (client.right == width && client.bottom == height) {
      if (CDC* dc = view->GetDC()) {
        if (view->WindowPicture() != m_viewWindowPicture) {
          m_viewWindowPicture = view->WindowPicture();
          dc->FillSolidRect(0, 0, width, height, m_viewBkColor);
        }
        return dc;
      }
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
  KvDisplay::UpdateDisplay(this, DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false);
}

int KvDocArx::QyedInitGet(int flags, const TCHAR* keywords, int touchType) {
  m_pending.flags = flags;
  // A keyword answered before belongs to no prompt of these options.
  m_pending.keywords.Empty();
  m_lastInput.Empty();
  if (keywords != nullptr) m_pending.keywords = keywords;
  m_pending.touchType = touchType;
  return KvRb::kNormal;
}

CString KvDocArx::QyedGetInput() {
  CString input = m_lastInput;
  m_lastInput.Empty();
  return input;
}

int KvDocArx::QyedSSGetKwordCallbackPtr(KvPendingInputOptions::KeywordCallback callback) {
  m_pending.keywordCallback = callback;
  return KvRb::kNormal;
}

int KvDocArx::QyedSSGetHighlightFunPtr(KvPendingInputOptions::HighlightCallback callback,
                                       void* data) {
  m_pending.highlightCallback = callback;
  m_pending.highlightData = data;
  return KvRb::kNormal;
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

int CKvQyedInitGet::GetDynInputType() const {
  const int flags = m_options.flags;
  if (flags & 0x400) return 2;
  if (flags & 0x800) return 3;
  if (flags & 0x1000) return 4;
  return 0;
}

void CKvQyedInitGet::SetInputString(const CString& text) {
  if (m_document != nullptr) m_document->SetLastInput(text);
}

CString CKvQyedInitGet::GetInputString() const {
  return m_document != nullptr ? m_document->GetLastInput() : CString();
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
  return document ? document->QyedInitGet(flags, keywords, touchType) : KvRb::kError;
}

CString qyedGetInput() {
  auto* document = dynamic_cast<KvDocArx*>(Kv::ActiveDoc());
  return document ? document->GetLastInput() : CString();
}

}  // namespace Kv

KvCommandRunLock::KvCommandRunLock(KvDocArx* document)
    : m_document(document), m_previous(document->IsRunningCommand()) {
  m_document->SetRunningCommand(true);
  // A temporary view command handed over by the callback starts once it has returned.
  Kv::GetDocMessageManager(m_document)->EnterCommand();
}

KvCommandRunLock::~KvCommandRunLock() {
  m_document->SetRunningCommand(m_previous);
  Kv::GetDocMessageManager(m_document)->LeaveCommand();
}

KvCommandRunNameLock::KvCommandRunNameLock(KvDocArx* document, const CString& name)
    : m_document(document), m_previous(document->GetRunningCommandName()) {
  m_document->SetRunningCommandName(name);
}

KvCommandRunNameLock::~KvCommandRunNameLock() { m_document->SetRunningCommandName(m_previous); }
