#pragma once
// The plain look of static labels: the text on the dialog's face, in the look's font, so that
// the Chinese texts of the system's dialogs show as the buttons beside them do. Frames and
// pictures, and the labels a class of its own paints, keep their own pictures.
#include "platform/ui/CWnd.h"

struct _cairo;

bool UiPlainLookDrawsStatic(const CWnd& window);
void UiPlainLookDrawStatic(_cairo* cr, const CWnd& window);
