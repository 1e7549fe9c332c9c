// The column form on the wire: taken only by a viewer that offers it, and sent by the host
// program, in the order of the messages, for the recorded packets a replay sends.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "web/host/KvWebHostFrames.h"
#include "web/host/KvWebHostWire.h"
#include "web/host/tests/KvWebHostProcess.h"
#include "web/wire/KvWireColumns.h"

namespace {

using Words = std::vector<std::uint32_t>;

// Copies the words in the byte order of the machine, four bytes each. WordAt reads them back the
// same way.
std::string Raw(const Words& words) {
  std::string out(words.size() * 4, '\0');
  std::memcpy(out.data(), words.data(), out.size());
  return out;
}

// Packs in a single call. deflateBound is asked after the stream is set up, so its bound covers
// the gzip wrapper chosen by 31 and Z_FINISH can reach the end without a second round.
std::string Gzip(const std::string& raw) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, raw.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // The bound is usually larger than the result, so the unused tail is cut off.
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

// Unpacks a stream of any size in rounds of 65536 bytes. A segment packet of the test below has
// 720076 bytes, so it takes several rounds.
std::string Gunzip(const std::string& stream) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, 31), Z_OK);
  std::string out;
  char chunk[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  int result = Z_OK;
  // Z_OK means there is more to come. A cut stream ends the loop as well, with an error once no
  // progress is possible, and the check after the loop then fails.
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

// Copies the word out because the offset need not be aligned. The caller has to make sure that
// four bytes are there.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, 4);
  return word;
}

// The packet a column packet stands for, by the wire layer's reading (whose tests check it
// against the format), and whether its segments came in the stroke form.
std::string FromColumns(const std::string& columns, bool& strokes) {
  // The mark is a bit in the second word. The size is tested first so that a packet shorter than
  // two words is not read past its end.
  strokes = columns.size() >= 8 && (WordAt(columns, 4) & kvwire::kStrokesMark) != 0;
  std::string packet;
  EXPECT_TRUE(kvwire::FromColumns(reinterpret_cast<const std::uint8_t*>(columns.data()),
                                  columns.size(), packet));
  return packet;
}

// Gives the bits of the float and not its rounded value: 1.0f becomes 0x3F800000. Coordinates and
// whole numbers can so share one list of words.
std::uint32_t F(float value) {
  std::uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  return word;
}

struct Segment {
  float x1, y1, x2, y2;
  std::uint32_t colour;
};

// Appends a head of six words, with the number of segments in the fourth and the layer in the
// fifth, then five words for each segment.
void SegmentBlock(Words& out, std::uint32_t layer, const std::vector<Segment>& segments) {
  out.insert(out.end(), {0xFFFFFFFFu, 3, 0, static_cast<std::uint32_t>(segments.size()), layer, 9});
  for (const Segment& s : segments)
    out.insert(out.end(), {F(s.x1), F(s.y1), F(s.x2), F(s.y2), s.colour});
}

// The sixth word is the number of blocks, so it has to equal the number of SegmentBlock calls that
// follow.
Words Head(std::uint32_t order, std::uint32_t blocks) { return {order, 3, 0, 7, 1, blocks, 28}; }

// A glyph-like run of strokes: each starts where the one before it ended.
std::vector<Segment> Chain(float x, float y, int count, std::uint32_t colour) {
  std::vector<Segment> chain;
  for (int i = 0; i < count; ++i) {
    // Point i lies at (x + i % 3, y + (i % 5) * 0.5), and the end of one stroke is worked out by
    // the same formula as the start of the next, so the two are equal bit for bit. Stroke 2 goes
    // from (x + 2, y + 1) to (x, y + 1.5).
    const float x1 = x + static_cast<float>(i % 3), y1 = y + static_cast<float>(i % 5) * 0.5f;
    const float x2 = x + static_cast<float>((i + 1) % 3),
                y2 = y + static_cast<float>((i + 1) % 5) * 0.5f;
    chain.push_back({x1, y1, x2, y2, colour});
  }
  return chain;
}

}  // namespace

