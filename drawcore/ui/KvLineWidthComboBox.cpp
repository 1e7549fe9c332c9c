/*
 * Lists fixed line weights as text, keeps each weight as the item's data and paints a band beside
 * the text whose thickness follows the scale given at the fill. Painting and reading the choice go
 * by item data, while selecting goes by text, so one text function has to serve both the fill and
 * the selection.
 */
#include "drawcore/ui/KvLineWidthComboBox.h"

#include "drawcore/core/KvDrawLanguage.h"
#include "platform/ui/CDC.h"
#include "platform/ui/SystemParameters.h"

KvLineWidthComboBox::KvLineWidthComboBox()
    : m_widths{kByLayer, kByBlock, kDefault, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
               50,       53,       60,       70, 80, 90, 100, 106, 120, 140, 158, 200, 211} {}

CString KvLineWidthComboBox::WidthText(int value) {
  if (value == kByLayer) return CString(_T("ByLayer"));
  if (value == kByBlock) return CString(_T("ByBlock"));
  KvDrawLanguage* language = KvDrawLanguage::Instance();
  if (value == kDefault)
    return CString(language->GetString("KvLineWidthComboBox_T1", L"默认", L"default"));
  CString text;
  // Two decimals keep the weights distinct, which selecting by text needs: 25 gives 0.25 and 211
  // gives 2.11.
  text.Format(language->GetString("KvLineWidthComboBox_T2", L"%.2lf 毫米", L"%.2lf mm"),
              value / 100.0);
  return text;
}

void KvLineWidthComboBox::FillLineWdith(double scale) {
  m_scale = scale;
  ResetContent();
  for (const int32_t value : m_widths) {
    const int index = AddString(WidthText(value));
    // Widened through a signed type, so that -1 to -3 come back unchanged when the data is
    // narrowed to int again.
    if (index >= 0) SetItemData(index, static_cast<DWORD_PTR>(static_cast<intptr_t>(value)));
  }
}

void KvLineWidthComboBox::SelectLineWidth(int value) { SelectName(WidthText(value)); }

int KvLineWidthComboBox::GetCurLineWdith() const {
  const int current = GetCurSel();
  if (current < 0) return kByLayer;
  return static_cast<int>(static_cast<intptr_t>(GetItemData(current)));
}

void KvLineWidthComboBox::CreatePrvView(int thickness, int width, int height, CBitmap& bitmap,
                                        CDC* dc) const {
  // With a positive scale the three negative markers and weight 0 end here as one pixel: -1 at
  // scale 0.1 is truncated to 0, then raised to 1.
  if (thickness <= 0) thickness = 1;
  if (!bitmap.CreateCompatibleBitmap(dc, width, height)) return;
  CDC memory;
  memory.CreateCompatibleDC(dc);
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, width, height, 0xFEFEFE);
  if (thickness == 1) {
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = memory.SelectObject(&pen);
    memory.MoveTo(0, height / 2);
    memory.LineTo(width, height / 2);
    // The pen must leave the device context before it is destroyed, as a selected pen cannot be
    // deleted.
    memory.SelectObject(old);
  } else {
    // With height 20 and thickness 5 the band covers rows 8 to 12.
    memory.FillSolidRect(0, height / 2 - thickness / 2, width, thickness, RGB(0, 0, 0));
  }
}

void KvLineWidthComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr || drawItem->pDC == nullptr) return;
  CDC* dc = drawItem->pDC;
  dc->FillSolidRect(&drawItem->rcItem, GetSysColor(COLOR_WINDOW));
  CString text;
  const int index = DrawnItem(*drawItem, text);
  // One pixel row stays free above and below the sample.
  const int height = static_cast<int>(drawItem->rcItem.bottom - drawItem->rcItem.top) - 2;
  if (index >= 0 && height > 0) {
    const int value = static_cast<int>(static_cast<intptr_t>(GetItemData(index)));
    const int thickness = static_cast<int>(value * m_scale);
    CBitmap sample;
    CreatePrvView(thickness, kSampleWidth, height, sample, dc);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    memory.SelectObject(&sample);
    dc->BitBlt(kSampleLeft, static_cast<int>(drawItem->rcItem.top) + 1, kSampleWidth, height,
               &memory, 0, 0, SRCCOPY);
  }
  DrawTextArea(*drawItem, kTextLeft, index, text, true);
}
