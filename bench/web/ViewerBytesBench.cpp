// What a viewer receives for a large drawing, against the drawing itself gzipped: a 100,000-entity
// ezdxf drawing (make_viewer_drawing.py: lines, arcs, polylines, texts and 1,000 block references)
// is converted as the host's convert command converts it, opened and shown through the host's
// requests, and every message the host sends is counted, packets by their order. The peer is
// the DXF file packed by zlib at level 6 with the gzip wrapper (what `gzip -6` does; the file's
// size under `gzip -6` itself is a counter too). The goal: no more packet bytes per entity than
// the gzipped DXF.
//
// Two roads: the stored one (the conversion's WebGL file replayed, as a viewer is served) and
// the drawn one (the same background with its WebGL file moved away, so the display is
// collected from the drawing). Drawings of the references and one kind of entity each tell
// what each kind costs. And the host's work for the drawn drawing's packets, by the road it
// took before (the back end deflated each, the host inflated, put it into columns and deflated
// again) and the one it takes now (columns, one deflate).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "web/host/KvWebHostConvert.h"
#include "web/host/KvWebHostManager.h"
#include "web/host/KvWebHostSink.h"
#include "web/host/KvWebHostViewer.h"
#include "web/webscene/KvWebData.h"
#include "web/webscene/RqDoInternal.h"
#include "web/wire/KvWireGzip.h"
#include "web/wire/KvWireMessage.h"

namespace {

constexpr double kEntities = 100000;
constexpr double kReferences = 1000;

// The sum of the records of an order 12 or 13 packet's blocks (segments or triangles).
double Records(const std::vector<unsigned char>& packet, uint32_t order) {
  auto word = [&packet](size_t at) {
    return at + 4 <= packet.size()
               ? uint32_t(packet[at]) | uint32_t(packet[at + 1]) << 8 |
                     uint32_t(packet[at + 2]) << 16 | uint32_t(packet[at + 3]) << 24
               : 0u;
  };
  const size_t record = order == 12 ? 20 : 28;
  double records = 0;
  size_t at = 28;
  for (uint32_t b = 0, blocks = word(20); b < blocks && at + 24 <= packet.size(); ++b) {
    const uint32_t count = word(at + 12);
    records += count;
    at += 24 + size_t(count) * record;
  }
  return records;
}

// Every message as the viewer gets it: texts by their bytes, packets by their compressed bytes
// under the order their first word names once inflated, and by the bytes of the form the host
// sends to the viewer page, which asks for segment and triangle packets field by field.
class CountingSink : public kvwebhost::KvWebHostSink {
 public:
  struct Tally {
    double messages = 0, sent = 0, unpacked = 0, records = 0, columns = 0;
  };
  int SendText(const std::string& text) override {
    Tally& t = m_texts[TextType(text)];
    ++t.messages;
    t.sent += double(text.size());
    return 0;
  }
  int SendWire(kvwire::KvWireForm form, const unsigned char* bytes, std::uint32_t size) override {
    // Counted as a viewer without the column form gets it, and as the page gets it.
    const std::string plain = kvwire::MessageFor(form, bytes, size, false);
    const auto* message = reinterpret_cast<const unsigned char*>(plain.data());
    std::vector<unsigned char> packet;
    const uint32_t order = Order(message, uint32_t(plain.size()), packet);
    Tally& t = m_packets[order];
    ++t.messages;
    t.sent += double(plain.size());
    t.columns += double(kvwire::MessageFor(form, bytes, size, true).size());
    t.unpacked += double(packet.size());
    if (order == 12 || order == 13) t.records += Records(packet, order);
    if (form == kvwire::KvWireForm::kPacket)
      m_built.emplace_back(reinterpret_cast<const char*>(bytes), size);
    return 0;
  }
  void Clear() {
    m_texts.clear();
    m_packets.clear();
    m_built.clear();
  }
  // The packets the back end built, as it handed them over.
  const std::vector<std::string>& Built() const { return m_built; }
  double PacketBytes() const {
    double total = 0;
    for (const auto& entry : m_packets) total += entry.second.sent;
    return total;
  }
  double ColumnBytes() const {
    double total = 0;
    for (const auto& entry : m_packets) total += entry.second.columns;
    return total;
  }
  double TextBytes() const {
    double total = 0;
    for (const auto& entry : m_texts) total += entry.second.sent;
    return total;
  }
  const std::map<uint32_t, Tally>& Packets() const { return m_packets; }
  const std::map<int, Tally>& Texts() const { return m_texts; }

