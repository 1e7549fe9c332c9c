// The column form of segment and triangle packets and the messages each viewer is sent: read
// back by the rule the viewer page follows, a column packet gives its packet byte for byte (its
// segments as runs of strokes where they repeat, or field by field as older files keep them); a
// packet is packed by the rule the host always followed (the column form when its stream is the
// smaller); what is not such a packet goes as it is.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "web/wire/KvWireColumns.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"

namespace {

using Words = std::vector<std::uint32_t>;

std::string Raw(const Words& words) {
  std::string out(words.size() * 4, '\0');
  std::memcpy(out.data(), words.data(), out.size());
  return out;
}

std::string Gzip(const std::string& raw) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, raw.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

std::string Gunzip(const std::string& stream) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, 31), Z_OK);
  std::string out;
  char chunk[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof(chunk);
    result = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof(chunk) - z.avail_out);
  }
  EXPECT_EQ(result, Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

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

// A coordinate word from the one it is written against and its zigzag difference of order
// numbers (a float's bits counting upwards: sign clear, bit 31 set; sign set, all flipped).
std::uint32_t FromStep(std::uint32_t from, std::uint32_t step) {
  const std::uint32_t order = (from & 0x80000000u) != 0 ? ~from : from | 0x80000000u;
  const std::uint32_t next = order + ((step >> 1) ^ (0u - (step & 1u)));
  return (next & 0x80000000u) != 0 ? next & 0x7FFFFFFFu : ~next;
}

// The 5 s step numbers of a block at `at` (7 bits a byte, low first, the top bit on all but the
// last), and where the zero bytes after them end.
Words StepNumbers(const std::string& c, std::size_t at, std::size_t s, std::size_t& end) {
  Words numbers;
  std::size_t b = at;
  for (std::size_t k = 0; k < 5 * s; ++k) {
    std::uint32_t value = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<std::uint8_t>(c[b++]);
      value |= std::uint32_t{byte & 0x7Fu} << shift;
      if ((byte & 0x80u) == 0) break;
    }
    numbers.push_back(value);
  }
  end = b + (4 - (b - at) % 4) % 4;
  return numbers;
}

// A column packet of one segment block in the stroke form with its steps as words, the form
// the blocks had before step numbers (files stored then keep it).
std::string WithStepWords(const std::string& c) {
  const std::uint32_t head = WordAt(c, 52);
  if ((head & 0x20000000u) == 0) return c;
  std::size_t end = 0;
  const Words steps = StepNumbers(c, 56, head & 0x1FFFFFFFu, end);
  std::string out = c.substr(0, 52);
  const std::uint32_t older = head & ~0x20000000u;
  out.append(reinterpret_cast<const char*>(&older), 4);
  for (std::uint32_t word : steps) out.append(reinterpret_cast<const char*>(&word), 4);
  return out + c.substr(end);
}

