#pragma once
// The plain look of the property grid and of picture buttons. The grid paints its rows itself
// (its entries draw their values with a device context), so the look shows that picture in a
// flat frame. A picture button shows its picture centred, its transparent colour left out,
// flat until pressed (a toggle while checked) or without a picture its text.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsGrid(const CWnd& window);
void UiPlainLookDrawGrid(_cairo* cr, const CWnd& window);
