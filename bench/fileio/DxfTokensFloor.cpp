// The floor of reading a DXF: the file read whole and split into its group-code/value pairs, the
// code parsed as a number and the value left where it lies, nothing else. A reader of the same
// file can go no faster than this; the conversion benchmark sets its time beside this one's.
//
// usage: dxf_tokens_floor FILE [REPEATS]
// Prints the pairs, the bytes and the fastest of REPEATS reads (default 3), in microseconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Tally {
  long long pairs = 0;
  long long sum = 0;  // of the codes and the values' lengths, so that nothing is left unread
  bool ok = true;
};

// One line of text, without its end of line (LF or CR LF).
bool NextLine(std::string_view text, size_t& at, std::string_view& line) {
  if (at >= text.size()) return false;
  size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  size_t stop = end;
  if (stop > at && text[stop - 1] == '\r') --stop;
  line = text.substr(at, stop - at);
  at = end + 1;
  return true;
}

bool ParseCode(std::string_view line, long long& code) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = i < line.size() && line[i] == '-';
  if (negative) ++i;
  if (i >= line.size()) return false;
  long long value = 0;
  for (; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    value = value * 10 + (line[i] - '0');
  }
  code = negative ? -value : value;
  return true;
}

Tally Tokenize(std::string_view text) {
  Tally tally;
  size_t at = 0;
  std::string_view codeLine;
  std::string_view valueLine;
  while (NextLine(text, at, codeLine)) {
    long long code = 0;
    if (!ParseCode(codeLine, code) || !NextLine(text, at, valueLine)) {
      tally.ok = false;
      break;
    }
    ++tally.pairs;
    tally.sum += code + static_cast<long long>(valueLine.size());
  }
  return tally;
}

bool ReadWhole(const char* path, std::string& bytes) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  bytes.clear();
  std::vector<char> chunk(1 << 20);
  size_t got = 0;
  while ((got = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) bytes.append(chunk.data(), got);
  bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [REPEATS]\n", argv[0]);
    return 2;
  }
  int repeats = argc > 2 ? std::atoi(argv[2]) : 3;
  if (repeats < 1) repeats = 1;
  double best = -1;
  Tally tally;
  size_t size = 0;
  for (int r = 0; r < repeats; ++r) {
    auto start = std::chrono::steady_clock::now();
    std::string bytes;
    if (!ReadWhole(argv[1], bytes)) {
      std::fprintf(stderr, "cannot read %s\n", argv[1]);
      return 1;
    }
    tally = Tokenize(bytes);
    double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (best < 0 || us < best) best = us;
    size = bytes.size();
  }
  if (!tally.ok) {
    std::fprintf(stderr, "%s is not a text DXF of group-code/value pairs (after %lld pairs)\n",
                 argv[1], tally.pairs);
    return 1;
  }
  std::printf("pairs %lld bytes %zu us %.0f check %lld\n", tally.pairs, size, best, tally.sum);
  return 0;
}
