#pragma once
// The plain look of a tab control (a property sheet's tabs): each tab framed with its text, the
// selected one white and joined to the frame of the pages' area below the row of tabs; and the
// MDI frame's tab strip, the active child's tab white.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsTabs(const CWnd& window);
void UiPlainLookDrawTabs(_cairo* cr, const CWnd& window);
