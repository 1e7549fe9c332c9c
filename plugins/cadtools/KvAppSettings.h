#pragma once
// The desktop program's general settings, kept in the application profile and pushed into every
// drawing control.
#include "platform/win/CString.h"

namespace cadtools {

// Pushes the stored settings into the defaults of new controls and into every open control.
void applyAppSettings();
// The cross-hair length of a stored cursor size 0-100: 100 is endless (0).
int CrossHairLength(int cursorSize);
// Stores an annotation text height typed as text: limited to 1-100 and kept with two decimals.
// False, storing nothing, for a text that is no number; `stored` is the text written.
bool StoreAnnotationHeight(const CString& text, CString& stored);

}  // namespace cadtools
