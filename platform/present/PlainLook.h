#pragma once
// The plain look: platform/ui's standard controls are item models without pictures, so the
// presenter draws them for a person from their models, flat: push buttons, check boxes, radio
// buttons and group boxes, edit and rich edit boxes with their selection and caret, and scroll
// bars. The look is the presenter's; the controls know nothing of it.
#include <string>

#include "platform/win/CString.h"

struct _cairo;
class CWnd;

// Whether the window is a control that the plain look draws (instead of its picture).
bool UiPlainLookDraws(const CWnd& window);
// Draws the control at the origin of the context, in its own client coordinates.
void UiPlainLookDraw(_cairo* cr, const CWnd& window);
// The window text as UTF-8, for titles and the look's text.
std::string UiPlainLookUtf8(const CString& text);
