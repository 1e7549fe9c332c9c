#include "cadshell/CKvCloudView.h"

#include <vector>

#include "cadshell/KvCefClient.h"
#include "cadshell/cloud/KvCADSeverConfig.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/CodePage.h"

IMPLEMENT_DYNCREATE(CKvCloudView, CView)

CKvCloudView::CKvCloudView() = default;
CKvCloudView::~CKvCloudView() = default;

int CKvCloudView::OnCreate(CREATESTRUCT* create) {
  if (CView::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) return -1;
  KvCefClient* client = KvCefClient::GetInstance();
  if (client == nullptr) return 0;
  const std::string address = WinWideToMultiByte(
      KvCADSeverConfig::GetInstance()->GetCloudServerAddress().GetString(), CP_UTF8);
  client->CreateBrowser(address, address, kFirstSize, kFirstSize);
  m_browserRequested = true;
  SetTimer(kPictureTimer, kPicturePeriod, nullptr);
  return 0;
}

void CKvCloudView::OnTimer(UINT_PTR id) {
  KvCefClient* client = KvCefClient::GetInstance();
  if (id == kResizeTimer) {
    // Until the browser exists the timer keeps trying.
    if (client == nullptr || !client->HasMainBrowser()) return;
    KillTimer(kResizeTimer);
    FitBrowser();
  } else if (id == kPictureTimer) {
    if (client != nullptr && client->PictureSerial() != m_shownPicture) Invalidate();
  } else {
    CView::WindowProc(WM_TIMER, id, 0);
  }
}

void CKvCloudView::FitBrowser() {
  RECT area{};
  GetClientRect(&area);
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 5 || height <= 5) return;
  if (KvCefClient* client = KvCefClient::GetInstance()) client->Resize(width, height);
  m_browserWidth = width;
  m_browserHeight = height;
}

void CKvCloudView::OnPaint() {
  CPaintDC dc(this);
  KvCefClient* client = KvCefClient::GetInstance();
  KvImage::Picture picture;
  if (client == nullptr || !client->LatestPicture(&picture) || picture.width == 0 ||
      picture.height == 0) {
    return;
  }
  m_shownPicture = client->PictureSerial();
  std::vector<uint32_t> rows(picture.argb.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = picture.argb[i] & 0x00FFFFFFu;
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(static_cast<int>(picture.width), static_cast<int>(picture.height), 1, 32,
                           rows.data())) {
    return;
  }
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) return;
  CBitmap* previous = memory.SelectObject(&bitmap);
  dc.BitBlt(0, 0, bitmap.Width(), bitmap.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previous);
}

LRESULT CKvCloudView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  KvCefClient* client = KvCefClient::GetInstance();
  switch (message) {
    case WM_CREATE:
      return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_SIZE: {
      const LRESULT result = CView::WindowProc(message, wParam, lParam);
      if (m_browserRequested) SetTimer(kResizeTimer, kResizePeriod, nullptr);
      return result;
    }
    case WM_ERASEBKGND:
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A second click soon after the first is a click of its own for the page.
      SetFocus();
      if (client != nullptr) client->Click(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_RBUTTONUP: {
      if (client == nullptr) return 0;
      CMenu menu;
      menu.CreatePopupMenu();
      KvCefClient::OnBeforeContextMenu(menu, KvCADSeverConfig::GetInstance()->IsDebug());
      if (menu.GetMenuItemCount() == 0) return 0;
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(&at);
      const UINT chosen = static_cast<UINT>(
          menu.TrackPopupMenuEx(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, GetSafeHwnd()));
      client->OnContextMenuCommand(chosen);
      return 0;
    }
    case WM_CHAR:
      if (client != nullptr && wParam >= 0x20) {
        const wchar_t typed[2] = {static_cast<wchar_t>(wParam), L'\0'};
        client->InsertText(WinWideToMultiByte(typed, CP_UTF8));
      }
      return 0;
    default:
      return CView::WindowProc(message, wParam, lParam);
  }
}
