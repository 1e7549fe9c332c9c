#pragma once
// The log of the web back end: one formatted line per call, written to the debug output of the
// platform layer (standard error unless a host or a test installs a sink there).

namespace rq {
// A printf-style format (the platform's Windows rules, so "%I64X" works; that is also why the
// compiler's printf check is not asked for) and its arguments; a line end is added when the
// text has none. A null format writes nothing.
void Log(const char* format, ...);
}  // namespace rq
