#include "drawcore/ui/CSModeSetPage.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/core/ML.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/ui/KvDrawSetTemplates.h"
#include "drawcore/ui/KvSnapModePictures.h"
#include "platform/ui/CButton.h"
#include "platform/ui/UiResources.h"
#include "platform/ui/WinMessage.h"

namespace {

constexpr int kSnapOff = 16384;

struct Mode {
  UINT id;
  const char* key;
  int bit;  // 0 for the enable check, whose bit is set when it is off
};
constexpr Mode kModes[CSModeSetPage::kChecks] = {
    {IDC_OS_ENABLE_CHECK, "IDC_OS_ENABLE_CHECK", 0}, {IDC_OS_END_CHECK, "IDC_OS_END_CHECK", 1},
    {IDC_OS_MID_CHECK, "IDC_OS_MID_CHECK", 2},       {IDC_OS_CEN_CHECK, "IDC_OS_CEN_CHECK", 4},
    {IDC_OS_NODE_CHECK, "IDC_OS_NODE_CHECK", 8},     {IDC_OS_QUAD_CHECK, "IDC_OS_QUAD_CHECK", 16},
    {IDC_OS_INT_CHECK, "IDC_OS_INT_CHECK", 32},      {IDC_OS_EXT_CHECK, "IDC_OS_EXT_CHECK", 4096},
    {IDC_OS_INS_CHECK, "IDC_OS_INS_CHECK", 64},      {IDC_OS_PERP_CHECK, "IDC_OS_PERP_CHECK", 128},
    {IDC_OS_TAN_CHECK, "IDC_OS_TAN_CHECK", 256},     {IDC_OS_NEA_CHECK, "IDC_OS_NEA_CHECK", 512},
    {IDC_OS_APP_CHECK, "IDC_OS_APP_CHECK", 2048},    {IDC_OS_PAR_CHECK, "IDC_OS_PAR_CHECK", 8192}};

// Every bit a control of the page carries.
constexpr int ShownBits() {
  int bits = kSnapOff;
  for (const Mode& mode : kModes) bits |= mode.bit;
  return bits;
}

}  // namespace

CSModeSetPage::CSModeSetPage(KvDocArx* document)
    : CPropertyPage(IDD_SMODE_SET_PROPPAGE), m_document(document) {}

BOOL CSModeSetPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  m_opened = database != nullptr ? database->imp()->SysVar().GetOSmode() : 0;
  m_checks[0] = (m_opened & kSnapOff) == 0 ? BST_CHECKED : BST_UNCHECKED;
  for (int i = 1; i < kChecks; ++i)
    m_checks[i] = (m_opened & kModes[i].bit) != 0 ? BST_CHECKED : BST_UNCHECKED;
  ML::setWindowText(this, "IDD_SMODE_SET_PROPPAGE", nullptr);
  for (const Mode& mode : kModes)
    ML::SetDlgItemTextW(this, static_cast<int>(mode.id), mode.key, nullptr);
  ML::SetDlgItemTextW(this, IDC_OSMODESET_STATIC, "IDC_OSMODESET_STATIC", nullptr);
  ML::SetDlgItemTextW(this, IDC_OS_SELALL_BUTTON, "IDC_OS_SELALL_BUTTON", nullptr);
  ML::SetDlgItemTextW(this, IDC_OS_DELALL_BUTTON, "IDC_OS_DELALL_BUTTON", nullptr);
  ShowChecks();
  return TRUE;
}

BOOL CSModeSetPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDC_OS_SELALL_BUTTON) {
    OnSelectAll();
    return TRUE;
  }
  if (id == IDC_OS_DELALL_BUTTON) {
    OnClearAll();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CSModeSetPage::SetAllModes(bool on) {
  TakeChecks();
  for (int i = 1; i < kChecks; ++i) m_checks[i] = on ? BST_CHECKED : BST_UNCHECKED;
  ShowChecks();
}

void CSModeSetPage::TakeChecks() {
  for (int i = 0; i < kChecks; ++i)
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kModes[i].id))))
      m_checks[i] = check->GetCheck();
}

void CSModeSetPage::ShowChecks() {
  for (int i = 0; i < kChecks; ++i)
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(kModes[i].id))))
      check->SetCheck(m_checks[i]);
}

int CSModeSetPage::TakeOsmode() {
  if (GetSafeHwnd() != nullptr) TakeChecks();
  int mode = m_opened & ~ShownBits();
  if (m_checks[0] != BST_CHECKED) mode |= kSnapOff;
  for (int i = 1; i < kChecks; ++i)
    if (m_checks[i] == BST_CHECKED) mode |= kModes[i].bit;
  return mode;
}

LRESULT CSModeSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) PaintPictures();
  return CPropertyPage::WindowProc(message, wParam, lParam);
}

void CSModeSetPage::PaintPictures() {
  CPaintDC dc(this);
  HINSTANCE own = CKvDrawLocalResource::ControlResources();
  for (int i = 1; i < kChecks; ++i) {
    CWnd* check = GetDlgItem(static_cast<int>(kModes[i].id));
    UiImage picture;
    if (check == nullptr || !UiFindBitmapResource(own, IDB_OSMODE_FIRST + i - 1, &picture))
      continue;
    RECT r;
    check->GetWindowRect(&r);
    ScreenToClient(&r);
    const int left = r.left - picture.width - 4;
    const int top = (r.top + r.bottom - picture.height) / 2;
    // Only the symbol's own pixels: its ground stays the page's.
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint32_t p = picture.At(x, y);
        if ((p >> 24) != 0)
          dc.SetPixel(
              left + x, top + y,
              RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p)));
      }
  }
}
