#pragma once
// The character a multi-line text double-byte code stands for: \M+n followed by four
// hexadecimal digits, n naming the code page (1: 932, 2: 950, 3: 949, 4: 1361, 5: 936).
#include "platform/win/WinTypes.h"

namespace KvMTextDoubleByte {
// The character of the code at `code` (8 characters at least, from its backslash) while the
// character set is `charSet`; 0 when the code does not apply: another character set, digits
// that are not all hexadecimal, or bytes that are not one character of the code page.
TCHAR Decode(const TCHAR* code, BYTE charSet);
}  // namespace KvMTextDoubleByte
