#include "web/wire/KvWireStrokes.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "web/wire/KvWireGzip.h"

namespace kvwire {

namespace {

// Runs shorter than this go as literals: a run's five words cost more than they save.
constexpr std::size_t kShortestRun = 3;
// How many earlier places of one shape are tried as a run's source.
constexpr std::size_t kSourcesTried = 32;
// In a block's first word: its literals' coordinates are differences.
constexpr std::uint32_t kLiteralDifferences = 0x80000000u;

std::uint32_t WordAt(const std::uint8_t* bytes, std::size_t at) {
  return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 |
         std::uint32_t{bytes[at + 2]} << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

void PutWord(std::string& out, std::uint32_t word) {
  const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8),
                         static_cast<char>(word >> 16), static_cast<char>(word >> 24)};
  out.append(bytes, 4);
}

float FloatOf(std::uint32_t word) {
  float value = 0;
  std::memcpy(&value, &word, 4);
  return value;
}

std::uint32_t WordOf(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  return word;
}

// A float's bits as a number that counts upwards with the float, and back.
std::uint32_t OrderOf(std::uint32_t bits) {
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

std::uint32_t BitsOf(std::uint32_t order) {
  return (order & 0x80000000u) != 0 ? order & 0x7FFFFFFFu : ~order;
}

// The difference of two floats' order numbers, zigzag-coded, and the float it leads to.
std::uint32_t Step(std::uint32_t to, std::uint32_t from) {
  const std::uint32_t d = OrderOf(to) - OrderOf(from);
  return (d << 1) ^ (0u - (d >> 31));
}

std::uint32_t Stepped(std::uint32_t from, std::uint32_t step) {
  const std::uint32_t d = (step >> 1) ^ (0u - (step & 1u));
  return BitsOf(OrderOf(from) + d);
}

// The float nearest a double, ties to even, as a page's script rounds: past the largest float
// by half a step or more is infinite.
float Nearest(double value) {
  constexpr double kInfinite = 0x1.ffffffp127;
  if (std::isnan(value) || std::fabs(value) <= double(std::numeric_limits<float>::max()))
    return static_cast<float>(value);
  const float end = std::fabs(value) >= kInfinite ? std::numeric_limits<float>::infinity()
                                                  : std::numeric_limits<float>::max();
  return value > 0 ? end : -end;
}

// A coordinate of a run's source record, moved with the run.
std::uint32_t Moved(std::uint32_t coordinate, std::uint32_t sourceStart, std::uint32_t start) {
  const double moved =
      double(FloatOf(start)) + (double(FloatOf(coordinate)) - double(FloatOf(sourceStart)));
  return WordOf(Nearest(moved));
}

struct Records {
  const std::uint8_t* bytes;
  std::size_t n;
  std::uint32_t at(std::size_t i, std::size_t f) const { return WordAt(bytes, 20 * i + 4 * f); }
  bool finite(std::size_t i) const {
    for (std::size_t f = 0; f < 4; ++f)
      if (!std::isfinite(FloatOf(at(i, f)))) return false;
    return true;
  }
  bool joined(std::size_t i) const {
    return i > 0 && at(i, 0) == at(i - 1, 2) && at(i, 1) == at(i - 1, 3);
  }
};

// Records of one shape share a key: the next few records' coordinates less the first one's
// start, exactly, which is what a run must reproduce. False when a record is not finite.
bool ShapeKey(const Records& r, std::size_t i, std::uint64_t& key) {
  if (i + kShortestRun > r.n) return false;
  const double x = FloatOf(r.at(i, 0)), y = FloatOf(r.at(i, 1));
  key = 1469598103934665603ull;
  for (std::size_t k = 0; k < kShortestRun; ++k) {
    if (!r.finite(i + k)) return false;
    for (std::size_t f = 0; f < 4; ++f) {
      const double offset = double(FloatOf(r.at(i + k, f))) - (f % 2 == 0 ? x : y);
      std::uint64_t bits = 0;
      std::memcpy(&bits, &offset, 8);
      key = (key ^ bits) * 1099511628211ull;
    }
  }
  return true;
}

// How many records from i on are the records from `source` on, moved to start where i starts.
std::size_t RunLength(const Records& r, std::size_t source, std::size_t i) {
  const std::uint32_t sx = r.at(source, 0), sy = r.at(source, 1);
  const std::uint32_t x = r.at(i, 0), y = r.at(i, 1);
  std::size_t length = 0;
  while (source + length < i && i + length < r.n && r.finite(source + length) &&
         r.finite(i + length)) {
    const std::size_t a = source + length, b = i + length;
    if (Moved(r.at(a, 0), sx, x) != r.at(b, 0) || Moved(r.at(a, 1), sy, y) != r.at(b, 1) ||
        Moved(r.at(a, 2), sx, x) != r.at(b, 2) || Moved(r.at(a, 3), sy, y) != r.at(b, 3))
      break;
    ++length;
  }
  return length;
}

struct Steps {
  std::vector<std::uint32_t> literals, lengths, sources, xs, ys;
  void add(std::uint32_t literal, std::uint32_t length, std::uint32_t source, std::uint32_t x,
           std::uint32_t y) {
    literals.push_back(literal);
    lengths.push_back(length);
    sources.push_back(source);
    xs.push_back(x);
    ys.push_back(y);
  }
};

class Shapes {
 public:
  explicit Shapes(const Records& r) : m_r(r) {}
  void note(std::size_t i) {
    std::uint64_t key = 0;
    if (!ShapeKey(m_r, i, key)) return;
    std::vector<std::uint32_t>& places = m_places[key];
    if (places.size() < kSourcesTried) places.push_back(static_cast<std::uint32_t>(i));
  }
  // The longest run at i from an earlier place of its shape (the earliest of equals).
  std::size_t longest(std::size_t i, std::size_t& source) const {
    std::uint64_t key = 0;
    if (!ShapeKey(m_r, i, key)) return 0;
    const auto found = m_places.find(key);
    if (found == m_places.end()) return 0;
    std::size_t best = 0;
    for (std::uint32_t place : found->second) {
      const std::size_t length = RunLength(m_r, place, i);
      if (length > best) {
        best = length;
        source = place;
      }
    }
    return best;
  }

 private:
  const Records& m_r;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_places;
};

void PutWords(std::string& out, const std::vector<std::uint32_t>& words) {
  for (std::uint32_t word : words) PutWord(out, word);
}

// The x1 and y1 words of the literals that do not start where the one before ended, then the
// x2 and y2 words of all, as they are or as differences.
std::string LiteralColumns(const Records& r, const std::vector<std::size_t>& literals,
                           bool differences) {
  std::string out;
  out.reserve(16 * literals.size());
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t i : literals) {
      if (r.joined(i)) continue;
      const std::uint32_t from = i > 0 ? r.at(i - 1, f + 2) : 0;
      PutWord(out, differences ? Step(r.at(i, f), from) : r.at(i, f));
    }
  for (std::size_t f = 2; f < 4; ++f)
    for (std::size_t i : literals)
      PutWord(out, differences ? Step(r.at(i, f), r.at(i, f - 2)) : r.at(i, f));
  return out;
}

std::size_t PackedSize(const std::string& bytes) {
  std::string packed;
  return Gzip(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), packed)
             ? packed.size()
             : bytes.size();
}

}  // namespace