// One block of n segments in the stroke form at `at`, written again from the format; `runs`
// counts the records that came as runs.
Words StrokeBlock(const std::string& c, std::size_t& at, std::size_t n, std::size_t& runs) {
  const bool differences = (WordAt(c, at) & 0x80000000u) != 0;
  const bool residuals = (WordAt(c, at) & 0x40000000u) != 0;
  const bool numbers = (WordAt(c, at) & 0x20000000u) != 0;
  const std::size_t steps = WordAt(c, at) & 0x1FFFFFFFu;
  auto literal = [&](std::size_t column, std::uint32_t from) {
    return differences ? FromStep(from, WordAt(c, column)) : WordAt(c, column);
  };
  const std::size_t s0 = at + 4;
  std::size_t flags = s0 + 20 * steps;
  Words stepWords;
  if (numbers) {
    stepWords = StepNumbers(c, s0, steps, flags);
  } else {
    for (std::size_t k = 0; k < 5 * steps; ++k) stepWords.push_back(WordAt(c, s0 + 4 * k));
  }
  auto step = [&](std::size_t column, std::size_t k) { return stepWords[column * steps + k]; };
  std::size_t literals = 0;
  for (std::size_t k = 0; k < steps; ++k) literals += step(0, k);
  std::size_t loose = 0;
  for (std::size_t i = 0; i < literals; ++i) loose += c[flags + i] == 0 ? 1 : 0;
  const std::size_t x1 = flags + literals + (4 - literals % 4) % 4, y1 = x1 + 4 * loose,
                    x2 = y1 + 4 * loose, y2 = x2 + 4 * literals, colours = y2 + 4 * literals;
  Words r(5 * n);
  std::size_t residual = colours + 4 * n;
  std::size_t i = 0, l = 0, u = 0;
  auto end = [&](std::size_t f) { return i > 0 ? r[5 * (i - 1) + 2 + f] : 0u; };
  for (std::size_t k = 0; k < steps; ++k) {
    for (std::size_t a = 0; a < step(0, k); ++a, ++i, ++l) {
      if (c[flags + l] != 0) {
        r[5 * i] = end(0);
        r[5 * i + 1] = end(1);
      } else {
        r[5 * i] = literal(x1 + 4 * u, end(0));
        r[5 * i + 1] = literal(y1 + 4 * u, end(1));
        ++u;
      }
      r[5 * i + 2] = literal(x2 + 4 * l, r[5 * i]);
      r[5 * i + 3] = literal(y2 + 4 * l, r[5 * i + 1]);
    }
    const std::size_t length = step(1, k), source = step(2, k);
    if (length == 0) continue;
    const double x = AsFloat(FromStep(end(0), step(3, k))),
                 y = AsFloat(FromStep(end(1), step(4, k)));
    const double sx = AsFloat(r[5 * source]), sy = AsFloat(r[5 * source + 1]);
    for (std::size_t m = 0; m < length; ++m, ++i, ++runs) {
      // A source record that starts where the one before it ended: so does the run's.
      const std::size_t j = 5 * (source + m);
      const bool joined = m > 0 && r[j] == r[j - 3] && r[j + 1] == r[j - 2];
      if (joined) {
        r[5 * i] = end(0);
        r[5 * i + 1] = end(1);
      }
      for (std::size_t f = joined ? 2 : 0; f < 4; ++f) {
        const std::uint32_t moved = AsWord(
            static_cast<float>((f % 2 == 0 ? x : y) + (double(AsFloat(r[5 * (source + m) + f])) -
                                                       (f % 2 == 0 ? sx : sy))));
        // A residual byte: the zigzag-coded order steps from the moved coordinate.
        r[5 * i + f] =
            residuals ? FromStep(moved, static_cast<std::uint8_t>(c[residual++])) : moved;
      }
    }
  }
  for (std::size_t k = 0; k < n; ++k) r[5 * k + 4] = WordAt(c, colours + 4 * k);
  at = residuals ? residual + (4 - (residual - colours) % 4) % 4 : colours + 4 * n;
  return r;
}

// The viewer page's reading of a column packet, written again from the format: the packet it
// stands for, and the number of segments that came as runs of the stroke form.
std::string FromColumns(const std::string& columns, std::size_t& runs) {
  runs = 0;
  const std::uint32_t order = WordAt(columns, 0);
  const std::size_t fields = order == 12 ? 5 : 7;
  Words out(7);
  std::memcpy(out.data(), columns.data(), 28);
  // Read on only in the form written here: the bytes are trusted to hold what they count.
  if (out[1] != (3u | kvwire::kColumnsMark | (order == 12 ? kvwire::kStrokesMark : 0u))) {
    ADD_FAILURE() << "not in the column form of its order: " << std::hex << out[1];
    return std::string();
  }
  out[1] = 3;
  std::size_t at = 28;
  for (std::uint32_t b = 0; b < out[5]; ++b) {
    for (int k = 0; k < 6; ++k) out.push_back(WordAt(columns, at + 4 * k));
    const std::size_t n = WordAt(columns, at + 12);
    at += 24;
    Words records(n * fields);
    if (order == 12) {
      records = StrokeBlock(columns, at, n, runs);
    } else {
      for (std::size_t f = 0; f < fields; ++f)
        for (std::size_t i = 0; i < n; ++i, at += 4) records[i * fields + f] = WordAt(columns, at);
    }
    out.insert(out.end(), records.begin(), records.end());
  }
  EXPECT_EQ(at, columns.size()) << "the column packet has bytes past its last block";
  return Raw(out);
}

