// The stroke form's run search, against a plain search written here the simple way (a map of
// vectors, every kept place of a shape tried in full): on blocks made of moved and nudged copies
// of a few chains, the runs chosen are the same, and the block reads back as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "web/wire/KvWireStrokes.h"

namespace {

using Words = std::vector<std::uint32_t>;

float AsFloat(std::uint32_t word) {
  float value = 0;
  std::memcpy(&value, &word, 4);
  return value;
}

std::uint32_t AsWord(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  return word;
}

std::uint32_t OrderOf(std::uint32_t bits) {
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

std::uint32_t BitsOf(std::uint32_t order) {
  return (order & 0x80000000u) != 0 ? order & 0x7FFFFFFFu : ~order;
}

// The rule a run's records are read by: each coordinate of the source moved with the run's
// start, to the nearest float (past the largest float by half a step: infinite).
std::uint32_t Moved(std::uint32_t c, std::uint32_t from, std::uint32_t to) {
  const double moved = double(AsFloat(to)) + (double(AsFloat(c)) - double(AsFloat(from)));
  if (std::fabs(moved) <= double(std::numeric_limits<float>::max()))
    return AsWord(static_cast<float>(moved));
  const float end = std::fabs(moved) >= 0x1.ffffffp127 ? std::numeric_limits<float>::infinity()
                                                       : std::numeric_limits<float>::max();
  return AsWord(moved > 0 ? end : -end);
}

// The plain search: a shape is the offsets of three records' coordinates from the first one's
// start (exact, or on a grid 2^8 float steps of the block's largest coordinate wide, looked for
// in the next cell too for the first three offsets near an edge); up to 32 (exact) or 128
// (near) earlier places of a shape are tried, the best scoring the run's length less one record
// for every 8 coordinates off, the earliest of equals; runs shorter than 3 go as literals.
struct Plain {
  const Words& w;
  std::size_t n;
  std::int32_t tolerance;
  double grid = 1;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> places;

  std::uint32_t at(std::size_t i, std::size_t f) const { return w[5 * i + f]; }
  bool finite(std::size_t i) const {
    for (std::size_t f = 0; f < 4; ++f)
      if (!std::isfinite(AsFloat(at(i, f)))) return false;
    return true;
  }
  bool joined(std::size_t i) const {
    return i > 0 && at(i, 0) == at(i - 1, 2) && at(i, 1) == at(i - 1, 3);
  }
  // The shape's cells at i and which lie near a cell's edge; false where there is none.
  bool cells(std::size_t i, std::int64_t (&cell)[12], int (&edge)[12]) const {
    if (i + 3 > n) return false;
    for (std::size_t k = 0; k < 3; ++k) {
      if (!finite(i + k)) return false;
      for (std::size_t f = 0; f < 4; ++f) {
        const double exact = double(AsFloat(at(i + k, f))) - double(AsFloat(at(i, f % 2)));
        edge[4 * k + f] = 0;
        if (tolerance == 0) {
          std::memcpy(&cell[4 * k + f], &exact, 8);
          continue;
        }
        const double offset = exact / grid, c = std::floor(offset + 0.5), within = offset - c;
        cell[4 * k + f] = static_cast<std::int64_t>(c);
        edge[4 * k + f] = within > 0.5 - 8.0 / 256 ? 1 : within < 8.0 / 256 - 0.5 ? -1 : 0;
      }
    }
    return true;
  }
  static std::uint64_t Key(const std::int64_t (&cell)[12]) {
    std::uint64_t key = 1469598103934665603ull;
    for (std::int64_t c : cell) key = (key ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    return key;
  }
  void note(std::size_t i) {
    std::int64_t cell[12];
    int edge[12];
    if (!cells(i, cell, edge)) return;
    std::vector<std::size_t>& kept = places[Key(cell)];
    if (kept.size() < (tolerance == 0 ? 32u : 128u)) kept.push_back(i);
  }
  std::size_t length(std::size_t s, std::size_t i, std::size_t& off) const {
    std::size_t m = 0;
    off = 0;
    for (; s + m < i && i + m < n && finite(s + m) && finite(i + m) &&
           (m == 0 || !joined(s + m) || joined(i + m));
         ++m) {
      for (std::size_t f = 0; f < 4; ++f) {
        const std::int64_t d =
            std::int64_t{OrderOf(at(i + m, f))} -
            std::int64_t{OrderOf(Moved(at(s + m, f), at(s, f % 2), at(i, f % 2)))};
        if (d < -tolerance || d > tolerance) return m;
        // A record that is not a copy still counts what it had off before it failed.
        off += d != 0 ? 1 : 0;
      }
    }
    return m;
  }
  std::size_t best(std::size_t i, std::size_t& source) const {
    std::int64_t cell[12];
    int edge[12];
    if (!cells(i, cell, edge)) return 0;
    std::vector<std::size_t> near;
    for (std::size_t v = 0; v < 12 && near.size() < 3; ++v)
      if (edge[v] != 0) near.push_back(v);
    std::size_t bestLength = 0, bestScore = 0;
    for (std::size_t probe = 0; probe < (std::size_t{1} << near.size()); ++probe) {
      std::int64_t moved[12];
      std::copy(std::begin(cell), std::end(cell), moved);
      for (std::size_t e = 0; e < near.size(); ++e)
        if ((probe >> e & 1u) != 0) moved[near[e]] += edge[near[e]];
      const auto found = places.find(Key(moved));
      if (found == places.end()) continue;
      for (std::size_t s : found->second) {
        std::size_t off = 0;
        const std::size_t m = length(s, i, off);
        const std::size_t score = 8 * m > off ? 8 * m - off : 0;
        if (score > bestScore || (score == bestScore && score > 0 && s < source)) {
          bestLength = m;
          bestScore = score;
          source = s;
        }
      }
    }
    return bestLength;
  }
  // The steps: literal counts, run lengths and run sources.
  Words steps() {
    Words literals, lengths, sources;
    std::uint32_t pending = 0;
    for (std::size_t i = 0; i < n;) {
      std::size_t source = 0;
      const std::size_t m = best(i, source);
      if (m >= 3) {
        literals.push_back(pending);
        lengths.push_back(static_cast<std::uint32_t>(m));
        sources.push_back(static_cast<std::uint32_t>(source));
        pending = 0;
        for (std::size_t k = 0; k < m; ++k) note(i + k);
        i += m;
        continue;
      }
      ++pending;
      note(i++);
    }
    if (pending > 0) {
      literals.push_back(pending);
      lengths.push_back(0);
      sources.push_back(0);
    }
    Words all = literals;
    all.insert(all.end(), lengths.begin(), lengths.end());
    all.insert(all.end(), sources.begin(), sources.end());
    return all;
  }
};

Words PlainSteps(const Words& w, std::int32_t tolerance) {
  Plain plain{w, w.size() / 5, tolerance, 1, {}};
  float largest = 0;
  for (std::size_t i = 0; i < plain.n; ++i)
    for (std::size_t f = 0; f < 4; ++f) {
      const float c = std::fabs(AsFloat(w[5 * i + f]));
      if (std::isfinite(c) && c > largest) largest = c;
    }
  int exponent = 0;
  std::frexp(largest, &exponent);
  plain.grid = std::ldexp(1.0, exponent - 24 + 8);
  return plain.steps();
}

std::string Bytes(const Words& w) {
  std::string bytes;
  for (std::uint32_t word : w)
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>(word >> (8 * b)));
  return bytes;
}

float Nudged(float value, int steps) {
  return AsFloat(BitsOf(OrderOf(AsWord(value)) + static_cast<std::uint32_t>(steps)));
}

// Blocks of moved copies of a few chains, their coordinates nudged a few float steps (now and
// then past what a run carries), with loose segments and now and then an infinite coordinate.
struct Maker {
  std::mt19937 random;
  explicit Maker(unsigned seed) : random(seed) {}
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  std::vector<std::vector<float>> chains(int count) {
    std::vector<std::vector<float>> out;
    for (int c = 0; c < count; ++c) {
      std::vector<float> points;
      const int length = 1 + below(10);
      for (int p = 0; p <= length; ++p)
        points.insert(points.end(), {static_cast<float>(below(64)) * 0.125f + 0.1f * float(p),
                                     static_cast<float>(below(64)) * 0.3f});
      out.push_back(points);
    }
    return out;
  }
  int nudge() {
    const int roll = below(100);
    return roll < 60 ? 0 : roll < 97 ? below(5) - 2 : 200 - below(400);
  }
  void copy(Words& w, const std::vector<float>& chain, float x, float y, bool nudged) {
    std::vector<float> at;
    for (std::size_t v = 0; v < chain.size(); ++v) {
      const float c = chain[v] + (v % 2 == 0 ? x : y);
      at.push_back(nudged ? Nudged(c, nudge()) : c);
    }
    for (std::size_t p = 0; p + 3 < at.size(); p += 2)
      w.insert(w.end(),
               {AsWord(at[p]), AsWord(at[p + 1]), AsWord(at[p + 2]), AsWord(at[p + 3]), 7});
  }
  Words block(std::size_t pieces, int chainCount, bool nudged) {
    const std::vector<std::vector<float>> base = chains(chainCount);
    Words w;
    for (std::size_t k = 0; k < pieces; ++k) {
      const int kind = below(20);
      if (kind == 0) {
        w.insert(w.end(), {AsWord(float(below(1000))), AsWord(float(below(1000))),
                           AsWord(below(8) == 0 ? std::numeric_limits<float>::infinity() : 2.5f),
                           AsWord(1.0f), 3});
        continue;
      }
      const float x = static_cast<float>(below(4000)) * 0.37f - 700.0f;
      const float y = static_cast<float>(below(4000)) * 0.11f + 3000.0f;
      copy(w, base[static_cast<std::size_t>(below(chainCount))], x, y, nudged);
    }
    return w;
  }
};

// The block's steps as written, whether its runs carry residuals, and whether it reads back.
Words WrittenSteps(const Words& w, bool& residuals, bool& readBack) {
  const std::string bytes = Bytes(w);
  std::string out;
  kvwire::StrokesToColumns(reinterpret_cast<const std::uint8_t*>(bytes.data()), w.size() / 5, out);
  const auto* b = reinterpret_cast<const std::uint8_t*>(out.data());
  auto word = [&](std::size_t k) {
    return std::uint32_t{b[4 * k]} | std::uint32_t{b[4 * k + 1]} << 8 |
           std::uint32_t{b[4 * k + 2]} << 16 | std::uint32_t{b[4 * k + 3]} << 24;
  };
  const std::size_t s = word(0) & 0x1FFFFFFFu;
  residuals = (word(0) & 0x40000000u) != 0;
  EXPECT_NE(word(0) & 0x20000000u, 0u) << "steps as numbers";
  // The literal counts, run lengths and sources: numbers of 7 bits a byte, the low ones first.
  Words steps;
  for (std::size_t k = 0, at = 4; k < 3 * s; ++k) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = b[at++];
      value |= std::uint32_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80u) == 0) break;
    }
    steps.push_back(value);
  }
  std::size_t at = 0;
  Words back;
  readBack = kvwire::StrokesFromColumns(b, out.size(), at, w.size() / 5, back) &&
             at == out.size() && back == w;
  return steps;
}

