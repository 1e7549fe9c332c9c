/*
 * Decides whether a web address may be used, from its scheme and its host. WinAddressAllowed
 * checks the form first, then lets https through, and compares the host of a plain http address
 * with the loopback names and the configured list. That list is shared state, read and replaced
 * under one lock.
 */
#include "platform/win/WinAddressRule.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/win/Debug.h"

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& PlainHosts() {
  static std::vector<std::string> hosts;
  return hosts;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// The host of "scheme://[user@]host[:port][/...]", lower case; an IPv6 host keeps its brackets.
std::string HostOf(std::string_view address) {
  const size_t start = address.find("://") + 3;
  std::string_view rest = address.substr(start);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const size_t at = rest.rfind('@');
  if (at != std::string_view::npos) rest = rest.substr(at + 1);
  // An IPv6 host has colons of its own; the port cut below would leave just "[" of "[::1]:80".
  if (!rest.empty() && rest.front() == '[') {
    const size_t close = rest.find(']');
    return Lower(close == std::string_view::npos ? rest : rest.substr(0, close + 1));
  }
  return Lower(rest.substr(0, rest.find(':')));
}

bool IsLoopback(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8, written as four decimal parts.
  if (host.rfind("127.", 0) != 0) return false;
  int parts = 0;
  size_t i = 0;
  // The bound includes the size so that a trailing dot yields an empty part and fails. "127.1"
  // fails on the count, "127.example.com" on the digits.
  while (i <= host.size()) {
    size_t end = host.find('.', i);
    if (end == std::string::npos) end = host.size();
    const std::string part = host.substr(i, end - i);
    if (part.empty() || part.size() > 3 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(part) > 255)
      return false;
    ++parts;
    i = end + 1;
  }
  return parts == 4;
}

bool Refuse(std::string_view address, const char* why) {
  WinDebugWrite("address refused (" + std::string(why) + "): " + std::string(address));
  return false;
}

}  // namespace

bool WinIsWebAddress(std::string_view text) {
  return StartsWithNoCase(text, "http://") || StartsWithNoCase(text, "https://");
}

bool WinAddressAllowed(std::string_view address) {
  if (!WinIsWebAddress(address)) return Refuse(address, "not a web address");
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as
  // control characters.
  if (std::any_of(address.begin(), address.end(),
                  [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
    return Refuse(address, "spaces or control characters");
  const std::string host = HostOf(address);
  if (host.empty()) return Refuse(address, "no host");
  if (StartsWithNoCase(address, "https://")) return true;
  if (IsLoopback(host)) return true;
  std::lock_guard<std::mutex> lock(Lock());
  // HostOf drops the port, so an entry such as "box:80" does not match; "Box" matches on every
  // port.
  for (const std::string& listed : PlainHosts())
    if (Lower(listed) == host) return true;
  return Refuse(address, "plain http to a host no setting lists");
}

void WinSetPlainHttpHosts(std::vector<std::string> hosts) {
  std::lock_guard<std::mutex> lock(Lock());
  PlainHosts() = std::move(hosts);
}
