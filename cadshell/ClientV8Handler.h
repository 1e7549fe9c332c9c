#pragma once
// The browser side of a bridge call: the text a page's function handed the binding becomes the
// process message "msg_from_render" with the function's name and its text. Only the bridge's
// own form is taken: a JSON array of two strings naming one of the five functions.
#include <string>
#include <vector>

// A message of a page to the program: its name and its string arguments.
struct KvProcessMessage {
  std::string name;
  std::vector<std::string> arguments;
};

class ClientV8Handler {
 public:
  static constexpr const char* kMessageName = "msg_from_render";

  // True with the message when the payload is a call of one of the bridge's functions.
  static bool Execute(const std::string& payload, KvProcessMessage* message);
  static bool IsBridgeFunction(const std::string& name);
};
