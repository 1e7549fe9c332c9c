// Laying out 10^5 characters of mixed Latin and Chinese text (2000 single-line texts of 50
// characters, a third of them double-byte) with a self-made SHX text font and big font into
// one display handle: placement, glyph strokes, clipping, runs and the text units' buffers.
// Reports characters per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/view/KvViewData.h"
#include "base/server/KvBaseProcess.h"

namespace ShxTest {
void SetFontFolder(const std::string& folder) { Kv::SetShxDir(folder); }
std::string FontFolder() { return Kv::GetShxFileDir(); }
}  // namespace ShxTest

namespace {

using namespace ShxTest;

constexpr int kTexts = 2000;
constexpr int kCharsPerText = 50;
constexpr double kExtent = 10000.0;

class Host : public IKernel {
 public:
  void GetViewColor(unsigned char& r, unsigned char& g, unsigned char& b) override {
    r = g = b = 0;
  }
};

// A glyph of a few strokes: a box-like outline and a diagonal, varied by the code.
Bytes GlyphCommands(unsigned code) {
  const uint8_t len = uint8_t(1 + code % 3);
  return {uint8_t(len << 4 | 0x4),
          uint8_t(len << 4 | 0x0),
          uint8_t(len << 4 | 0xC),
          0x02,
          uint8_t(len << 4 | 0x8),
          0x01,
          uint8_t(0x20 | (code % 16)),
          0x02,
          0x40};
}

struct Fonts {
  TempFolder dir;
  int64_t text = 0;
  int64_t big = 0;
  std::vector<unsigned> chinese;
};

Fonts& TheFonts() {
  static Fonts f;
  static const bool loaded = [] {
    std::vector<Shape> latin, han;
    for (unsigned c = 33; c < 127; ++c) latin.push_back({uint16_t(c), "", GlyphCommands(c)});
    latin.push_back({uint16_t(' '), "", {0x02, 0x30}});
    for (unsigned lead = 0xB0; lead < 0xB4; ++lead)
      for (unsigned trail = 0xA1; trail < 0xFF; ++trail) {
        const unsigned code = lead << 8 | trail;
        han.push_back({uint16_t(code), "", GlyphCommands(code)});
        f.chinese.push_back(code);
      }
    Description big;
    big.above = 8;
    big.below = 0;
    WriteFile(f.dir / "btxt.shx", ShapeFile(Description(), latin));
    WriteFile(f.dir / "bbig.shx", Bigfont(big, han));
    Kv::SetShxDir(std::filesystem::relative(f.dir.Path(), Kv::GetDllPath()).string());
    f.text = Kv::ShxFilesManager().LoadShxFile("btxt.shx", false, false, nullptr);
    f.big = Kv::ShxFilesManager().LoadShxFile("bbig.shx", true, false, nullptr);
    return true;
  }();
  (void)loaded;
  return f;
}

struct Item {
  QyGePoint2d at;
  std::string text;
  double rotation;
};

const std::vector<Item>& Texts() {
  static const std::vector<Item> items = [] {
    const Fonts& fonts = TheFonts();
    std::mt19937_64 rng(17);
    std::uniform_real_distribution<double> at(-kExtent, kExtent), angle(0.0, 6.283185307179586);
    std::uniform_int_distribution<int> pick(0, 2), latin(33, 126);
    std::uniform_int_distribution<size_t> han(0, fonts.chinese.size() - 1);
    std::vector<Item> out(kTexts);
    for (Item& item : out) {
      item.at = QyGePoint2d(at(rng), at(rng));
      item.rotation = angle(rng);
      for (int i = 0; i < kCharsPerText; ++i) {
        if (pick(rng) == 0) {
          const unsigned code = fonts.chinese[han(rng)];
          item.text.push_back(char(code >> 8));
          item.text.push_back(char(code & 0xFF));
        } else {
          item.text.push_back(char(latin(rng)));
        }
      }
    }
    return out;
  }();
  return items;
}

void BM_ShxTextLayout(benchmark::State& state) {
  const Fonts& fonts = TheFonts();
  const std::vector<Item>& items = Texts();
  if (fonts.text == 0 || fonts.big == 0) {
    state.SkipWithError("the fonts could not be loaded");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    void* handle = KvDisplay::InitDisplay(nullptr, nullptr);
    bool recomputed = false;
    KvDisplay::ViewData(handle)->ZoomW(QyGePoint3d(-kExtent, -kExtent, 0),
                                       QyGePoint3d(kExtent, kExtent, 0), recomputed);
    Kv::stuDisplayParam param;
    param.color.value = 0xFF808080u;
    param.layer = 1;
    GraphUnitOptForSearchSpace builder(handle);
    state.ResumeTiming();
    int64_t id = 1;
    for (const Item& item : items) {
      builder.ReInitOpt(id++);
      builder.SetDisplayParam(&param);
      builder.ShxText(item.at, KvStringA(item.text), GraphUnitOpt::TextHorzMode(0),
                      GraphUnitOpt::TextVertMode(0), fonts.text, fonts.big, 12.0, item.rotation,
                      0.8, 0.0, false, false, false, nullptr);
    }
    state.PauseTiming();
    KvDisplay::Release(handle);
    state.ResumeTiming();
  }
  state.counters["chars_per_second"] = benchmark::Counter(
      double(kTexts) * kCharsPerText, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_ShxTextLayout)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  Kv::InitKernel(new Host());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Kv::UnInitKernel();
  return 0;
}
