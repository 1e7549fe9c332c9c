#pragma once
// Text across the bridge: the kit keeps UTF-8 (or the code-page bytes a drawing held), the CAD
// API keeps CString (UTF-32 in the desktop family, the ANSI code page in the server family).
#include <string>

#include "dwgbridge/sdk/OdString.h"
#include "platform/win/CString.h"

namespace KvOdText {
// The kit text as a CString of the family.
CString ToCString(const OdString& text);
// A CString (null reads as empty) as kit text.
OdString FromCString(LPCTSTR text);
// A CString in the ANSI code page (the kernel's font manager takes such names).
std::string ToAnsi(LPCTSTR text);
// UTF-8 of a CString, for messages and names compared on the kit side.
std::string ToUtf8(LPCTSTR text);

// Paths hold no code page: a narrow path is UTF-8 bytes as the file system names them, a wide
// one is UTF-8 on the file system. These are the forms for the kit and for the POSIX calls.
std::string PathToUtf8(LPCTSTR path);
OdString PathFromCString(LPCTSTR path);
CString PathToCString(const OdString& path);
// A path inside a message of the family's text (the ANSI code page in the server family).
CString PathInText(LPCTSTR path);
}  // namespace KvOdText
