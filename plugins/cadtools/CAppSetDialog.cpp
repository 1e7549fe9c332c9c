/*
 * The application settings dialog loads its values from the profile, KvDraw and the PICKSTYLE
 * variable into controls, watches for edits, and writes everything back in one go.
 * ShowStoredValues fills both the controls and the m_last… members, and the handlers compare
 * against those members to decide whether Apply becomes enabled. The enabled state of the Apply
 * button is itself the record of unsaved changes: OK and closing the window both read it. m_quiet
 * separates the dialog's own updates from the user's, so code that sets text goes through
 * SetItemText. ShowAppSettings runs the dialog with the plug-in's resources pushed.
 */
#include "plugins/cadtools/CAppSetDialog.h"

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <system_error>

#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadshell/public/KvCADFun.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Profile.h"
#include "platform/win/WinPath.h"
#include "plugins/cadtools/CadToolsCommands.h"
#include "plugins/cadtools/CadToolsConvert.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/KvAppSettings.h"
#include "plugins/cadtools/KvKvCADSet.h"

namespace {

using cadtools::kSettingsSection;

// The decimal places offered; there is no "4".
constexpr const TCHAR* kDecimalChoices[] = {_T("0"), _T("1"), _T("2"), _T("3"),
                                            _T("5"), _T("6"), _T("7")};

// Colours are kept as decimal text of the whole COLORREF, red in the lowest byte: "255" is pure
// red and "16777215" is white. A missing key gives "0", black.
COLORREF StoredColor(const wchar_t* key) {
  const std::wstring text = WinGetProfileString(kSettingsSection, key, L"0");
  return static_cast<COLORREF>(std::wcstoul(text.c_str(), nullptr, 10));
}

// Reads numbers that StoreInt wrote as decimal text; the fallback is used when the key is absent.
int StoredInt(const wchar_t* key, int fallback) {
  return WinGetProfileInt(kSettingsSection, key, fallback);
}

CString StoredText(const wchar_t* key, const wchar_t* fallback) {
  return CString(WinGetProfileString(kSettingsSection, key, fallback).c_str());
}

void StoreText(const wchar_t* key, const CString& text) {
  (void)WinWriteProfileString(kSettingsSection, key, text.GetString());
}

// The profile holds only strings, so the number is formatted first; StoredInt turns it back into
// an int.
void StoreInt(const wchar_t* key, long long value) {
  CString text;
  text.Format(_T("%lld"), value);
  StoreText(key, text);
}

// An empty path counts as no folder. The error_code overload makes a missing or unreadable path
// return false where the other overload would throw.
bool IsFolder(const CString& folder) {
  if (folder.IsEmpty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(
      WinNativePath(std::wstring_view(folder.GetString(), folder.GetLength())), error);
}

// Gives the rectangle of a placeholder frame in the dialog's client coordinates, which child
// windows are created with. If the template lacks the frame, an 80 by 20 rectangle at the origin
// is used, so the control still gets created.
RECT FramePlace(CWnd* dialog, UINT frameId) {
  RECT place{0, 0, 80, 20};
  if (CWnd* frame = dialog->GetDlgItem(static_cast<int>(frameId))) {
    frame->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
  }
  return place;
}

}  // namespace

CAppSetDialog::CAppSetDialog(CWnd* parent) : CMdUiDialog(IDD, parent) {
  cadtools::RegisterCadToolsTemplates();
}

// Creates the controls that the template only reserves space for. Each takes its place from the
// frame whose id is kFrameOffset higher: the view colour button 15030 sits on frame 25030. This
// must run before ShowStoredValues, which sets positions and selections on these controls.
void CAppSetDialog::MakeControls() {
  constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  (void)m_viewColor.Create(_T(""), kField, FramePlace(this, kViewColor + kFrameOffset), this,
                           kViewColor);
  (void)m_layoutColor.Create(_T(""), kField, FramePlace(this, kLayoutColor + kFrameOffset), this,
                             kLayoutColor);
  m_viewColor.EnableOtherButton(_T("其他颜色"));
  m_layoutColor.EnableOtherButton(_T("其他颜色"));
  (void)m_cursorSize.Create(kField, FramePlace(this, kCursorSize + kFrameOffset), this,
                            kCursorSize);
  (void)m_pickBox.Create(kField, FramePlace(this, kPickBox + kFrameOffset), this, kPickBox);
  (void)m_decimals.Create(kField | CBS_DROPDOWNLIST, FramePlace(this, kDecimals + kFrameOffset),
                          this, kDecimals);
  // Both sliders share the range 0 to 100, and applyChanges stores their positions unscaled.
  m_cursorSize.SetRange(0, 100);
  m_pickBox.SetRange(0, 100);
}

BOOL CAppSetDialog::OnInitDialog() {
  CMdUiDialog::OnInitDialog();
  // Creating and filling the controls raises the same notices as user edits. With m_quiet set,
  // OnChildCommand and OnSliderDrawn ignore them, so the dialog opens with nothing marked as
  // changed.
  m_quiet = true;
  MakeControls();
  ShowStoredValues();
  m_quiet = false;
  EnableApply(FALSE);
  return TRUE;
}

// Reads the stored values into the m_last… members first and then sets the controls from them, so
// both start out equal and only a later difference counts as a change.
void CAppSetDialog::ShowStoredValues() {
  m_lastViewColor = StoredColor(L"BKColor");
  m_lastLayoutColor = StoredColor(L"LYColor");
  m_lastIconPosition = StoredInt(L"ConSurPos", 0);
  m_lastCursorSize = StoredInt(L"ConSurSize", 30);
  m_lastPickBox = StoredInt(L"PickRect", 6);
  m_lastShxFolder = StoredText(L"ShxPath", L"");
  // A stored folder that no longer exists is shown as empty, and the next save then stores it as
  // empty.
  if (!IsFolder(m_lastShxFolder)) m_lastShxFolder.Empty();
  int32_t pickStyle = 1;
  // If the variable can't be read, grouping is shown as on. Only the exact value 1 ticks the box
  // below, so 0, 2 or 3 leave it clear.
  if (KplDbgUtils::getSysVar(_T("PICKSTYLE"), pickStyle) != Qycore::eOk) pickStyle = 1;

  m_viewColor.SetColor(m_lastViewColor);
  m_layoutColor.SetColor(m_lastLayoutColor);
  // Zero means the icon sits at the origin; any other stored number selects the lower-left button.
  SetChecked(kIconLowerLeft, m_lastIconPosition != 0);
  SetChecked(kIconAtOrigin, m_lastIconPosition == 0);
  m_cursorSize.SetPos(m_lastCursorSize, TRUE);
  m_pickBox.SetPos(m_lastPickBox, TRUE);
  DrawPickBoxPreview(m_lastPickBox);
  CString size;
  size.Format(_T("%d"), m_lastCursorSize);
  SetItemText(kCursorSizeText, size);
  SetItemText(kShxFolder, m_lastShxFolder);
  SetChecked(kGrouping, pickStyle == 1);
  SetChecked(kLayoutPaper, StoredInt(L"IsDrawLayoutBackground", 1) == 1);
  SetChecked(kEnableLog, KvDraw::GetProfileBOOL(_T("IsEnableLog"), 0) != 0);
  SetChecked(kOnlineEntities, KvDraw::GetProfileBOOL(_T("IsConvertTz"), 0) != 0);

  const CString decimals = StoredText(L"PZXSW", L"2");
  for (const TCHAR* choice : kDecimalChoices) {
    const int row = m_decimals.AddString(choice);
    // Selects the entry that begins with the stored text, using the row AddString returned and not
    // the loop's position. A stored "2" selects the entry "2"; a stored "4" matches none and
    // leaves the list without a selection, a case applyChanges allows for.
    if (!decimals.IsEmpty() && CString(choice).Find(decimals) == 0) (void)m_decimals.SetCurSel(row);
  }
  SetItemText(kTextHeight, StoredText(L"PzTxtH", L"12"));
  CString logFolder(KvCADFun::GetLogPath());
  // Shortens doubled backslashes for display only; applyChanges never writes the log folder.
  logFolder.Replace(_T("\\\\"), _T("\\"));
  SetItemText(kLogFolder, logFolder);
}

void CAppSetDialog::EnableApply(BOOL enable) {
  if (CWnd* apply = GetDlgItem(kApply)) apply->EnableWindow(enable);
}

// A missing item, or one that is not a button, reads as unchecked.
bool CAppSetDialog::Checked(UINT id) const {
  const auto* button = dynamic_cast<const CButton*>(GetDlgItem(static_cast<int>(id)));
  return button != nullptr && button->GetCheck() == BST_CHECKED;
}

void CAppSetDialog::SetChecked(UINT id, bool checked) {
  if (auto* button = dynamic_cast<CButton*>(GetDlgItem(static_cast<int>(id))))
    button->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

CString CAppSetDialog::ItemText(UINT id) const {
  const CWnd* item = GetDlgItem(static_cast<int>(id));
  return item != nullptr ? item->GetWindowText() : CString();
}

void CAppSetDialog::SetItemText(UINT id, const CString& text) {
  CWnd* item = GetDlgItem(static_cast<int>(id));
  if (item == nullptr) return;
  // The previous state is restored, not simply cleared, because ShowStoredValues calls this while
  // m_quiet is already true and must stay quiet for its remaining controls.
  const bool quiet = m_quiet;
  m_quiet = true;
  item->SetWindowText(text.GetString());
  m_quiet = quiet;
}

LRESULT CAppSetDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    OnClose();
    return 0;
  }
  if (message == WM_NOTIFY && lParam != 0) {
    const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
    // The sliders' custom-draw notice serves as the signal that a position may have changed. It
    // comes with every repaint, so OnSliderDrawn has to find out whether anything really moved.
    if (notice->code == NM_CUSTOMDRAW) OnSliderDrawn(static_cast<UINT>(notice->idFrom));
    return 0;
  }
  return CMdUiDialog::WindowProc(message, wParam, lParam);
}

