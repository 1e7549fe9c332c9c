#include "plugins/propedit/CMTextEditDialog.h"

#include <cmath>
#include <cwchar>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "drawcore/analysis/KvStrList.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/ML.h"
#include "platform/ui/CButton.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Crt.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/PropEditDialogTemplates.h"

namespace KvPropEdit {
namespace {

constexpr const wchar_t* kSection = L"MTextEditDialog";
constexpr const wchar_t* kHeightsKey = L"MTextEditDialog_TextHeight";
constexpr const wchar_t* kCurrentHeightKey = L"MTextEditDialog_CurTextHeight";
constexpr DWORD kEditorStyle = 0x50B011C4u;
constexpr DWORD kListStyle =
    WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;

CString Fixed(double value) {
  CString text;
  text.Format(_T("%.6lf"), value);
  return text;
}

// The rectangle of a template mark, in the dialog's client coordinates.
RECT MarkRect(CDialog& dialog, UINT id) {
  RECT rect{0, 0, 0, 0};
  if (CWnd* mark = dialog.GetDlgItem(static_cast<int>(id))) {
    mark->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
  }
  return rect;
}

}  // namespace

CMTextEditDialog::CMTextEditDialog(bool setWidthOnOk, QyDbDatabase* database, QyDbMText* mtext,
                                   CWnd* parent, bool colorToEntity, bool singleHeight)
    : CMdUiDialog(IDD_MTEXT_DIALOG, parent),
      database(database),
      mtext(mtext),
      setWidthOnOk(setWidthOnOk),
      colorToEntity(colorToEntity),
      singleHeight(singleHeight) {}

CMTextEditDialog::~CMTextEditDialog() = default;

double CMTextEditDialog::InitialHeight() const {
  if (mtext != nullptr) return mtext->textHeight();
  return _wtof(WinGetProfileString(kSection, kCurrentHeightKey, L"2.5").c_str());
}

void CMTextEditDialog::AddHeight(double height) {
  const CString text = Fixed(height);
  if (heightCombo.FindString(-1, text) != CB_ERR) return;
  const int index = heightCombo.AddString(text);
  heightCombo.SetItemData(
      index, static_cast<DWORD_PTR>(static_cast<uint32_t>(editor.TextHeightToShowHeight(height))));
}

void CMTextEditDialog::MakeControls() {
  auto place = [this](UINT id) { return MarkRect(*this, id + kListPlaceOffset); };
  styleCombo.Create(kListStyle | CBS_DROPDOWNLIST, place(IDC_MTEXT_STYLE), this, IDC_MTEXT_STYLE);
  fontCombo.Create(kListStyle | CBS_DROPDOWNLIST, place(IDC_MTEXT_FONT), this, IDC_MTEXT_FONT);
  // The height list takes typed heights: it keeps its edit part, which the item-drawing
  // lists' own creation would turn into a plain drop-down list.
  heightCombo.CComboBox::Create(kListStyle | CBS_DROPDOWN, place(IDC_MTEXT_HEIGHT), this,
                                IDC_MTEXT_HEIGHT);
  boldButton.Create(_T("B"), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place(IDC_MTEXT_BOLD), this,
                    IDC_MTEXT_BOLD);
  italicButton.Create(_T("I"), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place(IDC_MTEXT_ITALIC),
                      this, IDC_MTEXT_ITALIC);
  underlineButton.Create(_T("U"), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                         place(IDC_MTEXT_UNDERLINE), this, IDC_MTEXT_UNDERLINE);
  colorCombo.Create(kListStyle | CBS_DROPDOWNLIST, place(IDC_MTEXT_COLOR), this, IDC_MTEXT_COLOR);
}

void CMTextEditDialog::FillHeights(double initial) {
  // The list reader stops at an empty item, so the stored text is cut at its commas first and
  // each piece read on its own: an empty or non-numeric piece is passed over, not the rest.
  const CString stored(WinGetProfileString(kSection, kHeightsKey, L"2.5000").c_str());
  int start = 0;
  while (start <= stored.GetLength()) {
    int comma = stored.Find(_T(','), start);
    if (comma < 0) comma = stored.GetLength();
    KvStrList piece(stored.Mid(start, comma - start));
    const CString item = piece.GetCount() > 0 ? piece.GetStrAt(0) : CString();
    if (!item.IsEmpty() && KvDraw::IsNumerical(item)) AddHeight(_wtof(item.GetString()));
    start = comma + 1;
  }
  if (database != nullptr) {
    QyDbObjectPointer<QyDbTextStyleTableRecord> current(database->textstyle(), QyDb::kForRead);
    if (current.openStatus() == Qycore::eOk && current->textSize() > 1e-10)
      AddHeight(current->textSize());
  }
  AddHeight(initial);
  heightCombo.SelectString(-1, Fixed(initial));
}

void CMTextEditDialog::FillStyles() {
  QyDbSymbolTable* symbols = nullptr;
  if (database != nullptr && database->getTextStyleTable(symbols, QyDb::kForRead) == Qycore::eOk &&
      symbols != nullptr) {
    QyDbTextStyleTableIterator* it = nullptr;
    QyDbTextStyleTable* table = QyDbTextStyleTable::cast(symbols);
    if (table != nullptr && table->newIterator(it, true, true) == Qycore::eOk && it != nullptr) {
      for (; !it->done(); it->step()) {
        QyDbTextStyleTableRecord* record = nullptr;
        if (it->getRecord(record, QyDb::kForRead) != Qycore::eOk || record == nullptr) continue;
        CString name;
        record->getNameEx(name);
        record->close();
        styleCombo.AddString(name);
      }
      delete it;
    }
    symbols->close();
  }
  if (mtext == nullptr) return;
  QyDbObjectPointer<QyDbTextStyleTableRecord> own(mtext->textStyle(), QyDb::kForRead);
  CString name;
  if (own.openStatus() == Qycore::eOk) own->getNameEx(name);
  if (!name.IsEmpty()) styleCombo.SelectString(0, name);
}

void CMTextEditDialog::FillColors() {
  colorCombo.FillColor();
  if (mtext == nullptr) return;
  CString text;
  uint32_t rgb = 0;
  Kv::qyedGetColorInformation(mtext->color(), text, rgb);
  int index = colorCombo.FindStringExact(-1, text);
  if (index == CB_ERR) index = colorCombo.AddString(mtext->color());
  colorCombo.SetCurSel(index);
}

void CMTextEditDialog::CreateEditor() {
  editor.Create(kEditorStyle, MarkRect(*this, IDC_MTEXT_EDITOR_PLACE), this, IDC_MTEXT_EDITOR);
  CString face = _T("宋体");
  CString current;
  if (fontCombo.GetCurSel() >= 0) fontCombo.GetLBText(fontCombo.GetCurSel(), current);
  int found = fontCombo.FindString(-1, current);
  if (found == CB_ERR) found = 0;
  if (const CFontComboBox::FontEntry* entry = fontCombo.GetFontEntry(found);
      entry != nullptr && entry->kind == 3)
    face = entry->logFont.lfFaceName;
  editorFont.CreatePointFont(300, face);
  editor.SetFont(&editorFont);
}

BOOL CMTextEditDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  MakeControls();
  double h = InitialHeight();
  const double initial = h;
  if (KvDraw::IsZero(h, 1e-10)) h = 1;
  editor.SetZoom(9.0 / h);
  FillHeights(initial);
  FillStyles();
  fontCombo.FillFonts();
  SelectStyleFont(ReadStyleInfo());
  boldButton.SetBitmaps(IDB_MTEXT_BOLD, RGB(255, 255, 255));
  italicButton.SetBitmaps(IDB_MTEXT_ITALIC, RGB(255, 255, 255));
  underlineButton.SetBitmaps(IDB_MTEXT_UNDERLINE, RGB(255, 255, 255));
  FillColors();
  CreateEditor();
  SetDefaultFormat(h);
  if (mtext != nullptr) {
    std::map<int32_t, double> heights;
    editor.InitData(mtext, heights);
    for (const auto& [shown, real] : heights) AddHeight(real);
  }
  ML::setWindowText(this, "IDD_MTEXT_DIALOG", nullptr);
  ML::SetDlgItemTextW(this, IDOK, "IDOK", nullptr);
  ML::SetDlgItemTextW(this, IDCANCEL, "IDCANCEL", nullptr);
  SetTimer(kCaretTimer, 10, nullptr);
  return TRUE;
}