 private:
  static int TextType(const std::string& text) {
    return text.size() >= 12 ? std::atoi(text.substr(4, 8).c_str()) : -1;
  }
  // The packet's first word after inflating its gzip stream; 0xFFFFFFFF when it does not inflate.
  static uint32_t Order(const unsigned char* bytes, uint32_t size,
                        std::vector<unsigned char>& packet) {
    z_stream z{};
    if (inflateInit2(&z, 31) != Z_OK) return 0xFFFFFFFFu;
    z.next_in = const_cast<Bytef*>(bytes);
    z.avail_in = size;
    int result = Z_OK;
    unsigned char chunk[1 << 16];
    while (result == Z_OK) {
      z.next_out = chunk;
      z.avail_out = sizeof chunk;
      result = inflate(&z, Z_NO_FLUSH);
      packet.insert(packet.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (result != Z_STREAM_END || packet.size() < 4) return 0xFFFFFFFFu;
    return uint32_t(packet[0]) | uint32_t(packet[1]) << 8 | uint32_t(packet[2]) << 16 |
           uint32_t(packet[3]) << 24;
  }

  std::map<int, Tally> m_texts;
  std::map<uint32_t, Tally> m_packets;
  std::vector<std::string> m_built;
};

// One drawing, written and converted once: all kinds (-1) or the references and one kind.
struct Served {
  kvtest::TempFolder folder{"kvwebbytes-bench"};
  std::string dxf = folder.File("big.dxf");
  std::string bytes;
  double gzip6 = 0;  // the size of `gzip -6` of the file
  kvwebhost::KvWebHostConversion names;
  bool ready = false;

  explicit Served(int kind) {
    std::string make = "/usr/bin/python3 " KV_BENCH_DRAWING_SCRIPT " '" + dxf + "'";
    if (kind >= 0) make.append(" ").append(std::to_string(kind));
    if (std::system(make.c_str()) != 0) return;
    bytes = kvtest::ReadFile(dxf);
    if (FILE* pipe = popen(("gzip -6 -c '" + dxf + "' | wc -c").c_str(), "r")) {
      char line[64] = {0};
      if (std::fgets(line, sizeof line, pipe)) gzip6 = std::atof(line);
      pclose(pipe);
    }
    std::ostringstream progress;
    std::string error;
    ready = kvwebhost::ConvertDrawing(dxf, folder / "served", progress, names, error);
    if (!ready) std::cerr << "conversion failed: " << error << "\n";
  }
};

// The web back end with the host's manager sending into the counting sink, and the drawings
// served. The drawing system is shut when the run ends, before the back end's singletons go at
// exit, as the host shuts it.
struct Session {
  CountingSink sink;
  std::map<int, std::unique_ptr<Served>> drawings;
  bool fonts = false;

  Session() {
    // The texts are drawn with the project's own fonts, as the main job makes them.
    fonts = std::system("/usr/bin/python3 " KV_BENCH_FONTS_SCRIPT " " KV_BENCH_FONT_DIR) == 0;
  }
  void ShutDown() {
    if (drawings.empty()) return;
    Rq::UnInit();
    drawings.clear();
  }
  Served& Of(int kind) {
    auto& served = drawings[kind];
    if (served == nullptr) {
      served = std::make_unique<Served>(kind);
      served->ready = served->ready && fonts;
      kvwebhost::KvWebHostManager::Install()->SetSink(&sink);
    }
    return *served;
  }
};

Session* g_session = nullptr;

Session& TheSession() {
  if (g_session == nullptr) g_session = new Session;
  return *g_session;
}

void Report(benchmark::State& state, const Served& s, const CountingSink& c, double entities) {
  state.counters["packet_bytes"] = c.PacketBytes();
  state.counters["text_bytes"] = c.TextBytes();
  state.counters["packet_bytes_per_entity"] = c.PacketBytes() / entities;
  state.counters["dxf_gzip6_bytes"] = s.gzip6;
  state.counters["dxf_gzip6_bytes_per_entity"] = s.gzip6 / entities;
  state.counters["packets_over_gzip6"] = s.gzip6 > 0 ? c.PacketBytes() / s.gzip6 : 0;
  state.counters["column_bytes"] = c.ColumnBytes();
  state.counters["column_bytes_per_entity"] = c.ColumnBytes() / entities;
  state.counters["columns_over_gzip6"] = s.gzip6 > 0 ? c.ColumnBytes() / s.gzip6 : 0;
  for (const auto& [order, tally] : c.Packets()) {
    const std::string name = "order" + std::to_string(order);
    state.counters[name + "_packets"] = tally.messages;
    state.counters[name + "_bytes"] = tally.sent;
    state.counters[name + "_unpacked"] = tally.unpacked;
    state.counters[name + "_column_bytes"] = tally.columns;
    if (order == 12 || order == 13) state.counters[name + "_records"] = tally.records;
  }
}

// The viewer's open and display requests; false when either was refused.
bool OpenAndShow(const Served& s) {
  KvWebData::getInstance()->setServerPath(s.folder / "served");
  std::string reason;
  return kvwebhost::DispatchViewerText(kvwebhost::kOpen, s.names.served, reason) == 0 &&
         kvwebhost::DispatchViewerText(kvwebhost::kDisplay, "", reason) == 0;
}

// A drawing of one kind holds the references and a quarter of the other places (the texts'
// places: every 100th of all for multi-line texts, every 20th for hatches and dimensions).
double EntitiesOf(int kind) {
  if (kind < 0) return kEntities;
  if (kind <= 3) return kReferences + (kEntities - kReferences) / 4;
  if (kind == 4) return kReferences + kEntities / 100;
  return kind < 7 ? kReferences + kEntities / 20 : kReferences;
}

void Serve(benchmark::State& state, int kind, bool stored) {
  Session& session = TheSession();
  Served& s = session.Of(kind);
  if (!s.ready) {
    state.SkipWithError("the drawing or its fonts could not be made, or it was not converted");
    return;
  }
  const std::string away = s.names.webGl + ".away";
  std::error_code ec;
  if (!stored) std::filesystem::rename(s.names.webGl, away, ec);
  for (auto _ : state) {
    session.sink.Clear();
    if (!OpenAndShow(s)) {
      state.SkipWithError("the host refused the open or the display");
      break;
    }
  }
  if (!stored) std::filesystem::rename(away, s.names.webGl, ec);
  Report(state, s, session.sink, EntitiesOf(kind));
}

// The packets the back end builds for the whole drawing when it is drawn (its WebGL file moved
// away), collected once.
const std::vector<std::string>* DrawnPackets() {
  static std::vector<std::string>* packets = [] {
    Session& session = TheSession();
    Served& s = session.Of(-1);
    if (!s.ready) return static_cast<std::vector<std::string>*>(nullptr);
    const std::string away = s.names.webGl + ".away";
    std::error_code ec;
    std::filesystem::rename(s.names.webGl, away, ec);
    session.sink.Clear();
    const bool shown = OpenAndShow(s);
    std::filesystem::rename(away, s.names.webGl, ec);
    return shown ? new std::vector<std::string>(session.sink.Built()) : nullptr;
  }();
  return packets;
}

// The host's work per drawing sent to the page, by the road it took before: the back end
// packed every packet (deflate), and the host unpacked it (inflate), put segment and triangle
// packets into columns and packed them again (deflate), sending the smaller stream.
void BM_PackDrawingBefore(benchmark::State& state) {
  const std::vector<std::string>* packets = DrawnPackets();
  if (packets == nullptr) {
    state.SkipWithError("the drawing could not be made, converted or drawn");
    return;
  }
  double sent = 0;
  for (auto _ : state) {
    sent = 0;
    for (const std::string& packet : *packets) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
      std::string packed;
      kvwire::Gzip(bytes, packet.size(), packed);
      const std::string message =
          kvwire::MessageFor(kvwire::KvWireForm::kPlain,
                             reinterpret_cast<const uint8_t*>(packed.data()), packed.size(), true);
      sent += double(message.size());
      benchmark::DoNotOptimize(message.data());
    }
  }
  state.counters["packets"] = double(packets->size());
  state.counters["sent_bytes"] = sent;
}

// The same packets by the one packing: columns where they pack smaller, one deflate.
void BM_PackDrawingAfter(benchmark::State& state) {
  const std::vector<std::string>* packets = DrawnPackets();
  if (packets == nullptr) {
    state.SkipWithError("the drawing could not be made, converted or drawn");
    return;
  }
  double sent = 0;
  for (auto _ : state) {
    sent = 0;
    for (const std::string& packet : *packets) {
      const std::string message =
          kvwire::PackPacket(reinterpret_cast<const uint8_t*>(packet.data()), packet.size(), true);
      sent += double(message.size());
      benchmark::DoNotOptimize(message.data());
    }
  }
  state.counters["packets"] = double(packets->size());
  state.counters["sent_bytes"] = sent;
}

void BM_ServeStoredDrawing(benchmark::State& state) { Serve(state, -1, true); }
void BM_ServeDrawnDrawing(benchmark::State& state) { Serve(state, -1, false); }
// What each kind costs: the references with only the lines, arcs, polylines, texts, multi-line
// texts, hatches or dimensions, or alone.
void BM_ServeStoredKind(benchmark::State& state) { Serve(state, int(state.range(0)), true); }

// The peer: the DXF packed as gzip packs it at level 6.
void BM_GzipDxfLevel6(benchmark::State& state) {
  Served& s = TheSession().Of(-1);
  if (s.bytes.empty()) {
    state.SkipWithError("the drawing could not be made");
    return;
  }
  double packed = 0;
  std::vector<unsigned char> out;
  for (auto _ : state) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    out.resize(deflateBound(&z, uLong(s.bytes.size())));
    z.next_in = reinterpret_cast<Bytef*>(s.bytes.data());
    z.avail_in = uInt(s.bytes.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    packed = double(z.total_out);
    deflateEnd(&z);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["zlib6_bytes"] = packed;
  state.counters["zlib6_bytes_per_entity"] = packed / kEntities;
  state.counters["dxf_gzip6_bytes"] = s.gzip6;
  state.counters["dxf_bytes"] = double(s.bytes.size());
}

}  // namespace

BENCHMARK(BM_ServeStoredDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServeDrawnDrawing)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ServeStoredKind)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GzipDxfLevel6)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PackDrawingBefore)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PackDrawingAfter)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_session != nullptr) g_session->ShutDown();
  return 0;
}
