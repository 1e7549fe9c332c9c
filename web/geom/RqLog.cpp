/*
 * Formats the arguments into one string first, so that the text and its line end leave in a single
 * call.
 */
#include "web/geom/RqLog.h"

#include <cstdarg>
#include <string>

#include "platform/win/Debug.h"
#include "platform/win/Format.h"

void rq::Log(const char* format, ...) {
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  std::string line = WinFormatV(format, args);
  va_end(args);
  if (line.empty() || line.back() != '\n') line += '\n';
  OutputDebugStringA(line.c_str());
}
