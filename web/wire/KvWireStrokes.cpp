#include "web/wire/KvWireStrokes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <cstring>
#include <limits>

#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireWords.h"

namespace kvwire {

namespace {

// Runs shorter than this go as literals: a run's five words cost more than they save.
constexpr std::size_t kShortestRun = 3;
// How many earlier places of one shape are tried as a run's source: of exactly one shape, and
// of shapes a few float steps apart.
constexpr std::size_t kSourcesTried = 32;
constexpr std::size_t kNearSourcesTried = 128;
// A run is chosen by its length less one record for every kOffPerRecord coordinates off.
constexpr std::size_t kOffPerRecord = 8;
// In a block's first word: its literals' coordinates are differences; its runs carry residuals.
constexpr std::uint32_t kLiteralDifferences = 0x80000000u;
constexpr std::uint32_t kRunResiduals = 0x40000000u;
// The steps' words as variable-length numbers (blocks written before them: as words).
constexpr std::uint32_t kStepNumbers = 0x20000000u;
constexpr std::uint32_t kStepCount = 0x1FFFFFFFu;
// The most bytes of one variable-length number: 7 bits each, low groups first.
constexpr std::size_t kNumberBytes = 5;
// How many float steps a coordinate of a run may lie from its source's coordinate moved; its
// residual goes as one zigzag-coded byte. A text's glyphs, placed in double precision and
// rounded to floats, mostly land within a step or two of a moved copy.
constexpr std::int32_t kMostSteps = 127;
// Shapes are found by their offsets on a grid 2^kShapeGridBits float steps of the block's
// largest coordinate wide, so that glyphs a few steps apart share a key. An offset within
// kEdge of a cell's edge is looked for in the next cell too (at most kEdgesTried of them).
constexpr int kShapeGridBits = 8;
constexpr double kEdge = 8.0 / 256;
constexpr int kEdgesTried = 3;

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

// How many order steps `actual` lies above `moved`; false when more than `most`.
bool Residual(std::uint32_t actual, std::uint32_t moved, std::int32_t most, std::int32_t& steps) {
  const std::int64_t d = std::int64_t{OrderOf(actual)} - std::int64_t{OrderOf(moved)};
  if (d < -most || d > most) return false;
  steps = static_cast<std::int32_t>(d);
  return true;
}

std::uint8_t ResidualByte(std::int32_t steps) {
  return static_cast<std::uint8_t>(steps < 0 ? -2 * steps - 1 : 2 * steps);
}

struct Records {
  const std::uint8_t* bytes;
  std::size_t n;
  // How many float steps a run's coordinate may lie off (0: runs are exact), and the grid
  // shapes are keyed on when it may.
  std::int32_t tolerance = 0;
  double grid = 1;
  // For each record whether it is finite and whether it starts where the one before it
  // ended: worked out once, looked at by every candidate run.
  std::vector<std::uint8_t> marks;
  static constexpr std::uint8_t kFinite = 1, kJoined = 2;
  Records(const std::uint8_t* records, std::size_t count) : bytes(records), n(count), marks(n) {
    for (std::size_t i = 0; i < n; ++i) {
      bool all = true;
      for (std::size_t f = 0; f < 4; ++f) all = all && std::isfinite(FloatOf(at(i, f)));
      const bool join = i > 0 && at(i, 0) == at(i - 1, 2) && at(i, 1) == at(i - 1, 3);
      marks[i] = static_cast<std::uint8_t>((all ? kFinite : 0) | (join ? kJoined : 0));
    }
  }
  // A word of a record: one load where the machine is little-endian as the records are.
  std::uint32_t at(std::size_t i, std::size_t f) const {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint32_t word = 0;
      std::memcpy(&word, bytes + 20 * i + 4 * f, 4);
      return word;
    } else {
      return WordAt(bytes, 20 * i + 4 * f);
    }
  }
  bool finite(std::size_t i) const { return (marks[i] & kFinite) != 0; }
  bool joined(std::size_t i) const { return (marks[i] & kJoined) != 0; }
};

// The width of the grid shape keys are taken on: 2^kShapeGridBits float steps of the block's
// largest finite coordinate.
double ShapeGrid(const Records& r) {
  float largest = 0;
  for (std::size_t i = 0; i < r.n; ++i)
    for (std::size_t f = 0; f < 4; ++f) {
      const float c = std::fabs(FloatOf(r.at(i, f)));
      if (std::isfinite(c) && c > largest) largest = c;
    }
  int exponent = 0;
  std::frexp(largest, &exponent);
  return std::ldexp(1.0, exponent - 24 + kShapeGridBits);
}

// The offsets of the next few records' coordinates from the first one's start, on the block's
// grid: the cell of each, and which of them lie so near a cell's edge that a copy a few float
// steps off may fall in the next cell (-1 or +1: that side; 0: none). False when a record is
// not finite.
struct ShapeCells {
  std::int64_t cells[4 * kShortestRun];
  int edges[4 * kShortestRun];
};

bool CellsAt(const Records& r, std::size_t i, ShapeCells& shape) {
  if (i + kShortestRun > r.n) return false;
  const double x = FloatOf(r.at(i, 0)), y = FloatOf(r.at(i, 1));
  for (std::size_t k = 0; k < kShortestRun; ++k) {
    if (!r.finite(i + k)) return false;
    for (std::size_t f = 0; f < 4; ++f) {
      const double exact = double(FloatOf(r.at(i + k, f))) - (f % 2 == 0 ? x : y);
      if (r.tolerance == 0) {
        std::memcpy(&shape.cells[4 * k + f], &exact, 8);
        shape.edges[4 * k + f] = 0;
        continue;
      }
      const double offset = exact / r.grid;
      const double cell = std::floor(offset + 0.5), within = offset - cell;
      shape.cells[4 * k + f] = static_cast<std::int64_t>(cell);
      shape.edges[4 * k + f] = within > 0.5 - kEdge ? 1 : within < kEdge - 0.5 ? -1 : 0;
    }
  }
  return true;
}

std::uint64_t KeyOf(const std::int64_t (&cells)[4 * kShortestRun]) {
  std::uint64_t key = 1469598103934665603ull;
  for (std::int64_t cell : cells) key = (key ^ static_cast<std::uint64_t>(cell)) * 1099511628211ull;
  return key;
}

// Whether record b is record a moved (start sx, sy to x, y) within the records' tolerance per
// coordinate; `off` counts the coordinates that are not exactly there.
bool NearMoved(const Records& r, std::size_t a, std::size_t b, const std::uint32_t (&from)[2],
               const std::uint32_t (&to)[2], std::size_t& off) {
  for (std::size_t f = 0; f < 4; ++f) {
    std::int32_t steps = 0;
    if (!Residual(r.at(b, f), Moved(r.at(a, f), from[f % 2], to[f % 2]), r.tolerance, steps))
      return false;
    off += steps != 0 ? 1 : 0;
  }
  return true;
}

// How many records from i on are the records from `source` on, moved to start where i starts,
// within the tolerance; `off` counts their coordinates that are not exactly there.
std::size_t RunLength(const Records& r, std::size_t source, std::size_t i, std::size_t& off) {
  const std::uint32_t from[2] = {r.at(source, 0), r.at(source, 1)};
  const std::uint32_t to[2] = {r.at(i, 0), r.at(i, 1)};
  std::size_t length = 0;
  off = 0;
  // Where the source starts at the end of the record before it, so must the run: the reader
  // takes that start and no residual for it.
  while (source + length < i && i + length < r.n && r.finite(source + length) &&
         r.finite(i + length) &&
         (length == 0 || !r.joined(source + length) || r.joined(i + length)) &&
         NearMoved(r, source + length, i + length, from, to, off))
    ++length;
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

// The earlier places of each shape key, in the order they were noted, at most `most` of a key:
// an open-addressed table of keys, each with its places in a chain of small arrays of one pool,
// so that a search reads the places of a key a few at a time and can ask for their records
// before it looks at them.
class Places {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::uint32_t kChunk = 8;
  struct Chunk {
    std::uint32_t places[kChunk];
    std::uint32_t next = kNone;
  };
  explicit Places(std::size_t most) : m_most(most) { m_slots.resize(64); }
  void add(std::uint64_t key, std::uint32_t place) {
    if (2 * (m_used + 1) > m_slots.size()) grow();
    Slot& slot = m_slots[find(key)];
    if (slot.count >= m_most) return;
    if (slot.count == 0) {
      slot.key = key;
      slot.first = slot.last = newChunk();
      ++m_used;
    } else if (slot.count % kChunk == 0) {
      const std::uint32_t chunk = newChunk();
      m_chunks[slot.last].next = chunk;
      slot.last = chunk;
    }
    m_chunks[slot.last].places[slot.count % kChunk] = place;
    ++slot.count;
  }
  // The first chunk of the key's places (kNone: none) and how many places it has in all.
  std::uint32_t first(std::uint64_t key, std::uint32_t& count) const {
    const Slot& slot = m_slots[find(key)];
    count = slot.count;
    return slot.count == 0 ? kNone : slot.first;
  }
  const Chunk& chunk(std::uint32_t at) const { return m_chunks[at]; }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t first = 0, last = 0, count = 0;
  };
  std::uint32_t newChunk() {
    m_chunks.emplace_back();
    return static_cast<std::uint32_t>(m_chunks.size() - 1);
  }
  std::size_t find(std::uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at =
        static_cast<std::size_t>((key ^ key >> 29) * 0x9E3779B97F4A7C15ull >> 7) & mask;
    while (m_slots[at].count != 0 && m_slots[at].key != key) at = (at + 1) & mask;
    return at;
  }
  void grow() {
    std::vector<Slot> old(2 * m_slots.size());
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.count != 0) m_slots[find(slot.key)] = slot;
  }
  std::vector<Slot> m_slots;
  std::vector<Chunk> m_chunks;
  std::size_t m_used = 0, m_most;
};

