#pragma once
// The plain look of combo boxes: the selection field with its frame, its text and drop arrow,
// and the open drop list with its items and the selected one marked. The field and the items of
// an owner-drawn combo are the owner's own pictures, set in the same frame.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsCombo(const CWnd& window);
void UiPlainLookDrawCombo(_cairo* cr, const CWnd& window);
