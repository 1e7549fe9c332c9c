#include "plugins/cadtools/cut/CDWGBatchAddFlockDialog.h"

#include <string>

#include "base/core/KvBase64.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/win/CodePage.h"
#include "platform/win/WinDataProtection.h"

namespace {

// The profile's mark of a protected value.
constexpr const wchar_t* kProtectedMark = L"dp:";

std::string Utf8(const CString& text) {
  return WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), CP_UTF8);
}

// Only what Utf8 made comes back here: the bytes are well formed.
CString FromUtf8(const std::string& bytes) {
  CString out;
  for (size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > bytes.size()) break;
    uint32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    for (size_t k = 1; k < length; ++k)
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    out += static_cast<wchar_t>(c);
    i += length;
  }
  return out;
}

bool Checked(const CWnd* window) {
  const auto* box = dynamic_cast<const CButton*>(window);
  return box != nullptr && box->GetCheck() == BST_CHECKED;
}

void SetChecked(CWnd* window, bool checked) {
  if (auto* box = dynamic_cast<CButton*>(window))
    box->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

CString CDWGBatchAddFlockDialog::LoadPassword() {
  const CString stored = KvDraw::GetProfileStringW(kPasswordEntry, CString(), kSection);
  if (stored.Left(3) != kProtectedMark) return CString();
  const std::vector<unsigned char> blob =
      KvBase64::base64_decode(std::string(CStringA(stored.Mid(3)).GetString()));
  std::string plain;
  if (!WinUnprotectData(std::string(blob.begin(), blob.end()), plain)) return CString();
  return FromUtf8(plain);
}

void CDWGBatchAddFlockDialog::StorePassword(const CString& password) {
  CString value;
  std::string blob;
  if (!password.IsEmpty() && WinProtectData(Utf8(password), blob))
    value = kProtectedMark +
            CString(KvBase64::base64_encode(reinterpret_cast<const unsigned char*>(blob.data()),
                                            static_cast<unsigned int>(blob.size()))
                        .c_str());
  // Whatever stood there before, a plain text included, is replaced.
  KvDraw::SetProfileString(kPasswordEntry, value, kSection);
}

BOOL CDWGBatchAddFlockDialog::OnInitDialog() {
  const BOOL result = CDWGBatchDialog::OnInitDialog();
  if (CWnd* box = GetDlgItem(kBlackWhite)) box->ShowWindow(SW_HIDE);
  SetFileExt(_T("kvg"));
  SetChecked(GetDlgItem(kReadOnly), KvDraw::GetProfileIntW(L"OnlyRead", 0, kSection) != 0);
  const bool show = KvDraw::GetProfileIntW(L"ShowPw", 0, kSection) != 0;
  SetChecked(GetDlgItem(kShowPassword), show);
  if (CWnd* edit = GetDlgItem(kPassword)) edit->SetWindowText(LoadPassword());
  ShowPassword(show);
  return result;
}

CString CDWGBatchAddFlockDialog::Password() const {
  const CWnd* edit = GetDlgItem(kPassword);
  return edit != nullptr ? edit->GetWindowText() : CString();
}

void CDWGBatchAddFlockDialog::OnStartConvert() {
  // Sealing with an empty password would write drawings anyone can open.
  if (ExistingFolder().IsEmpty() || !Password().IsEmpty()) {
    CDWGBatchDialog::OnStartConvert();
    return;
  }
  KvDraw::KvMessageBox(_T("密码不能为空"), MB_OK, this);
}

void CDWGBatchAddFlockDialog::OnExit() {
  StoreSettings();
  EndDialog(IDCANCEL);
}

void CDWGBatchAddFlockDialog::StoreSettings() {
  KvDraw::SetProfileInt(L"OnlyRead", Checked(GetDlgItem(kReadOnly)) ? 1 : 0, kSection);
  KvDraw::SetProfileInt(L"ShowPw", Checked(GetDlgItem(kShowPassword)) ? 1 : 0, kSection);
  StorePassword(Password());
}

void CDWGBatchAddFlockDialog::ShowPassword(bool show) {
  CWnd* edit = GetDlgItem(kPassword);
  if (edit == nullptr) return;
  edit->ModifyStyle(show ? kPasswordStyle : 0, show ? 0 : kPasswordStyle);
  edit->SetFocus();
}

LRESULT CDWGBatchAddFlockDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) StoreSettings();
  return CDWGBatchDialog::WindowProc(message, wParam, lParam);
}

BOOL CDWGBatchAddFlockDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kShowPassword:
      ShowPassword(Checked(GetDlgItem(kShowPassword)));
      return TRUE;
    case kReadOnly:
      return TRUE;
    default:
      return CDWGBatchDialog::OnCommand(wParam, lParam);
  }
}