BOOL CAppSetDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case kApply:
      (void)applyChanges();
      EnableApply(FALSE);
      return TRUE;
    case kOk: {
      const CWnd* apply = GetDlgItem(kApply);
      // Saving is attempted only while Apply is enabled. A failed save keeps the dialog open so
      // that the user can correct the value; with nothing pending, OK just closes.
      if (apply != nullptr && apply->IsWindowEnabled() && !applyChanges()) return TRUE;
      EndDialog(IDOK);
      return TRUE;
    }
    case kCancel:
      EndDialog(IDCANCEL);
      return TRUE;
    default:
      // The standard ids, which Enter and Escape send, differ from this dialog's own kOk and
      // kCancel and are left to the base class.
      if (id == IDOK || id == IDCANCEL) return CMdUiDialog::OnCommand(wParam, lParam);
      OnChildCommand(id, code);
      return TRUE;
  }
}

// Decides for each control which notice counts as an edit. Controls with a remembered value enable
// Apply only when the new value differs from it; check boxes, the decimals list and the text
// height enable it on any matching notice.
void CAppSetDialog::OnChildCommand(UINT id, WORD code) {
  if (m_quiet) return;
  switch (id) {
    case kIconAtOrigin:
      // The two icon buttons are switched by hand as a pair, so that exactly one is checked
      // whatever grouping the template gives them.
      SetChecked(kIconAtOrigin, true);
      SetChecked(kIconLowerLeft, false);
      if (m_lastIconPosition == 1) Enable();
      m_lastIconPosition = 0;
      break;
    case kIconLowerLeft:
      SetChecked(kIconLowerLeft, true);
      SetChecked(kIconAtOrigin, false);
      // The test is against 1 and not 0, so a stored value such as 2, shown as lower left, is also
      // treated as changed when this button is clicked.
      if (m_lastIconPosition != 1) Enable();
      m_lastIconPosition = 1;
      break;
    case kViewColor:
      if (m_viewColor.GetColor() != m_lastViewColor) Enable();
      m_lastViewColor = m_viewColor.GetColor();
      break;
    case kLayoutColor:
      if (m_layoutColor.GetColor() != m_lastLayoutColor) Enable();
      m_lastLayoutColor = m_layoutColor.GetColor();
      break;
    case kCursorSizeText:
      if (code == EN_CHANGE) OnCursorSizeTyped();
      break;
    case kChooseFolder:
      OnChooseFolder();
      break;
    case kShxFolder:
      if (code == EN_CHANGE && ItemText(kShxFolder) != m_lastShxFolder) Enable();
      break;
    case kGrouping:
    case kLayoutPaper:
    case kEnableLog:
      if (code == BN_CLICKED) Enable();
      break;
    case kDecimals:
      if (code == CBN_SELCHANGE) Enable();
      break;
    case kTextHeight:
      if (code == EN_CHANGE) Enable();
      break;
    default:
      // The online loading box has no handler: changing it alone enables nothing.
      break;
  }
}

