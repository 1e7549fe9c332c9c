#include "web/webscene/RqWebSocketMessage.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// The text up to its first zero byte: that is all the parser reads.
std::string UpToZero(const std::string& text) { return std::string(text.c_str()); }

// The leading number as atoi reads it (blanks, a sign, digits, nothing after them counts),
// false for a number the type cannot hold: atoi's result is then undefined, and in practice
// wraps to another type.
bool ReadType(const std::string& head, int& type) {
  errno = 0;
  const long value = std::strtol(head.c_str(), nullptr, 10);
  if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  type = int(value);
  return true;
}
}  // namespace

RqWebSocketMessage::Type RqWebSocketMessage::getType(const std::string& text) {
  const std::string read = UpToZero(text);
  const size_t comma = read.find(',');
  int type = kInvalid;
  if (comma == std::string::npos || !ReadType(read.substr(0, comma), type)) return kInvalid;
  return Type(type);
}

RqWebSocketMessage::RqWebSocketMessage(const std::string& text, bool wholeParameter) : text_(text) {
  const std::string read = UpToZero(text);
  const size_t comma = read.find(',');
  if (comma == std::string::npos) return;
  const std::string head = read.substr(0, comma);
  int type = kInvalid;
  if (!ReadType(head, type)) return;
  type_ = Type(type);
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
