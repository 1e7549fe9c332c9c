#include "kernel/desktop/KvAnalyzeString.h"

#include <string_view>

namespace KvT {

bool AnalyzeString(const CString& text, const CString& delimiters, std::vector<CString>& tokens) {
  // Both are C texts: a zero character ends them.
  const std::basic_string_view<TCHAR> body(text.GetString());
  const std::basic_string_view<TCHAR> separators(delimiters.GetString());
  if (body.empty() || separators.empty()) return false;
  tokens.clear();
  size_t at = body.find_first_not_of(separators);
  while (at != body.npos) {
    const size_t end = body.find_first_of(separators, at);
    const size_t length = (end == body.npos ? body.size() : end) - at;
    tokens.emplace_back(body.substr(at, length).data(), static_cast<int>(length));
    if (end == body.npos) break;
    at = body.find_first_not_of(separators, end);
  }
  return !tokens.empty();
}

}  // namespace KvT
