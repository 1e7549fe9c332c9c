#pragma once
// Layout names between the drawing's language and the CAD API's: "模型" is "Model", a name
// that begins with "布局" is "Layout" followed by the rest; any other name stays as it is.
#include "platform/win/CString.h"

CString TranslateLayoutName(const CString& name);
