#include "base/core/KvBase64.h"

namespace {
// Prepared when the library is loaded.
const std::string s_base64Chars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBase64(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

unsigned char ValueOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0' + 52);
  return c == '+' ? 62 : 63;
}
}  // namespace

std::string KvBase64::base64_encode(const unsigned char* data, unsigned int length) {
  std::string out;
  if (!data || length == 0) return out;
  out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
  unsigned int i = 0;
  for (; i + 3 <= length; i += 3) {
    const unsigned v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    out += s_base64Chars[(v >> 18) & 63];
    out += s_base64Chars[(v >> 12) & 63];
    out += s_base64Chars[(v >> 6) & 63];
    out += s_base64Chars[v & 63];
  }
  const unsigned int rest = length - i;
  if (rest > 0) {
    const unsigned v = (data[i] << 16) | (rest == 2 ? (data[i + 1] << 8) : 0);
    out += s_base64Chars[(v >> 18) & 63];
    out += s_base64Chars[(v >> 12) & 63];
    out += rest == 2 ? s_base64Chars[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<unsigned char> KvBase64::base64_decode(const std::string& text) {
  std::vector<unsigned char> out;
  out.reserve(text.size() / 4 * 3 + 3);
  unsigned char group[4];
  int n = 0;
  for (unsigned char c : text) {
    if (c == '=' || !IsBase64(c)) break;
    group[n++] = ValueOf(c);
    if (n == 4) {
      out.push_back(static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4)));
      out.push_back(static_cast<unsigned char>(((group[1] & 15) << 4) | (group[2] >> 2)));
      out.push_back(static_cast<unsigned char>(((group[2] & 3) << 6) | group[3]));
      n = 0;
    }
  }
  if (n >= 2) {
    for (int k = n; k < 4; ++k) group[k] = 0;
    out.push_back(static_cast<unsigned char>((group[0] << 2) | (group[1] >> 4)));
    if (n == 3) out.push_back(static_cast<unsigned char>(((group[1] & 15) << 4) | (group[2] >> 2)));
  }
  return out;
}