class Shapes {
 public:
  explicit Shapes(const Records& r)
      : m_r(r), m_places(r.tolerance == 0 ? kSourcesTried : kNearSourcesTried) {}
  void note(std::size_t i) {
    ShapeCells shape;
    if (!shapeAt(i, shape)) return;
    m_places.add(KeyOf(shape.cells), static_cast<std::uint32_t>(i));
  }
  // The best run at i from an earlier place of its shape: the longest, less a share of a record
  // for every coordinate off (the earliest of equals); looked for in its cells and, for
  // offsets near an edge, the cells beside them. A place whose run could not reach the best
  // score so far even with every record exact is not tried: a run ends before i and before
  // the block's end, and the places of a key come in order, so none after it could either.
  std::size_t longest(std::size_t i, std::size_t& source) {
    ShapeCells shape;
    if (!shapeAt(i, shape)) return 0;
    std::size_t edges[kEdgesTried], count = 0;
    for (std::size_t v = 0; v < 4 * kShortestRun && count < kEdgesTried; ++v)
      if (shape.edges[v] != 0) edges[count++] = v;
    std::size_t best = 0, bestScore = 0;
    for (std::size_t probe = 0; probe < (std::size_t{1} << count); ++probe) {
      std::int64_t cells[4 * kShortestRun];
      std::copy(std::begin(shape.cells), std::end(shape.cells), cells);
      for (std::size_t e = 0; e < count; ++e)
        if ((probe >> e & 1u) != 0) cells[edges[e]] += shape.edges[edges[e]];
      std::uint32_t left = 0;
      for (std::uint32_t at = m_places.first(KeyOf(cells), left); at != Places::kNone && left > 0;
           at = m_places.chunk(at).next) {
        const Places::Chunk& chunk = m_places.chunk(at);
        const std::uint32_t here = std::min(left, Places::kChunk);
        left -= here;
        for (std::uint32_t k = 0; k < here; ++k)
          __builtin_prefetch(m_r.bytes + 20 * std::size_t{chunk.places[k]});
        if (!tryPlaces(chunk.places, here, i, best, bestScore, source)) break;
      }
    }
    return best;
  }

