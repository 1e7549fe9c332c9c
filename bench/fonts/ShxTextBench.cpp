// Lays out 100,000 characters of mixed Latin and Chinese text (about 60 % Latin) with a shape
// font and a big font made for the run, and reports characters per second:
// - Layout: every item through the font manager, every stroke point placed in the text frame
//   (the work of the text graph units before their clipping), shapes already generated;
// - LayoutCold: the same with a new manager each time, so that every shape is read from its
//   file and generated once;
// - Measure: the text width, which walks the same items without touching the strokes;
// - DecodeOnly: the plain baseline, only the character codes of the text.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"

using namespace ShxTest;

namespace {

constexpr int kCharacters = 100000;

Bytes RandomStrokes(std::mt19937& random, int vectors, bool bulges) {
  Bytes commands = {0x02, 0x08, uint8_t(random() % 4), uint8_t(random() % 8), 0x01};
  for (int i = 0; i < vectors; ++i)
    commands.push_back(uint8_t(0x10 * (1 + random() % 4) + random() % 16));
  if (bulges) commands.insert(commands.end(), {0x0D, 4, 4, 60, 0xFC, 4, 0xC4, 0, 0});
  commands.insert(commands.end(), {0x02, 0x0A, uint8_t(1 + random() % 3), 0x04, 0x02, 0x08, 12, 0});
  return commands;
}

struct Fixture {
  TempFolder dir;
  std::unique_ptr<FontFolderScope> scope;
  std::vector<uint16_t> chinese;
  std::string text;

  Fixture() {
    std::mt19937 random(2024);
    std::vector<Shape> latin;
    Shape space;
    space.code = 32;
    space.commands = {0x02, 0x08, 12, 0};
    latin.push_back(space);
    for (uint16_t code = 33; code < 127; ++code) {
      Shape shape;
      shape.code = code;
      shape.commands = RandomStrokes(random, 6 + int(random() % 8), code % 5 == 0);
      latin.push_back(shape);
    }
    std::vector<Shape> big;
    for (int row = 0xB0; row <= 0xCF; ++row) {
      for (int cell = 0xA1; cell <= 0xFE; ++cell) {
        Shape shape;
        shape.code = uint16_t(row * 256 + cell);
        shape.commands = RandomStrokes(random, 12 + int(random() % 12), cell % 3 == 0);
        big.push_back(shape);
        chinese.push_back(shape.code);
      }
    }
    Description latinDesc;
    latinDesc.above = 12;
    latinDesc.below = 3;
    Description bigDesc;
    bigDesc.above = 14;
    bigDesc.below = 2;
    WriteFile(dir / "txt.shx", ShapeFile(latinDesc, latin));
    WriteFile(dir / "hztxt.shx", Bigfont(bigDesc, big));
    scope = std::make_unique<FontFolderScope>(dir.Path());

    for (int i = 0; i < kCharacters; ++i) {
      if (random() % 10 < 6) {
        text.push_back(char(32 + random() % 95));
      } else {
        const uint16_t code = chinese[random() % chinese.size()];
        text.push_back(char(code >> 8));
        text.push_back(char(code & 0xFF));
      }
    }
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

// Places every stroke point of the text and returns a sum of them, so nothing is left out.
double LayOut(KvShxFilesManage& manager, const std::string& text, double height, int& characters) {
  double penX = 0.0, sum = 0.0;
  characters = 0;
  const char* at = text.c_str();
  while (*at != 0) {
    int width = 0, glyphHeight = 0, consumed = 1, extent = 0;
    KvShxFilesManage::CharType type;
    const stuShxPline* plines = nullptr;
    if (!manager.GetData(0, 0, at, width, glyphHeight, consumed, type, plines, extent)) break;
    at += consumed;
    ++characters;
    if (type == KvShxFilesManage::kUnderlineMark || type == KvShxFilesManage::kOverlineMark)
      continue;
    const double scale = height / glyphHeight;
    for (const stuShxPline* p = plines; p != nullptr; p = p->next) {
      for (uint32_t i = 0; i < p->count; ++i) sum += (penX + p->X(i) * scale) + p->Y(i) * scale;
    }
    penX += width * scale;
  }
  return sum + penX;
}

void Layout(benchmark::State& state) {
  Fixture& data = Data();
  KvShxFilesManage manager;
  manager.Init();
  int characters = 0;
  benchmark::DoNotOptimize(LayOut(manager, data.text, 2.5, characters));  // shapes generated once
  for (auto _ : state) benchmark::DoNotOptimize(LayOut(manager, data.text, 2.5, characters));
  state.SetItemsProcessed(int64_t(state.iterations()) * characters);
  state.counters["characters"] = characters;
}

void LayoutCold(benchmark::State& state) {
  Fixture& data = Data();
  int characters = 0;
  for (auto _ : state) {
    KvShxFilesManage manager;
    manager.Init();
    benchmark::DoNotOptimize(LayOut(manager, data.text, 2.5, characters));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * characters);
}

void Measure(benchmark::State& state) {
  Fixture& data = Data();
  KvShxFilesManage manager;
  manager.Init();
  int characters = 0;
  LayOut(manager, data.text, 2.5, characters);
  for (auto _ : state)
    benchmark::DoNotOptimize(manager.ComputeShxTextWidth(data.text.c_str(), 0, 0, 2.5, 1.0));
  state.SetItemsProcessed(int64_t(state.iterations()) * characters);
}

void DecodeOnly(benchmark::State& state) {
  Fixture& data = Data();
  KvShxFilesManage manager;
  int characters = 0;
  for (auto _ : state) {
    characters = 0;
    int sum = 0;
    const char* at = data.text.c_str();
    while (*at != 0) {
      int consumed = 1;
      bool doubleByte = false;
      sum += manager.GetCharCode(at, KvShxFile::kShapes10, consumed, doubleByte, false);
      at += consumed;
      ++characters;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * characters);
}

}  // namespace

BENCHMARK(Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(LayoutCold)->Unit(benchmark::kMillisecond);
BENCHMARK(Measure)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
