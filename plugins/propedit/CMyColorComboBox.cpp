/*
 * Fills a drop-down list with colours and paints a swatch on each line. AddColorIndex turns an
 * index into a colour and passes it to AddColor, which stores the colour word as item data.
 * DrawItem hands that word to DrawSwatch, which builds the colour again from it, so a line added
 * without its word can't show the right swatch.
 */
#include "plugins/propedit/CMyColorComboBox.h"

#include "cadapi/database/KvColorInformation.h"
#include "plugins/propedit/ComboItemDrawing.h"

namespace KvPropEdit {

namespace {

void DrawSwatch(CDC* dc, const CRect& item, DWORD_PTR data) {
  QyCmColor color;
  color.setColor(static_cast<uint32_t>(data));
  const CRect swatch(5, item.top + 4, 15, item.top + 14);
  if (color.colorIndex() == 7) {
    // Split along the diagonal from the top left: white below it, black above.
    CPen none(PS_NULL, 0, RGB(0, 0, 0));
    // The null pen keeps Polygon from outlining the halves; the frame is drawn once at the end.
    CPen* oldPen = dc->SelectObject(&none);
    CBrush white(RGB(255, 255, 255));
    CBrush black(RGB(0, 0, 0));
    CBrush* oldBrush = dc->SelectObject(&white);
    const POINT lower[] = {
        {swatch.left, swatch.top}, {swatch.left, swatch.bottom}, {swatch.right, swatch.bottom}};
    dc->Polygon(lower, 3);
    dc->SelectObject(&black);
    const POINT upper[] = {
        {swatch.left, swatch.top}, {swatch.right, swatch.top}, {swatch.right, swatch.bottom}};
    dc->Polygon(upper, 3);
    // The old brush and pen go back before the local ones are destroyed, since a GDI object must
    // not be deleted while selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  } else {
    CString text;
    uint32_t rgb = 0;
    Kv::qyedGetColorInformation(color, text, rgb);
    dc->FillSolidRect(&swatch, static_cast<COLORREF>(rgb));
  }
  dc->Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
}

}  // namespace

BOOL CMyColorComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(OwnerDrawComboStyle(style), rect, parent, id);
}

int CMyColorComboBox::AddColor(const QyCmColor& color) {
  CString text;
  uint32_t rgb = 0;
  Kv::qyedGetColorInformation(color, text, rgb);
  const int index = AddString(text.GetString());
  // AddString answers with a negative number on failure, and then there is no line to hold the
  // word.
  if (index >= 0) SetItemData(index, color.color());
  return index;
}

int CMyColorComboBox::AddColorIndex(int index) {
  QyCmColor color;
  color.setColorIndex(static_cast<uint16_t>(index));
  return AddColor(color);
}

void CMyColorComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr) return;
  DrawComboItem(*this, *drawItem, [](CDC* dc, const CRect& item, int index, DWORD_PTR data) {
    // Windows may ask for painting with no item, index -1, which has no colour to show.
    if (index >= 0) DrawSwatch(dc, item, data);
    return 20;
  });
}

void CMyColorComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem != nullptr) measureItem->itemHeight = kComboItemHeight;
}

}  // namespace KvPropEdit
