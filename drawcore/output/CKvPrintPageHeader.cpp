/*
 * Keeps short text lines and prints them along the page edges, working out each rectangle in
 * device pixels from the page resolution and the millimetre scale.
 */
#include "drawcore/output/CKvPrintPageHeader.h"

#include <utility>

#include "platform/ui/CDC.h"

CKvPrintPageHeader::~CKvPrintPageHeader() = default;

void CKvPrintPageHeader::Add(CString text, CString fontName, double size,
                             CKvPrintPageHeader::Pos pos) {
  m_items.push_back(Item{std::move(text), std::move(fontName), size, pos});
}

void CKvPrintPageHeader::DoPrint(CDC* dc, double pixelsPerMillimetre) {
  if (dc == nullptr || m_items.empty()) return;
  const int width = dc->GetDeviceCaps(HORZRES);
  const int height = dc->GetDeviceCaps(VERTRES);
  const double k = pixelsPerMillimetre;
  const int edge = static_cast<int>(k);  // one millimetre
  for (const Item& item : m_items) {
    const int h = static_cast<int>(item.size * k);
    const bool top = item.pos == TopLeft || item.pos == TopCenter || item.pos == TopRight;
    // With k = 20, size 5 and a page 6000 pixels high, edge is 20 and h is 100: a top item spans
    // 20 to 120, a bottom item 5880 to 5980.
    const int bottom = top ? edge + h : height - edge;
    CFont font;
    font.CreatePointFont(static_cast<int>(item.size * k), item.fontName.GetString(), dc);
    CFont* oldFont = dc->SelectObject(&font);
    const int w =
        dc->GetTextExtent(item.text.GetString(), static_cast<int>(item.text.GetLength())).cx;
    int x = width / 2 - w / 2;
    if (item.pos == TopLeft || item.pos == BottomLeft)
      x = edge;
    else if (item.pos == TopRight || item.pos == BottomRight)
      x = width - edge - w;
    RECT rect{x, bottom - h, x + w, bottom};
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(item.text.GetString(), static_cast<int>(item.text.GetLength()), &rect,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc->SetBkMode(oldMode);
    // GDI can't delete a font that is still selected, so the old one goes back first.
    dc->SelectObject(oldFont);
    font.DeleteObject();
  }
}
