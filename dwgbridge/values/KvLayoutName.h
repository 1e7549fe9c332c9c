#pragma once
// Layout names between the drawing's language and the CAD API's: "模型" is "Model", a name
// that begins with "布局" is "Layout" followed by the rest; any other name stays as it is.
#include <vector>

#include "platform/win/CString.h"

CString TranslateLayoutName(const CString& name);
// Whether a list of layout names is translated: not when it holds both a name that begins with
// "布局" and one that begins with "Layout" (without case).
bool IsTranslateLayoutNames(const std::vector<CString>& names);