 private:
  // Tries the places in order; false once none of them or after them can beat the best.
  bool tryPlaces(const std::uint32_t* places, std::uint32_t count, std::size_t i, std::size_t& best,
                 std::size_t& bestScore, std::size_t& source) const {
    for (std::uint32_t k = 0; k < count; ++k) {
      const std::size_t place = places[k];
      const std::size_t most = kOffPerRecord * std::min(i - place, m_r.n - i);
      if (most < bestScore) return false;
      if (most == bestScore && place >= source) continue;
      std::size_t off = 0;
      const std::size_t length = RunLength(m_r, place, i, off);
      const std::size_t score = kOffPerRecord * length > off ? kOffPerRecord * length - off : 0;
      if (score > bestScore || (score == bestScore && score > 0 && place < source)) {
        best = length;
        bestScore = score;
        source = place;
      }
    }
    return true;
  }
  // The shape at i, kept for the note that mostly follows the search at the same place.
  bool shapeAt(std::size_t i, ShapeCells& shape) {
    if (i != m_lastAt) {
      m_lastAt = i;
      m_lastFound = CellsAt(m_r, i, m_last);
    }
    shape = m_last;
    return m_lastFound;
  }
  const Records& m_r;
  Places m_places;
  std::size_t m_lastAt = std::numeric_limits<std::size_t>::max();
  ShapeCells m_last{};
  bool m_lastFound = false;
};

