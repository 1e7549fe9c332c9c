#pragma once
// What the grid's editors send (never post) to the grid's parent, the palette, with the editor
// as lParam and wParam 0: the colour entry's "choose a colour" line was picked; the coordinate
// entry's button asks for a point.
#include "platform/win/WinTypes.h"

namespace KvPropEdit {

constexpr UINT WM_PE_OTHERCOLOR = 0x1A68;
constexpr UINT WM_PE_PICKPOINT = 0x1A69;

}  // namespace KvPropEdit
