// Laying out multi-line texts: 10^4 texts of 200 characters (words of five letters, wrapped at
// a width of 40) with self-made fixed-pitch SHX fonts, against a bare loop that measures the
// same characters one call each, in one run. Both report characters per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "kernel/core/KernelData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvTempMemoryBuffer.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/text/KvTextWidth.h"
#include "platform/server/KvPlatform.h"

namespace ShxTest {
void SetFontFolder(const std::string& folder) { Kv::SetShxDir(folder); }
std::string FontFolder() { return Kv::GetShxFileDir(); }
}  // namespace ShxTest

namespace {

constexpr int kTexts = 10000;
constexpr int kChars = 200;

// Every glyph one stroke as long as the text height.
struct Setting {
  ShxTest::TempFolder dir;
  std::unique_ptr<QyDbDatabase> db;
  int64_t font = 0;
  std::string contents;

  Setting() {
    std::vector<ShxTest::Shape> glyphs;
    for (uint16_t c = 0x20; c < 0x7F; ++c) glyphs.push_back({c, "", {0xA0}});
    ShxTest::WriteFile(dir / "bfix.shx", ShxTest::ShapeFile(ShxTest::Description(), glyphs));
    Kv::SetShxDir(std::filesystem::relative(dir.Path(), Kv::GetKvDrawPath()).string());
    auto manager = std::make_shared<KvShxFilesManage>();
    manager->Init();
    KernelData::Instance().m_shxFilesManager = manager;
    font = manager->LoadShxFile("bfix.shx", false, false, nullptr);
    Kv::GetTempMemoryBuffer()->AllocBuffer(0x8000);
    Kv::InitArx(0, nullptr);
    db = std::make_unique<QyDbDatabase>();
    QyDbObjectPointer<QyDbTextStyleTableRecord> style(db->textstyle(), QyDb::kForWrite);
    style->setFileName(_T("bfix.shx"));
    for (int i = 0; static_cast<int>(contents.size()) < kChars; ++i)
      contents += (i % 6 == 5) ? ' ' : static_cast<char>('a' + i % 26);
    contents.resize(kChars);
  }
};

Setting& TheSetting() {
  static Setting s;
  return s;
}

void BM_MTextLayout(benchmark::State& state) {
  Setting& s = TheSetting();
  QyDbMText text;
  text.setTextStyle(s.db->textstyle());
  text.setContents(CString(s.contents.c_str()).GetString());
  text.setWidth(40.0);
  for (auto _ : state) {
    text.mtextImp()->RecomputeMText(&text);
    benchmark::DoNotOptimize(text.mtextImp()->getTextFragment().data());
  }
  state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_MTextLayout)->Iterations(kTexts);

// The plain baseline: one measurement call per character and nothing else.
void BM_MeasureEachCharacter(benchmark::State& state) {
  Setting& s = TheSetting();
  char one[2] = {0, 0};
  for (auto _ : state) {
    for (char c : s.contents) {
      one[0] = c;
      KvExtents box;
      KvT::CalcTextWidth(box, QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 0.0, 1.0, 0.977, 0.0,
                         one, false, false, false, GraphUnitOpt::kTextHorzStart,
                         static_cast<GraphUnitOpt::TextVertMode>(1), s.font, 0, nullptr, nullptr,
                         false, false, 0, 0);
      benchmark::DoNotOptimize(box);
    }
  }
  state.SetItemsProcessed(state.iterations() * kChars);
}
BENCHMARK(BM_MeasureEachCharacter)->Iterations(kTexts);

}  // namespace

BENCHMARK_MAIN();