// The column form segments had before the stroke form, as stored files keep it: per block a
// flag byte per segment (1: it starts where the one before ended), padding to 4 bytes, the x1
// and y1 words of the others, then the x2, y2 and colour words of all.
std::string FieldByField(const std::string& packet) {
  std::string out = packet.substr(0, 28);
  out[7] = static_cast<char>(out[7] | 0x80);
  std::size_t at = 28;
  for (std::uint32_t b = 0; b < WordAt(packet, 20); ++b) {
    const std::uint32_t n = WordAt(packet, at + 12);
    out += packet.substr(at, 24);
    at += 24;
    std::vector<bool> joined(n, false);
    for (std::uint32_t i = 1; i < n; ++i)
      joined[i] = WordAt(packet, at + 20 * i) == WordAt(packet, at + 20 * (i - 1) + 8) &&
                  WordAt(packet, at + 20 * i + 4) == WordAt(packet, at + 20 * (i - 1) + 12);
    for (std::uint32_t i = 0; i < n; ++i) out.push_back(joined[i] ? 1 : 0);
    out.append((4 - n % 4) % 4, '\0');
    for (std::size_t f = 0; f < 5; ++f)
      for (std::uint32_t i = 0; i < n; ++i)
        if (f >= 2 || !joined[i]) out += packet.substr(at + 20 * i + 4 * f, 4);
    at += 20 * std::size_t{n};
  }
  return out;
}

std::uint32_t F(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  return word;
}

struct Segment {
  float x1, y1, x2, y2;
  std::uint32_t colour;
};

void SegmentBlock(Words& out, std::uint32_t layer, const std::vector<Segment>& segments) {
  out.insert(out.end(), {0xFFFFFFFFu, 3, 0, static_cast<std::uint32_t>(segments.size()), layer, 9});
  for (const Segment& s : segments)
    out.insert(out.end(), {F(s.x1), F(s.y1), F(s.x2), F(s.y2), s.colour});
}

Words Head(std::uint32_t order, std::uint32_t blocks) { return {order, 3, 0, 7, 1, blocks, 28}; }

// A glyph-like run of strokes: each starts where the one before it ended.
std::vector<Segment> Chain(float x, float y, int count, std::uint32_t colour) {
  std::vector<Segment> chain;
  for (int i = 0; i < count; ++i) {
    const float x1 = x + static_cast<float>(i % 3), y1 = y + static_cast<float>(i % 5) * 0.5f;
    const float x2 = x + static_cast<float>((i + 1) % 3),
                y2 = y + static_cast<float>((i + 1) % 5) * 0.5f;
    chain.push_back({x1, y1, x2, y2, colour});
  }
  return chain;
}

// A float moved by a number of steps of its order number (negative: down).
float Nudged(float value, int steps) {
  const std::uint32_t word = AsWord(value);
  const std::uint32_t order = (word & 0x80000000u) != 0 ? ~word : word | 0x80000000u;
  const std::uint32_t next = order + static_cast<std::uint32_t>(steps);
  return AsFloat((next & 0x80000000u) != 0 ? next & 0x7FFFFFFFu : ~next);
}

// Chain's strokes with the x of point p (p = 0 .. count) nudged by nudge(p) float steps.
template <typename Nudge>
std::vector<Segment> NudgedChain(float x, float y, int count, Nudge nudge) {
  std::vector<float> xs, ys;
  for (int p = 0; p <= count; ++p) {
    xs.push_back(Nudged(x + static_cast<float>(p % 3), nudge(p)));
    ys.push_back(y + static_cast<float>(p % 5) * 0.5f);
  }
  std::vector<Segment> chain;
  for (int i = 0; i < count; ++i) chain.push_back({xs[i], ys[i], xs[i + 1], ys[i + 1], 9});
  return chain;
}

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

// A packet of two blocks of chained strokes and one of triangles, large enough that its column
// form packs smaller; and a packet of one segment, whose column form does not.
Words LargeSegments() {
  Words packet = Head(12, 2);
  for (std::uint32_t b = 0; b < 2; ++b) {
    std::vector<Segment> strokes;
    for (int k = 0; k < 300; ++k) {
      const std::vector<Segment> glyph =
          Chain(static_cast<float>(k % 30) * 10.0f, static_cast<float>(k / 30 + b), 8, 5);
      strokes.insert(strokes.end(), glyph.begin(), glyph.end());
    }
    SegmentBlock(packet, 11 + b, strokes);
  }
  return packet;
}

Words OneSegment() {
  Words packet = Head(12, 1);
  SegmentBlock(packet, 11, Chain(0, 0, 1, 7));
  return packet;
}

Words Triangles(int count) {
  Words packet = Head(13, 1);
  packet.insert(packet.end(), {0xFFFFFFFFu, 3, 0, static_cast<std::uint32_t>(count), 11, 9});
  for (int t = 0; t < count; ++t) {
    const float x = static_cast<float>(t % 30) * 0.5f, y = static_cast<float>(t / 30);
    packet.insert(packet.end(), {F(x), F(y), F(x + 0.5f), F(y), F(x), F(y + 1), 0xFF00FFFFu});
  }
  return packet;
}

