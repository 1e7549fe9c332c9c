/*
 * Carries three settings pages on a sheet that is a child window of the dialog. The constructor
 * adds the pages, OnInitDialog creates the sheet, activates each page once and fits the dialog
 * around the sheet, and OnOK collects from the pages in a fixed order. The pages are members of
 * the dialog and the sheet only refers to them, so the sheet's window has to go first.
 */
#include "drawcore/ui/CDrawSetDialog.h"

#include <algorithm>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "drawcore/core/ML.h"
#include "drawcore/ui/KvDrawSetTemplates.h"
#include "platform/ui/WinMessage.h"

namespace {
// The most characters of a page title that go onto its tab.
constexpr int kTabTextMax = 256;
}  // namespace

CDrawSetDialog::CDrawSetDialog(int page, KvDocArx* document, CWnd* parent)
    : CKvDrawDialog(IDD_DRAWSET_DIALOG, parent),
      m_sheet(std::make_unique<CDrawSetSheet>(parent)),
      m_objectSnap(document),
      m_polar(document),
      m_grid(document),
      m_document(document),
      m_page(page) {
  // The order of adding gives the page numbers that the constructor's page argument and
  // SetActivePage use.
  m_sheet->AddPage(&m_objectSnap);
  m_sheet->AddPage(&m_polar);
  m_sheet->AddPage(&m_grid);
}

CDrawSetDialog::~CDrawSetDialog() {
  // Done in the body, while the pages still exist: members are destroyed in reverse order, the
  // pages before the sheet.
  if (m_sheet->GetSafeHwnd() != nullptr) m_sheet->DestroyWindow();
}

BOOL CDrawSetDialog::OnInitDialog() {
  CKvDrawDialog::OnInitDialog();
  const CString title = ML::GetLanguageString("DrawSetDialog_WinText", nullptr);
  if (!title.IsEmpty()) SetWindowText(title);
  ML::SetOkText(this);
  ML::SetCancleText(this);

  m_sheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
  if (m_sheet->GetSafeHwnd() != nullptr) {
    m_sheet->SetFont(GetFont(), FALSE);
    RECT own;
    m_sheet->GetClientRect(&own);
    m_sheet->MoveWindow(own.left, own.top, own.right - own.left, own.bottom - own.top);
    m_sheet->ShowWindow(SW_SHOW);
    // Every page is made and has read its settings before OK can be pressed.
    m_sheet->SetActivePage(1);
    m_sheet->SetActivePage(2);
    // A page number the sheet refuses falls back to the object snap page.
    if (!m_sheet->SetActivePage(m_page)) m_sheet->SetActivePage(0);
    FitSheet();
  }
  return TRUE;
}

void CDrawSetDialog::FitSheet() {
  RECT dialog, sheet;
  GetWindowRect(&dialog);
  m_sheet->GetWindowRect(&sheet);
  const int sheetWidth = sheet.right - sheet.left, sheetHeight = sheet.bottom - sheet.top;
  const int height = dialog.bottom - dialog.top;
  if (height < sheetHeight) {
    // The extra 70 pixels leave room for the buttons below the sheet. A dialog 300 high with a
    // sheet of 340 becomes 410 high, so both buttons move down by 110.
    const int newHeight = sheetHeight + 70;
    SetWindowPos(nullptr, 0, 0, sheetWidth + 8, newHeight, SWP_NOMOVE | SWP_NOZORDER);
    const int gained = newHeight - height;
    for (int id : {IDOK, IDCANCEL}) {
      CWnd* button = GetDlgItem(id);
      if (button == nullptr) continue;
      RECT r;
      button->GetWindowRect(&r);
      // MoveWindow takes a child's position in the parent's client coordinates, while
      // GetWindowRect gives screen coordinates.
      ScreenToClient(&r);
      button->MoveWindow(r.left, r.top + gained, r.right - r.left, r.bottom - r.top);
    }
  }
  // Translated page titles show on the tabs.
  CTabCtrl* tabs = m_sheet->GetTabControl();
  for (int i = 0; tabs != nullptr && i < m_sheet->GetPageCount(); ++i) {
    CPropertyPage* page = m_sheet->GetPage(i);
    if (page == nullptr || page->GetSafeHwnd() == nullptr) continue;
    TCHAR text[kTabTextMax + 1] = {};
    // Cut to kTabTextMax characters, so that the zeroed buffer, one longer, keeps its terminating
    // zero.
    const CString title = page->GetWindowText().Left(kTabTextMax);
    std::copy(title.GetString(), title.GetString() + title.GetLength(), text);
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    tabs->SetItem(i, &item);
  }
}

void CDrawSetDialog::OnOK() {
  // The object snap modes go both to the default and to the document's database; without a
  // database only the default changes.
  const int osmode = m_objectSnap.TakeOsmode();
  Kv::SetDefOsmode(osmode);
  QyDbDatabase* database = m_document != nullptr ? m_document->DataBase() : nullptr;
  if (database != nullptr) database->imp()->SysVar().SetOSmode(osmode);
  if (!m_polar.Apply()) return;
  if (!m_grid.Apply()) return;
  EndDialog(IDOK);
}

BOOL CDrawSetDialog::DestroyWindow() {
  if (m_sheet->GetSafeHwnd() != nullptr) m_sheet->DestroyWindow();
  return CKvDrawDialog::DestroyWindow();
}
