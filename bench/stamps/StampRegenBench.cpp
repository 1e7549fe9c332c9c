// Fifty regenerations of a drawing of 100 stamps of one PNG of about 500 KB, against fifty of a
// second control's drawing that holds 100 raster images of the same file: both draw the same
// picture at the same places. Taken in turn in one case; the summary gives both mean times and
// their ratio (stamps / images).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/Gdiplus.h"
#include "plugins/extools/ExToolsRegistration.h"
#include "plugins/extools/KvStampEntity.h"
#include "plugins/extools/KvStampImageStore.h"

namespace {

using kvbench::Timer;

constexpr int kWidth = 1000, kHeight = 800, kEach = 100, kRedraws = 50;
// A picture of random pixels hardly compresses: 410 by 410 is about 500 KB as a PNG.
constexpr int kSide = 410;

Timer g_stamps;
Timer g_images;

// The picture in the scene's folder: random opaque pixels from a fixed seed.
std::string MakePicture(const std::string& folder) {
  std::mt19937 random(83);
  std::vector<Gdiplus::ARGB> pixels(static_cast<size_t>(kSide) * kSide);
  for (Gdiplus::ARGB& p : pixels) p = 0xFF000000u | (random() & 0xFFFFFFu);
  Gdiplus::Bitmap bitmap(kSide, kSide, Gdiplus::PixelFormat32bppRGB, std::move(pixels));
  UINT count = 0, size = 0;
  Gdiplus::GetImageEncodersSize(&count, &size);
  std::vector<Gdiplus::ImageCodecInfo> encoders(count);
  Gdiplus::GetImageEncoders(count, size, encoders.data());
  const std::string path = folder + "/stamp.png";
  for (const Gdiplus::ImageCodecInfo& e : encoders)
    if (std::wstring(e.MimeType) == L"image/png")
      bitmap.Save(CStringW(path.c_str()).GetString(), &e.Clsid);
  return path;
}

struct Scene : kvbench::ControlBenchScene {
  COcxDlg* second = nullptr;

  Scene() : ControlBenchScene("kvstamps", kWidth, kHeight) {
    extools::RegisterAll();
    second = kvbench::MakeControl(host, kWidth, kHeight);
    kvbench::SettleControl();
    const std::string png = MakePicture(folder);
    std::FILE* file = std::fopen(png.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    std::printf("picture: %ld bytes\n", std::ftell(file));
    std::fclose(file);
    extools::KvStampPieces pieces;
    extools::ImageFileToHexChunks(CString(png.c_str()), pieces);
    QyDbDatabase* stamps = KvDraw::GetDatabase(control);
    for (int i = 0; i < kEach; ++i) {
      const double x = (i % 10) * 500.0, y = (i / 10) * 500.0;
      auto* stamp = new KvStampEntity();
      stamp->setPosition(QyGePoint3d(x + kSide / 2.0, y + kSide / 2.0, 0));
      stamp->setImagePieces(pieces);
      QyDbObjectPointer<QyDbBlockTableRecord> space(stamps->modelSpace(), QyDb::kForWrite);
      QyDbObjectId id;
      space->appendAcDbEntity(id, stamp);
      stamp->close();
      KvDraw::DrawImage(second, CString(png.c_str()), x, y, 1.0, 0.0, QyDbObjectId(), CString());
    }
  }
};

Scene& TheScene() {
  static auto* scene = new Scene();
  return *scene;
}

void BM_StampsAgainstRasterImages(benchmark::State& state) {
  Scene& scene = TheScene();
  KvDocArx* stamps = scene.Document();
  KvDocArx* images = scene.second->GetDocument();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRedraws; ++i) Kv::Regen(stamps->QyApDoc(), QyDbObjectId());
    g_stamps.Add(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRedraws; ++i) Kv::Regen(images->QyApDoc(), QyDbObjectId());
    g_images.Add(start);
  }
  kvbench::SetRatioCounters(state, "stamps_ms", g_stamps, "images_ms", g_images);
}
BENCHMARK(BM_StampsAgainstRasterImages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return kvbench::RunInTurn(argc, argv, &TheScene, "stamps", g_stamps, "images", g_images);
}