void CAppSetDialog::OnSliderDrawn(UINT id) {
  if (m_quiet) return;
  if (id == kCursorSize) {
    const int size = m_cursorSize.GetPos();
    // Moving from 30 to 45 enables Apply once and remembers 45; later repaints at 45 find no
    // difference and change nothing.
    if (size != m_lastCursorSize) Enable();
    m_lastCursorSize = size;
    CString text;
    text.Format(_T("%d"), size);
    // The text is replaced only when it differs, which avoids needless updates on each repaint.
    // SetItemText is quiet, so the edit's EN_CHANGE does not come back to OnCursorSizeTyped.
    if (ItemText(kCursorSizeText) != text) SetItemText(kCursorSizeText, text);
  } else if (id == kPickBox) {
    const int size = m_pickBox.GetPos();
    if (size == m_lastPickBox) return;
    Enable();
    m_lastPickBox = size;
    DrawPickBoxPreview(size);
  }
}

// Carries a typed size to the slider. Text without a leading number, including an empty field,
// parses as 0.
void CAppSetDialog::OnCursorSizeTyped() {
  const int size =
      static_cast<int>(std::wcstol(ItemText(kCursorSizeText).GetString(), nullptr, 10));
  if (size == m_lastCursorSize) return;
  Enable();
  // Remembered before the slider moves, so the redraw that SetPos causes is not taken for another
  // change. That redraw also rewrites the field from the slider: a typed "045" becomes "45".
  m_lastCursorSize = size;
  m_cursorSize.SetPos(size, TRUE);
}

