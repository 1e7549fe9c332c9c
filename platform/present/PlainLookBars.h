#pragma once
// The plain look of the tool bar kit: tool bars with their buttons' icons and captions (checked
// buttons framed, disabled ones faded, group marks as lines), the menu bar's menu titles, the
// status bar's panes (button panes pressed while checked, a pane's own text colour) and the
// docking panes' captions with their close buttons.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsBars(const CWnd& window);
void UiPlainLookDrawBars(_cairo* cr, const CWnd& window);
