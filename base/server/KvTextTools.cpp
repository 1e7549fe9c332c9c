#include "base/server/KvTextTools.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/win/CodePage.h"
#include "platform/win/Time.h"
#include "platform/server/KvStringConvert.h"
#include "platform/server/KvStringUtils.h"

namespace {

// Bytes from the system's random source; the time and the address of a local only when that
// source cannot be read at all.
void SystemRandom(void* out, size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  size_t got = 0;
  while (got < size) {
    const ssize_t n = getrandom(bytes + got, size - got, 0);
    if (n > 0) {
      got += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (got == size) return;
  if (FILE* f = std::fopen("/dev/urandom", "rb")) {
    got += std::fread(bytes + got, 1, size - got, f);
    std::fclose(f);
  }
  if (got < size) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t mix = uint64_t(ts.tv_nsec) ^ (uint64_t(ts.tv_sec) << 30) ^ uint64_t(uintptr_t(&ts));
    for (size_t i = got; i < size; ++i) {
      mix = mix * 6364136223846793005ull + 1442695040888963407ull;
      bytes[i] = static_cast<unsigned char>(mix >> 56);
    }
  }
}

}  // namespace

namespace KvT {

bool AnalyzeString(KvStringA text, KvStringA delimiters, std::vector<KvStringA>& tokens) {
  // Both are C texts: a zero byte ends them.
  const std::string body(text.c_str());
  const std::string separators(delimiters.c_str());
  if (body.empty() || separators.empty()) return false;
  tokens.clear();
  size_t at = body.find_first_not_of(separators);
  while (at != std::string::npos) {
    const size_t end = body.find_first_of(separators, at);
    tokens.emplace_back(body.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? end : body.find_first_not_of(separators, end);
  }
  return !tokens.empty();
}

std::string WideByte2UTF8(const std::string& text) { return KvStringConvert::AnsiToUtf8(text); }

std::string WideByte2UTF8(const std::wstring& text) {
  if (text.empty() || text.size() > size_t(INT32_MAX)) return std::string();
  const int length = int(text.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(size_t(n), '\0');
  const int written =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), n, nullptr, nullptr);
  return written == n ? out : std::string();
}

KvStringA CreateGUID() {
  const __time64_t now = _time64(nullptr);
  struct tm local {};
  if (_localtime64_s(&local, &now) != 0) std::memset(&local, 0, sizeof local);
  uint64_t random[2];
  SystemRandom(random, sizeof random);
  const int32_t number = int32_t(random[0] & 0x7FFFFFFF);
  // A percentage from 0 to 100 with six decimals.
  const double percent = double(random[1] % 100000001ull) / 1000000.0;
  return KvStringA(KvStringUtils::Format("%d%d%d%ld%f", local.tm_mday, local.tm_hour, local.tm_min,
                                         number, percent));
}

}  // namespace KvT
