#pragma once
// An incoming web-socket text as the host reads it: the number before the first comma is the
// type (read as atoi reads it; a number the type cannot hold makes the text one without a
// type), the rest gives a parameter and, split at commas, at most three pieces. There is no
// quoting: a comma always separates and an empty field gives an empty text. Which operation a
// type drives is the host's choice.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/KvStringA.h"

class RqWebSocketMessage {
 public:
  // The values the browser and the host agree on; the parser only converts the leading number.
  enum Type : int32_t { kInvalid = -1 };

  // With `wholeParameter` set the parameter is everything after the first comma and there are
  // no pieces; otherwise the pieces are the head, the field after it and the rest.
  RqWebSocketMessage(const std::string& text, bool wholeParameter);
  RqWebSocketMessage(const RqWebSocketMessage&) = default;
  RqWebSocketMessage& operator=(const RqWebSocketMessage&) = default;
  virtual ~RqWebSocketMessage() = default;

  // The type of a text without building a message: -1 without a comma.
  static Type getType(const std::string& text);

  Type getType() const { return type_; }
  const KvStringA& getParam() const { return param_; }
  const std::vector<KvStringA>& getArray() const { return pieces_; }

 private:
  Type type_ = kInvalid;
  std::string text_;
  KvStringA param_;
  std::vector<KvStringA> pieces_;
};
