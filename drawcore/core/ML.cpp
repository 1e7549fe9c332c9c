#include "drawcore/core/ML.h"

#include "drawcore/core/KvDrawLanguage.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWnd.h"
#include "platform/win/MessageBox.h"

namespace ML {

CString GetLanguageString(const char* key, const wchar_t* defaultText, const wchar_t* englishText) {
  return KvDrawLanguage::Instance()->GetString(key, defaultText, englishText);
}

void setWindowText(CWnd* window, const char* key, const wchar_t* defaultText,
                   const wchar_t* englishText) {
  if (window == nullptr) return;
  const CString text = GetLanguageString(key, defaultText, englishText);
  if (!text.IsEmpty()) window->SetWindowText(text);
}

void SetDlgItemTextW(CWnd* dialog, int id, const char* key, const wchar_t* defaultText,
                     const wchar_t* englishText) {
  if (dialog == nullptr) return;
  const CString text = GetLanguageString(key, defaultText, englishText);
  if (text.IsEmpty()) return;
  if (CWnd* item = dialog->GetDlgItem(id)) item->SetWindowText(text);
}

void SetDlgItemTextW(CWnd* dialog, int id, const wchar_t* key, const wchar_t* defaultText,
                     const wchar_t* englishText) {
  // Keys are looked up in the same UTF-8 form as the narrow keys of the code.
  const std::string narrowKey = key != nullptr ? WinWideToMultiByte(key, CP_UTF8) : std::string();
  SetDlgItemTextW(dialog, id, key != nullptr ? narrowKey.c_str() : nullptr, defaultText,
                  englishText);
}

void SetMenuItemText(CMenu* menu, int id, const char* key, const wchar_t* defaultText) {
  if (menu == nullptr) return;
  const CString text = GetLanguageString(key, defaultText, nullptr);
  if (!text.IsEmpty())
    menu->ModifyMenuW(static_cast<UINT>(id), MF_BYCOMMAND | MF_STRING, static_cast<UINT_PTR>(id),
                      text);
}

void SetOkText(CWnd* dialog) { SetDlgItemTextW(dialog, IDOK, "Ok_Button", nullptr); }

void SetCancleText(CWnd* dialog) { SetDlgItemTextW(dialog, IDCANCEL, "Cancle_Button", nullptr); }

}  // namespace ML