// The runs written are those of the plain search: of its near search where they carry
// residuals, else of its exact one (or of the near one, whose residuals may all be zero).
void ExpectPlainChoice(const Words& w, const std::string& what) {
  bool residuals = false, readBack = false;
  const Words written = WrittenSteps(w, residuals, readBack);
  EXPECT_TRUE(readBack) << what;
  const Words near = PlainSteps(w, 127);
  if (residuals) {
    EXPECT_EQ(written, near) << what;
    return;
  }
  const Words exact = PlainSteps(w, 0);
  EXPECT_TRUE(written == exact || written == near) << what;
}

TEST(WireStrokes, RunsAreThoseOfThePlainSearchOnRandomBlocks) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    Maker maker(seed);
    const std::size_t pieces = 1 + static_cast<std::size_t>(maker.below(600));
    const Words w = maker.block(pieces, 1 + maker.below(12), seed % 3 != 0);
    ExpectPlainChoice(w, "seed " + std::to_string(seed) + ", " + std::to_string(w.size() / 5));
  }
}

TEST(WireStrokes, RunsAreThoseOfThePlainSearchAtTheEdges) {
  struct Case {
    const char* what;
    std::size_t pieces;
    int chains;
    bool nudged;
  };
  // One shape copied far more often than the places kept of it; a block of one segment and of
  // a few; thousands of shapes, so that their table grows many times.
  const Case cases[] = {
      {"one shape, many copies", 900, 1, false},
      {"one shape, many nudged copies", 900, 1, true},
      {"one segment", 1, 1, false},
      {"a few segments", 2, 2, true},
      {"many shapes", 3000, 4000, true},
  };
  for (const Case& c : cases) {
    Maker maker(7);
    Words w = maker.block(c.pieces, c.chains, c.nudged);
    if (c.pieces == 1) w.resize(5);
    ExpectPlainChoice(w, c.what);
  }
}

TEST(WireStrokes, RunsAtTheBlocksEndAreThoseOfThePlainSearch) {
  // The same chain twice and then again cut short, so that the last run ends with the block, a
  // record or two before, or would be too short to go as a run.
  for (std::size_t cut = 0; cut < 6; ++cut) {
    Maker maker(11);
    const std::vector<std::vector<float>> base = maker.chains(1);
    std::vector<float> chain = base[0];
    while (chain.size() < 16) chain.insert(chain.end(), {chain[chain.size() - 2] + 1, 0.5f});
    Words w;
    maker.copy(w, chain, 0, 0, false);
    maker.copy(w, chain, 10, 3, false);
    maker.copy(w, chain, 20.1f, 7.7f, true);
    w.resize(w.size() - 5 * cut);
    ExpectPlainChoice(w, "cut " + std::to_string(cut));
  }
}

}  // namespace
