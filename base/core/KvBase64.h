#pragma once
// Base 64 of RFC 4648 with the standard alphabet, "=" padding and no line breaks.
#include <string>
#include <vector>

class KvBase64 {
 public:
  static std::string base64_encode(const unsigned char* data, unsigned int length);
  // Decoding stops at the first "=" and at the first character outside the alphabet.
  static std::vector<unsigned char> base64_decode(const std::string& text);
};