Words EntityPacket() {
  Words entity(20, 0);
  entity[15] = 3;
  return entity;
}

std::string Pack(const std::string& packet, bool columns, std::uint32_t* inflated = nullptr) {
  return kvwire::PackPacket(Bytes(packet), packet.size(), columns, inflated);
}

std::string Message(kvwire::KvWireForm form, const std::string& bytes, bool columns) {
  return kvwire::MessageFor(form, Bytes(bytes), bytes.size(), columns);
}

// A recorded message as a column viewer is sent it.
std::string Replayed(const std::string& message) {
  return kvwire::MessageFor(kvwire::KvWireForm::kPlain,
                            reinterpret_cast<const std::uint8_t*>(message.data()), message.size(),
                            true);
}

}  // namespace

TEST(WireColumns, SegmentAndTrianglePacketsGoAsColumnsThatGiveThePacketBack) {
  // The square's last three sides start where the one before ended; the second block's first
  // segment starts where the first block ended, which is no join (blocks stand alone).
  const std::vector<Segment> square = {{0, 0, 10, 0, 0xFF0000FFu},
                                       {10, 0, 10, 10, 0xFF0000FFu},
                                       {10, 10, 0, 10, 0xFF0000FFu},
                                       {0, 10, 0, 0, 0xFF0000FFu},
                                       {20, 20, 30, 25, 0xFF00FF00u}};
  const std::vector<Segment> after = {{30, 25, 31, 26, 0xFFFFFFFFu}, {5, 5, 6, 6, 0xFFFFFFFFu}};
  // A join is bit for bit: 0 and -0 are not the same start.
  const std::vector<Segment> signedZero = {{1, 1, 0.0f, 2, 7}, {-0.0f, 2, 3, 3, 7}};

  Words twoBlocks = Head(12, 3);
  SegmentBlock(twoBlocks, 11, square);
  SegmentBlock(twoBlocks, 12, after);
  SegmentBlock(twoBlocks, 13, {});
  Words zeroes = Head(12, 1);
  std::vector<Segment> zeroPairs = Chain(0, 0, 200, 7);
  zeroPairs.insert(zeroPairs.end(), signedZero.begin(), signedZero.end());
  SegmentBlock(zeroes, 11, zeroPairs);
  Words triangles = Head(13, 2);
  // A strip of triangles, then one of its own in a second block.
  triangles.insert(triangles.end(), {0xFFFFFFFFu, 3, 0, 300, 11, 9});
  for (int t = 0; t < 300; ++t) {
    const float x = static_cast<float>(t % 30) * 0.5f, y = static_cast<float>(t / 30);
    triangles.insert(triangles.end(), {F(x), F(y), F(x + 0.5f), F(y), F(x), F(y + 1), 0xFF00FFFFu});
  }
  triangles.insert(triangles.end(),
                   {0xFFFFFFFFu, 3, 0, 1, 12, 9, F(5), F(5), F(6), F(5), F(5), F(6), 1});
  // The same glyph at whole steps apart, which floats move exactly; and at places whose float
  // steps differ, where a move gives other bits and the strokes go as they are.
  Words many = Head(12, 1);
  Words uneven = Head(12, 1);
  std::vector<Segment> strokes, scattered;
  for (int k = 0; k < 400; ++k) {
    const std::vector<Segment> glyph = Chain(static_cast<float>(k % 40) * 10.0f,
                                             static_cast<float>(k / 40) * 10.0f, 12, 0xFF808080u);
    strokes.insert(strokes.end(), glyph.begin(), glyph.end());
    const std::vector<Segment> off = Chain(1000.0f + static_cast<float>(k) * 3.3371f,
                                           0.1f * static_cast<float>(k), 12, 0xFF808080u);
    scattered.insert(scattered.end(), off.begin(), off.end());
  }
  SegmentBlock(many, 11, strokes);
  SegmentBlock(uneven, 11, scattered);
  // Coordinates that are not numbers or not finite, repeated: they go as they are, bits and all.
  Words odd = Head(12, 1);
  std::vector<Segment> oddOnes;
  const float nan = AsFloat(0x7FC01234u), inf = AsFloat(0x7F800000u);
  for (int k = 0; k < 20; ++k) {
    oddOnes.push_back({nan, 1, 2, inf, 3});
    oddOnes.push_back({2, inf, -inf, 5, 3});
    oddOnes.push_back({-inf, 5, 7, nan, 3});
  }
  SegmentBlock(odd, 11, oddOnes);
  // A glyph near the largest float and the same glyph far on the other side, whose next stroke
  // moved there would lie past the floats: a run of the glyph's three strokes, and no float out
  // of range on the way.
  Words huge = Head(12, 1);
  const float big = std::ldexp(1.5f, 127), step = std::ldexp(1.0f, 115);
  std::vector<Segment> far;
  for (const float x : {-big, big}) {
    far.push_back({x, 0, x + step, 0, 5});
    far.push_back({x + step, 0, x + 2 * step, step, 5});
    far.push_back({x + 2 * step, step, x + 3 * step, 0, 5});
    far.push_back({x, 0, x < 0 ? big : 0.0f, 0, 5});
  }
  SegmentBlock(huge, 11, far);
  // Glyphs placed a few float steps from where a moved copy falls, as double-precision
  // placement rounds them: runs with residuals. A copy off by more steps than a run allows goes
  // as it is; a copy whose first stroke's end alone is off is still a run from its start. (The
  // glyph's strokes 6 to 8 are its first three moved: a run of three in every glyph.)
  Words nudged = Head(12, 1);
  std::vector<Segment> near;
  for (int k = 0; k < 400; ++k) {
    const std::vector<Segment> glyph =
        NudgedChain(1000.0f + static_cast<float>(k) * 3.3371f, 0.1f * static_cast<float>(k), 12,
                    [k](int p) { return (p * 5 + k * 3) % 7 - 3; });
    near.insert(near.end(), glyph.begin(), glyph.end());
  }
  SegmentBlock(nudged, 11, near);
  auto pair = [](int steps, bool firstOnly) {
    Words packet = Head(12, 1);
    std::vector<Segment> both = NudgedChain(1000.0f, 5.0f, 12, [](int) { return 0; });
    const std::vector<Segment> copy = NudgedChain(
        1003.3371f, 5.0f, 12, [=](int p) { return (firstOnly ? p == 1 : p % 2 == 1) ? steps : 0; });
    both.insert(both.end(), copy.begin(), copy.end());
    SegmentBlock(packet, 11, both);
    return packet;
  };

  const struct {
    const char* name;
    Words packet;
    std::size_t fewestRuns, mostRuns;
  } cases[] = {{"square, loose segment, block after, empty block", twoBlocks, 0, 0},
               {"a zero and a negative zero", zeroes, 150, 199},
               {"triangles", triangles, 0, 0},
               {"4800 glyph strokes", many, 4700, 4800},
               {"glyphs the floats do not move exactly", uneven, 0, 4791},
               {"not numbers, not finite", odd, 0, 0},
               {"near the largest float", huge, 3, 3},
               {"glyphs a few float steps off", nudged, 4791, 4791},
               {"a copy three steps off", pair(3, false), 15, 15},
               {"a copy 140 steps off", pair(140, false), 6, 6},
               // Both forms are as small here: runs with residuals (15 records) or exact (13).
               {"a copy whose first stroke ends two steps off", pair(2, true), 13, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string packet = Raw(c.packet);
    std::string columns;
    ASSERT_TRUE(kvwire::ToColumns(Bytes(packet), packet.size(), columns));
    std::size_t runs = 0;
    EXPECT_EQ(FromColumns(columns, runs), packet);
    EXPECT_GE(runs, c.fewestRuns);
    EXPECT_LE(runs, c.mostRuns);
    std::string back;
    EXPECT_TRUE(kvwire::FromColumns(Bytes(columns), columns.size(), back));
    EXPECT_EQ(back, packet);
  }
  // Field by field, a run of glyphs packs to well under half of its records one by one, and as
  // runs of strokes to under a quarter of that again.
  const std::string plain = Gzip(Raw(many));
  const std::string wire = Replayed(plain);
  EXPECT_LT(wire.size() * 2, plain.size());
  EXPECT_LT(wire.size() * 4, Gzip(FieldByField(Raw(many))).size());
  // A stored packet of segments field by field, as older files keep them, reads back too.
  for (const Words& words : {twoBlocks, zeroes, many, uneven}) {
    const std::string older = FieldByField(Raw(words));
    std::string back;
    EXPECT_TRUE(kvwire::IsFieldByFieldSegments(Bytes(older), older.size()));
    EXPECT_TRUE(kvwire::FromColumns(Bytes(older), older.size(), back));
    EXPECT_EQ(back, Raw(words));
  }
}

TEST(WireColumns, WhatIsNotAWholeSegmentOrTrianglePacketGoesAsItIs) {
  Words entity(20, 0);
  entity[15] = 3;
  Words placements(20, 0);
  placements[0] = 10;
  Words overstated = Head(12, 1);
  SegmentBlock(overstated, 11, Chain(0, 0, 3, 1));
  overstated[7 + 3] = 4;  // one record more than the block holds
  Words trailing = Head(12, 1);
  SegmentBlock(trailing, 11, Chain(0, 0, 3, 1));
  trailing.push_back(0);
  Words moreBlocks = Head(12, 2);
  SegmentBlock(moreBlocks, 11, Chain(0, 0, 3, 1));
  Words noMarker = Head(12, 1);
  SegmentBlock(noMarker, 11, Chain(0, 0, 3, 1));
  noMarker[7] = 0;
  Words marked = Head(12, 1);
  SegmentBlock(marked, 11, Chain(0, 0, 3, 1));
  marked[1] |= kvwire::kColumnsMark;
  Words shortHead = {12, 3, 0};

  const std::string whole = Gzip(Raw(Head(12, 0)));
  const struct {
    const char* name;
    std::string message;
  } cases[] = {{"an entity packet", Gzip(Raw(entity))},
               {"block placements", Gzip(Raw(placements))},
               {"a record count past the end", Gzip(Raw(overstated))},
               {"bytes after the last block", Gzip(Raw(trailing))},
               {"fewer blocks than the head says", Gzip(Raw(moreBlocks))},
               {"a block without its marker", Gzip(Raw(noMarker))},
               {"a packet already in columns", Gzip(Raw(marked))},
               {"a head cut short", Gzip(Raw(shortHead))},
               {"not gzip", std::string(64, 'x')},
               {"gzip with bytes after it", whole + "more"},
               {"a gzip stream cut short", whole.substr(0, whole.size() - 3)},
               {"nothing", std::string()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Replayed(c.message), c.message);
  }
  EXPECT_EQ(kvwire::MessageFor(kvwire::KvWireForm::kPlain, nullptr, 0, true), std::string());
}

// The one packing of a packet gives what the back end's stream, unpacked and packed again by the
// host, gave before: the packet's stream for a viewer without the column form, and for one with
// it the column stream exactly when that is the smaller (both ways round among the cases).
TEST(WireMessage, APacketIsPackedOnceIntoTheMessageItsViewerGotBefore) {
  const struct {
    const char* name;
    Words packet;
    bool inColumns;
  } cases[] = {
      {"chained strokes", LargeSegments(), true}, {"one segment", OneSegment(), false},
      {"many triangles", Triangles(300), true},   {"one triangle", Triangles(1), false},
      {"no blocks", Head(12, 0), false},          {"an entity packet", EntityPacket(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string packet = Raw(c.packet);
    const std::string plain = Gzip(packet);
    std::uint32_t inflated = 0;
    EXPECT_EQ(Pack(packet, false, &inflated), plain);
    EXPECT_EQ(inflated, packet.size());
    const std::string wire = Pack(packet, true, &inflated);
    EXPECT_EQ(wire, Replayed(plain));
    EXPECT_EQ(wire != plain, c.inColumns);
    EXPECT_EQ(inflated, Gunzip(wire).size());
    EXPECT_EQ(Message(kvwire::KvWireForm::kPacket, packet, true), wire);
    EXPECT_EQ(Message(kvwire::KvWireForm::kPacket, packet, false), plain);
  }
  EXPECT_EQ(kvwire::PackPacket(nullptr, 0, true), std::string());
}

// A stored column message goes to a column viewer as it is and to one without the column form
// as the packet's own stream; a plain message to a plain viewer as it is.
TEST(WireMessage, EachViewerGetsAStoredMessageInItsOwnForm) {
  for (const Words& words : {LargeSegments(), OneSegment(), Triangles(300), EntityPacket()}) {
    const std::string packet = Raw(words);
    const std::string plain = Gzip(packet);
    const std::string wire = Pack(packet, true);
    SCOPED_TRACE(words[0]);
    EXPECT_EQ(Message(kvwire::KvWireForm::kColumns, wire, true), wire);
    EXPECT_EQ(Message(kvwire::KvWireForm::kColumns, wire, false), plain);
    EXPECT_EQ(Message(kvwire::KvWireForm::kPlain, plain, false), plain);
    EXPECT_EQ(Message(kvwire::KvWireForm::kPlain, plain, true), wire);
  }
  // Bytes that do not unpack go as they are.
  const std::string junk(40, 'j');
  EXPECT_EQ(Message(kvwire::KvWireForm::kColumns, junk, false), junk);
  EXPECT_TRUE(kvwire::SentAsIs(kvwire::KvWireForm::kColumns, true));
  EXPECT_FALSE(kvwire::SentAsIs(kvwire::KvWireForm::kPacket, false));
}

// A column packet is taken back only whole: cut anywhere, with a flag that is not 0 or 1, a join
// on a block's first segment, padding that is not zero, steps that do not cover the block, a run
// from where no segment is yet, or a word after its last block, it is refused; and so is a
// packet of segments field by field, the form older files keep, that is damaged so.
TEST(WireColumns, OnlyAWholeColumnPacketGivesAPacketBack) {
  std::string columns;
  const std::string packet = Raw(LargeSegments());
  ASSERT_TRUE(kvwire::ToColumns(Bytes(packet), packet.size(), columns));
  std::string back;
  for (std::size_t cut = 0; cut < columns.size(); cut += 1 + cut / 7) {
    EXPECT_FALSE(kvwire::FromColumns(Bytes(columns), cut, back)) << cut;
    EXPECT_TRUE(back.empty());
  }
  // Runs with residuals: cut anywhere, or with a word more, the block is not whole.
  Words near = Head(12, 1);
  std::vector<Segment> copies;
  for (int k = 0; k < 3; ++k) {
    const std::vector<Segment> glyph = NudgedChain(1000.0f + 3.3371f * static_cast<float>(k), 5.0f,
                                                   12, [k](int p) { return (p + k) % 3 - 1; });
    copies.insert(copies.end(), glyph.begin(), glyph.end());
  }
  SegmentBlock(near, 11, copies);
  std::string residuals;
  ASSERT_TRUE(kvwire::ToColumns(Bytes(Raw(near)), Raw(near).size(), residuals));
  ASSERT_NE(WordAt(residuals, 52) & 0x40000000u, 0u) << "no residuals";
  for (std::size_t cut = 0; cut < residuals.size(); ++cut)
    EXPECT_FALSE(kvwire::FromColumns(Bytes(residuals), cut, back)) << cut;
  EXPECT_FALSE(
      kvwire::FromColumns(Bytes(residuals + std::string(4, '\0')), residuals.size() + 4, back));
  EXPECT_TRUE(kvwire::FromColumns(Bytes(residuals), residuals.size(), back));
  EXPECT_EQ(back, Raw(near));
  Words small = Head(12, 1);
  SegmentBlock(small, 11, Chain(0, 0, 3, 1));
  std::string numbered;
  ASSERT_TRUE(kvwire::ToColumns(Bytes(Raw(small)), Raw(small).size(), numbered));
  // After the block's head at 52: one step (three literals, no run) in five numbers of a byte,
  // three padding bytes, then the literals' flags at 64, one padding byte.
  ASSERT_EQ(WordAt(numbered, 52) & 0x3FFFFFFFu, 0x20000001u);
  ASSERT_EQ(numbered.substr(56, 12), std::string("\3\0\0\0\0\0\0\0\0\1\1\0", 12));
  // As the steps were written before their numbers: five words.
  const std::string three = WithStepWords(numbered);
  ASSERT_EQ(WordAt(three, 52) & 0x7FFFFFFFu, 1u);
  ASSERT_EQ(WordAt(three, 56), 3u);
  ASSERT_EQ(three.substr(76, 4), std::string("\0\1\1\0", 4));
  const std::string older = FieldByField(Raw(small));
  ASSERT_EQ(older.substr(52, 4), std::string("\0\1\1\0", 4));
  const struct {
    const char* name;
    const std::string* form;
    std::size_t at;
    std::uint32_t value;
    bool word;
  } damages[] = {{"a flag of 2", &three, 77, 2, false},
                 {"a join on the first", &three, 76, 1, false},
                 {"padding", &three, 79, 1, false},
                 {"steps that cover more", &three, 56, 4, true},
                 {"steps that cover less", &three, 56, 2, true},
                 {"a run of what is not yet there", &three, 60, 1, true},
                 {"numbers that cover more", &numbered, 56, 4, false},
                 {"numbers that cover less", &numbered, 56, 2, false},
                 {"padding after the numbers", &numbered, 62, 1, false},
                 {"a flag of 2 after numbers", &numbered, 65, 2, false},
                 {"a flag of 2, field by field", &older, 53, 2, false},
                 {"a join on the first, field by field", &older, 52, 1, false},
                 {"padding, field by field", &older, 55, 1, false}};
  for (const auto& d : damages) {
    std::string damaged = *d.form;
    if (d.word) {
      std::memcpy(damaged.data() + d.at, &d.value, 4);
    } else {
      damaged[d.at] = static_cast<char>(d.value);
    }
    // Two literals and a run of one from the third segment: from where nothing is yet.
    if (d.at == 60) std::memcpy(damaged.data() + 56, "\2\0\0\0\1\0\0\0\2\0\0\0", 12);
    EXPECT_FALSE(kvwire::FromColumns(Bytes(damaged), damaged.size(), back)) << d.name;
  }
  // The step's literal count over 32 bits, or in more than five bytes (3 in both).
  const std::string wide[] = {std::string("\x83\x80\x80\x80\x10", 5),
                              std::string("\x83\x80\x80\x80\x80\x00", 6)};
  for (const std::string& count : wide) {
    std::string numbers = count + std::string(4, '\0');
    numbers.append((4 - numbers.size() % 4) % 4, '\0');
    const std::string damaged = numbered.substr(0, 56) + numbers + numbered.substr(64);
    EXPECT_FALSE(kvwire::FromColumns(Bytes(damaged), damaged.size(), back)) << count.size();
  }
  // The same step count of a byte, padded alike, reads back: the damage is the number's.
  {
    std::string numbers = std::string("\x83\x00", 2) + std::string(4, '\0');
    numbers.append((4 - numbers.size() % 4) % 4, '\0');
    const std::string padded = numbered.substr(0, 56) + numbers + numbered.substr(64);
    EXPECT_TRUE(kvwire::FromColumns(Bytes(padded), padded.size(), back));
    EXPECT_EQ(back, Raw(small));
  }
  const std::string* forms[] = {&numbered, &three, &older};
  for (const std::string* form : forms) {
    const std::string longer = *form + std::string(4, '\0');
    EXPECT_FALSE(kvwire::FromColumns(Bytes(longer), longer.size(), back));
    EXPECT_TRUE(kvwire::FromColumns(Bytes(*form), form->size(), back));
    EXPECT_EQ(back, Raw(small));
  }
  EXPECT_FALSE(kvwire::FromColumns(Bytes(packet), packet.size(), back)) << "not marked";
  // The stroke mark belongs to segments only.
  Words strip = Triangles(3);
  std::string strokesOfTriangles;
  ASSERT_TRUE(kvwire::ToColumns(Bytes(Raw(strip)), Raw(strip).size(), strokesOfTriangles));
  strokesOfTriangles[7] = static_cast<char>(strokesOfTriangles[7] | 0x40);
  EXPECT_FALSE(kvwire::IsColumnPacket(Bytes(strokesOfTriangles), strokesOfTriangles.size()));
  EXPECT_FALSE(kvwire::FromColumns(Bytes(strokesOfTriangles), strokesOfTriangles.size(), back));
}

// The stream that must fit a length fits exactly when it is no longer; unpacking takes only one
// whole stream within its most.
TEST(WireGzip, StreamsFitTheirRoomAndUnpackWhole) {
  const std::string packet = Raw(LargeSegments());
  const std::string plain = Gzip(packet);
  std::string out;
  EXPECT_EQ(kvwire::GzipWithin(Bytes(packet), packet.size(), plain.size(), out),
            kvwire::GzipFit::kFits);
  EXPECT_EQ(out, plain);
  EXPECT_EQ(kvwire::GzipWithin(Bytes(packet), packet.size(), plain.size() - 1, out),
            kvwire::GzipFit::kLonger);
  EXPECT_EQ(kvwire::GzipWithin(Bytes(packet), packet.size(), 0, out), kvwire::GzipFit::kLonger);
  EXPECT_EQ(kvwire::GzipWithin(nullptr, 0, 100, out), kvwire::GzipFit::kFailed);
  EXPECT_TRUE(kvwire::Gunzip(Bytes(plain), plain.size(), packet.size(), out));
  EXPECT_EQ(out, packet);
  EXPECT_FALSE(kvwire::Gunzip(Bytes(plain), plain.size(), packet.size() - 1, out));
  const std::string more = plain + "x";
  EXPECT_FALSE(kvwire::Gunzip(Bytes(more), more.size(), packet.size(), out));
  EXPECT_FALSE(kvwire::Gunzip(Bytes(plain), plain.size() - 1, packet.size(), out));
  EXPECT_TRUE(out.empty());
}