void CMTextEditDialog::OnTimer(UINT_PTR id) {
  if (id != kCaretTimer) return;
  KillTimer(kCaretTimer);
  const LONG length = editor.GetTextLength();
  editor.SetSel(length, length);
  editor.SetFocus();
}

LRESULT CMTextEditDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case KvMTextEdit::kSelectionToolsMessage:
      return OnEditSelChange(wParam, lParam);
    case kColorChangeMessage:
      return OnColorChange(wParam, lParam);
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      return 0;
    default:
      return CMdUiDialog::WindowProc(message, wParam, lParam);
  }
}

BOOL CMTextEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (code == BN_CLICKED && id == IDOK) {
    OnOkButton();
    return TRUE;
  }
  if (code == BN_CLICKED && id == IDC_MTEXT_BOLD) OnBold();
  if (code == BN_CLICKED && id == IDC_MTEXT_ITALIC) OnItalic();
  if (code == BN_CLICKED && id == IDC_MTEXT_UNDERLINE) OnUnderline();
  if (code == CBN_SELCHANGE && id == IDC_MTEXT_HEIGHT) OnHeightSelChange();
  if (code == CBN_KILLFOCUS && id == IDC_MTEXT_HEIGHT) OnHeightKillFocus();
  if (code == CBN_SELCHANGE && id == IDC_MTEXT_FONT) OnFontSelChange();
  if (code == CBN_SELCHANGE && id == IDC_MTEXT_STYLE) OnStyleSelChange();
  return CMdUiDialog::OnCommand(wParam, lParam);
}

// OK runs through its own handler, which decides whether the dialog ends.
void CMTextEditDialog::OnOK() { OnOkButton(); }

}  // namespace KvPropEdit
