#pragma once
// The grid and snap page of the drafting settings: GRIDMODE and the X and Y snap spacing
// (SNAPUNIT) of the document's database.
#include "platform/ui/CPropertyPage.h"

class KvDocArx;

class CGridDialog : public CPropertyPage {
 public:
  explicit CGridDialog(KvDocArx* document);

  BOOL OnInitDialog() override;
  // Checks both spacings and writes GRIDMODE and SNAPUNIT, then has the document's grid drawn
  // again; false (after a message) for a spacing that is no number or too small.
  bool Apply();

  int m_enabled = 0;
  CString m_spaceX = _T("10");
  CString m_spaceY = _T("10");

 private:
  KvDocArx* m_document;
};