void CAppSetDialog::OnChooseFolder() {
  const CString folder = cadtools::BrowseForFolder();
  if (folder.IsEmpty() || folder == m_lastShxFolder) return;
  // Enable is called explicitly because SetItemText suppresses the EN_CHANGE that would otherwise
  // do it.
  Enable();
  SetItemText(kShxFolder, folder);
}

// Closes at once when nothing is pending; otherwise asks first. Answering No discards the edits,
// and Yes closes only if the save succeeds.
void CAppSetDialog::OnClose() {
  const CWnd* apply = GetDlgItem(kApply);
  if (apply == nullptr || !apply->IsWindowEnabled()) {
    EndDialog(IDCANCEL);
    return;
  }
  if (KvDraw::KvMessageBox(_T("是否应用更改？"), MB_YESNO, this) != IDYES) {
    EndDialog(IDCANCEL);
    return;
  }
  if (applyChanges()) {
    EndDialog(IDCANCEL);
    return;
  }
  EnableApply(FALSE);
}

// Draws a white cross-hair and the pick box on black into m_preview. With the 40 by 40 fallback
// and size 6, the centre is 20 and the box runs from 17 to 23. Halving is by integer division, so
// sizes 6 and 7 look the same.
void CAppSetDialog::DrawPickBoxPreview(int size) {
  RECT frame{0, 0, 40, 40};
  if (const CWnd* place = GetDlgItem(kPickBoxFrame)) place->GetClientRect(&frame);
  // At least one pixel each way, since a collapsed frame would otherwise ask for an empty bitmap.
  const int width = std::max(1, static_cast<int>(frame.right - frame.left));
  const int height = std::max(1, static_cast<int>(frame.bottom - frame.top));
  (void)m_preview.DeleteObject();
  if (!m_preview.CreateCompatibleBitmap(nullptr, width, height)) return;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* before = dc.SelectObject(&m_preview);
  dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 0));
  CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  CPen* pen = dc.SelectObject(&white);
  const int cx = width / 2, cy = height / 2, half = size / 2;
  dc.MoveTo(0, cy);
  dc.LineTo(width, cy);
  dc.MoveTo(cx, 0);
  dc.LineTo(cx, height);
  dc.MoveTo(cx - half, cy - half);
  dc.LineTo(cx + half, cy - half);
  dc.LineTo(cx + half, cy + half);
  dc.LineTo(cx - half, cy + half);
  dc.LineTo(cx - half, cy - half);
  // The old pen and bitmap go back in before the local pen is destroyed: GDI does not delete an
  // object that is still selected, and m_preview must be free for use elsewhere.
  dc.SelectObject(pen);
  dc.SelectObject(before);
}