// A word as a variable-length number: 7 bits a byte, the low ones first, the top bit of every
// byte but the last set. Most of a block's steps are small numbers, which take one byte or two.
void PutNumbers(std::string& out, const std::vector<std::uint32_t>& words) {
  for (std::uint32_t word : words) {
    for (; word >= 0x80u; word >>= 7) out.push_back(static_cast<char>((word & 0x7Fu) | 0x80u));
    out.push_back(static_cast<char>(word));
  }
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

// Whether `a` packs smaller than `b`: the choice their whole packed sizes give, found with one
// of them deflated only as far as the other's size, so that the larger costs no more than the
// smaller. `a`, the form tried against the usual one, is packed whole unless it is the longer
// input (it mostly packs smaller where it is there to be tried); the same bytes compare equal
// without packing either.
bool PacksSmaller(const std::string& a, const std::string& b) {
  if (a == b) return false;
  const auto* aBytes = reinterpret_cast<const std::uint8_t*>(a.data());
  const auto* bBytes = reinterpret_cast<const std::uint8_t*>(b.data());
  std::string packed;
  if (a.size() <= b.size()) {
    const std::size_t size = PackedSize(a);
    const GzipFit fit = GzipWithin(bBytes, b.size(), size, packed);
    if (fit != GzipFit::kFailed) return fit == GzipFit::kLonger;
    return size < PackedSize(b);
  }
  const std::size_t most = PackedSize(b);
  if (most == 0) return false;
  const GzipFit fit = GzipWithin(aBytes, a.size(), most - 1, packed);
  if (fit != GzipFit::kFailed) return fit == GzipFit::kFits;
  return PackedSize(a) < most;
}

// The stroke form of the records with runs as near as their tolerance lets them be.
std::string StrokesWithin(const Records& r) {
  const std::size_t n = r.n;
  std::string out;
  Shapes shapes(r);
  Steps steps;
  std::vector<std::size_t> literals;
  std::string residuals;
  bool anyResidual = false;
  std::uint32_t pending = 0;
  for (std::size_t i = 0; i < n;) {
    std::size_t source = 0;
    const std::size_t length = shapes.longest(i, source);
    if (length >= kShortestRun) {
      const std::uint32_t endX = i > 0 ? r.at(i - 1, 2) : 0, endY = i > 0 ? r.at(i - 1, 3) : 0;
      steps.add(pending, static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(source),
                Step(r.at(i, 0), endX), Step(r.at(i, 1), endY));
      pending = 0;
      const std::uint32_t from[2] = {r.at(source, 0), r.at(source, 1)};
      const std::uint32_t to[2] = {r.at(i, 0), r.at(i, 1)};
      for (std::size_t k = 0; k < length; ++k) {
        shapes.note(i + k);
        // A record whose source starts where the one before it ended starts there too.
        for (std::size_t f = k > 0 && r.joined(source + k) ? 2 : 0; f < 4; ++f) {
          std::int32_t d = 0;
          Residual(r.at(i + k, f), Moved(r.at(source + k, f), from[f % 2], to[f % 2]), r.tolerance,
                   d);
          residuals.push_back(static_cast<char>(ResidualByte(d)));
          anyResidual = anyResidual || d != 0;
        }
      }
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
  const bool differences = PacksSmaller(stepped, plain);
  PutWord(out, static_cast<std::uint32_t>(steps.literals.size()) | kStepNumbers |
                   (differences ? kLiteralDifferences : 0u) | (anyResidual ? kRunResiduals : 0u));
  const std::size_t numbersAt = out.size();
  for (const auto* column : {&steps.literals, &steps.lengths, &steps.sources, &steps.xs, &steps.ys})
    PutNumbers(out, *column);
  out.append((4 - (out.size() - numbersAt) % 4) % 4, '\0');
  for (std::size_t i : literals) out.push_back(r.joined(i) ? 1 : 0);
  out.append((4 - literals.size() % 4) % 4, '\0');
  out += differences ? stepped : plain;
  for (std::size_t i = 0; i < n; ++i) PutWord(out, r.at(i, 4));
  if (anyResidual) {
    out += residuals;
    out.append((4 - residuals.size() % 4) % 4, '\0');
  }
  return out;
}

}  // namespace

// Runs that reproduce their source bit for bit cost nothing but their step; runs a few float
// steps off carry a residual for every coordinate, which pays where exact runs are short. The
// block takes whichever form packs smaller.
void StrokesToColumns(const std::uint8_t* records, std::size_t n, std::string& out) {
  Records r(records, n);
  r.grid = ShapeGrid(r);
  const std::string exact = StrokesWithin(r);
  r.tolerance = kMostSteps;
  const std::string near = StrokesWithin(r);
  out += PacksSmaller(near, exact) ? near : exact;
}

namespace {

// The parts of a block in the stroke form, found and checked before anything is put back.
struct StrokeParts {
  std::size_t steps = 0, literals = 0, flagsAt = 0, loose = 0, wordsAt = 0;
  bool differences = false, residuals = false;
  // The literal counts, run lengths, sources, start x and start y words of the steps.
  std::vector<std::uint32_t> stepWords;
};

// The 5 s words of the steps at `at`, as words or as variable-length numbers (then zero bytes
// up to a multiple of 4), and `at` moved past them; false when they run past `size`, a number
// takes more than 32 bits or the padding is not zero.
bool ReadSteps(const std::uint8_t* bytes, std::size_t size, std::size_t& at, bool numbers,
               std::size_t steps, std::vector<std::uint32_t>& words) {
  words.assign(5 * steps, 0);
  if (!numbers) {
    if ((size - at) / 20 < steps) return false;
    for (std::uint32_t& word : words) {
      word = WordAt(bytes, at);
      at += 4;
    }
    return true;
  }
  // Every number takes a byte at least.
  if (size - at < 5 * steps) return false;
  const std::size_t from = at;
  for (std::uint32_t& word : words) {
    std::uint64_t value = 0;
    for (std::size_t k = 0;; ++k) {
      if (at >= size || k == kNumberBytes) return false;
      const std::uint8_t byte = bytes[at++];
      value |= std::uint64_t{byte & 0x7Fu} << (7 * k);
      if ((byte & 0x80u) == 0) break;
    }
    if (value > 0xFFFFFFFFu) return false;
    word = static_cast<std::uint32_t>(value);
  }
  for (; (at - from) % 4 != 0; ++at)
    if (at >= size || bytes[at] != 0) return false;
  return true;
}

bool FindParts(const std::uint8_t* bytes, std::size_t size, std::size_t at, std::size_t n,
               StrokeParts& parts) {
  if (size - at < 4) return false;
  parts.differences = (WordAt(bytes, at) & kLiteralDifferences) != 0;
  parts.residuals = (WordAt(bytes, at) & kRunResiduals) != 0;
  parts.steps = WordAt(bytes, at) & kStepCount;
  const bool numbers = (WordAt(bytes, at) & kStepNumbers) != 0;
  at += 4;
  if (parts.steps > n + 1 || !ReadSteps(bytes, size, at, numbers, parts.steps, parts.stepWords))
    return false;
  std::size_t covered = 0;
  for (std::size_t s = 0; s < parts.steps; ++s) {
    const std::size_t literal = parts.stepWords[s];
    const std::size_t length = parts.stepWords[parts.steps + s];
    if (literal > n || length > n) return false;
    parts.literals += literal;
    covered += literal + length;
    if (covered > n) return false;
  }
  if (covered != n) return false;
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
  std::size_t i = 0, literal = 0, loose = 0, residual = colourAt + 4 * n;
  auto word = [&](std::size_t column, std::size_t s) { return WordAt(bytes, column + 4 * s); };
  auto literalAt = [&](std::size_t column, std::size_t s, std::uint32_t from) {
    return parts.differences ? Stepped(from, word(column, s)) : word(column, s);
  };
  const std::size_t S = parts.steps;
  const std::vector<std::uint32_t>& step = parts.stepWords;
  for (std::size_t s = 0; s < S; ++s) {
    for (std::size_t k = step[s]; k > 0; --k, ++i, ++literal) {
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
    const std::size_t length = step[S + s], source = step[2 * S + s];
    if (length == 0) continue;
    if (source + length > i) return false;
    const std::uint32_t endX = i > 0 ? words[5 * i - 3] : 0, endY = i > 0 ? words[5 * i - 2] : 0;
    const std::uint32_t x = Stepped(endX, step[3 * S + s]);
    const std::uint32_t y = Stepped(endY, step[4 * S + s]);
    const std::uint32_t sx = words[5 * source], sy = words[5 * source + 1];
    for (std::size_t k = 0; k < length; ++k, ++i) {
      // Where the source starts at the end of the record before it, so does the run (moved
      // alike, the same bits).
      const std::size_t j = source + k;
      const bool joined =
          k > 0 && words[5 * j] == words[5 * j - 3] && words[5 * j + 1] == words[5 * j - 2];
      if (joined) {
        words[5 * i] = words[5 * i - 3];
        words[5 * i + 1] = words[5 * i - 2];
      }
      for (std::size_t f = joined ? 2 : 0; f < 4; ++f) {
        const std::uint32_t moved =
            Moved(words[5 * j + f], f % 2 == 0 ? sx : sy, f % 2 == 0 ? x : y);
        if (parts.residuals && residual >= size) return false;
        words[5 * i + f] = parts.residuals ? Stepped(moved, bytes[residual++]) : moved;
      }
    }
  }
  for (std::size_t r = 0; r < n; ++r) words[5 * r + 4] = word(colourAt, r);
  at = colourAt + 4 * n;
  if (parts.residuals) {
    // The residual bytes, then zero bytes up to a multiple of 4.
    for (; (residual - colourAt) % 4 != 0; ++residual)
      if (residual >= size || bytes[residual] != 0) return false;
    at = residual;
  }
  return true;
}

}  // namespace kvwire
