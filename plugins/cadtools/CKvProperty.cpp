/*
 * Fills the pages of the attribute sheet again and passes a page's OK or Cancel two parents up,
 * from page to sheet to dialog.
 */
#include "plugins/cadtools/CKvProperty.h"

#include "plugins/cadtools/CKvPropertyDialog.h"
#include "plugins/cadtools/CKvTextOptionDialog.h"

namespace cadtools {

CKvProperty::CKvProperty(CWnd* parent) : CPropertySheet(_T("增强属性编辑"), parent, 0) {}

void CKvProperty::refresh() {
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = GetPage(i);
    if (page == nullptr || page->GetSafeHwnd() == nullptr) continue;
    if (auto* attributes = dynamic_cast<CKvPropertyDialog*>(page)) attributes->refresh();
    if (auto* text = dynamic_cast<CKvTextOptionDialog*>(page)) text->refresh();
  }
}

void ForwardToEditor(CWnd& page, UINT command) {
  CWnd* sheet = page.GetParent();
  CWnd* editor = sheet != nullptr ? sheet->GetParent() : nullptr;
  // The zero notification code equals BN_CLICKED, so the dialog receives what a click on its own
  // button would send.
  if (editor != nullptr) editor->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

}  // namespace cadtools
