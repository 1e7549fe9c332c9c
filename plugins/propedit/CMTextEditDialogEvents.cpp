// The multi-line text editor's answers to the editor, its toggles and lists, and its OK.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>
#include <vector>

#include "cadapi/text/QyDbMText.h"
#include "drawcore/control/KvDraw.h"
#include "platform/win/Crt.h"
#include "platform/win/Profile.h"
#include "plugins/propedit/CMTextEditDialog.h"

namespace KvPropEdit {
namespace {

// Section and key under which OnOkButton keeps the list of heights in the profile.
constexpr const wchar_t* kSection = L"MTextEditDialog";
constexpr const wchar_t* kHeightsKey = L"MTextEditDialog_TextHeight";

// An empty text is turned away before IsNumerical is asked, so a blank box does not count as a
// height.
bool IsNumber(const CString& text) { return !text.IsEmpty() && KvDraw::IsNumerical(text); }

}  // namespace

// With selectedFirst the selected line of the list wins. OnHeightSelChange needs that, because
// Windows reports a selection change before the edit part has taken over the new text. Otherwise,
// or with no line selected, the result is what stands in the edit part.
CString CMTextEditDialog::HeightText(bool selectedFirst) const {
  const int selected = heightCombo.GetCurSel();
  CString text;
  if (selectedFirst && selected >= 0) {
    heightCombo.GetLBText(selected, text);
    return text;
  }
  // The edit part answers the text messages of an editable list.
  auto& box = const_cast<CKvComboBox&>(heightCombo);
  const auto length = static_cast<int>(box.SendMessage(WM_GETTEXTLENGTH, 0, 0));
  // The extra place holds the closing zero, which WM_GETTEXT counts in the size it is given. A
  // negative length becomes an empty text.
  std::vector<TCHAR> buffer(static_cast<size_t>(std::max(length, 0)) + 1, 0);
  box.SendMessage(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
  return CString(buffer.data());
}

// Brings the toggles and lists in line with the selection. The buttons, font and height are reread
// when the selection differs from selStart and selEnd; the colour is reread on every call.
LRESULT CMTextEditDialog::OnEditSelChange(WPARAM, LPARAM) {
  LONG start = 0, end = 0;
  editor.GetSel(start, end);
  CHARFORMAT2 format{};
  format.cbSize = sizeof(CHARFORMAT2);
  const DWORD uniform = editor.GetSelectionCharFormat(format);
  if (start != selStart || end != selEnd) {
    selStart = start;
    selEnd = end;
    auto show = [&](CButtonST& button, DWORD effect) {
      // uniform marks the attributes that are the same through the whole selection, so text that
      // is half bold and half plain leaves the button unchecked whatever dwEffects says.
      button.SetCheck((uniform & effect) != 0 && (format.dwEffects & effect) != 0 ? BST_CHECKED
                                                                                  : BST_UNCHECKED);
      button.Invalidate();
    };
    show(boldButton, CFE_BOLD);
    show(italicButton, CFE_ITALIC);
    show(underlineButton, CFE_UNDERLINE);
    fontCombo.SelectString(-1, format.szFaceName);
    if (!singleHeight) {
      for (int i = 0; i < heightCombo.GetCount(); ++i) {
        // Item data holds the height in the editor's units, like yHeight, so lines are matched by
        // it and not by their text. Without a match the old line stays selected.
        if (static_cast<LONG>(heightCombo.GetItemData(i)) == format.yHeight) {
          heightCombo.SetCurSel(i);
          break;
        }
      }
    }
  }
  const QyCmColor colour = editor.GetTextColor();
  int index = colorCombo.FindColor(colour);
  if (index < 0) index = colorCombo.InsertColor(colour);
  colorCombo.SetCurSel(index);
  return 0;
}

void CMTextEditDialog::ApplyToggle(CButtonST& button, DWORD effect) {
  editor.SetFocus();
  CHARFORMAT2 format{};
  format.cbSize = sizeof(CHARFORMAT2);
  editor.GetSelectionCharFormat(format);
  // The mask is cut to the one effect after the read. With the mask of the read left in place, the
  // write would also spread that format's other attributes over a mixed selection.
  format.dwMask = effect;
  format.dwEffects = button.GetCheck() == BST_CHECKED ? effect : 0;
  editor.SetSelectionCharFormat(format);
}

void CMTextEditDialog::OnBold() { ApplyToggle(boldButton, CFE_BOLD); }
void CMTextEditDialog::OnItalic() { ApplyToggle(italicButton, CFE_ITALIC); }
void CMTextEditDialog::OnUnderline() { ApplyToggle(underlineButton, CFE_UNDERLINE); }

void CMTextEditDialog::ApplyHeight(double height) {
  if (singleHeight) return;
  CHARFORMAT2 format{};
  format.cbSize = sizeof(CHARFORMAT2);
  format.dwMask = CFM_SIZE;
  format.yHeight = editor.TextHeightToShowHeight(height);
  editor.SetSelectionCharFormat(format);
}

void CMTextEditDialog::OnHeightSelChange() {
  const CString text = HeightText(true);
  if (!IsNumber(text)) return;
  editor.SetFocus();
  ApplyHeight(_wtof(text.GetString()));
}

void CMTextEditDialog::OnHeightKillFocus() {
  const CString text = HeightText(false);
  if (!IsNumber(text)) {
    heightCombo.SetCurSel(0);
    heightCombo.SetFocus();
    return;
  }
  // The sign is dropped, so a typed -2.5 is added and applied as 2.5.
  const double height = std::fabs(_wtof(text.GetString()));
  AddHeight(height);
  ApplyHeight(height);
}

LRESULT CMTextEditDialog::OnColorChange(WPARAM, LPARAM) {
  editor.SetFocus();
  const int selected = colorCombo.GetCurSel();
  if (selected < 0) return 0;
  const QyCmColor colour = colorCombo.GetColor(selected);
  editor.SetTextColor(colour);
  // The entity takes the colour here already; OnOkButton writes none.
  if (colorToEntity && mtext != nullptr) mtext->setColor(colour, true);
  return 0;
}

void CMTextEditDialog::OnFontSelChange() {
  editor.SetFocus();
  CHARFORMAT2 format;
  if (GetFontFormat(format)) editor.SetSelectionCharFormat(format);
}

// The style's font is selected in the font list and then applied as if picked there, so the
// selected text takes the face but not the style's text size.
void CMTextEditDialog::OnStyleSelChange() {
  SelectStyleFont(ReadStyleInfo());
  OnFontSelChange();
}

void CMTextEditDialog::OnOkButton() {
  const TextStyleInfo info = ReadStyleInfo();
  double largest = mtext->textHeight();
  double single = largest;
  if (singleHeight) {
    const CString chosen = HeightText(true);
    if (IsNumber(chosen)) single = _wtof(chosen.GetString());
  }
  CString heights = HeightText(false);
  if (!IsNumber(heights)) heights.Empty();
  std::map<int32_t, double> shownToReal;
  for (int i = 0; i < heightCombo.GetCount(); ++i) {
    CString text;
    heightCombo.GetLBText(i, text);
    if (!IsNumber(text)) continue;
    if (!heights.IsEmpty()) heights += _T(",");
    heights += text;
    const double number = _wtof(text.GetString());
    // Leads from a shown height back to the drawing's height. With singleHeight all lines lead to
    // the one value, and when two lines share their item data the first is kept.
    shownToReal.emplace(static_cast<int32_t>(heightCombo.GetItemData(i)),
                        singleHeight ? single : number);
    largest = std::max(largest, number);
  }
  if (!heights.IsEmpty()) WinWriteProfileString(kSection, kHeightsKey, heights.GetString());
  double height = mtext->textHeight();
  const CString contents = editor.GetMTextString(info.fontDisplay, shownToReal, height);
  // Empty contents keep the dialog open and the entity as it was, though the heights are already
  // saved by then.
  if (contents.IsEmpty()) {
    KvDraw::KvMessageBox(_T("文本内容不能为空"), MB_OK, nullptr);
    return;
  }
  mtext->setContents(contents.GetString());
  mtext->setTextHeight(singleHeight ? single : height);
  // The width grows with the length of the contents and the largest listed height: 10 characters
  // at 2.5 give 10 * 2.5 * 2 * 10 = 500.
  if (setWidthOnOk) mtext->setWidth(contents.GetLength() * largest * 2 * 10);
  EndDialog(IDOK);
}

}  // namespace KvPropEdit
