#pragma once
// The drafting settings dialog ("草图设置") of one document: the running object snap modes,
// polar tracking, and grid with snap spacing, on three pages of a sheet inside the dialog. OK
// writes the object snap modes, then the polar page's and the grid page's settings; a page whose
// input is refused keeps the dialog open with what the pages before it wrote in force. Cancel
// writes nothing.
#include <memory>

#include "drawcore/core/CKvDrawDialog.h"
#include "drawcore/ui/CDrawSetSheet.h"
#include "drawcore/ui/CGridDialog.h"
#include "drawcore/ui/CPoloarTaceDialog.h"
#include "drawcore/ui/CSModeSetPage.h"

class KvDocArx;

class CDrawSetDialog : public CKvDrawDialog {
 public:
  // The page shown first: 0 object snap, 1 polar tracking, 2 grid and snap.
  CDrawSetDialog(int page, KvDocArx* document, CWnd* parent = nullptr);
  ~CDrawSetDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL DestroyWindow() override;

  CDrawSetSheet& Sheet() { return *m_sheet; }
  CSModeSetPage& ObjectSnapPage() { return m_objectSnap; }
  CPoloarTaceDialog& PolarPage() { return m_polar; }
  CGridDialog& GridPage() { return m_grid; }

 private:
  void FitSheet();
  std::unique_ptr<CDrawSetSheet> m_sheet;
  CSModeSetPage m_objectSnap;
  CPoloarTaceDialog m_polar;
  CGridDialog m_grid;
  KvDocArx* m_document;
  int m_page;
};
