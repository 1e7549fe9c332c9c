#pragma once
// The plain look of combo boxes whose items their owner does not draw: the selection field with
// its text and drop arrow, and the open drop list with its items and the selected one marked.
// An owner-drawn combo and its list paint their own pictures and are left to them.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsCombo(const CWnd& window);
void UiPlainLookDrawCombo(_cairo* cr, const CWnd& window);
