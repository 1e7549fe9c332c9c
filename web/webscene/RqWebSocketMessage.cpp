#include "web/webscene/RqWebSocketMessage.h"

#include <cstdlib>
#include <cstring>

namespace {
// The text up to its first zero byte: that is all the parser reads.
std::string UpToZero(const std::string& text) { return std::string(text.c_str()); }
}  // namespace

RqWebSocketMessage::Type RqWebSocketMessage::getType(const std::string& text) {
  const std::string read = UpToZero(text);
  const size_t comma = read.find(',');
  if (comma == std::string::npos) return kInvalid;
  return Type(std::atoi(read.substr(0, comma).c_str()));
}

RqWebSocketMessage::RqWebSocketMessage(const std::string& text, bool wholeParameter) : text_(text) {
  const std::string read = UpToZero(text);
  const size_t comma = read.find(',');
  if (comma == std::string::npos) return;
  const std::string head = read.substr(0, comma);
  type_ = Type(std::atoi(head.c_str()));
  const std::string rest = read.substr(comma + 1);
  if (wholeParameter) {
    param_ = rest;
    return;
  }
  pieces_.push_back(KvStringA(head));
  const size_t second = rest.find(',');
  if (second == std::string::npos) {
    param_ = rest;
    pieces_.push_back(param_);
    return;
  }
  param_ = rest.substr(0, second);
  pieces_.push_back(param_);
  pieces_.push_back(KvStringA(rest.substr(second + 1)));
}
