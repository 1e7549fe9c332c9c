#pragma once
// A page of a property sheet: a dialog made from its template as a child of the sheet when the
// sheet first shows it. Its title (the template's caption) is the text of its tab.
#include "platform/ui/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
  DECLARE_DYNAMIC(CPropertyPage)

 public:
  explicit CPropertyPage(UINT templateId);

  // The page is shown (TRUE lets it be) and hidden (FALSE keeps it shown).
  virtual BOOL OnSetActive();
  virtual BOOL OnKillActive();
  // A page's Enter and Esc belong to the sheet's owner; a page never ends itself.
  void OnOK() override {}
  void OnCancel() override {}

  // The title of its tab: the template's caption in the current resources; empty without one.
  CString UiTitle() const;
  // Makes the page's window as a child of the sheet from its template (always as a child);
  // FALSE without a template.
  BOOL UiCreatePage(CPropertySheet* sheet);
};