void StrokesToColumns(const std::uint8_t* records, std::size_t n, std::string& out) {
  const Records r{records, n};
  Shapes shapes(r);
  Steps steps;
  std::vector<std::size_t> literals;
  std::uint32_t pending = 0;
  for (std::size_t i = 0; i < n;) {
    std::size_t source = 0;
    const std::size_t length = shapes.longest(i, source);
    if (length >= kShortestRun) {
      const std::uint32_t endX = i > 0 ? r.at(i - 1, 2) : 0, endY = i > 0 ? r.at(i - 1, 3) : 0;
      steps.add(pending, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(source),
                Step(r.at(i, 0), endX), Step(r.at(i, 1), endY));
      pending = 0;
      for (std::size_t k = 0; k < length; ++k) shapes.note(i + k);
      i += length;
      continue;
    }
    literals.push_back(i);
    ++pending;
    shapes.note(i);
    ++i;
  }
  if (pending > 0) steps.add(pending, 0, 0, 0, 0);
  // Literal strokes of curves pack best as they are, those of texts and polylines as
  // differences: the block takes whichever packs smaller.
  const std::string plain = LiteralColumns(r, literals, false);
  const std::string stepped = LiteralColumns(r, literals, true);
  const bool differences = PackedSize(stepped) < PackedSize(plain);
  PutWord(out, static_cast<std::uint32_t>(steps.literals.size()) |
                   (differences ? kLiteralDifferences : 0u));
  for (const auto* column : {&steps.literals, &steps.lengths, &steps.sources, &steps.xs, &steps.ys})
    PutWords(out, *column);
  for (std::size_t i : literals) out.push_back(r.joined(i) ? 1 : 0);
  out.append((4 - literals.size() % 4) % 4, '\0');
  out += differences ? stepped : plain;
  for (std::size_t i = 0; i < n; ++i) PutWord(out, r.at(i, 4));
}

