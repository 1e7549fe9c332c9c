#pragma once
// The item drawing the property editor's owner-drawn combo boxes share: window-coloured item,
// a mark of the box's own before the text area, then one space and the text, single-line,
// centred vertically and cut with an ellipsis, in highlight colours while selected, with a
// focus frame while also focused. Their items are 16 pixels high and every new box is a
// drop-down list that draws its own variable items and keeps their strings.
#include <functional>

#include "platform/ui/CComboBox.h"

namespace KvPropEdit {

constexpr int kComboItemHeight = 16;

// The style such a box gets: bits 0x4 and 0x8 out, drop-down list, variable owner drawing and
// strings in.
inline DWORD OwnerDrawComboStyle(DWORD style) {
  return (style & ~static_cast<DWORD>(0xC)) | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE |
         CBS_HASSTRINGS;
}

// Draws one item of the box. The mark is drawn for the item (its index, -1 when none is found,
// and its data) and answers the left edge of the text area.
using ComboItemMark = std::function<int(CDC* dc, const CRect& item, int index, DWORD_PTR data)>;
void DrawComboItem(CComboBox& box, const DRAWITEMSTRUCT& draw, const ComboItemMark& mark);

}  // namespace KvPropEdit
