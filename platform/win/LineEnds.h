#pragma once
// Line ends of text files. What the system writes in text mode ends every line with CR LF, and
// every reader accepts CR LF as well as LF; this is the one place where the forms meet.
#include <string>
#include <string_view>

// Appends `text` with every LF written as CR LF (text mode).
inline void WinAppendCrLf(std::string& out, std::string_view text) {
  out.reserve(out.size() + text.size() + text.size() / 16 + 2);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

inline std::string WinToCrLf(std::string_view text) {
  std::string out;
  WinAppendCrLf(out, text);
  return out;
}

// Reading one unit at a time: a CR that an LF directly follows reads as that LF. `lfFollows`
// tells whether the next unit is an LF without taking it; `takeLf` takes it.
template <class Unit, class LfFollows, class TakeLf>
Unit WinTextModeUnit(Unit unit, LfFollows&& lfFollows, TakeLf&& takeLf) {
  if (unit != Unit('\r') || !lfFollows()) return unit;
  takeLf();
  return Unit('\n');
}

// A line read up to its LF (without it) loses the CR of a CR LF end.
template <class Text>
void WinDropLineEndCr(Text& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}
