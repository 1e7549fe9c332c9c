#include "plugins/propedit/CFontComboBox.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <vector>

#include "drawcore/control/KvDraw.h"
#include "platform/ui/UiFontFamilies.h"
#include "plugins/propedit/ComboItemDrawing.h"

namespace KvPropEdit {

namespace {

constexpr UINT kIconBitmap = 2002;

// The file's name: the part after the last folder separator, the whole path without one.
CString FileNameOf(const CString& path) {
  const int cut = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  return cut < 0 ? path : path.Mid(cut + 1);
}

// Whether the item's text begins with the prefix, letter case aside: the list's own search.
bool BeginsWithNoCase(const CString& text, const CString& prefix) {
  const int n = prefix.GetLength();
  if (n > text.GetLength()) return false;
  for (int i = 0; i < n; ++i)
    if (std::towlower(static_cast<wint_t>(text[i])) !=
        std::towlower(static_cast<wint_t>(prefix[i])))
      return false;
  return true;
}

}  // namespace

CFontComboBox::CFontComboBox() {
  m_icons.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 6);
  // Without the bitmap the list stays empty and items show no icon.
  if (m_iconBitmap.LoadBitmap(kIconBitmap)) m_icons.Add(&m_iconBitmap, RGB(0, 255, 0));
}

CFontComboBox::~CFontComboBox() {
  FreeEntries(true);
  m_families.clear();
  m_iconBitmap.DeleteObject();
  m_icons.DeleteImageList();
}

BOOL CFontComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CComboBox::Create(OwnerDrawComboStyle(style), rect, parent, id);
}

void CFontComboBox::PreSubclassWindow() {
  const DWORD style = GetStyle();
  ModifyStyle(style, OwnerDrawComboStyle(style));
}

CFontComboBox::FontEntry* CFontComboBox::GetFontEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<FontEntry*>(GetItemData(index));
}

void CFontComboBox::FreeEntries(bool clearData) {
  const int count = GetCount();
  for (int i = 0; i < count; ++i) {
    delete GetFontEntry(i);
    if (clearData) SetItemData(i, 0);
  }
}

int CFontComboBox::AddEntry(FontEntry* entry) {
  const int index = AddString(entry->name.GetString());
  if (index < 0) {
    delete entry;
    return index;
  }
  SetItemData(index, reinterpret_cast<DWORD_PTR>(entry));
  return index;
}

int CFontComboBox::OnFamily(const LOGFONT* font, const TEXTMETRIC* /*metrics*/, DWORD type,
                            LPARAM param) {
  auto* box = reinterpret_cast<CFontComboBox*>(param);
  if (font == nullptr || (type & TRUETYPE_FONTTYPE) == 0) return 1;
  const CString face = font->lfFaceName;
  // A family of several character sets comes once for each: the first is kept.
  auto [taken, fresh] = box->m_families.try_emplace(face);
  if (!fresh) return 1;
  // Neither the face nor the face as a shape font's file may name a listed font already (the
  // list's prefix search over the shape fonts listed before the families).
  if (!box->m_listedShx.empty()) {
    const CString file = face + _T(".shx");
    for (const CString& listed : box->m_listedShx) {
      if (BeginsWithNoCase(listed, face) || BeginsWithNoCase(listed, file)) {
        // Kept out for its other character sets too.
        taken->second.kind = 0;
        return 1;
      }
    }
  }
  FontEntry& entry = taken->second;
  entry.kind = 3;
  entry.name = face;
  entry.logFont = *font;
  return 1;
}

void CFontComboBox::FillFonts() {
  // The list is emptied at once: its items need not forget their entries one by one.
  FreeEntries(false);
  ResetContent();
  std::vector<CString> paths;
  KvDraw::GetAllShxFile(paths);
  const std::set<CString> sorted(paths.begin(), paths.end());
  std::vector<CString> shapes;
  std::vector<CString> unicodeFonts;
  for (const CString& path : sorted) {
    switch (KvDraw::GetShxFileFormat(path)) {
      case KvDraw::kShxShape:
        shapes.push_back(path);
        break;
      case KvDraw::kShxUnifont:
        unicodeFonts.push_back(path);
        break;
      default:
        // Big fonts are chosen with their text font, never alone.
        break;
    }
  }
  for (const CString& path : shapes) {
    auto* entry = new FontEntry;
    entry->kind = 1;
    entry->name = FileNameOf(path);
    AddEntry(entry);
  }
  for (const CString& path : unicodeFonts) {
    auto* entry = new FontEntry;
    entry->kind = 2;
    entry->name = FileNameOf(path);
    entry->fileName = entry->name;
    AddEntry(entry);
  }
  m_families.clear();
  m_listedShx.clear();
  for (int i = 0; i < GetCount(); ++i) {
    CString text;
    GetLBText(i, text);
    m_listedShx.push_back(text);
  }
  LOGFONT wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(nullptr, &wanted, &CFontComboBox::OnFamily, reinterpret_cast<LPARAM>(this),
                      0);
  for (auto& [face, family] : m_families) {
    if (family.kind == 3) AddEntry(new FontEntry(std::move(family)));
  }
  m_families.clear();
  m_listedShx.clear();
}

void CFontComboBox::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (drawItem == nullptr) return;
  DrawComboItem(*this, *drawItem, [this](CDC* dc, const CRect& item, int index, DWORD_PTR data) {
    const auto* entry = reinterpret_cast<const FontEntry*>(data);
    const int kind = index < 0 || entry == nullptr ? 1 : entry->kind;
    int icon = -1;
    if (kind == 1 || kind == 4)
      icon = 1;
    else if (kind == 2)
      icon = 2;
    else if (kind == 3)
      icon = 0;
    if (icon >= 0) m_icons.Draw(dc, icon, POINT{4, item.top + 1}, ILD_TRANSPARENT);
    return 18;
  });
}

void CFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT measureItem) {
  if (measureItem != nullptr) measureItem->itemHeight = kComboItemHeight;
}

LRESULT CFontComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) FreeEntries(true);
  return CComboBox::WindowProc(message, wParam, lParam);
}

}  // namespace KvPropEdit
