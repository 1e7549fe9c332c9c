#pragma once
// The plain look of the tool bar kit: tool bars with their buttons' icons and captions (checked
// buttons framed, disabled ones faded, group marks as lines), the menu bar's menu titles, the
// status bar's panes (button panes pressed while checked, a pane's own text colour) and the
// docking panes' captions with their close buttons.
#include "platform/ui/CWnd.h"

struct _cairo;
struct UiImage;

bool UiPlainLookDrawsBars(const CWnd& window);
void UiPlainLookDrawBars(_cairo* cr, const CWnd& window);
// Paints the picture with its top left at (x, y), its transparency kept; faded, it shows at a
// third of its strength (a disabled control's icon without a picture of its own).
void UiPlainLookDrawIcon(_cairo* cr, const UiImage& image, double x, double y, bool faded);
