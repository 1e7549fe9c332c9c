// Building and packing the multi-buffer packets of a large drawing: 10^6 segments on 100
// layers into one order-12 packet and 10^5 triangles into one order-13 packet, against the
// floor of the same work, zlib (level 6, gzip wrapper) packing the packets' raw bytes alone.
// The goal is at most 1.5 times the floor: building the records must cost little next to
// compressing them. And the stroke form of one large block of text strokes, against deflating
// its raw records.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvInitArx.h"
#include "web/webscene/RqServerLink.h"
#include "web/webscene/RqWebSocketSendBlob.h"
#include "web/wire/KvWireMessage.h"
#include "web/wire/KvWireStrokes.h"

namespace {

using Key = RqEntityDrawBuffers::stu2dBufferKey;

constexpr int kLayers = 100;
constexpr int kSegments = 1000000;
constexpr int kTriangles = 100000;

QyDbDatabase* g_database = nullptr;
QyDbDatabase* ServerDatabase() { return g_database; }

struct Scene {
  std::vector<RqEntityDraw2dPointCurveBuffer> curves;
  std::vector<RqEntityDraw2dPointMeshBuffer> meshes;
  std::list<Key> curveKeys, meshKeys;
  std::vector<uint8_t> rawCurves, rawMeshes;  // the packets before packing
};

std::vector<uint8_t> Raw(const RqWebSocketSendBlob& blob) {
  return std::vector<uint8_t>(blob.GetPacket(), blob.GetPacket() + blob.GetPacketSize());
}

// A drawing's worth of short lines and small triangles in a 10^4 square, colours by layer.
Scene& TheScene() {
  static Scene* scene = [] {
    Kv::InitArx(0, nullptr);
    g_database = new QyDbDatabase(true, true);
    RqServerLink::SetServerDatabaseSource(&ServerDatabase);
    auto* s = new Scene;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0, 10000), step(-20, 20);
    s->curves.resize(kLayers);
    s->meshes.resize(kLayers);
    for (int i = 0; i < kLayers; ++i) {
      s->curveKeys.push_back(Key{0, uint32_t(0x100 + i)});
      s->meshKeys.push_back(Key{0, uint32_t(0x100 + i)});
    }
    for (int i = 0; i < kSegments; ++i) {
      const double x = place(random), y = place(random);
      s->curves[size_t(i % kLayers)].AddPoint(QyGePoint3d(x, y, 0),
                                              QyGePoint3d(x + step(random), y + step(random), 0),
                                              0xFF000000u | unsigned(i % kLayers));
    }
    for (int i = 0; i < kTriangles; ++i) {
      const double x = place(random), y = place(random);
      s->meshes[size_t(i % kLayers)].AddPoint(
          QyGePoint3d(x, y, 0), QyGePoint3d(x + step(random), y, 0),
          QyGePoint3d(x, y + step(random), 0), 0xFF000000u | unsigned(i % kLayers));
    }
    RqWebSocketSendBlob blob;
    std::list<RqEntityDraw2dPointCurveBuffer*> curves;
    for (auto& c : s->curves) curves.push_back(&c);
    blob.MakeDraw2dPointCurveBuffers(1, curves, s->curveKeys);
    s->rawCurves = Raw(blob);
    std::list<RqEntityDraw2dPointMeshBuffer*> meshes;
    for (auto& m : s->meshes) meshes.push_back(&m);
    blob.MakeDraw2dPointMeshBuffers(1, meshes, s->meshKeys);
    s->rawMeshes = Raw(blob);
    return s;
  }();
  return *scene;
}

