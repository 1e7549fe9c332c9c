/*
 * Shows either a status text or a progress bar in one narrow dialog. CreateStrip makes the window
 * and the bar and then attaches the strip to the document's information face; from then on Update
 * receives the face, and picks the bar or the text by whether the face reports progress. The bar
 * covers the text, so it is hidden before a text is set. Detach ends the connection before the
 * windows go.
 */
#include "drawcore/ui/CCustomStatusBarDlg.h"

#include "drawcore/ui/CStatusBarInformationManager.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDocBase.h"
#include "platform/ui/CStatic.h"

namespace {

// The last tip the strips showed.
CString& RememberedTip() {
  // One tip for the whole process: all strips share it, and StatusText receives it by each strip's
  // Update.
  static CString tip;
  return tip;
}

}  // namespace

void CCustomStatusBarDlg::RegisterTemplate() {
  static const bool registered = [] {
    UiDialogTemplate t;
    t.id = kTemplateId;
    t.style = WS_CHILD;
    t.cx = 400;
    t.cy = 10;
    t.items.push_back({_T("STATIC"), kTextId, _T(""), WS_VISIBLE | SS_LEFT, 2, 1, 396, 8});
    UiRegisterDialogTemplate(nullptr, t);
    return true;
  }();
  (void)registered;
}

CCustomStatusBarDlg::CCustomStatusBarDlg(KvDocBase* document, CStatusBarInformationManager* manager)
    : CDialog(kTemplateId, nullptr), m_document(document), m_manager(manager) {}

CCustomStatusBarDlg::~CCustomStatusBarDlg() {
  // Detached first, so that no update from the face reaches a strip whose windows are already
  // going.
  Detach();
  if (m_progress) m_progress->DestroyWindow();
  DestroyWindow();
}

void CCustomStatusBarDlg::Detach() {
  if (!m_attached) return;
  // Cleared before the call, so that a second Detach does nothing.
  m_attached = false;
  if (m_document != nullptr && m_document->GetInformationFace() != nullptr)
    m_document->GetInformationFace()->Detach(this);
}

BOOL CCustomStatusBarDlg::CreateStrip(CWnd* parent) {
  RegisterTemplate();
  if (!CDialog::Create(kTemplateId, parent)) return FALSE;
  ShowWindow(SW_SHOW);
  m_shown = true;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  auto progress = std::make_unique<CCustomProgressCtrl>();
  // Created without WS_VISIBLE, so the bar stays hidden until progress is reported. If it cannot
  // be made, m_progress stays null and Update does nothing, text included.
  if (progress->Create(_T(""), WS_CHILD | WS_BORDER, client, this, kProgressId))
    m_progress = std::move(progress);
  if (m_document != nullptr && m_document->GetInformationFace() != nullptr) {
    // Attached last, when the label and the bar are there for an update to use.
    m_document->GetInformationFace()->Attach(this);
    m_attached = true;
  }
  return TRUE;
}

BOOL CCustomStatusBarDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT window{0, 0, 0, 0};
  GetWindowRect(&window);
  // The template's size is in dialog units, so the height in pixels is known only from the window
  // itself; until then kDefaultHeight stands.
  m_height = window.bottom - window.top;
  return TRUE;
}

void CCustomStatusBarDlg::SetShown(bool shown) {
  m_shown = shown;
  if (GetSafeHwnd() != nullptr) ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

CString CCustomStatusBarDlg::Text() const {
  CWnd* text = GetDlgItem(kTextId);
  return text != nullptr ? text->GetWindowText() : CString();
}

void CCustomStatusBarDlg::FitProgress() {
  if (!m_progress || m_progress->GetSafeHwnd() == nullptr) return;
  RECT client{0, 0, 0, 0};
  GetClientRect(&client);
  m_progress->MoveWindow(0, 0, client.right - client.left, client.bottom - client.top, TRUE);
}

LRESULT CCustomStatusBarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message first; the bar is then fitted to the new client area.
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) FitProgress();
  return result;
}

void CCustomStatusBarDlg::Update(CInformationFace* face) {
  if (face == nullptr || KvSystemEventManager::IsSystemDestroying()) return;
  if (m_document != nullptr && m_document->IsFastExit()) return;
  if (!m_progress || m_progress->GetSafeHwnd() == nullptr) return;
  if (face->IsShowProgressBar() != 0) {
    ShowProgress(face);
    return;
  }
  if (m_progress->IsWindowVisible()) m_progress->ShowWindow(SW_HIDE);
  const CString text = CStatusBarInformationManager::StatusText(face, RememberedTip(), m_manager);
  if (CWnd* label = GetDlgItem(kTextId)) label->SetWindowText(text.GetString());
}

void CCustomStatusBarDlg::ShowProgress(CInformationFace* face) {
  if (!m_progress->IsWindowVisible()) m_progress->ShowWindow(SW_SHOW);
  const int32_t range = static_cast<int32_t>(face->GetProgressBarRange());
  int32_t minimum = 0, maximum = 0;
  m_progress->GetRange32(minimum, maximum);
  // The bar is invalidated only when the range really changes; an unchanged range leaves just the
  // painting in SetPos.
  if (minimum != 0 || maximum != range) {
    m_progress->SetRange32(0, range);
    m_progress->Invalidate();
  }
  m_progress->SetPos(static_cast<int32_t>(face->GetProgressBarPos()));
  // The operation that reports progress keeps the loop from running: the bar's own pending
  // paint is handled here, so that it moves meanwhile.
  MSG pending{};
  // The first call only looks, because the pending paint may belong to another window. It is
  // removed and dispatched only when it is the bar's own; other windows' paints stay in the queue.
  if (PeekMessage(&pending, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE) &&
      pending.hwnd == m_progress->GetSafeHwnd() &&
      PeekMessage(&pending, pending.hwnd, WM_PAINT, WM_PAINT, PM_REMOVE))
    DispatchMessage(&pending);
}