namespace {

// The parts of a block in the stroke form, found and checked before anything is put back.
struct StrokeParts {
  std::size_t steps = 0, stepsAt = 0, literals = 0, flagsAt = 0, loose = 0, wordsAt = 0;
  bool differences = false;
};

bool FindParts(const std::uint8_t* bytes, std::size_t size, std::size_t at, std::size_t n,
               StrokeParts& parts) {
  if (size - at < 4) return false;
  parts.differences = (WordAt(bytes, at) & kLiteralDifferences) != 0;
  parts.steps = WordAt(bytes, at) & ~kLiteralDifferences;
  at += 4;
  if (parts.steps > n + 1 || (size - at) / 20 < parts.steps) return false;
  parts.stepsAt = at;
  std::size_t covered = 0;
  for (std::size_t s = 0; s < parts.steps; ++s) {
    const std::size_t literal = WordAt(bytes, at + 4 * s);
    const std::size_t length = WordAt(bytes, at + 4 * (parts.steps + s));
    if (literal > n || length > n) return false;
    parts.literals += literal;
    covered += literal + length;
    if (covered > n) return false;
  }
  if (covered != n) return false;
  at += 20 * parts.steps;
  const std::size_t flagBytes = parts.literals + (4 - parts.literals % 4) % 4;
  if (size - at < flagBytes) return false;
  parts.flagsAt = at;
  for (std::size_t i = 0; i < flagBytes; ++i) {
    const std::uint8_t flag = bytes[at + i];
    if (flag > 1 || (flag == 1 && i >= parts.literals)) return false;
    if (i < parts.literals && flag == 0) ++parts.loose;
  }
  at += flagBytes;
  if ((size - at) / 4 < 2 * parts.loose + 2 * parts.literals + n) return false;
  parts.wordsAt = at;
  return true;
}

}  // namespace

bool StrokesFromColumns(const std::uint8_t* bytes, std::size_t size, std::size_t& at, std::size_t n,
                        std::vector<std::uint32_t>& words) {
  StrokeParts parts;
  if (!FindParts(bytes, size, at, n, parts)) return false;
  words.assign(5 * n, 0);
  const std::size_t L = parts.literals, U = parts.loose;
  const std::size_t x1At = parts.wordsAt, y1At = x1At + 4 * U, x2At = y1At + 4 * U,
                    y2At = x2At + 4 * L, colourAt = y2At + 4 * L;
  std::size_t i = 0, literal = 0, loose = 0;
  auto word = [&](std::size_t column, std::size_t s) { return WordAt(bytes, column + 4 * s); };
  auto literalAt = [&](std::size_t column, std::size_t s, std::uint32_t from) {
    return parts.differences ? Stepped(from, word(column, s)) : word(column, s);
  };
  const std::size_t S = parts.steps, stepsAt = parts.stepsAt;
  for (std::size_t s = 0; s < S; ++s) {
    for (std::size_t k = word(stepsAt, s); k > 0; --k, ++i, ++literal) {
      const std::uint32_t endX = i > 0 ? words[5 * i - 3] : 0, endY = i > 0 ? words[5 * i - 2] : 0;
      if (bytes[parts.flagsAt + literal] == 1) {
        if (i == 0) return false;
        words[5 * i] = endX;
        words[5 * i + 1] = endY;
      } else {
        words[5 * i] = literalAt(x1At, loose, endX);
        words[5 * i + 1] = literalAt(y1At, loose, endY);
        ++loose;
      }
      words[5 * i + 2] = literalAt(x2At, literal, words[5 * i]);
      words[5 * i + 3] = literalAt(y2At, literal, words[5 * i + 1]);
    }
    const std::size_t length = word(stepsAt + 4 * S, s), source = word(stepsAt + 8 * S, s);
    if (length == 0) continue;
    if (source + length > i) return false;
    const std::uint32_t endX = i > 0 ? words[5 * i - 3] : 0, endY = i > 0 ? words[5 * i - 2] : 0;
    const std::uint32_t x = Stepped(endX, word(stepsAt + 12 * S, s));
    const std::uint32_t y = Stepped(endY, word(stepsAt + 16 * S, s));
    const std::uint32_t sx = words[5 * source], sy = words[5 * source + 1];
    for (std::size_t k = 0; k < length; ++k, ++i)
      for (std::size_t f = 0; f < 4; ++f)
        words[5 * i + f] =
            Moved(words[5 * (source + k) + f], f % 2 == 0 ? sx : sy, f % 2 == 0 ? x : y);
  }
  for (std::size_t r = 0; r < n; ++r) words[5 * r + 4] = word(colourAt, r);
  at = colourAt + 4 * n;
  return true;
}

}  // namespace kvwire
