#pragma once
// The server family's degree sign in angle texts: the degree-minute-second and surveyor
// formats write their degrees with a "d", which becomes the degree sign of the active ANSI
// code page.
#include "platform/win/KvStringA.h"

namespace Kv {
// Every "d" and "D" of the text becomes "%%d", then every "%%d" the degree sign (U+00B0 in the
// active ANSI code page, the byte 0xB0 when it has none), each scan going on after what it put
// in. The result is a new text of whatever length it takes; a null text gives the empty one.
KvStringA ExpandDegreeSign(const char* text);
}  // namespace Kv
