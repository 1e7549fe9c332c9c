#pragma once
// Putting the language table's texts into windows, dialog items and menus. A lookup that gives
// an empty text changes nothing, so a window keeps its resource text where the table and the
// defaults have none.
#include "platform/win/CString.h"

class CMenu;
class CWnd;

namespace ML {

// The table's text of the key (KvDrawLanguage::GetString).
CString GetLanguageString(const char* key, const wchar_t* defaultText,
                          const wchar_t* englishText = nullptr);
void setWindowText(CWnd* window, const char* key, const wchar_t* defaultText,
                   const wchar_t* englishText = nullptr);
// The text of the dialog item `id`, when the item exists.
void SetDlgItemTextW(CWnd* dialog, int id, const char* key, const wchar_t* defaultText,
                     const wchar_t* englishText = nullptr);
void SetDlgItemTextW(CWnd* dialog, int id, const wchar_t* key, const wchar_t* defaultText,
                     const wchar_t* englishText = nullptr);
// The text of the menu item with the command id (same id, a string item); no English text.
void SetMenuItemText(CMenu* menu, int id, const char* key, const wchar_t* defaultText);
// The texts of keys "Ok_Button" and "Cancle_Button" (no defaults) on IDOK and IDCANCEL.
void SetOkText(CWnd* dialog);
void SetCancleText(CWnd* dialog);

}  // namespace ML