void BM_PacketsBuiltAndPacked(benchmark::State& state) {
  Scene& s = TheScene();
  std::list<RqEntityDraw2dPointCurveBuffer*> curves;
  for (auto& c : s.curves) curves.push_back(&c);
  std::list<RqEntityDraw2dPointMeshBuffer*> meshes;
  for (auto& m : s.meshes) meshes.push_back(&m);
  size_t sent = 0;
  for (auto _ : state) {
    RqWebSocketSendBlob curvePacket, meshPacket;
    curvePacket.MakeDraw2dPointCurveBuffers(1, curves, s.curveKeys);
    meshPacket.MakeDraw2dPointMeshBuffers(1, meshes, s.meshKeys);
    // Packed once, as a viewer without the column form is sent them.
    const std::string curves =
        kvwire::PackPacket(curvePacket.GetPacket(), curvePacket.GetPacketSize(), false);
    const std::string meshes =
        kvwire::PackPacket(meshPacket.GetPacket(), meshPacket.GetPacketSize(), false);
    sent += curves.size() + meshes.size();
    benchmark::DoNotOptimize(curves.data());
    benchmark::DoNotOptimize(meshes.data());
  }
  state.counters["bytes_out"] = double(sent) / double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(s.rawCurves.size() + s.rawMeshes.size()));
}

// zlib alone on the same raw packets, gzip wrapper, level 6, into a buffer of deflate's bound.
size_t Deflate(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
  out.resize(deflateBound(&z, uLong(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = uInt(raw.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  const size_t written = z.total_out;
  deflateEnd(&z);
  return written;
}

void BM_ZlibFloor(benchmark::State& state) {
  Scene& s = TheScene();
  size_t sent = 0;
  for (auto _ : state) {
    std::vector<uint8_t> a, b;
    sent += Deflate(s.rawCurves, a) + Deflate(s.rawMeshes, b);
    benchmark::DoNotOptimize(a.data());
    benchmark::DoNotOptimize(b.data());
  }
  state.counters["bytes_out"] = double(sent) / double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) *
                          int64_t(s.rawCurves.size() + s.rawMeshes.size()));
}

// One block of text strokes as the display sends it: lines of words of 60 glyph shapes (4-12
// chained strokes each), placed in double precision far from the origin and rounded to floats,
// so that a glyph comes back many times, mostly a float step or two off a moved copy.
std::vector<uint8_t> TextBlock(size_t records) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<double>> glyphs(60);
  for (auto& g : glyphs) {
    const int strokes = 4 + int(random() % 9);
    for (int p = 0; p <= strokes; ++p) g.insert(g.end(), {0.7 * unit(random), unit(random)});
  }
  std::vector<uint8_t> block;
  auto put = [&](double v) {
    const float f = float(v);
    uint32_t w = 0;
    std::memcpy(&w, &f, 4);
    for (int b = 0; b < 4; ++b) block.push_back(uint8_t(w >> (8 * b)));
  };
  double x = 0, y = 0;
  const double height = 2.5, left = 48000.0, top = 31000.0;
  while (block.size() < 20 * records) {
    const auto& g = glyphs[random() % glyphs.size()];
    for (size_t p = 0; p + 3 < g.size() && block.size() < 20 * records; p += 2) {
      put(left + x + height * g[p]);
      put(top - y + height * g[p + 1]);
      put(left + x + height * g[p + 2]);
      put(top - y + height * g[p + 3]);
      put(0);
    }
    x += 0.8 * height;
    if (random() % 6 == 0) x += 0.6 * height;
    if (x > 400) x = 0, y += 1.6 * height;
  }
  return block;
}

const std::vector<uint8_t>& TextBlockOf(size_t records) {
  static std::map<size_t, std::vector<uint8_t>> blocks;
  std::vector<uint8_t>& block = blocks[records];
  if (block.empty()) block = TextBlock(records);
  return block;
}

// The stroke form of one large block of text strokes, against deflating its raw records.
void BM_StrokeForm(benchmark::State& state) {
  const std::vector<uint8_t>& block = TextBlockOf(size_t(state.range(0)));
  size_t sent = 0;
  for (auto _ : state) {
    std::string out;
    kvwire::StrokesToColumns(block.data(), block.size() / 20, out);
    sent = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_out"] = double(sent);
  state.counters["ns_per_segment"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_StrokeFormDeflateFloor(benchmark::State& state) {
  const std::vector<uint8_t>& block = TextBlockOf(size_t(state.range(0)));
  size_t sent = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out;
    sent = Deflate(block, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_out"] = double(sent);
  state.counters["ns_per_segment"] =
      benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_StrokeForm)->Arg(10000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeFormDeflateFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PacketsBuiltAndPacked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZlibFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
