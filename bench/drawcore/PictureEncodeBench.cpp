// A 50,000-entity drawing that ezdxf writes at the start of the run, read into a control and
// rendered once by the control into a 4000 x 3000 picture, then written as PNG, JPEG and BMP
// through the control's picture writer (SaveBitmapByExtension: the bitmap's pixels read, handed to
// the graphics stand-in's encoders, written beside the file and renamed), against libpng,
// libjpeg-turbo and a plain BMP write of the same pixels straight from memory into a file. Each
// format runs both roads in turn in one case; the summary gives each pair's mean times and their
// ratio (writer / direct).
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/drawcore/ControlBenchScene.h"
#include "cadapi/database/KvFileModules.h"
#include "drawcore/commands/KvReadDrawFile.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/output/KvBitmapFiles.h"
#include "platform/ui/CDC.h"
#include "platform/ui/KvImageDecode.h"

namespace {

constexpr int kEntities = 50000;
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Lines, circles, arcs and closed polylines on eight coloured layers, 250 a row.
constexpr const char* kScript = R"PY(
import sys, ezdxf
d = ezdxf.new('R2010')
for i in range(8):
    d.layers.add('L%d' % i, color=i + 1)
m = d.modelspace()
n = int(sys.argv[2])
for i in range(n):
    x, y = (i % 250) * 1.6, (i // 250) * 1.2
    a = {'layer': 'L%d' % (i % 8)}
    k = i % 4
    if k == 0:
        m.add_line((x, y), (x + 1.2, y + 0.9), dxfattribs=a)
    elif k == 1:
        m.add_circle((x + 0.6, y + 0.5), 0.4, dxfattribs=a)
    elif k == 2:
        m.add_arc((x + 0.6, y + 0.5), 0.5, 10, 250, dxfattribs=a)
    else:
        m.add_lwpolyline([(x, y), (x + 1, y), (x + 1, y + 0.8), (x, y + 0.8)], close=True,
                         dxfattribs=a)
d.saveas(sys.argv[1])
)PY";

using kvbench::Timer;

Timer g_pngWriter, g_pngDirect, g_jpegWriter, g_jpegDirect, g_bmpWriter, g_bmpDirect;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "the drawing was not %s\n", what);
  std::abort();
}

struct Scene : kvbench::ControlBenchScene {
  Scene() : ControlBenchScene("kvpictureencode", 1200, 900) {
    const std::string path = folder + "/drawing.dxf";
    kvbench::WriteDrawing(folder, kScript, path, kEntities);
    if (KvDraw::ReadDwg(control, CString(path.c_str()), false, Qycore::kReadAll, nullptr, nullptr,
                        0, nullptr, false, 0) != Kv::kReadDrawOk)
      Fail("read");
    // The control's own render of the layout, as its picture members make it; read back, its
    // pixels are what the writers are given.
    const std::string rendered = folder + "/render.bmp";
    const auto start = std::chrono::steady_clock::now();
    if (KvDraw::WriteBmp(control, CString(rendered.c_str()), kWidth, kHeight, nullptr) != 1)
      Fail("rendered");
    std::fprintf(stderr, "render and BMP write: %.0f ms\n", kvbench::Seconds(start) * 1e3);
    std::vector<uint8_t> bytes;
    KvImage::Picture decoded;
    if (!KvImage::ReadFile(rendered.c_str(), bytes) ||
        KvImage::Decode(bytes.data(), bytes.size(), decoded) != KvImage::Result::kOk)
      Fail("read back");
    UiImage image;
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.pixels = std::move(decoded.argb);
    if (!bitmap.CreateFromImage(image)) Fail("made a bitmap");
    pixels = bitmap.ToImage();
    if (pixels.width != kWidth || pixels.height != kHeight) std::abort();
  }
  ~Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  CBitmap bitmap;
  UiImage pixels;
};

Scene& TheScene() {
  static Scene* scene = new Scene;
  return *scene;
}

std::FILE* OpenOrAbort(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  return file;
}

// libpng at its defaults, fed the 32-bit pixels as they lie (blue first, filler byte stripped).
void DirectPng(const UiImage& image, const std::string& path) {
  std::FILE* file = OpenOrAbort(path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)) != 0) std::abort();
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < image.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(image.pixels.data() +
                                                         size_t{static_cast<size_t>(y)} *
                                                             static_cast<size_t>(image.width)));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// libjpeg-turbo at its default quality, reading the 32-bit pixels in place.
void DirectJpeg(const UiImage& image, const std::string& path) {
  std::FILE* file = OpenOrAbort(path);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr error{};
  cinfo.err = jpeg_std_error(&error);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(image.width);
  cinfo.image_height = static_cast<JDIMENSION>(image.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row[1] = {const_cast<JSAMPLE*>(reinterpret_cast<const JSAMPLE*>(
        image.pixels.data() + size_t{cinfo.next_scanline} * static_cast<size_t>(image.width)))};
    jpeg_write_scanlines(&cinfo, row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(file);
}

// Both headers and the rows bottom-up, straight from memory.
void DirectBmp(const UiImage& image, const std::string& path) {
  std::FILE* file = OpenOrAbort(path);
  const uint32_t stride = static_cast<uint32_t>(image.width) * 4;
  const uint32_t bytes = stride * static_cast<uint32_t>(image.height);
  unsigned char header[54] = {'B', 'M'};
  auto put = [&header](int at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) header[at + i] = static_cast<unsigned char>(value >> (8 * i));
  };
  put(2, 54 + bytes, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(image.width), 4);
  put(22, static_cast<uint32_t>(image.height), 4);
  put(26, 1, 2);
  put(28, 32, 2);
  put(34, bytes, 4);
  std::fwrite(header, 1, sizeof header, file);
  for (int y = image.height - 1; y >= 0; --y)
    std::fwrite(
        image.pixels.data() + size_t{static_cast<size_t>(y)} * static_cast<size_t>(image.width), 1,
        stride, file);
  std::fclose(file);
}

void InTurn(benchmark::State& state, const char* extension,
            void (*direct)(const UiImage&, const std::string&), Timer& writer, Timer& straight) {
  Scene& scene = TheScene();
  const std::string writerPath = scene.folder + "/writer." + extension;
  const std::string directPath = scene.folder + "/direct." + extension;
  const CString path(writerPath.c_str());
  CBitmap& bitmap = scene.bitmap;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!SaveBitmapByExtension(path, bitmap)) {
      state.SkipWithError("the picture writer failed");
      break;
    }
    writer.Add(start);
    start = std::chrono::steady_clock::now();
    direct(scene.pixels, directPath);
    straight.Add(start);
  }
  kvbench::SetRatioCounters(state, "writer_ms", writer, "direct_ms", straight);
}

void BM_Png(benchmark::State& state) { InTurn(state, "png", DirectPng, g_pngWriter, g_pngDirect); }
void BM_Jpeg(benchmark::State& state) {
  InTurn(state, "jpg", DirectJpeg, g_jpegWriter, g_jpegDirect);
}
void BM_Bmp(benchmark::State& state) { InTurn(state, "bmp", DirectBmp, g_bmpWriter, g_bmpDirect); }
BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TheScene();
  benchmark::RunSpecifiedBenchmarks();
  kvbench::PrintRatio("png writer", g_pngWriter, "libpng", g_pngDirect);
  kvbench::PrintRatio("jpeg writer", g_jpegWriter, "libjpeg-turbo", g_jpegDirect);
  kvbench::PrintRatio("bmp writer", g_bmpWriter, "plain write", g_bmpDirect);
  delete &TheScene();
  benchmark::Shutdown();
  return 0;
}