// Saves in a fixed order: the text height is checked first, so a bad height returns before
// anything below is written. The remaining values are then stored, applyAppSettings puts them into
// effect, and the SHX folder is checked last.
bool CAppSetDialog::applyChanges() {
  const CString typedHeight = ItemText(kTextHeight);
  CString height;
  if (!cadtools::StoreAnnotationHeight(typedHeight, height)) {
    (void)KvDraw::KvMessageBox(_T("批注文字高度数据不对"), MB_OK, this);
    return false;
  }
  // Shows the height in the form StoreAnnotationHeight gave back, which may differ from what was
  // typed.
  SetItemText(kTextHeight, height);
  // With no entry chosen (a stored value the list does not offer) the stored value stays.
  const int decimals = m_decimals.GetCurSel();
  if (decimals >= 0) {
    CString text;
    m_decimals.GetLBText(decimals, text);
    StoreText(L"PZXSW", text);
  }
  KvKvCADSet::ResetCaches();
  (void)KplDbgUtils::setSysVar(_T("PICKSTYLE"), Checked(kGrouping) ? 1 : 0);
  CString color;
  // Written as an unsigned decimal, the form StoredColor parses.
  color.Format(_T("%u"), static_cast<unsigned>(m_viewColor.GetColor()));
  StoreText(L"BKColor", color);
  color.Format(_T("%u"), static_cast<unsigned>(m_layoutColor.GetColor()));
  StoreText(L"LYColor", color);
  StoreInt(L"ConSurPos", Checked(kIconAtOrigin) ? 0 : 1);
  StoreInt(L"ConSurSize", m_cursorSize.GetPos());
  StoreInt(L"PickRect", m_pickBox.GetPos());
  const CString shx = ItemText(kShxFolder);
  StoreText(L"ShxPath", shx);
  StoreInt(L"IsDrawLayoutBackground", Checked(kLayoutPaper) ? 1 : 0);
  KvDraw::SetProfileBOOL(_T("IsEnableLog"), Checked(kEnableLog) ? 1 : 0);
  KvDraw::SetProfileBOOL(_T("IsConvertTz"), Checked(kOnlineEntities) ? 1 : 0);
  cadtools::applyAppSettings();
  // An empty folder is valid and means none. For a bad one, the other settings are already stored
  // and applied at this point; the false result only keeps the dialog open for another choice.
  if (!shx.IsEmpty() && !IsFolder(shx)) {
    (void)KvDraw::KvMessageBox(_T("shx目录无法打开！"), MB_OK, this);
    SetItemText(kShxFolder, CString());
    return false;
  }
  return true;
}

namespace cadtools {

void ShowAppSettings() {
  QyApDocManager* manager = Kv::qyDocManager();
  // The plug-in's resource handle stays pushed for the dialog's whole life. The inner block
  // destroys the dialog before the handle is popped, and push and pop depend on the same null test
  // so that they stay balanced.
  if (manager != nullptr) manager->pushResourceHandle(CadToolsResources());
  {
    CAppSetDialog dialog(KvDraw::GetKvDrawWnd(nullptr));
    (void)dialog.DoModal();
  }
  (void)KvDraw::SetCursorPickRect(KvDraw::GetCurOcxHandle(),
                                  WinGetProfileInt(kSettingsSection, L"PickRect", 6));
  if (manager != nullptr) manager->popResourceHandle();
}

}  // namespace cadtools
