// The column form of segment and triangle packets on the wire: read back by the rule the viewer
// page follows, it gives every packet byte for byte; what is not such a packet goes as it is.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "web/host/KvWebHostWire.h"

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

// The viewer page's reading of a column packet, written again from the format: the packet it
// stands for, and the number of joined segments it found.
std::string FromColumns(const std::string& columns, int& joins) {
  joins = 0;
  const std::uint32_t order = WordAt(columns, 0);
  const std::size_t fields = order == 12 ? 5 : 7;
  Words out(7);
  std::memcpy(out.data(), columns.data(), 28);
  out[1] &= ~kvwebhost::kColumnsMark;
  std::size_t at = 28;
  for (std::uint32_t b = 0; b < out[5]; ++b) {
    for (int k = 0; k < 6; ++k) out.push_back(WordAt(columns, at + 4 * k));
    const std::size_t n = WordAt(columns, at + 12);
    at += 24;
    Words records(n * fields);
    std::vector<bool> joined(n, false);
    std::size_t first = 0;
    if (order == 12) {
      std::size_t starts = 0;
      for (std::size_t i = 0; i < n; ++i) {
        joined[i] = columns[at + i] != 0;
        starts += joined[i] ? 0 : 1;
        joins += joined[i] ? 1 : 0;
      }
      at += n + (4 - n % 4) % 4;
      for (std::size_t i = 0, s = 0; i < n; ++i) {
        if (joined[i]) continue;
        records[i * 5] = WordAt(columns, at + 4 * s);
        records[i * 5 + 1] = WordAt(columns, at + 4 * (starts + s));
        ++s;
      }
      at += 8 * starts;
      first = 2;
    }
    for (std::size_t f = first; f < fields; ++f)
      for (std::size_t i = 0; i < n; ++i, at += 4) records[i * fields + f] = WordAt(columns, at);
    // A joined segment starts at the end of the one before it.
    for (std::size_t i = 1; i < n; ++i) {
      if (!joined[i]) continue;
      records[i * 5] = records[(i - 1) * 5 + 2];
      records[i * 5 + 1] = records[(i - 1) * 5 + 3];
    }
    out.insert(out.end(), records.begin(), records.end());
  }
  EXPECT_EQ(at, columns.size()) << "the column packet has bytes past its last block";
  return Raw(out);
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

}  // namespace

TEST(WebHostWire, SegmentAndTrianglePacketsGoAsColumnsThatGiveThePacketBack) {
  // The square's last three sides start where the one before ended; the second block's first
  // segment starts where the first block ended, which is no join (blocks stand alone).
  const std::vector<Segment> square = {{0, 0, 10, 0, 0xFF0000FFu},
                                       {10, 0, 10, 10, 0xFF0000FFu},
                                       {10, 10, 0, 10, 0xFF0000FFu},
                                       {0, 10, 0, 0, 0xFF0000FFu},
                                       {20, 20, 30, 25, 0xFF00FF00u}};
  const std::vector<Segment> after = {{30, 25, 31, 26, 0xFFFFFFFFu}, {5, 5, 6, 6, 0xFFFFFFFFu}};
  // A join is bit for bit: 0 and -0 are not the same start (after a run of strokes, so that
  // the columns pack smaller than the records and are sent).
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
  Words many = Head(12, 1);
  std::vector<Segment> strokes;
  for (int k = 0; k < 400; ++k) {
    const std::vector<Segment> glyph = Chain(static_cast<float>(k % 40) * 10.0f,
                                             static_cast<float>(k / 40) * 10.0f, 12, 0xFF808080u);
    strokes.insert(strokes.end(), glyph.begin(), glyph.end());
  }
  SegmentBlock(many, 11, strokes);

  const struct {
    const char* name;
    Words packet;
    int joins;
  } cases[] = {{"square, loose segment, block after, empty block", twoBlocks, 3},
               {"a zero and a negative zero", zeroes, 199},
               {"triangles", triangles, 0},
               {"4800 glyph strokes", many, 400 * 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plain = Gzip(Raw(c.packet));
    const std::string wire =
        kvwebhost::ColumnPacketMessage(reinterpret_cast<const unsigned char*>(plain.data()),
                                       static_cast<std::uint32_t>(plain.size()));
    ASSERT_NE(wire, plain);
    EXPECT_LT(wire.size(), plain.size());
    const std::string columns = Gunzip(wire);
    EXPECT_EQ(WordAt(columns, 4), 3u | kvwebhost::kColumnsMark);
    int joins = -1;
    EXPECT_EQ(FromColumns(columns, joins), Raw(c.packet));
    EXPECT_EQ(joins, c.joins);
  }
  // Field by field, a run of glyphs packs to well under half of its records one by one.
  const std::string plain = Gzip(Raw(many));
  const std::string wire =
      kvwebhost::ColumnPacketMessage(reinterpret_cast<const unsigned char*>(plain.data()),
                                     static_cast<std::uint32_t>(plain.size()));
  EXPECT_LT(wire.size() * 2, plain.size());
}

TEST(WebHostWire, WhatIsNotAWholeSegmentOrTrianglePacketGoesAsItIs) {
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
  marked[1] |= kvwebhost::kColumnsMark;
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
    EXPECT_EQ(
        kvwebhost::ColumnPacketMessage(reinterpret_cast<const unsigned char*>(c.message.data()),
                                       static_cast<std::uint32_t>(c.message.size())),
        c.message);
  }
  EXPECT_EQ(kvwebhost::ColumnPacketMessage(nullptr, 0), std::string());
}

TEST(WebHostWire, TheColumnProtocolIsTakenOnlyWhenTheViewerOffersIt) {
  const struct {
    const char* header;
    bool offered;
  } cases[] = {{"kvviewer.columns", true},
               {"chat, kvviewer.columns", true},
               {" kvviewer.columns ,chat", true},
               {"chat,\tkvviewer.columns", true},
               {"", false},
               {"chat", false},
               {"kvviewer.columnsx", false},
               {"kvviewer", false},
               {"kvviewer.columns2, chat", false}};
  for (const auto& c : cases)
    EXPECT_EQ(kvwebhost::OffersProtocol(c.header, kvwebhost::kColumnsProtocol), c.offered)
        << '"' << c.header << '"';
}
