// Mutated font files and random text: a bounded random-bytes loop with a fixed seed. Under the
// sanitizers any read out of bounds, overflow or undefined conversion fails the run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "kernel/fonts/KvShxFile.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"

using namespace ShxTest;

namespace {

// Feeds damaged font files, random shape definitions and random text through the font reader, the
// shape interpreter and the text walker, mostly checking that nothing breaks rather than what is
// drawn. Seeds builds one valid font per file format; Mutate damages copies of them for the first
// test, while the text test writes them unchanged as its installed fonts. The definition test
// skips font files and hands bytes straight to RealGenShape. Each test owns its generator, so
// draws in one do not shift another.
Shape MakeShape(uint16_t code, Bytes commands, std::string name = "") {
  Shape shape;
  shape.code = code;
  shape.name = std::move(name);
  shape.commands = std::move(commands);
  return shape;
}

// Every command byte at least once.
Bytes EveryCommand(uint8_t subHigh, uint8_t subLow) {
  // Operands must stay in step with their command: the lists after 0x09 and 0x0D need their
  // closing 0, 0, or the bytes behind them are read as more pairs. 0x07 comes in both forms,
  // one-byte number and 0 followed by two bytes.
  return {0x01, 0x14,   0x02, 0x10, 0x01,    0x03,   2,    0x04, 3,    0x05, 0x10, 0x06,
          0x07, subLow, 0x07, 0,    subHigh, subLow, 0x08, 3,    0xFE, 0x09, 1,    1,
          0,    0,      0x0A, 2,    0x14,    0x0B,   10,   20,   0,    5,    0x93, 0x0C,
          5,    5,      60,   0x0D, 5,       0,      127,  0,    5,    0x81, 0,    0,
          0x0E, 0x10,   0x0F, 0x21, 0x0E,    0x0F,   0x0A, 1,    2};
}

// The references form loops on purpose: 65 names 66 and 66 names 65, 0x41 names itself, 0xB0A1 and
// 0xB0A2 name each other. The text test picks fonts by position, so keep this order.
std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  seeds.push_back(ShapeFile(Description(), {MakeShape(65, EveryCommand(0, 66), "FIRST"),
                                            MakeShape(66, {0x10, 0x07, 65, 0x10}, "SECOND"),
                                            MakeShape(32, {0x02, 0x30})}));
  seeds.push_back(Unifont(Description(), {MakeShape(0x4E2D, EveryCommand(0, 0x41)),
                                          MakeShape(0x41, {0x07, 0, 0x41, 0x10})}));
  seeds.push_back(Bigfont(Description(), {MakeShape(0xB0A1, EveryCommand(0xB0, 0xA2)),
                                          MakeShape(0xB0A2, {0x07, 0, 0xB0, 0xA1})}));
  return seeds;
}

Bytes Mutate(const Bytes& seed, std::mt19937& random) {
  Bytes bytes = seed;
  // The standard fixes the output of mt19937 but not this distribution's algorithm, so the
  // mutations may differ between standard libraries.
  std::uniform_int_distribution<int> byte(0, 255);
  const int edits = 1 + int(random() % 8);
  // A cut at 0 empties the buffer; the check then ends the loop before the modulo by size divides
  // by zero.
  for (int i = 0; i < edits && !bytes.empty(); ++i) {
    const size_t at = random() % bytes.size();
    switch (random() % 5) {
      case 0:
        bytes[at] = uint8_t(byte(random));
        break;
      case 1: {
        static const uint8_t kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x07, 0x0D};
        bytes[at] = kEdges[random() % sizeof(kEdges)];
        break;
      }
      // Keeps the first `at` bytes: a cut at 40 of 100 leaves 40.
      case 2:
        bytes.resize(at);
        break;
      case 3: {
        // The value first, then the count: one statement each, so that every compiler draws
        // them in the same order.
        const uint8_t value = uint8_t(byte(random));
        bytes.insert(bytes.begin() + long(at), size_t(1 + random() % 16), value);
        break;
      }
      default:
        bytes[at] ^= uint8_t(1u << (random() % 8));
        break;
    }
  }
  return bytes;
}

}  // namespace