TEST(WebHostWire, TheColumnProtocolIsTakenOnlyWhenTheViewerOffersIt) {
  // The header is a list parted by commas, with blanks and tabs around a name ignored. The whole
  // name has to match, so neither a longer name nor its first part counts as an offer.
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

TEST(WebHostWire, AViewerThatAsksForColumnsGetsThemAndEverythingElseAsItWasInOrder) {
  kvtest::TempFolder folder{"webhostwire"};
  const std::string web = folder.MakeFolder("web");
  const std::string replay = folder.MakeFolder("replay");
  // Two large segment packets, each followed by messages that must not overtake it while it is
  // being put into columns.
  std::vector<kvwebhost::KvWebHostFrame> frames;
  for (int p = 0; p < 2; ++p) {
    Words packet = Head(12, 2);
    for (int b = 0; b < 2; ++b) {
      std::vector<Segment> strokes;
      // Glyphs stand in rows of 50, 10 apart: k = 53 starts at x = 30, y = 10, shifted by p and b.
      // A chain is at most 2 wide and 2 high, so neighbours do not touch. 2000 glyphs of 9 strokes
      // make 18000 segments a block.
      for (int k = 0; k < 2000; ++k) {
        const std::vector<Segment> glyph = Chain(static_cast<float>(k % 50) * 10.0f + p,
                                                 static_cast<float>(k / 50) * 10.0f + b, 9, 7);
        strokes.insert(strokes.end(), glyph.begin(), glyph.end());
      }
      SegmentBlock(packet, 11 + b, strokes);
    }
    frames.push_back({true, Gzip(Raw(packet))});
    // A packet without segments, which has to arrive as it was sent. Word 1 differs between the
    // two rounds, so a swap of the two would show.
    Words entity(20, 0);
    entity[1] = 500 + p;
    entity[15] = 3;
    frames.push_back({true, Gzip(Raw(entity))});
    frames.push_back({false, "000000000015text " + std::to_string(p)});
  }
  kvtest::WriteFile(replay + "/c.kvrec", kvwebhost::EncodeFrameFile(frames));
  kvwebhosttest::HostProcess host({"--web", web, "--replay", replay});
  ASSERT_NE(host.Port(), 0);
  const std::string out = folder / "received.kvrec";
  // The last argument is the protocol the client offers. The replay test in KvWebHostTest.cpp runs
  // the same client without it and gets the recorded bytes unchanged.
  const int status = kvwebhosttest::RunProgram(
      {"/usr/bin/python3", std::string(KV_WEBHOST_TESTS_DIR) + "/ws_replay_client.py",
       "ws://127.0.0.1:" + std::to_string(host.Port()) + "/", "c.kvrec",
       std::to_string(frames.size()), out, kvwebhost::kColumnsProtocol});
  if (status == 77) GTEST_SKIP() << "python3-websockets is not installed";
  ASSERT_EQ(status, 0);
  std::vector<kvwebhost::KvWebHostFrame> received;
  ASSERT_TRUE(kvwebhost::DecodeFrameFile(kvtest::ReadFile(out), received));
  ASSERT_EQ(received.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(received[i].binary, frames[i].binary);
    // Each round above adds three frames, so 0 and 3 are the segment packets and the others must
    // be the same byte for byte.
    if (i % 3 != 0) {
      EXPECT_EQ(received[i].bytes, frames[i].bytes);
      continue;
    }
    bool strokes = false;
    // The gzip streams differ by design, so the packets are compared after unpacking and turning
    // the columns back.
    EXPECT_EQ(FromColumns(Gunzip(received[i].bytes), strokes), Gunzip(frames[i].bytes));
    EXPECT_TRUE(strokes);
    // The column form has to take less than half the bytes of the gzipped original.
    EXPECT_LT(received[i].bytes.size() * 2, frames[i].bytes.size());
  }
}
