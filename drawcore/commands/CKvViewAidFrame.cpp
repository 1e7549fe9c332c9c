#include "drawcore/commands/CKvViewAidFrame.h"

#include <cwchar>
#include <string>

#include "drawcore/core/KvDrawLanguage.h"
#include "platform/win/Profile.h"

CKvViewAidFrame::CKvViewAidFrame(UINT templateId, std::unique_ptr<CDialog> client,
                                 UINT clientTemplateId, const char* titleKey)
    : CKvDrawDialog(templateId, nullptr),
      m_client(std::move(client)),
      m_clientTemplateId(clientTemplateId),
      m_titleKey(titleKey) {}

CKvViewAidFrame::~CKvViewAidFrame() {
  if (m_client && m_client->GetSafeHwnd() != nullptr) m_client->DestroyWindow();
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

BOOL CKvViewAidFrame::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  RECT saved;
  if (SavedPlacement(saved))
    MoveWindow(saved.left, saved.top, saved.right - saved.left, saved.bottom - saved.top, FALSE);
  RECT client;
  GetClientRect(&client);
  if (m_client && m_client->Create(m_clientTemplateId, this)) {
    m_client->MoveWindow(0, 0, client.right, client.bottom, FALSE);
    m_client->ShowWindow(SW_SHOW);
  }
  const CStringW& title = KvDrawLanguage::Instance()->GetString(m_titleKey, L"", nullptr);
  if (!title.IsEmpty()) SetWindowText(title);
  return TRUE;
}

void CKvViewAidFrame::SavePlacement() {
  if (GetSafeHwnd() == nullptr) return;
  RECT r;
  GetWindowRect(&r);
  wchar_t text[128];
  std::swprintf(text, 128, L"%ld,%ld,%ld,%ld", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right), static_cast<long>(r.bottom));
  WinWriteProfileString(kPlacementSection, kPlacementValue, text);
}

bool CKvViewAidFrame::SavedPlacement(RECT& rect) {
  const std::wstring text = WinGetProfileString(kPlacementSection, kPlacementValue, L"");
  long l = 0, t = 0, r = 0, b = 0;
  if (std::swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &l, &t, &r, &b) != 4) return false;
  // A placement that is no rectangle, or one too large for any screen, is not used.
  constexpr long kFar = 1000000;
  if (l >= r || t >= b || l < -kFar || t < -kFar || r > kFar || b > kFar) return false;
  rect =
      RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return true;
}

LRESULT CKvViewAidFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CKvDrawDialog::WindowProc(message, wParam, lParam);
      if (m_client && m_client->GetSafeHwnd() != nullptr) {
        m_client->MoveWindow(0, 0, LOWORD(static_cast<uintptr_t>(lParam)),
                             HIWORD(static_cast<uintptr_t>(lParam)), FALSE);
        OnClientSized();
        m_client->Invalidate();
      }
      return result;
    }
    case WM_ERASEBKGND:
      // The client paints all of the frame it covers.
      return TRUE;
    case WM_CLOSE: {
      SavePlacement();
      // Ending the command destroys this frame: nothing of it is touched afterwards.
      const std::function<void()> onClose = m_onClose;
      if (onClose) onClose();
      return 0;
    }
    case WM_DESTROY:
      SavePlacement();
      break;
    default:
      break;
  }
  return CKvDrawDialog::WindowProc(message, wParam, lParam);
}