TEST(KvShxFuzz, MutatedFontFilesOpenAndDrawSafely) {
  TempFolder dir;
  std::mt19937 random(12345);
  const std::vector<Bytes> seeds = Seeds();
  const std::string path = dir / "fuzz.shx";
  // 300 rounds over 3 seeds try 900 files, so the final check wants more than a third to open.
  int opened = 0;
  for (int round = 0; round < 300; ++round) {
    for (const Bytes& seed : seeds) {
      ASSERT_TRUE(WriteFile(path, Mutate(seed, random)));
      KvShxFile file;
      // Refusing a damaged file is a valid result.
      if (!file.Open(path)) continue;
      ++opened;
      int width = 0, height = 0, extent = 0;
      for (unsigned code = 0; code < 300; ++code)
        file.Get(static_cast<unsigned short>(code), width, height, extent);
      // These are the seeds' codes beyond the range scanned above.
      for (unsigned short code : {0x4E2D, 0xB0A1, 0xB0A2}) file.Get(code, width, height, extent);
      for (int i = 0; i < 16; ++i)
        file.Get(static_cast<unsigned short>(random()), width, height, extent);
      unsigned short code = 0;
      file.GetQwmFormSymbolName("FIRST", code);
    }
  }
  // Most mutations keep a readable file, so the shapes were really interpreted.
  EXPECT_GT(opened, 300);
}

TEST(KvShxFuzz, RandomDefinitionsInterpretSafely) {
  std::mt19937 random(4242);
  const KvShxFile::ShxFileFormat formats[] = {KvShxFile::kShapeFormat, KvShxFile::kUnifontFormat,
                                              KvShxFile::kBigfontFormat,
                                              KvShxFile::kLtypeShpFormat};
  KvShxFile file;
  for (int round = 0; round < 5000; ++round) {
    // Mostly command bytes below 0x10 with their operands, held in a block of exactly their
    // size.
    const size_t length = 1 + random() % 160;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[length]);
    // A third of the draws are forced into 0 to 15, the rest span all bytes, so about 3 in 8 land
    // below 0x10.
    for (size_t i = 0; i < length; ++i)
      bytes[i] = uint8_t(random() % 3 == 0 ? random() % 16 : random() % 256);
    stuShxIndex index;
    index.code = 1;
    index.length = uint16_t(length);
    int width = 0, extent = 0;
    stuShxPline* plines = nullptr;
    file.RealGenShape(bytes.get(), index, width, false, 2.0, formats[round % 4], plines, extent);
    // The caller owns the records; FrreShxData takes them wrapped in a stuShxData.
    stuShxData data;
    data.plines = plines;
    KvShxFile::FrreShxData(data);
  }
}

TEST(KvShxFuzz, RandomTextWalksAndMeasuresSafely) {
  TempFolder dir;
  FontFolderScope scope(dir.Path());
  const std::vector<Bytes> seeds = Seeds();
  WriteFile(dir / "txt.shx", seeds[0]);
  WriteFile(dir / "uni.shx", seeds[1]);
  WriteFile(dir / "hztxt.shx", seeds[2]);
  KvShxFilesManage manager;
  manager.Init();
  const int64_t uni = manager.LoadShxFile("uni", false, false, nullptr);
  std::mt19937 random(777);
  // Mostly escapes cut short and lone lead bytes, so random neighbours or the end of the text
  // complete them.
  static const char kPieces[][8] = {"%%",       "%%c",  "%%1", "\\U+", "\\M+", "\\u+00b",
                                    "\xA1\xA1", "\xB0", "A",   " ",    "\\"};
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int parts = int(random() % 12);
    for (int i = 0; i < parts; ++i) {
      // Single bytes run from 1 to 255: a zero would end the C string before text.size().
      if (random() % 2 == 0)
        text += kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
      else
        text.push_back(char(1 + random() % 255));
    }
    // Every item moves on by at least one byte and stays inside the text.
    size_t at = 0;
    int items = 0;
    while (at < text.size()) {
      int width = 0, height = 0, consumed = 0, extent = 0;
      KvShxFilesManage::CharType type;
      const stuShxPline* plines = nullptr;
      ASSERT_TRUE(manager.GetData(round % 2 ? uni : 0, 0, text.c_str() + at, width, height,
                                  consumed, type, plines, extent));
      // A count of 0 would repeat the same item forever, so this must stop the test.
      ASSERT_GE(consumed, 1);
      at += size_t(consumed);
      ASSERT_LE(at, text.size()) << text;
      ++items;
    }
    // Also runs for empty text, which the walk skips.
    const double width =
        manager.ComputeShxTextWidth(text.c_str(), round % 2 ? uni : 0, 0, 2.5, 1.0);
    EXPECT_TRUE(std::isfinite(width));
  }
}
